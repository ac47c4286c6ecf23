// The up-star strategy help.
#include "Display/CommonRecipient/RecipientFightUpStarStrategy.h"

#include <string>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/WidgetCache.h"
#include "Source/GUI/CustomListView.h"
#include "Source/GUI/RichText.h"
#include "Source/GUI/UIUtils.h"
#include "engine/core/sprites/CCScale9Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

// A row of the strategy table: id, title, content, picture, button flag, caption, command.
const std::string& StrategyTitle(const FightStrategyEntry& tip) { return tip.strText[0]; }
// The text columns skip the id and the button flag, which live in iStrategyID and bFlag. The
// caption is the sixth column of a row but the fourth text, hence index 3.
const std::string& StrategyContent(const FightStrategyEntry& tip) { return tip.strText[1]; }
const std::string& StrategyPicture(const FightStrategyEntry& tip) { return tip.strText[2]; }
const std::string& StrategyCaption(const FightStrategyEntry& tip) { return tip.strText[3]; }
const std::string& StrategyCommand(const FightStrategyEntry& tip) { return tip.strText[4]; }

// Hands out the data store's own table by reference. Filling the list and answering a button both
// walk it, so a button needs to carry no more than the id of its tip.
const std::vector<FightStrategyEntry>& StrategyTips() {
  return LMDataManager::GetInstancePtr()->getCompetitiveData()->m_vecFightStrategy;
}

void LogStrategyNull(const char* member) { LM_LOG(NOVA::LOG_ERROR, "NOVA", "null ptr! name=%s", member); }

}  // namespace

void CRecipientFightUpStarStrategy::registerEvents() {
  subscribeEvent(LM_EV_UT_SHOW_FIGHT_UP_STAR_STRATEGY, this, &CRecipientFightUpStarStrategy::onShowStrategy);
}

int CRecipientFightUpStarStrategy::onShowStrategy(int, LMFramework::LMEventParam*) {
  showStrategyPanel();
  return 0;
}

// Makes the panel ready for each opening. One already under the body is used again, otherwise it
// is built from the layout and added there. The list and template pointers are then looked up
// afresh, so they belong to the current root.
void CRecipientFightUpStarStrategy::initStrategyPanel() {
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kBody) : nullptr;
  cocos2d::ui::Layout* root = body ? dynamic_cast<cocos2d::ui::Layout*>(FindNamedWidget(body, kRoot)) : nullptr;
  if (!root && body) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    const std::string file = std::string(kLayoutFolder) + kLayoutName;
    cocos2d::ui::Widget* made = cache ? cache->createWidgetFromJsonFile(file.c_str()) : nullptr;
    root = dynamic_cast<cocos2d::ui::Layout*>(made);
    if (made) body->addChild(made);
  }
  if (root) {
    m_pStrategyRoot = root;
    addFullScreenWidget(m_pStrategyRoot);
  }
  if (m_pStrategyRoot) bringToFront(m_pStrategyRoot);

  // The list is searched for below the root, so without a root it becomes null and
  // showStrategyPanel stops before filling. Rows left from an earlier opening are dropped here.
  m_pStrategyList =
      m_pStrategyRoot
          ? dynamic_cast<cocos2d::ui::CustomListView*>(FindNamedWidget(m_pStrategyRoot, "ListView_Container"))
          : nullptr;
  if (m_pStrategyList) {
    m_pStrategyList->removeAllItems();
    setupStrategyList(m_pStrategyList, nullptr);
  }
  // The template stays hidden because it only serves as the source for clones; showStrategyPanel
  // makes each clone visible itself.
  m_pPnlTemplate =
      m_pStrategyRoot ? dynamic_cast<cocos2d::ui::Layout*>(FindNamedWidget(m_pStrategyRoot, "Pnl_Item")) : nullptr;
  if (m_pPnlTemplate) {
    m_pPnlTemplate->setVisible(false);
  } else {
    LogStrategyNull("m_pPnlTemplate");
  }
  if (!m_pStrategyRoot) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SET_TOUCHEVENT_BY_PARAM_AND_FUNC]: pBaseWidget NULL!");
    return;
  }
  BindTouch(this, FindNamedWidget(m_pStrategyRoot, "Btn_Close"),
            toucheventselector(CRecipientFightUpStarStrategy::onTouchStrategyClose));
}

// Sets direction, gravity, scrollbar and width. Only the width is forced to kListWidth, while the
// height stays as the layout gave it. A null item model is allowed and leaves the list's model
// alone, as rows are added as finished widgets.
void CRecipientFightUpStarStrategy::setupStrategyList(cocos2d::ui::CustomListView* pList,
                                                      cocos2d::ui::Widget* pItemModel) {
  if (!pList) return;
  pList->removeAllItems();
  pList->setGravity(cocos2d::ui::LISTVIEW_GRAVITY_CENTER_VERTICAL);
  pList->setDirection(cocos2d::ui::SCROLLVIEW_DIR_VERTICAL);
  cocos2d::CCScale9Sprite* thumb = cocos2d::CCScale9Sprite::create(kThumb);
  cocos2d::CCScale9Sprite* channel = cocos2d::CCScale9Sprite::create(kChannel);
  pList->setSize(cocos2d::CCSize(kListWidth, pList->getSize().height));
  pList->setThumbAndChannelSprite(thumb, channel, 0, 0, 1.0f);
  if (pItemModel) pList->setItemModel(pItemModel);
}

// Prepares the panel, shows it and fills one row per table entry. A missing list or template ends
// the fill early, which leaves the panel open but empty.
void CRecipientFightUpStarStrategy::showStrategyPanel() {
  initStrategyPanel();
  if (m_pStrategyRoot) {
    m_pStrategyRoot->setVisible(true);
  } else {
    LogStrategyNull("m_pStrategyRoot");
  }
  onResize();
  if (!m_pStrategyList) return;
  m_pStrategyList->removeAllItems();
  if (m_pPnlTemplate) {
    m_pPnlTemplate->setVisible(false);
  } else {
    LogStrategyNull("m_pPnlTemplate");
    return;
  }
  ILMFakeUrlHandler* commands = DisplayServices::fakeUrlHandler;
  for (const FightStrategyEntry& tip : StrategyTips()) {
    // Each row is a copy of the hidden template, so its widgets are searched for inside the copy
    // and not under the root, where the same names occur in the template and the other rows.
    cocos2d::ui::Widget* item = m_pPnlTemplate->clone();
    if (!item) continue;
    // The cast covers both a missing widget and one of another type; in either case the row is
    // still added, without its picture.
    if (auto* picture = dynamic_cast<cocos2d::ui::ImageView*>(FindNamedWidget(item, "Img_Pic")))
      picture->loadTexture(StrategyPicture(tip).c_str(), cocos2d::ui::UI_TEX_TYPE_LOCAL);
    // Old elements are removed before the new text is set, so that text copied from the template
    // cannot mix with this tip's content.
    if (cocos2d::ui::RichText* rich = LMUIUtils::GetOrCreateRichTextWithLabel(item, "Lab_Content", "RichTxt_Content")) {
      rich->setAlignment(0, 1);
      rich->removeAllElements();
      rich->initWithString(StrategyContent(tip), 16, cocos2d::CCSize(280, 50));
    }
    if (auto* title = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(item, "Lab_Txt")))
      title->setText(StrategyTitle(tip));
    cocos2d::ui::Widget* button = FindNamedWidget(item, "CBtn_Common");
    ShowWidget(button, tip.bFlag, "CBtn_Common");
    // The flag is tested first, so go is called here only for tips whose flag is off, and those
    // get a caption only if it returns 0. Visibility of the button follows the flag alone.
    const bool captioned = tip.bFlag || (commands && commands->go(StrategyCommand(tip), 0) == 0);
    if (captioned) {
      if (auto* caption = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(item, "Lab_BtnTxt")))
        caption->setText(StrategyCaption(tip));
    }
    if (button) {
      // The id travels as unsigned user data and is cast back to int in onTouchStrategyButton, so
      // the comparison with iStrategyID there sees the same value.
      button->setUserDataInt(static_cast<unsigned int>(tip.iStrategyID));
      button->addTouchEventListener(this, toucheventselector(CRecipientFightUpStarStrategy::onTouchStrategyButton));
    }
    item->setUserDataInt(static_cast<unsigned int>(tip.iStrategyID));
    item->setVisible(true);
    m_pStrategyList->pushBackCustomItem(item);
  }
}

// Serves both the look of the caption and the click. The caption must be a Label inside the
// button; without it the touch is dropped entirely, and the command does not run either.
void CRecipientFightUpStarStrategy::onTouchStrategyButton(cocos2d::CCObject* pSender,
                                                          cocos2d::ui::TouchEventType type) {
  auto* sender = dynamic_cast<cocos2d::ui::Widget*>(pSender);
  cocos2d::ui::Widget* caption = sender ? FindNamedWidget(sender, "Lab_BtnTxt") : nullptr;
  if (!dynamic_cast<cocos2d::ui::Label*>(caption)) return;
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_IN) {
    caption->setScale(1.01f);
    caption->setPosition(cocos2d::CCPoint(0, 4));
    return;
  }
  // Every event other than hover-in and ended puts the caption back to normal size at height 4.
  // Only an ended touch goes on to the command.
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) {
    caption->setScale(1.0f);
    caption->setPosition(cocos2d::CCPoint(0, 4));
    return;
  }
  caption->setScale(1.0f);
  caption->setPosition(cocos2d::CCPoint(0, 2));
  const int id = static_cast<int>(sender->getUserDataInt());
  std::string url;
  // The tip is looked up by id at the time of the click, and the first entry with that id wins.
  for (const FightStrategyEntry& tip : StrategyTips()) {
    if (tip.iStrategyID == id) {
      url = StrategyCommand(tip);
      break;
    }
  }
  ILMFakeUrlHandler* commands = DisplayServices::fakeUrlHandler;
  if (!commands) return;
  // The panel closes only when the command returns 0; otherwise it stays open. Hiding must remain
  // the last step, because it takes down the tree that holds the sender and its caption.
  if (commands->go(url, 1) == 0) hideStrategyPanel();
}

// Closing by hand only makes the root invisible. The widget tree and the members stay, and the
// next opening finds the panel under the body again.
void CRecipientFightUpStarStrategy::onTouchStrategyClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  if (m_pStrategyRoot) {
    m_pStrategyRoot->setVisible(false);
  } else {
    LogStrategyNull("m_pStrategyRoot");
  }
}

// Takes the panel down completely. It leaves the full-screen bookkeeping while the pointer is
// still good, then leaves its parent. The list and the template are inside the root, so all three
// pointers are cleared together; a second call returns at once.
void CRecipientFightUpStarStrategy::hideStrategyPanel() {
  if (!m_pStrategyRoot) return;
  m_pStrategyRoot->setVisible(false);
  removeFullScreenWidget(m_pStrategyRoot);
  m_pStrategyRoot->removeFromParentAndCleanup(true);
  m_pStrategyRoot = nullptr;
  m_pStrategyList = nullptr;
  m_pPnlTemplate = nullptr;
}

}  // namespace NDisplay
