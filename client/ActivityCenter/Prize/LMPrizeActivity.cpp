// The prize activity's module: the slots, the state line, the draw and the spin.
#include "ActivityCenter/Prize/LMPrizeActivity.h"

#include <rapidjson/document.h>

#include <string>

#include "ActivityCenter/Common/ActivityCenterInterface.h"
#include "ActivityCenter/Common/ActivityWidgetHelpers.h"
#include "ActivityCenter/Common/LMSpriteCCB.h"
#include "ActivityCenter/Config/ActivityCenterConfigStore.h"
#include "ActivityCenter/EventBus/ActivityCenterEventManager.h"
#include "ActivityCenter/Manager/ActivityCenterManager.h"
#include "ActivityCenter/Prize/LMPrizeActivityLogic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/GUIReader.h"
#include "platform/JsonRead.h"
#include "sdk/JsonObject.h"
#include "sdk/Log/LMLog.h"

using cocos2d::CCPoint;
using cocos2d::CCSize;
using cocos2d::ui::Button;
using cocos2d::ui::ImageView;
using cocos2d::ui::Label;
using cocos2d::ui::Widget;

namespace {

// Runs a prize draw on a ring of slots: it fills the slots from the record's award list, shows
// whether a draw is possible, sends the request and lets a light run round until it lands on the
// slot named by the answer. Answers arrive over the event bus at the two handlers registered in
// the constructor. The spin starts before the result is known; OnGetPrizeCgiRspSuccess supplies
// the slot and resume works out the slowing end. m_nSpinState links these steps: 0 at rest, 2
// while a light plays, 1 when a result is there for resume to take up.
constexpr char kPrizeModuleTag[] = "LMPrizeActivity";
// These captions are GBK bytes and go through gbkToUtf8Cached before a label or a tip gets them; a
// new one has to be stored and used the same way.
constexpr char kPaTextUpdating[] =
    "\xD5\xFD\xD4\xDA\xB8\xFC\xD0\xC2\xB3\xE9\xBD\xB1\xD0\xC5\xCF\xA2...";  // 正在更新抽奖信息...
constexpr char kPaTextNetError[] =
    "\xCD\xF8\xC2\xE7\xB4\xED\xCE\xF3\xA3\xAC\xC7\xEB\xBC\xEC\xB2\xE9\xCD\xF8\xC2\xE7";  // 网络错误，请检查网络
constexpr char kPaTextChances[] = "\xB4\xCE\xBB\xFA\xBB\xE1";                            // 次机会
constexpr char kPaTextProgress[] = "\xBD\xF8\xB6\xC8";                                   // 进度
constexpr char kPaTextDailyLimit[] =
    "\xBD\xF1\xC8\xD5\xD2\xD1\xB4\xEF\xB4\xCE\xCA\xFD\xC9\xCF\xCF\xDE";  // 今日已达次数上限
constexpr char kPaTextOwn[] = "\xD3\xB5\xD3\xD0";                        // 拥有
constexpr char kPaTextPieces[] = "\xB8\xF6";                             // 个
constexpr char kPaTextDrawRefused[] =
    "\xC1\xEC\xBD\xB1\xC7\xEB\xC7\xF3\xCA\xA7\xB0\xDC\xA3\xAC\xC7\xEB\xC9\xD4\xBA\xF3\xD6\xD8\xCA\xD4\xA3\xA1";  // 领奖请求失败，请稍后重试！
constexpr char kPaSlotEffectFile[] = "button_effect_02.ccbi";
constexpr char kPaSlotEffectTimeline[] = "button_effect_02";
// Indexed by slot and listed clockwise from the top left corner, so even slots are corners and odd
// ones lie between them. The spin moves in this same order.
const char* const kPaSlotFrames[LMPrizeActivity::kSlotCount] = {
    "getprize_top_left.png",     "getprize_square.png", "getprize_top_right.png",   "getprize_square.png",
    "getprize_bottom_right.png", "getprize_square.png", "getprize_bottom_left.png", "getprize_square.png"};
constexpr char kPaSlotUnlit[] = "touminggaudian.png";
const cocos2d::ccColor3B kPaStateEnabled{182, 69, 0};
const cocos2d::ccColor3B kPaStateDisabled{103, 103, 103};
// Grey display: the picture drawn at half brightness.
const cocos2d::ccColor3B kPaGrey{128, 128, 128};
const cocos2d::ccColor3B kPaWhite{255, 255, 255};

ActivityCenterManager* PaManager() { return ActivityCenterManager::getInstance(); }

// Null when there is no manager, no logic object or one of another type. Callers treat that as a
// missing status or a refused request.
LMPrizeActivityLogic* PaPrizeLogic() {
  ActivityCenterManager* manager = PaManager();
  return manager != nullptr ? dynamic_cast<LMPrizeActivityLogic*>(manager->m_pPrizeLogic.get()) : nullptr;
}

std::string PaImageDir() { return PaManager() != nullptr ? PaManager()->m_strImageDir : std::string(); }

void PaTip(const std::string& text) { activitySendEvent(AC_EV_NOTIFICATION_OUT, text, 0); }

}  // namespace

bool ParsePrizeAwardList(const std::string& strText, ActivityGiftInfo (&awards)[LMPrizeActivity::kSlotCount],
                         int32_t* pCount) {
  rapidjson::Document doc;
  lm::ReadJson(&doc, strText.data(), strText.size());
  // Unreadable text, or anything but an array, leaves awards and count untouched. An empty array
  // is a success with a count of 0 and all slots reset.
  if (doc.HasParseError() || !doc.IsArray()) return false;
  *pCount = 0;
  for (ActivityGiftInfo& award : awards) award = ActivityGiftInfo();
  for (const rapidjson::Value& element : doc.GetArray()) {
    // Entries beyond the last slot are ignored, which keeps the writes below inside the array.
    if (*pCount >= LMPrizeActivity::kSlotCount) break;
    int32_t item = 0, count = 0;
    // A malformed entry takes no slot and the ones after it move up: a good entry, a bare 7 and
    // another good entry fill slots 0 and 1 and give a count of 2.
    if (!element.IsObject() || !NOVA::JsonInt(element, "award", &item) || !NOVA::JsonInt(element, "number", &count))
      continue;
    awards[*pCount].nItemID = item;
    awards[*pCount].nCount = count;
    ++*pCount;
  }
  return true;
}

// Seconds each step's light stays on. Steps 0 to 16 run at one speed and 17 to 23 slow down;
// resume joins at a step between 8 and 15, so a landing passes through the whole slowdown.
const float LMPrizeActivity::kSpinDelays[kSpinSteps] = {0.04f, 0.04f, 0.04f, 0.04f, 0.04f, 0.04f, 0.04f, 0.04f,
                                                        0.04f, 0.04f, 0.04f, 0.04f, 0.04f, 0.04f, 0.04f, 0.04f,
                                                        0.04f, 0.05f, 0.07f, 0.09f, 0.12f, 0.15f, 0.18f, 0.20f};

LMPrizeActivity* LMPrizeActivity::create(float width) {
  auto* module = new LMPrizeActivity();
  // A failed init drops the object's one reference, which deletes it; on success the autorelease
  // pool takes that reference over.
  if (!module->init(width)) {
    module->release();
    return nullptr;
  }
  module->autorelease();
  return module;
}

LMPrizeActivity::LMPrizeActivity() {
  // The bus is given a plain pointer to this module, so the destructor has to unregister it or a
  // later event would reach a dead object.
  ActivityCenterEventManager* bus = ActivityCenterEventManager::getInstance();
  bus->registerEvent(AC_EV_PRIZE_MESSAGE, this, &LMPrizeActivity::onPrizeMessage);
  bus->registerEvent(AC_EV_PRIZE_SUCCESS, this, &LMPrizeActivity::OnGetPrizeCgiRspSuccess);
}

LMPrizeActivity::~LMPrizeActivity() {
  if (ActivityCenterEventManager* bus = ActivityCenterEventManager::GetInstancePtr()) bus->unregisterEvent(this);
  unschedule(schedule_selector(LMPrizeActivity::onDelayPlayAnim));
  removeAllChildrenWithCleanup(true);
}

bool LMPrizeActivity::init(float width) {
  if (!LMActivityModuleBase::init(width)) return false;
  setAnchorPoint(CCPoint(0.f, 1.f));
  ignoreContentAdaptWithSize(false);
  // The layout is read once. If that fails init still returns true, the slots stay null, and
  // refreshUIWithData stops because there is no description label.
  if (m_pRoot == nullptr) {
    ActivityCenterManager* manager = PaManager();
    const std::string layout =
        (manager != nullptr ? manager->m_strLayoutDir : std::string()) + "ActivityCenter_GetPrize.json";
    m_pRoot = cocos2d::extension::GUIReader::shareReader()->widgetFromJsonFile(layout.c_str());
    if (m_pRoot != nullptr) {
      addChild(m_pRoot);
      if ((m_pBtnGo = activityFindChild<Button>(m_pRoot, "Button_go")) != nullptr)
        m_pBtnGo->addTouchEventListener(this, toucheventselector(LMActivityModuleBase::onTouchAction));
      if ((m_pBtnGetPrize = activityFindChild<Button>(m_pRoot, "Button_getprize")) != nullptr)
        m_pBtnGetPrize->addTouchEventListener(this, toucheventselector(LMPrizeActivity::onTouchGetPrize));
      m_pImgGetNow = dynamic_cast<ImageView*>(m_pRoot->getOffspringByName("Img_get_now"));
      // The layout's own label size is kept because refreshUIWithData resizes the text area and
      // needs the original width each time.
      if ((m_pDescriptionLable = activityFindChild<Label>(m_pRoot, "Label_description")) != nullptr)
        m_sizeDescription = m_pDescriptionLable->getSize();
    }
  }
  const std::string effectDir = PaManager() != nullptr ? PaManager()->m_strEffectDir : std::string();
  for (int i = 0; i < kSlotCount; ++i) {
    const std::string name = "Img_item" + std::to_string(i);
    ImageView* slot =
        m_pRoot != nullptr ? dynamic_cast<ImageView*>(m_pRoot->getOffspringByName(name.c_str())) : nullptr;
    m_pSlotImages[i] = slot;
    if (slot == nullptr) continue;
    // The listener sits on the gift panel inside the slot, the same widget that carries the item
    // id for onTouchGiftSlot.
    if (Widget* gift = activityFindChild<Widget>(slot, "Panel_with_gift"))
      gift->addTouchEventListener(this, toucheventselector(LMPrizeActivity::onTouchGiftSlot));
    slot->setVisible(true);
    if (m_pSlotEffects[i] != nullptr) continue;  // a second init keeps the effects it made
    m_pSlotEffects[i] = LMSpriteCCB::createByCcbi((effectDir + kPaSlotEffectFile).c_str());
    // The effect becomes a node of its slot; the array just points to it for the spin.
    if (m_pSlotEffects[i] != nullptr) slot->addNode(m_pSlotEffects[i], 1, kSlotEffectTag);
  }
  return true;
}

void LMPrizeActivity::refreshUIWithData(int nActivityID) {
  const ActivityCenterConfig* record = ActivityCenterConfigStore::getInstance()->findConfig(nActivityID);
  // The stored id is replaced after this check, so a failed refresh leaves the module on the
  // activity it had.
  if (record == nullptr || m_pDescriptionLable == nullptr) {
    LM_LOG(NOVA::LOG_EVENT, kPrizeModuleTag, "pItemData:%p m_pDescriptionLable:%p", static_cast<const void*>(record),
           static_cast<void*>(m_pDescriptionLable));
    return;
  }
  m_nActivityID = nActivityID;
  LM_LOG(NOVA::LOG_INFO, kPrizeModuleTag, "m_pShowActivityID:%d", m_nActivityID);
  float height = 0.f;
  if (m_pRoot != nullptr) {
    m_pRoot->setVisible(true);
    const float rootWidth = m_pRoot->getSize().width;
    // The whole layout is stretched evenly to the module's width: 500 by 400 in a module 600 wide
    // gives a scale of 1.2, a height of 480 and y = -480. A layout without width keeps scale 1,
    // which avoids a division by zero. getSize does not include the scale, so repeated refreshes
    // do not add up.
    const float scale = rootWidth > 0.f ? m_fWidth / rootWidth : 1.f;
    height = m_pRoot->getSize().height * scale;
    // Hung from the module's anchor point, its top-left corner.
    m_pRoot->setAnchorPoint(CCPoint(0.f, 0.f));
    m_pRoot->setPositionY(-height);
    m_pRoot->setScaleX(scale);
    m_pRoot->setScaleY(scale);
  }
  // The kept layout width wraps the text and the height of 0 lets it grow with its lines.
  m_pDescriptionLable->setTextAreaSize(CCSize(m_sizeDescription.width, 0.f));
  m_pDescriptionLable->setText(record->description());
  m_pLabelLeftTime = activityFindChild<Label>(m_pRoot, "Label_lefttime");
  if (m_pBtnGo != nullptr) m_pBtnGo->setVisible(!record->action().empty());

  int32_t count = 0;
  ActivityGiftInfo awards[kSlotCount];
  // Parsed into a local array, so a bad list does not overwrite the awards in use. The slots, the
  // state line and the module's size are then left as they were.
  if (!ParsePrizeAwardList(record->awardlist(), awards, &count)) {
    LM_LOG(NOVA::LOG_EVENT, kPrizeModuleTag, "prizeActivity no award!\n");
    return;
  }
  m_nAwardCount = count;
  for (int i = 0; i < kSlotCount; ++i) m_aAwards[i] = awards[i];
  ActivityCenterInterface* host = ActivityCenterInterface::GetInstancePtr();
  for (int k = 0; k < kSlotCount; ++k) {
    Widget* gift = activityFindChild<Widget>(m_pSlotImages[k], "Panel_with_gift");
    Widget* noGift = activityFindChild<Widget>(m_pSlotImages[k], "Label_no_gift");
    if (gift == nullptr || noGift == nullptr) continue;
    bool shown = false;
    // A slot shows its gift just when the list has an entry for it, the entry is not the empty
    // marker and the host knows the item; in other cases the label for no gift appears.
    if (k < m_nAwardCount && m_aAwards[k].nItemID != kEmptySlotItem) {
      gift->setVisible(true);
      // onTouchGiftSlot reads the item id back from here to tell which gift is under the pointer.
      gift->setUserDataInt(static_cast<unsigned int>(m_aAwards[k].nItemID));
      noGift->setVisible(false);
      ActivityGiftInfo info;
      if (host != nullptr) host->getGiftInfoByID(static_cast<uint32_t>(m_aAwards[k].nItemID), info);
      auto* icon = activityFindChild<ImageView>(gift, "ImageView_icon");
      auto* name = activityFindChild<Label>(gift, "Label_name");
      auto* unit = activityFindChild<Label>(gift, "Label_unit");
      // info starts without a valid item id, so without a host, or with an item the host did not
      // fill in, this test fails and the slot counts as empty.
      if (icon != nullptr && name != nullptr && unit != nullptr && info.nItemID >= 0) {
        name->setText(info.strName);
        unit->setText(formatShortNumber(m_aAwards[k].nCount, true) + info.strUnit);
        fillGift(icon, info);
        shown = true;
      }
    }
    gift->setVisible(shown);
    noGift->setVisible(!shown);
  }
  // Takes the frame off the slot won last, which may belong to the activity shown before.
  setSlotHighlight(m_nPrizeIndex, false);
  // The one place that may send a status request; the refreshes made from event handlers pass
  // false.
  refreshPrizeState(true);
  setSize(CCSize(m_fWidth, height));
}

// pIcon must not be null. Without a host the default icon is loaded first.
void LMPrizeActivity::fillGift(ImageView* pIcon, const ActivityGiftInfo& gift) {
  ActivityCenterInterface* host = ActivityCenterInterface::GetInstancePtr();
  const std::string fallback = PaImageDir() + "activity_default_gift_icon.png";
  const std::string path = host != nullptr ? host->getValidFilePath(gift.strIcon, fallback) : fallback;
  pIcon->loadTexture(path.c_str(), cocos2d::ui::UI_TEX_TYPE_LOCAL);
  // Once more by the icon's own name: a picture that is not here yet is fetched on demand.
  pIcon->loadTexture(gift.strIcon.c_str(), cocos2d::ui::UI_TEX_TYPE_LOCAL);
}

// Rebuilds the state line and the draw button from the stored status. Needs m_pLabelLeftTime,
// which refreshUIWithData looks up, so before the first refresh it does nothing.
void LMPrizeActivity::refreshPrizeState(bool bRequestWhenMissing) {
  if (m_pLabelLeftTime == nullptr) return;
  m_pLabelLeftTime->setText(gbkToUtf8Cached(kPaTextUpdating));
  LMPrizeActivityLogic* logic = PaPrizeLogic();
  PrizeStatus* status = logic != nullptr ? logic->findPrizeStatus(m_nActivityID) : nullptr;
  if (status == nullptr) {
    // After a request the "updating" text stays until the answer triggers another refresh. That
    // one passes false, so a status still missing then shows the network error instead of asking
    // again and again.
    if (bRequestWhenMissing) {
      if (logic != nullptr) logic->GetPrizeCgiRequest(1, m_nActivityID);
    } else {
      m_pLabelLeftTime->setText(gbkToUtf8Cached(kPaTextNetError));
    }
    setDrawEnabled(false);
    return;
  }
  const ActivityCenterConfig* record = ActivityCenterConfigStore::getInstance()->findConfig(m_nActivityID);
  if (record == nullptr) return;
  const int32_t left = record->leftgetcount();
  // A cost item of -1 means that draws are counted out as chances; any other value means that a
  // draw is paid for with that item.
  if (status->nCostItemID == -1)
    showCountState(*status, left);
  else
    showCostState(*status, left);
}

// For draws counted as chances. The cost icon is hidden because an activity shown earlier may have
// used it.
void LMPrizeActivity::showCountState(const PrizeStatus& status, int32_t nLeft) {
  if (m_pCostIcon != nullptr) m_pCostIcon->setVisible(false);
  const std::string text = formatShortNumber(nLeft, true) + gbkToUtf8Cached(kPaTextChances);
  if (nLeft != 0) {
    m_pLabelLeftTime->setText(text);
    setDrawEnabled(true);
    return;
  }
  // No chance is left, but the limit is not reached: the progress towards the next one is added,
  // for instance "(2/5)". Once the used count equals the maximum the limit text replaces it.
  if (status.nUsedCount < status.nMaxCount)
    m_pLabelLeftTime->setText(text + "(" + gbkToUtf8Cached(kPaTextProgress) +
                              formatShortNumber(status.nProgress, true) + "/" +
                              formatShortNumber(status.nTarget, true) + ")");
  else
    m_pLabelLeftTime->setText(gbkToUtf8Cached(kPaTextDailyLimit));
  setDrawEnabled(false);
}

void LMPrizeActivity::showCostState(const PrizeStatus& status, int32_t nLeft) {
  if (status.nUsedCount < status.nMaxCount) {
    // Both conditions must hold: with a cost of 10 and 9 items owned the button is off even if
    // draws are left. The comparison is made in 64 bits because the owned amount is that wide.
    const bool affordable = nLeft != 0 && status.llPlayerItemNum >= static_cast<int64_t>(status.nCostItemNum);
    showCostInfo(status, affordable);
    // Sets the button directly, not through setDrawEnabled, so the colour of the state line is
    // left alone.
    setDrawButtonState(affordable);
    return;
  }
  m_pLabelLeftTime->setText(gbkToUtf8Cached(kPaTextDailyLimit));
  setDrawEnabled(false);
  if (m_pCostIcon != nullptr) m_pCostIcon->setVisible(false);
}

void LMPrizeActivity::showCostInfo(const PrizeStatus& status, bool bAffordable) {
  m_pLabelLeftTime->setText("   x" + formatShortNumber(status.nCostItemNum, true) + "(" + gbkToUtf8Cached(kPaTextOwn) +
                            formatShortNumber(status.llPlayerItemNum, true) + gbkToUtf8Cached(kPaTextPieces) + ")");
  if (m_pBtnGetPrize == nullptr) return;
  // Found by name after the first time, so one icon is made per button and reused; the setName
  // below is what makes that lookup succeed.
  m_pCostIcon = activityFindChild<ImageView>(m_pBtnGetPrize, "ImageView_Item");
  if (m_pCostIcon == nullptr) {
    m_pCostIcon = ImageView::create();
    m_pCostIcon->ignoreContentAdaptWithSize(false);
    m_pCostIcon->setSize(CCSize(30.f, 30.f));
    m_pCostIcon->setName("ImageView_Item");
    m_pBtnGetPrize->addChild(m_pCostIcon);
  }
  // Makes the label's size follow the text just set, so that the width read next is the real one.
  m_pLabelLeftTime->ignoreContentAdaptWithSize(true);
  const float labelWidth = m_pLabelLeftTime->getSize().width;
  // Puts the icon at the left edge of a label anchored at its centre: with the label at x 200 and
  // 120 wide, that is 140.
  m_pCostIcon->setPosition(
      CCPoint(m_pLabelLeftTime->getPositionX() - labelWidth / 2.f, m_pLabelLeftTime->getPositionY()));
  ActivityGiftInfo info;
  if (ActivityCenterInterface* host = ActivityCenterInterface::GetInstancePtr())
    host->getGiftInfoByID(static_cast<uint32_t>(status.nCostItemID), info);
  // An item without details keeps the picture the icon already has.
  if (info.nItemID >= 0) fillGift(m_pCostIcon, info);
  m_pCostIcon->setColor(bAffordable ? kPaWhite : kPaGrey);
  m_pCostIcon->setVisible(true);
}

// The flag, the button and its caption change together here. onTouchGetPrize tests the flag, so
// changing the button alone would let the two disagree.
void LMPrizeActivity::setDrawButtonState(bool bEnable) {
  m_bCanDraw = bEnable;
  if (m_pBtnGetPrize != nullptr) {
    m_pBtnGetPrize->setBright(bEnable);
    m_pBtnGetPrize->setTouchEnabled(bEnable);
  }
  if (m_pImgGetNow != nullptr) {
    const std::string caption = PaImageDir() + (bEnable ? "getprize_now_text.png" : "getprize_disable_text.png");
    m_pImgGetNow->loadTexture(caption.c_str(), cocos2d::ui::UI_TEX_TYPE_FRAME_OR_FILE);
  }
}

void LMPrizeActivity::setDrawEnabled(bool bEnable) {
  const ActivityCenterConfig* record = ActivityCenterConfigStore::getInstance()->findConfig(m_nActivityID);
  // A request to enable is overruled when the record has no draws left; a missing record does not
  // overrule it.
  const bool result = bEnable && !(record != nullptr && record->leftgetcount() == 0);
  setDrawButtonState(result);
  if (m_pLabelLeftTime != nullptr) m_pLabelLeftTime->setColor(result ? kPaStateEnabled : kPaStateDisabled);
}

void LMPrizeActivity::setSlotHighlight(int nIndex, bool bOn) {
  // An index outside the ring is ignored, so callers may pass m_nPrizeIndex while it is -1 for no
  // win.
  if (nIndex < 0 || nIndex >= kSlotCount || m_pSlotImages[nIndex] == nullptr) return;
  const std::string picture = PaImageDir() + (bOn ? kPaSlotFrames[nIndex] : kPaSlotUnlit);
  m_pSlotImages[nIndex]->loadTexture(picture.c_str(), cocos2d::ui::UI_TEX_TYPE_FRAME_OR_FILE);
}

void LMPrizeActivity::onTouchGetPrize(cocos2d::CCObject* /*pSender*/, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  const ActivityCenterConfig* record = ActivityCenterConfigStore::getInstance()->findConfig(m_nActivityID);
  // The record is read again at the click, since its count may have changed after the button was
  // last set.
  if (record == nullptr || record->leftgetcount() <= 0 || !m_bCanDraw) return;
  setSlotHighlight(m_nPrizeIndex, false);
  LMPrizeActivityLogic* logic = PaPrizeLogic();
  // Type 2 asks for a draw, type 1 in refreshPrizeState for the status. When the request is
  // refused there is no spin and the button stays usable for another try.
  if (logic != nullptr && logic->GetPrizeCgiRequest(2, m_nActivityID)) {
    if (ActivityCenterInterface* host = ActivityCenterInterface::GetInstancePtr())
      host->oWrenReportSnsMore(33, 4000000, {static_cast<uint32_t>(m_nActivityID)});
    // Blocks a second draw during the spin; refreshPrizeState decides about the button again when
    // the spin ends or a message stops it.
    setDrawEnabled(false);
    startSpin();
  } else {
    PaTip(gbkToUtf8Cached(kPaTextDrawRefused));
  }
}

void LMPrizeActivity::onTouchGiftSlot(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  // Entering shows the item's hint and leaving takes it away, so both are passed on, told apart by
  // m_bValue; other touch types are dropped.
  if (type != cocos2d::ui::TOUCH_EVENT_HOVER_IN && type != cocos2d::ui::TOUCH_EVENT_HOVER_OUT) return;
  auto* widget = dynamic_cast<Widget*>(pSender);
  if (widget == nullptr) return;
  ActivityEventPara para;
  para.m_nIntValue = 4;
  para.m_nIntValue2 = widget->getUserDataInt();
  para.m_bValue = type == cocos2d::ui::TOUCH_EVENT_HOVER_IN;
  ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_ITEM_HOVER, &para);
}

// ---- The spin -------------------------------------------------------------------------------

void LMPrizeActivity::startSpin() {
  m_nSpinIndex = 0;
  m_nSpinStep = 0;
  // No target yet: while this is negative the step count stands still and the light keeps
  // circling.
  m_nTargetIndex = -1;
  playSpinStep();
}

// Lights the current slot and arms the timer that ends the step. startSpin, resume and the timer
// handler all come through here.
void LMPrizeActivity::playSpinStep() {
  LMSpriteCCB* effect = m_pSlotEffects[m_nSpinIndex];
  if (effect == nullptr) return;
  m_nSpinState = 2;
  effect->setVisible(true);
  effect->runAnimation(kPaSlotEffectTimeline, false);
  // The delay depends on the step, which is why the timer is armed anew for each one.
  if (m_nSpinStep < kSpinSteps) schedule(schedule_selector(LMPrizeActivity::onDelayPlayAnim), kSpinDelays[m_nSpinStep]);
}

void LMPrizeActivity::onDelayPlayAnim(float /*dt*/) {
  // A scheduled selector repeats, so it is removed first to make each step fire once.
  unschedule(schedule_selector(LMPrizeActivity::onDelayPlayAnim));
  LM_LOG(NOVA::LOG_EVENT, kPrizeModuleTag, "onDelayPlayAnim status=%d,prizeIndex=%d,currentIime=%d\n", m_nSpinState,
         m_nSpinIndex, m_nSpinStep);
  if (m_pSlotEffects[m_nSpinIndex] != nullptr) m_pSlotEffects[m_nSpinIndex]->setVisible(false);
  // The last step has been shown, and resume chose the step count so that this happens on the
  // target slot.
  if (m_nSpinStep == kSpinSteps - 1) {
    onAnimationComplete();
    return;
  }
  m_nSpinIndex = (m_nSpinIndex + 1) % kSlotCount;
  if (m_nSpinState == 1) return;
  // Before a target is known the step stays at 0 and its short delay repeats; afterwards each move
  // counts towards the landing.
  if (m_nTargetIndex >= 0) ++m_nSpinStep;
  playSpinStep();
}

void LMPrizeActivity::resume() {
  if (m_nSpinState != 1) return;
  m_nTargetIndex = m_nPrizeIndex;
  if (m_nTargetIndex < 0) return;
  LM_LOG(NOVA::LOG_EVENT, kPrizeModuleTag, "LMAniCCBGetPrizeProgress select=%d,current=%d\n", m_nTargetIndex,
         m_nSpinIndex);
  // Counts the moves to the target with at least one full lap, between 8 and 15 on a ring of 8.
  // With the light on 6 and target 1: 1 + 8 - 6 = 3, below 8, so 11.
  int distance = m_nTargetIndex + kSlotCount - m_nSpinIndex;
  if (distance < kSlotCount) distance += kSlotCount;
  // Leaves exactly that many moves before the last step: for 11 it is 23 - 11 = 12, and 11 moves
  // on from slot 6 end on slot 1.
  m_nSpinStep = kSpinSteps - 1 - distance;
  playSpinStep();
}

void LMPrizeActivity::onAnimationComplete() {
  stopSpin();
  // Brings the count and the button up to date now that the draw is over; during the spin the
  // button was off.
  refreshPrizeState(false);
  LM_LOG(NOVA::LOG_DEBUG, kPrizeModuleTag, "LMPrizeActivity seq onAnimationComplete");
  setSlotHighlight(m_nPrizeIndex, true);
  // A slot past the award list holds no prize either (item -1): no popup for it.
  if (m_nPrizeIndex < 0 || m_nPrizeIndex >= kSlotCount || m_aAwards[m_nPrizeIndex].nItemID == kEmptySlotItem ||
      m_aAwards[m_nPrizeIndex].nItemID < 0)
    return;
  // The list is a member because the event carries just its address, which has to stay valid if
  // the receiver reads it after this method has returned.
  m_stRewardList = ActivityRewardList();
  m_stRewardList.nCount = 1;
  m_stRewardList.arrRewards[0].nItemID = m_aAwards[m_nPrizeIndex].nItemID;
  m_stRewardList.arrRewards[0].nCount = m_aAwards[m_nPrizeIndex].nCount;
  ActivityEventPara para;
  para.m_pData = reinterpret_cast<uintptr_t>(&m_stRewardList);
  ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_SHOW_REWARD, &para);
}

void LMPrizeActivity::stopSpin() {
  m_nSpinState = 0;
  unschedule(schedule_selector(LMPrizeActivity::onDelayPlayAnim));
}

bool LMPrizeActivity::onPrizeMessage(void* pParam) {
  const auto* para = static_cast<const ActivityEventPara*>(pParam);
  // The text is shown as a tip just while a draw is running; at other times the message only leads
  // to a new state line.
  if (m_nSpinState != 0 && para != nullptr && !para->m_strValue.empty()) PaTip(para->m_strValue);
  stopSpin();
  // Passing false matters here: asking again after each failure could go on without end.
  refreshPrizeState(false);
  return true;
}

bool LMPrizeActivity::OnGetPrizeCgiRspSuccess(void* pParam) {
  const auto* para = static_cast<const ActivityEventPara*>(pParam);
  if (para == nullptr) return true;
  LM_LOG(NOVA::LOG_INFO, kPrizeModuleTag, "#start m_pShowActivityID:%d pParam->m_nIntValue:%d  m_bValue:%d",
         m_nActivityID, para->m_nIntValue, para->m_bValue ? 1 : 0);
  // The answer may be for an activity that is no longer the one shown, and it must not move this
  // spin.
  if (para->m_nIntValue != m_nActivityID) return true;
  // True marks an answer that changes the status alone; otherwise m_nIntValue2 holds the slot that
  // was won.
  if (para->m_bValue) {
    refreshPrizeState(false);
    return true;
  }
  // Done while m_nPrizeIndex still names the old slot; after the assignment below its frame could
  // no longer be found.
  setSlotHighlight(m_nPrizeIndex, false);
  LM_LOG(NOVA::LOG_EVENT, kPrizeModuleTag, "lastindex=%d,nowindex=%d\n", m_nPrizeIndex,
         static_cast<int>(para->m_nIntValue2));
  const int64_t won = para->m_nIntValue2;
  if (won >= kSlotCount) {
    // A slot the ring does not have: the spin could never land, so it stops as after a failed
    // draw and the state line is rebuilt.
    m_nPrizeIndex = -1;
    stopSpin();
    refreshPrizeState(false);
    return true;
  }
  m_nPrizeIndex = static_cast<int32_t>(won);
  // resume acts in state 1 alone, so this has to be set before the call.
  m_nSpinState = 1;
  resume();
  return true;
}

void LMPrizeActivity::resetActivityState() {
  stopSpin();
  // Goes over the whole ring, because the light may have been on any slot when the spin was cut
  // short.
  for (int i = 0; i < kSlotCount; ++i) {
    setSlotHighlight(i, false);
    if (m_pSlotEffects[i] != nullptr) m_pSlotEffects[i]->setVisible(false);
  }
}
