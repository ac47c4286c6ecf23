// Room and session list items.
#include "Display/OuterMain/SelectPanels/SelectItems.h"

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/WidgetCache.h"
#include "Display/OuterMain/SelectPanels/SelectFlow.h"
#include "GameLogic/Logic/BehaviorOuterRoom.h"
#include "engine/core/director/CCNotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/Layout.h"
#include "framework/Event/LMEventManager.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

namespace NDisplay {

namespace {

using cocos2d::ui::Widget;

constexpr const char* kReleaseNotification = "buttonReleaseUpEvent";
// "豆以上" and "豆" in GBK: the bean range is composed in GBK, as the large-number form is, and
// converted once.
constexpr const char* kBeansAndUpGbk = "\xb6\xb9\xd2\xd4\xc9\xcf";
constexpr const char* kBeansGbk = "\xb6\xb9";

// A null root, a missing child and a child of another class all leave the layout as it is, so
// templates may omit a label.
void SetItemLabel(Widget* pRoot, const char* name, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(pRoot ? pRoot->getOffspringByName(name) : nullptr))
    label->setText(text);
}

void LoadItemImage(Widget* pRoot, const char* name, const std::string& file) {
  if (auto* image = dynamic_cast<cocos2d::ui::ImageView*>(pRoot ? pRoot->getOffspringByName(name) : nullptr))
    image->loadTexture(file.c_str());
}

}  // namespace

// The item takes its own reference here because the content joins it as a child only later, in
// initRenderer. Filling also waits until then, since initContent is pure virtual and cannot be
// reached from this constructor.
UISelectItem::UISelectItem(Widget* pContent) : m_pItemRoot(pContent) {
  if (m_pItemRoot) m_pItemRoot->retain();
}

UISelectItem::~UISelectItem() {
  unscheduleAllSelectors();
  if (m_pItemRoot) {
    // The content's listener target is this item. Clearing it first keeps content that someone
    // else still retains from calling into a destroyed item.
    m_pItemRoot->addTouchEventListener(nullptr, nullptr);
    // Detaching comes before the release, so the item's own reference keeps the content alive
    // while its parent lets go of it.
    m_pItemRoot->removeFromParent();
    m_pItemRoot->release();
    m_pItemRoot = nullptr;
  }
}

// The return type is a reference, so the empty case needs the m_zeroSize member; a local zero size
// would dangle.
const cocos2d::CCSize& UISelectItem::getContentSize() const {
  return m_pItemRoot ? m_pItemRoot->getSize() : m_zeroSize;
}

void UISelectItem::initRenderer() {
  if (m_pItemRoot) {
    addChild(m_pItemRoot, -1, -1);
    // Switched off before the size is set, so that the explicit size counts rather than one
    // adapted from the content.
    ignoreContentAdaptWithSize(false);
    setSize(m_pItemRoot->getSize());
  }
  setTouchEnabled(true);
  // Runs last, when the content is already attached and sized. It is called without content too,
  // so each override has to cope with a null m_pItemRoot.
  initContent();
}

// Anchoring at the middle makes the content shrink and grow around its centre. For a 200 by 100
// item the content sits at (100, 50), and a scale of 0.97 draws it 194 by 97. The item's own size
// stays the same, so its neighbours in a list do not move.
void UISelectItem::scaleContent(float scale) {
  if (!m_pItemRoot) return;
  const cocos2d::CCSize size = getSize();
  m_pItemRoot->setAnchorPoint(cocos2d::CCPoint(0.5f, 0.5f));
  m_pItemRoot->setPosition(cocos2d::CCPoint(size.width / 2, size.height / 2));
  m_pItemRoot->setScale(scale);
}

bool UISelectItem::scaleForTouch(int nType, float hoverScale, float pressScale) {
  switch (nType) {
    case cocos2d::ui::TOUCH_EVENT_ENDED:
      scaleContent(1.0f);
      // Observers run inside this call, so they are done before the caller acts on the returned
      // true.
      cocos2d::CCNotificationCenter::sharedNotificationCenter()->postNotification(kReleaseNotification, this);
      return true;
    case cocos2d::ui::TOUCH_EVENT_HOVER_IN: scaleContent(hoverScale); break;
    case cocos2d::ui::TOUCH_EVENT_HOVER_OUT: scaleContent(1.0f); break;
    case cocos2d::ui::TOUCH_EVENT_BEGAN: scaleContent(pressScale); break;
    default: break;
  }
  return false;
}

// The target is a plain pointer that the item does not retain. An owner that goes away before the
// item must first clear it by setting a null listener.
void UISelectItem::notifyListener(int nType) {
  if (m_pListenerTarget && m_pListenerFunc) (m_pListenerTarget->*m_pListenerFunc)(this, nType);
}

Widget* UISelectItem::part(const char* name) const {
  return m_pItemRoot ? m_pItemRoot->getOffspringByName(name) : nullptr;
}

// A null scene becomes id 0, which yields an item that keeps the template's contents and enters no
// room. The item is returned autoreleased, so the caller has to add it to a parent or retain it.
UIRoomItem* UIRoomItem::create(Widget* pContent, const LMOneSceneData* pScene) {
  auto* item = new UIRoomItem(pContent, pScene ? static_cast<int>(pScene->unSceneID) : 0);
  if (!item->init()) {
    // A plain delete is right here because the item is not yet in the autorelease pool; its
    // destructor gives back the reference to the content.
    delete item;
    return nullptr;
  }
  item->setAnchorPoint(cocos2d::CCPoint(0, 0));
  item->autorelease();
  return item;
}

// Looks the record up anew on each call, so callers should fetch it once per operation, check for
// null and not store it.
LMOneSceneData* UIRoomItem::scene() const {
  return m_nSceneID != 0 ? selectflow::Outer()->getSceneDataBySceneID(m_nSceneID) : nullptr;
}

void UIRoomItem::initContent() {
  const LMOneSceneData* room = scene();
  if (room) {
    const std::string icon = room->strShowIconName;
    LoadItemImage(m_pItemRoot, "Img_ItemBg", std::string(selectflow::kIconFolder) + "room_bg_" + icon + ".png");
    LoadItemImage(m_pItemRoot, "Img_ItemBg2", std::string(selectflow::kIconFolder) + "room_bg2_" + icon + ".png");
    LoadItemImage(m_pItemRoot, "Img_ItemTitle", std::string(selectflow::kIconFolder) + "room_title_" + icon + ".png");
    const std::string score = std::to_string(room->nBaseScore);
    if (auto* atlas = dynamic_cast<cocos2d::ui::LabelAtlas*>(part("LabelAtlas_difen"))) atlas->setStringValue(score);
    SetItemLabel(m_pItemRoot, "Lab_difen", score);
    if (auto* beans = dynamic_cast<cocos2d::ui::Label*>(part("Lab_DouziNum"))) {
      std::string range = StringUtil::formatLargeNumber(room->n64BeanShowLow);
      // An upper bound of 0 or less means an open range, written as the lower bound and "豆以上".
      // Bounds of 2000 and 5000 instead give both formatted numbers joined by a dash and followed
      // by "豆".
      if (room->n64BeanShowUp <= 0)
        range += kBeansAndUpGbk;
      else
        range += "-" + StringUtil::formatLargeNumber(room->n64BeanShowUp) + kBeansGbk;
      beans->setText(StringUtil::gbkToUtf8(range));
    } else {
      LM_LOG(NOVA::LOG_EVENT, "GAME", "limit ctrl not found!");
    }
  }
  refreshPlayerNumber();
  if (m_pItemRoot) {
    m_pItemRoot->setVisible(true);
    m_pItemRoot->setTouchEnabled(true);
    // Touches are taken on the content, not on the item around it, and reach the owner only
    // through onTouchContent.
    m_pItemRoot->addTouchEventListener(this, toucheventselector(UIRoomItem::onTouchContent));
  } else {
    LogNullMember("m_pItemRoot");
  }
  // Hidden first, so the mark shows only for a room with a positive score increase, whatever state
  // the template was cloned in.
  ShowWidget(part("Img_RoomAdd"), false, "Img_RoomAdd");
  if (room && room->nRoomTypeScoreUp > 0) {
    ShowWidget(part("Img_RoomAdd"), true, "Img_RoomAdd");
    // The stored value is a hundred times the displayed one: 200 goes into the text as 2.
    const std::string text =
        StringUtil::formatText(selectflow::Outer()->getStringByID(kScoreUpTextId), {room->nRoomTypeScoreUp / 100});
    SetItemLabel(m_pItemRoot, "Lab_RoomAdd", text.substr(0, 255));
  }
  // Requested after the texts and the visibility are set, so the arrangement works with the final
  // state of the children.
  if (auto* layout = dynamic_cast<cocos2d::ui::Layout*>(m_pItemRoot)) layout->requestDoLayout();
  setSelected(false);
}

void UIRoomItem::refreshPlayerNumber() {
  const LMOneSceneData* room = scene();
  if (room) SetItemLabel(m_pItemRoot, "Lab_PlayerNum", std::to_string(room->unOnlineNumber));
}

void UIRoomItem::setSelected(bool bSelected) { ShowWidget(part("Img_ItemSelect"), bSelected, "Img_ItemSelect"); }

// On a release the content is scaled back and the room entry runs before the owner is told, so the
// owner's handler runs after any change enterRoom made to the store.
void UIRoomItem::onTouchContent(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (scaleForTouch(type, kHoverScale, kPressScale)) enterRoom();
  notifyListener(type);
}

void UIRoomItem::enterRoom() {
  if (m_nSceneID == 0) return;
  const LMOneSceneData* room = scene();
  if (!room) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "UIRoomItem::enterRoom scene %d is no longer configured", m_nSceneID);
    return;
  }
  CWidgetCache* cache = CWidgetCache::getInstance();
  // A room is entered only with the layout package ready. Otherwise the selection stays untouched
  // and the main UI is asked to open the download wait.
  if (cache && cache->isLayoutPackageReady()) {
    LMDataManager::GetInstancePtr()->m_bClickedQuickStart = false;
    // doInSession takes no argument, so the chosen scene has to be in the store before the call.
    selectflow::Outer()->m_nCurSelectSceneID = static_cast<int32_t>(room->unSceneID);
    NLogic::CBehaviorOuterRoom* rooms = nullptr;
    if (fetchLogicBehavior(&rooms))
      rooms->doInSession();
    else
      LM_LOG(NOVA::LOG_ERROR, "GAME", "UIRoomItem::enterRoom no room behaviour");
    return;
  }
  LMFramework::LMEventManager* events = LMFramework::LMEventManager::GetInstancePtr();
  if (!events) return;
  // Sent to the main UI's handler by name, not broadcast to all listeners.
  events->SendEventToHandler(LM_EV_TP_MODULE_LOCAL, LOCAL_EVENT_RECIPIENT_OPEN_DOWNLOAD_WAIT, nullptr,
                             events->GetHandlerByName(LM_ID_MAIN_UI), LMFramework::LMEventHandle::None());
}

// The index is not checked here. One outside the list still makes an item, whose title and player
// number then stay as the template has them.
UISessionItem* UISessionItem::create(Widget* pContent, int nSessionIndex) {
  auto* item = new UISessionItem(pContent, nSessionIndex);
  if (!item->init()) {
    delete item;
    return nullptr;
  }
  item->setAnchorPoint(cocos2d::CCPoint(0, 0));
  item->autorelease();
  return item;
}

// Resolved on each use, so after a reload the item shows whichever record now stands at its index,
// or leaves its labels alone when the list has become shorter.
SESSION_BTN_CFG* UISessionItem::session() const {
  std::vector<SESSION_BTN_CFG>& sessions = selectflow::Config().vecSessionBtnCfg;
  if (m_nSessionIndex < 0 || static_cast<size_t>(m_nSessionIndex) >= sessions.size()) return nullptr;
  return &sessions[static_cast<size_t>(m_nSessionIndex)];
}

void UISessionItem::initContent() {
  if (const SESSION_BTN_CFG* record = session())
    LoadItemImage(m_pItemRoot, "Img_ItemTitle",
                  std::string(selectflow::kIconFolder) + "session_title_" + record->strResource + ".png");
  refreshPlayerNumber();
  // Checked only now because the filling steps above accept a null root; the calls below do not.
  if (!m_pItemRoot) {
    LogNullMember("m_pItemRoot");
    return;
  }
  m_pItemRoot->setVisible(true);
  m_pItemRoot->setTouchEnabled(true);
  m_pItemRoot->addTouchEventListener(this, toucheventselector(UISessionItem::onTouchContent));
}

void UISessionItem::refreshPlayerNumber() {
  if (const SESSION_BTN_CFG* record = session())
    SetItemLabel(m_pItemRoot, "Lab_PlayerNum", std::to_string(record->onlineNumber));
}

// The click result is ignored: unlike a room item, a session item does nothing itself on release
// and leaves the switch to its listener, which gets every touch type and must pick out the
// release.
void UISessionItem::onTouchContent(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  scaleForTouch(type, kHoverScale, kPressScale);
  notifyListener(type);
}

}  // namespace NDisplay
