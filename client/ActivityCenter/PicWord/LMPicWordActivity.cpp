// The picture-and-word activity's module.
#include "ActivityCenter/PicWord/LMPicWordActivity.h"

#include <string>

#include "ActivityCenter/Common/ActivityCenterInterface.h"
#include "ActivityCenter/Common/LMSpriteCCB.h"
#include "ActivityCenter/Common/ActivityWidgetHelpers.h"
#include "ActivityCenter/Config/ActivityCenterConfigStore.h"
#include "ActivityCenter/EventBus/ActivityCenterEventManager.h"
#include "ActivityCenter/Manager/ActivityCenterManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/reader/GUIReader.h"

using cocos2d::CCPoint;
using cocos2d::CCSize;
using cocos2d::ui::ImageView;
using cocos2d::ui::Label;
using cocos2d::ui::Layout;
using cocos2d::ui::Widget;

namespace {

// Shows one activity record as a picture or as text and sizes itself so that a stacking list can
// place it. init reads the layout once; refreshUIWithData then picks a panel from the record's
// banner and picture fields, fills it and sets the module's height. The id stored there is what a
// later click on the picture uses to find the record again, so a refresh has to come before such a
// click can do anything useful. The bottom bar is handled apart from this in layoutBottomBar,
// which looks the record up by the id it is given.
constexpr char kPwClickEffectFile[] = "click_effect.ccbi";
constexpr char kPwClickEffectTimeline[] = "click_effect";

// Without a manager the prefix is empty and the bare layout name is what the reader gets.
std::string PwLayoutDir() {
  ActivityCenterManager* manager = ActivityCenterManager::getInstance();
  return manager != nullptr ? manager->m_strLayoutDir : std::string();
}

}  // namespace

LMPicWordActivity* LMPicWordActivity::create(float width) {
  // The new object holds one reference. A failed init gives it up with release, a good one hands
  // it to the autorelease pool, so a caller that keeps the module must retain it or add it to a
  // parent.
  auto* module = new LMPicWordActivity();
  if (!module->init(width)) {
    module->release();
    return nullptr;
  }
  module->autorelease();
  return module;
}

LMPicWordActivity::~LMPicWordActivity() {
  // The listener is cleared while the picture tree still stands. The next line drops that tree,
  // and an effect kept alive elsewhere must not call back into a destroyed module.
  if (m_pClickEffect != nullptr) m_pClickEffect->setAnimationCallback(nullptr, nullptr);
  removeAllChildrenWithCleanup(true);
}

bool LMPicWordActivity::init(float width) {
  if (!LMActivityModuleBase::init(width)) return false;
  setAnchorPoint(CCPoint(0.f, 1.f));
  ignoreContentAdaptWithSize(false);
  m_fWidth = width;
  // A second init keeps the layout already read. A layout that cannot be read does not fail init:
  // the panel pointers stay null and refreshUIWithData stops after storing the id.
  if (m_pRoot == nullptr) {
    const std::string layout = PwLayoutDir() + "ActivityCenter_PicWord.json";
    m_pRoot = cocos2d::extension::GUIReader::shareReader()->widgetFromJsonFile(layout.c_str());
    if (m_pRoot != nullptr) {
      addChild(m_pRoot);
      m_pPanelNoBanner = activityFindChild<Layout>(m_pRoot, "Panel_no_banner");
      m_pPanelOnlyText = activityFindChild<Layout>(m_pRoot, "Panel_only_text");
      m_pPanelOnlyImg = activityFindChild<Layout>(m_pRoot, "Panel_only_img");
      if (m_pPanelOnlyImg != nullptr) {
        m_pImgContent = activityFindChild<ImageView>(m_pPanelOnlyImg, "Img_content");
        if (m_pImgContent != nullptr) {
          m_pImgContent->setTouchEnabled(true);
          m_pImgContent->addTouchEventListener(this, toucheventselector(LMPicWordActivity::onTouchContent));
          ActivityCenterManager* manager = ActivityCenterManager::getInstance();
          const std::string effect =
              (manager != nullptr ? manager->m_strEffectDir : std::string()) + kPwClickEffectFile;
          m_pClickEffect = LMSpriteCCB::createByCcbi(effect.c_str());
          // Clicks work without the effect as well: playClickEffect returns early when it could
          // not be made.
          if (m_pClickEffect != nullptr) m_pImgContent->addNode(m_pClickEffect, 1, kClickEffectTag);
        }
      }
    }
  }
  return true;
}

void LMPicWordActivity::refreshUIWithData(int nActivityID) {
  // Stored before the record is looked up, so that even when the rest is skipped a click searches
  // for this activity and not for the one shown before.
  m_nActivityID = nActivityID;
  const ActivityCenterConfig* record = ActivityCenterConfigStore::getInstance()->findConfig(nActivityID);
  if (record == nullptr || m_pRoot == nullptr || m_pPanelNoBanner == nullptr || m_pPanelOnlyText == nullptr ||
      m_pPanelOnlyImg == nullptr)
    return;
  m_pRoot->setVisible(true);
  // The module is reused for other activities, so all three panels are hidden before the chosen
  // one is shown.
  m_pPanelNoBanner->setVisible(false);
  m_pPanelOnlyText->setVisible(false);
  m_pPanelOnlyImg->setVisible(false);

  Label* text = nullptr;
  // A banner outranks the picture: a record with both set goes to the description panel further
  // down and its picture is not loaded here.
  if (record->banner().empty() && !record->pictruecontent().empty()) {
    m_pPanelOnlyImg->setVisible(true);
    ActivityCenterManager* manager = ActivityCenterManager::getInstance();
    const std::string path = (manager != nullptr ? manager->m_strImageDir : std::string()) + record->pictruecontent();
    ActivityCenterInterface* host = ActivityCenterInterface::GetInstancePtr();
    // Without a host the path counts as unresolved too, and the picture takes the same route as a
    // missing one.
    const std::string resolved = host != nullptr ? host->getValidFilePath(path, std::string()) : std::string();
    if (m_pImgContent != nullptr) {
      const bool present = !resolved.empty();
      if (!present) {
        // The panel fetches the missing picture; the module is shown again when it came.
        ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_DOWNLOAD_TEXTURE,
                                                             const_cast<char*>(record->pictruecontent().c_str()));
      } else {
        m_pImgContent->loadTexture(resolved.c_str(), cocos2d::ui::UI_TEX_TYPE_LOCAL);
      }
      // Until its picture came the place stays empty: the picture of the activity shown before
      // must not stand, and be clicked, for this one.
      m_pImgContent->setVisible(present);
      // The widget must stop following its texture's size first, or the size set below would not
      // take hold.
      m_pImgContent->ignoreContentAdaptWithSize(false);
      cocos2d::CCNode* renderer = m_pImgContent->getVirtualRenderer();
      // The height is the texture's own and is not scaled with the width: a 600 by 300 picture in
      // a module 500 wide is shown 500 by 300. A picture that is not here yet gives 0, so the
      // module has no height until a later refresh.
      const float pictureHeight = present && renderer != nullptr ? renderer->getContentSize().height : 0.f;
      m_pImgContent->setSize(CCSize(m_fWidth, pictureHeight));
      // The content list stacks its items by their size: the module is as tall as its picture.
      setModuleHeight(pictureHeight);
    }
    if (auto* rule = activityFindChild<Widget>(m_pPanelOnlyImg, "Button_rule")) {
      if (record->rule().empty()) {
        rule->setVisible(false);
      } else {
        rule->setVisible(true);
        // activityTouchRule gets just the sender and the touch type, so the activity id travels on
        // the button and is renewed at each refresh that shows it.
        rule->setUserDataInt(static_cast<unsigned int>(nActivityID));
        rule->setTouchEnabled(true);
        rule->addTouchEventListener(this, toucheventselector(LMPicWordActivity::onTouchRule));
      }
    }
    return;
  }
  if (record->banner().empty()) {
    m_pPanelNoBanner->setVisible(true);
    Label* title = dynamic_cast<Label*>(m_pPanelNoBanner->getOffspringByName("Label_title"));
    // Set before the title's width is read below, since the centring depends on the new text.
    if (title != nullptr) title->setText(record->title());
    Widget* titlePanel = activityFindChild<Widget>(m_pPanelNoBanner, "Panel_title");
    Widget* background = activityFindChild<Widget>(titlePanel, "Img_title_bg");
    Widget* titleText = activityFindChild<Widget>(titlePanel, "Panel_title_text");
    if (background != nullptr) {
      background->ignoreContentAdaptWithSize(false);
      background->setSize(CCSize(m_fWidth, background->getSize().height));
      if (titleText != nullptr) {
        Widget* icon = activityFindChild<Widget>(titleText, "Img_icon");
        const float iconWidth = icon != nullptr ? icon->getSize().width : 0.f;
        const float titleWidth = title != nullptr ? title->getSize().width : 0.f;
        const float bgWidth = background->getSize().width;
        // Centres the icon and title as one row on the background, whatever its anchor. With a
        // background 400 wide anchored at 0, an icon of 20 and a title of 100, x is 200 - 60 =
        // 140; anchored at 0.5 it is 0 - 60 = -60.
        titleText->setPositionX((0.5f - background->getAnchorPoint().x) * bgWidth - (iconWidth + titleWidth) / 2.f);
      }
    }
    text = activityFindChild<Label>(m_pPanelNoBanner, "Label_content");
  } else {
    m_pPanelOnlyText->setVisible(true);
    text = activityFindChild<Label>(m_pPanelOnlyText, "Label_description");
  }
  if (text != nullptr) {
    // A height of 0 sets no limit: the text wraps at the module's width and takes as many lines as
    // it needs.
    text->setTextAreaSize(CCSize(m_fWidth, 0.f));
    text->setText(record->description());
  }
  // The content list stacks its items by their size: the module is as tall as its form.
  Widget* shown = record->banner().empty() ? m_pPanelNoBanner : m_pPanelOnlyText;
  setModuleHeight(shown->getSize().height);
}

// Needs m_pRoot; both calls stand behind the null check in refreshUIWithData. The root is lowered
// by its own height, not by fHeight: a root 400 tall goes to y = -400 even when the module is 150
// tall, which keeps the two tops together.
void LMPicWordActivity::setModuleHeight(float fHeight) {
  setSize(CCSize(m_fWidth, fHeight));
  // Hung from the module's anchor point, its top-left corner: the layout's top at the module's.
  m_pRoot->setPositionY(-m_pRoot->getSize().height);
}

// Returns the height the bar takes up, or 0 when there is nothing to offer. The base class runs
// first and its own result is dropped.
float LMPicWordActivity::layoutBottomBar(Layout* pContainer, int nActivityID) {
  LMActivityModuleBase::layoutBottomBar(pContainer, nActivityID);
  const ActivityCenterConfig* record = ActivityCenterConfigStore::getInstance()->findConfig(nActivityID);
  if (record == nullptr || pContainer == nullptr) return 0.f;
  // The bar is read once and stays a child of the container passed in that call; later calls just
  // widen, show or hide.
  if (m_pBottomBar == nullptr) {
    const std::string layout = PwLayoutDir() + "ActivityCenter_DownBtn.json";
    m_pBottomBar = cocos2d::extension::GUIReader::shareReader()->widgetFromJsonFile(layout.c_str());
    if (m_pBottomBar != nullptr) {
      pContainer->addChild(m_pBottomBar);
      if (auto* action = activityFindChild<Widget>(m_pBottomBar, "Button_action0"))
        action->addTouchEventListener(this, toucheventselector(LMActivityModuleBase::onTouchAction));
    }
  }
  // A record with a content picture gets no button here, because a click on the picture is what
  // runs its action.
  if (record->pictruecontent().empty() && !record->action().empty() && m_pBottomBar != nullptr) {
    pContainer->setVisible(true);
    m_pBottomBar->setSize(CCSize(m_fWidth, m_pBottomBar->getSize().height));
    return m_pBottomBar->getSize().height;
  }
  pContainer->setVisible(false);
  return 0.f;
}

void LMPicWordActivity::onTouchRule(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  activityTouchRule(pSender, type);
}

void LMPicWordActivity::onTouchContent(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  const ActivityCenterConfig* record = ActivityCenterConfigStore::getInstance()->findConfig(m_nActivityID);
  if (record == nullptr) return;
  // The effect answers the click even when the record has no action; the sound and onTouchAction
  // are kept for records that have one.
  if (auto* widget = dynamic_cast<Widget*>(pSender)) playClickEffect(widget->getTouchEndPos());
  if (record->action().empty()) return;
  ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_PLAY_CLICK_SOUND, nullptr);
  onTouchAction(pSender, type);
}

void LMPicWordActivity::playClickEffect(const CCPoint& point) {
  if (m_pClickEffect == nullptr || m_pImgContent == nullptr) return;
  // The toolkit reports the touch in the window's space; the effect is a node of the picture.
  m_pClickEffect->setPosition(m_pImgContent->convertToNodeSpaceAR(point));
  m_pClickEffect->runAnimation(kPwClickEffectTimeline, false);
  // Set again for each run, because onClickEffectDone clears it at the end of the one before.
  m_pClickEffect->setAnimationCallback(this, spriteccb_selector(LMPicWordActivity::onClickEffectDone));
}

void LMPicWordActivity::onClickEffectDone(LMSpriteCCB* pSprite, int /*nData*/) {
  if (pSprite != nullptr) pSprite->setAnimationCallback(nullptr, nullptr);
}
