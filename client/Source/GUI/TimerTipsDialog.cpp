// The timer tips: built once at init, closed by its timer.
#include "Source/GUI/TimerTipsDialog.h"

#include <algorithm>

#include "Display/Logic/WidgetCache.h"
#include "engine/core/label/CCLabelFreeType.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "framework/Event/Param/LMEventParamUILocalMsg.h"
#include "framework/Frame/LMUIEventCenter.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"

namespace cocos2d {
namespace ui {

// Builds a notice from a layout, sizes two background pictures around its text and hides it when a
// timer fires, then sends an event about it. The text is written straight into the widget tree, so
// that tree must exist and the label name must be set before setTipsText is called. The delay is
// read when the dialog is shown, so a later change of the seconds waits for the next show.
LMTimerTipsDialog* LMTimerTipsDialog::create(CCObject* pOwner, const std::string& layout) {
  LMTimerTipsDialog* dialog = new LMTimerTipsDialog(pOwner, layout);
  if (!dialog->init()) {
    dialog->release();
    return nullptr;
  }
  dialog->autorelease();
  return dialog;
}

void LMTimerTipsDialog::initBackground() {
  setAnchorPoint(CCPointZero);
  setPosition(CCPointZero);
  const std::string layout = m_strLayout.empty() ? kDefaultLayout : m_strLayout;
  CWidgetCache* cache = CWidgetCache::getInstance();
  // If the layout can't be loaded the dialog has no root, and setTipsText then does nothing.
  if (Widget* root = cache ? cache->createWidgetFromJsonFile(layout.c_str()) : nullptr) {
    root->setAnchorPoint(CCPointZero);
    root->setPosition(CCPointZero);
    addChild(root);
    setRootWidget(root);
  }
  setBackGroundColorOpacity(153);
  setBackGroundColor(ccBLACK);
  setBackGroundColorType(LAYOUT_COLOR_NONE);
}

void LMTimerTipsDialog::setTipsText(const std::string& text, bool bConvert) {
  Widget* root = getRootWidget();
  if (!root) return;
  const std::string labelName = m_strTextLabel.empty() ? kDefaultTextLabel : m_strTextLabel;
  Label* label = dynamic_cast<Label*>(root->getOffspringByName(labelName.c_str()));
  // Without a label the backgrounds keep their minimum sizes.
  CCSize textSize;
  if (label) {
    label->setFontSize(16);
    label->setText(bConvert ? StringUtil::gbkToUtf8(text) : text);
    textSize = label->getVirtualRenderer()->getContentSize();  // the text's own size
  }
  const std::string backName = m_strBackground.empty() ? kDefaultBackground : m_strBackground;
  if (ImageView* back = dynamic_cast<ImageView*>(root->getOffspringByName(backName.c_str()))) {
    // With content adaptation on, the picture would keep its texture's size and ignore setSize.
    back->ignoreContentAdaptWithSize(false);
    // Margins are added to the text size, with a lower limit: a 200x40 text gives 320x77 here and
    // 348x161 for the outer picture.
    back->setSize(CCSize(std::max(textSize.width + 120, 300.f), std::max(textSize.height + 20, 77.f)));
  }
  if (ImageView* outer = dynamic_cast<ImageView*>(root->getOffspringByName(kOuterBackground))) {
    outer->ignoreContentAdaptWithSize(false);
    outer->setSize(CCSize(std::max(textSize.width + 130, 348.f), std::max(textSize.height + 121, 142.f)));
  }
}

void LMTimerTipsDialog::onShow() {
  // The delay is the time on screen. A repeat of 1 would allow a second call one second later;
  // onHideTimer prevents it by unscheduling itself.
  schedule(schedule_selector(LMTimerTipsDialog::onHideTimer), 1.0f, 1, static_cast<float>(m_nSeconds));
  LMDialogBase::onShow();
}

void LMTimerTipsDialog::onHideTimer(float dt) {
  (void)dt;
  retain();  // the announcement's listeners may drop the dialog
  // Hiding comes before the event, so listeners are told only after the dialog was asked to close.
  // Without an event centre it closes unannounced.
  hide(false);
  unschedule(schedule_selector(LMTimerTipsDialog::onHideTimer));
  NLogic::LMEventParamUILocalMsg param;
  if (LMFramework::LMUIEventCenter* centre = LMFramework::LMUIEventCenter::GetInstancePtr())
    eventHandler().sendEvent(LM_EV_TP_CLIENT_INNER, LM_EV_UI_MSG_TIMER_TIPS_HIDE, &param, centre->getHandle());
  release();
}

}  // namespace ui
}  // namespace cocos2d
