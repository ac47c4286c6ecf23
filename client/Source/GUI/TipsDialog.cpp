// Tips dialogs: content built from the layout at show time, button callbacks, the link line and
// the count-down.
#include "Source/GUI/TipsDialog.h"

#include <cstdio>

#include "Data/Sub/ServersTime.h"
#include "Data/Sub/ShopData.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/WidgetCache.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/RichTextMarkup.h"
#include "Source/GUI/UIUtils.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/base/CCCreate.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelAtlas.h"
#include "framework/StringUtil.h"
#include "sdk/Log/LMLog.h"

namespace cocos2d {
namespace ui {

namespace {

// Collects control names, texts, pictures and callbacks as plain data and applies them to a widget
// tree that onShow builds from the layout. Texts and callbacks copy the control names current at
// the time of the call, so setControlNames comes first; texts and pictures added after a show wait
// for the next one. Touches on registered buttons arrive in onButtonTouched, which closes the
// dialog and finds the callback by the sender's name. The variants run this onShow first and then
// work on the tree it leaves, which can be absent when the layout failed to load.
const char* const kErrorCodeLabel = "Txt_CuoWuMa";
const char* const kBuyPowerTips = "buyPower_AiXin_Tips";
const int kBuyPowerSeq = 300;
const int kBuyPowerShopType = 4;

std::string converted(const std::string& text, bool bConvert) { return bConvert ? StringUtil::gbkToUtf8(text) : text; }

void logMissing(const char* name) { LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", name); }

}  // namespace

// ---- LMTipsDialog

LMTipsDialog* LMTipsDialog::create(CCObject* pOwner, const std::string& layout) {
  // The new object starts with one reference. A failed init gives it up; otherwise the autorelease
  // pool takes it, so a caller that keeps the dialog must retain it or have it retained.
  LMTipsDialog* dialog = new LMTipsDialog(pOwner, layout);
  if (!dialog->init()) {
    dialog->release();
    return nullptr;
  }
  dialog->autorelease();
  return dialog;
}

LMTipsDialog::LMTipsDialog(CCObject* pOwner, const std::string& layout) : LMDialogBase(pOwner), m_strLayout(layout) {}

LMTipsDialog::~LMTipsDialog() {
  // onShow made this dialog the buttons' touch target. Clearing it keeps a button that outlives
  // the dialog from calling into freed memory.
  if (Widget* root = getRootWidget())
    for (const ButtonEntry& entry : m_buttons)
      if (Widget* button = root->getOffspringByName(entry.strName.c_str()))
        button->addTouchEventListener(nullptr, nullptr);
}

void LMTipsDialog::setControlNames(const std::string& confirm, const std::string& cancel, const std::string& textLabel,
                                   const std::string& close, const std::string& secondTextLabel,
                                   const std::string& sixth) {
  m_strConfirmName = confirm;
  m_strCancelName = cancel;
  m_strTextLabelName = textLabel;
  m_strCloseName = close;
  m_strSecondTextLabelName = secondTextLabel;
  m_strSixthName = sixth;
  // Null callbacks still create the entries through which onShow hooks the buttons. Calling this
  // again with the same names wipes callbacks set in between.
  setButtonCallbacks(nullptr, nullptr, nullptr);
}

void LMTipsDialog::setButtonCallbacks(CCObject* pTarget, SEL_DialogCallback confirm, SEL_DialogCallback cancel) {
  // The stored names are read now. While they are empty, each call only appends entries whose
  // callbacks onButtonTouched never runs.
  registerEntry(m_strConfirmName, pTarget, confirm);
  registerEntry(m_strCancelName, pTarget, cancel);
  registerEntry(m_strCloseName, pTarget, cancel);
}

void LMTipsDialog::setButtonCallbacksEx(CCObject* pTarget, SEL_DialogCallback confirm, SEL_DialogCallback cancel,
                                        SEL_DialogCallback close) {
  registerEntry(m_strConfirmName, pTarget, confirm);
  registerEntry(m_strCancelName, pTarget, cancel);
  registerEntry(m_strCloseName, pTarget, close);
}

void LMTipsDialog::addButtonCallback(const std::string& buttonName, CCObject* pTarget, SEL_DialogCallback callback) {
  registerEntry(buttonName, pTarget, callback);
}

void LMTipsDialog::dismiss() {
  // The callbacks go first, so a touch that arrives while the dialog closes finds nothing to call.
  for (ButtonEntry& entry : m_buttons) {
    entry.pTarget = nullptr;
    entry.pfnCallback = nullptr;
  }
  // Hidden but animating means the disappear animation already runs; neither branch acts then,
  // since the closing is under way.
  if (!isHidden()) {
    hide(false);
  } else if (!isAnimating()) {
    if (LMDialogManager* dialogs = LMDialogManager::getInstance()) dialogs->onDialogHidden(this, false);
  }
}

const LMTipsDialog::ButtonEntry& LMTipsDialog::findEntry(const std::string& name) const {
  for (const ButtonEntry& entry : m_buttons)
    if (entry.strName == name) return entry;
  // The function returns a reference, so a miss needs an object that lives as long as the dialog.
  // Callers tell a miss by comparing the name.
  return m_emptyEntry;
}

void LMTipsDialog::registerEntry(const std::string& name, CCObject* pTarget, SEL_DialogCallback callback) {
  // A known name has its entry overwritten, so registering one button twice leaves one entry with
  // the second callback. Empty names are not matched and are appended each time.
  if (!name.empty())
    for (ButtonEntry& entry : m_buttons)
      if (entry.strName == name) {
        entry.pTarget = pTarget;
        entry.pfnCallback = callback;
        return;
      }
  m_buttons.push_back(ButtonEntry{name, pTarget, callback});
}

void LMTipsDialog::setTipsTextEx(const std::string& text, const std::string& secondText, bool bConvert) {
  // Items are appended, not replaced. onShow applies them in order, so the last text given for a
  // label is the one that stays.
  m_texts.emplace_back(m_strTextLabelName, converted(text, bConvert));
  m_texts.emplace_back(m_strSecondTextLabelName, converted(secondText, bConvert));
}

// The empty second text blanks the second label, which would otherwise keep the text from the
// layout.
void LMTipsDialog::setTipsText(const std::string& text, bool bConvert) { setTipsTextEx(text, std::string(), bConvert); }

void LMTipsDialog::addTextItem(const std::string& labelName, const std::string& text, bool bConvert) {
  m_texts.emplace_back(labelName, converted(text, bConvert));
}

void LMTipsDialog::addImageItem(const std::string& imageViewName, const std::string& textureFile) {
  m_images.emplace_back(imageViewName, textureFile);
}

void LMTipsDialog::setDialogName(const std::string& name, int nValue) {
  m_strDialogName = name;
  m_nDialogValue = nValue;
}

std::string LMTipsDialog::getActionFileKey() const {
  const std::string layout = m_strLayout.empty() ? kDefaultLayout : m_strLayout;
  // Only the file name is the key: "image/UI/Tips_1/Tips_1.json" gives "Tips_1.json", and a path
  // without a slash is returned whole.
  const size_t slash = layout.rfind('/');
  return slash == std::string::npos ? layout : layout.substr(slash + 1);
}

void LMTipsDialog::initBackground() {
  setBackGroundColorOpacity(190);
  setBackGroundColor(ccBLACK);
  setBackGroundColorType(LAYOUT_COLOR_SOLID);
}

std::string LMTipsDialog::joinDollarLines(const std::string& text) {
  std::vector<std::string> pieces;
  StringUtil::split(text, "$", pieces);
  std::string out;
  // The break goes before each piece except the first, so the result has no trailing line; a text
  // of "$" alone gives an empty string.
  for (size_t i = 0; i < pieces.size(); ++i) out += (i ? "\n" : "") + pieces[i];
  return out;
}

void LMTipsDialog::onShow() {
  setAnchorPoint(CCPointZero);
  setPosition(CCPointZero);
  const std::string layout = m_strLayout.empty() ? kDefaultLayout : m_strLayout;
  CWidgetCache* cache = CWidgetCache::getInstance();
  Widget* root = cache ? cache->createWidgetFromJsonFile(layout.c_str()) : nullptr;
  if (!root) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[onShow]: root null! res=%s", layout.c_str());
    // The base showing still runs without new content. An earlier tree has not been removed yet
    // and stays the root, while on a first show there is none, so code that runs after this must
    // check getRootWidget.
    LMDialogBase::onShow();
    return;
  }
  if (Widget* old = getRootWidget()) {
    // A second show builds the tree afresh.
    removeFullScreenWidget(old);
    old->removeFromParent();
  }
  root->setAnchorPoint(CCPointZero);
  root->setPosition(CCPointZero);
  addChild(root);
  setRootWidget(root);
  showOwnControlSet(root);

  // The label is hidden at each show; a layout without it is only logged and the showing goes on.
  if (Widget* code = root->getOffspringByName(kErrorCodeLabel))
    code->setVisible(false);
  else
    logMissing(kErrorCodeLabel);

  // The name stored by setDialogName selects this case. The price is looked up at each show, so it
  // follows the current shop data.
  if (m_strDialogName == kBuyPowerTips) {
    if (LabelAtlas* number = dynamic_cast<LabelAtlas*>(root->getOffspringByName("LabelAtlas_zuanshu"))) {
      const GoodData& goods = ShopDataManager::getInstancePtr()->getDataBySeq(kBuyPowerSeq, kBuyPowerShopType);
      char text[32];
      // The cast drops the fraction: 12.9 is shown as 12.
      snprintf(text, sizeof text, "%d", static_cast<int>(goods.m_fPrice));
      number->setStringValue(text);
    }
  }

  for (const auto& item : m_texts) {
    Label* label = dynamic_cast<Label*>(root->getOffspringByName(item.first.c_str()));
    if (!label) continue;
    // An empty text is still written, which clears what the layout put in the label.
    label->setText(item.second.empty() ? item.second : joinDollarLines(item.second));
  }
  for (const auto& item : m_images)
    if (ImageView* image = dynamic_cast<ImageView*>(root->getOffspringByName(item.first.c_str())))
      image->loadTexture(item.second.c_str(), UI_TEX_TYPE_LOCAL);
  // Entries without a callback are hooked as well, because the touch handler is also what closes
  // the dialog.
  for (const ButtonEntry& entry : m_buttons)
    if (Widget* button = root->getOffspringByName(entry.strName.c_str()))
      button->addTouchEventListener(this, toucheventselector(LMTipsDialog::onButtonTouched));

  // The base showing comes last, when texts, pictures and button listeners are in place.
  LMDialogBase::onShow();
}

void LMTipsDialog::showOwnControlSet(Widget* root) const {
  if (!root || !root->getChildren()) return;
  for (unsigned int i = 0; i < root->getChildren()->count(); ++i) {
    auto* set = dynamic_cast<Widget*>(root->getChildren()->objectAtIndex(i));
    // Searching backwards from position 0 can only match at the start, so this is a prefix test:
    // "Pnl_ControlSet_A" passes, "X_Pnl_ControlSet_A" does not.
    if (!set || set->getName().rfind(kControlSetPrefix, 0) != 0) continue;
    // With no confirm name there is nothing to recognise the dialog's own set by, and each set is
    // hidden.
    set->setVisible(!m_strConfirmName.empty() && set->getOffspringByName(m_strConfirmName.c_str()) != nullptr);
  }
}

void LMTipsDialog::onButtonTouched(CCObject* pSender, TouchEventType type) {
  // Only a completed touch counts; its beginning, its moves and a cancelled touch do nothing.
  if (type != TOUCH_EVENT_ENDED) return;
  if (isAnimated() && isHidden()) return;  // the disappear animation runs
  // The callback may release the last reference to the dialog.
  retain();
  hide(false);
  if (Button* button = dynamic_cast<Button*>(pSender)) {
    // A copy, since the callback may register buttons and so move the vector's storage under a
    // reference.
    const ButtonEntry entry = findEntry(button->getName());
    // The name comparison sorts out the empty entry that findEntry returns for an unknown button.
    // Such a button, or one without target or callback, just closes the dialog.
    if (entry.strName == button->getName() && !entry.strName.empty() && entry.pTarget && entry.pfnCallback)
      (entry.pTarget->*entry.pfnCallback)(getDialogId(), this);
  }
  release();
}

// ---- LMTipsDialogShowCallback

LMTipsDialogShowCallback* LMTipsDialogShowCallback::create(CCObject* pOwner, const std::string& layout,
                                                           CCObject* pShowTarget, SEL_DialogShowCallback showCallback) {
  LMTipsDialogShowCallback* dialog = new LMTipsDialogShowCallback(pOwner, layout, pShowTarget, showCallback);
  if (!dialog->init()) {
    dialog->release();
    return nullptr;
  }
  dialog->autorelease();
  return dialog;
}

void LMTipsDialogShowCallback::onShow() {
  LMTipsDialog::onShow();
  // Called at each show, after the base showing, so the target can adjust the finished controls.
  // It is also called when the layout failed to load, so it must cope with a missing root.
  if (m_pShowTarget && m_pfnShowCallback) (m_pShowTarget->*m_pfnShowCallback)(this);
}

// ---- LMTipsDialogURL

LMTipsDialogURL* LMTipsDialogURL::create(CCObject* pOwner, const std::string& layout) {
  LMTipsDialogURL* dialog = new LMTipsDialogURL(pOwner, layout);
  if (!dialog->init()) {
    dialog->release();
    return nullptr;
  }
  dialog->autorelease();
  return dialog;
}

LMTipsDialogURL::~LMTipsDialogURL() {
  // The rich text may be held elsewhere and must not keep a listener that is being destroyed.
  if (Widget* root = getRootWidget())
    if (RichText* rich = dynamic_cast<RichText*>(root->getOffspringByName(kLinkRichText))) rich->removeListener(this);
}

void LMTipsDialogURL::setLink(const std::string& text, const std::string& url) {
  m_strLinkText = text;
  m_strLinkUrl = url;
}

std::string LMTipsDialogURL::linkMarkup(const std::string& text, const std::string& url) {
  // Without escaping, a quote in the URL would end the href attribute early and a "<" in the text
  // would open a tag.
  return "<a color=\"#30c3ee\" size=\"14\" href=\"" + richTextEscape(url) + "\">" + richTextEscape(text) + " </a>";
}

void LMTipsDialogURL::onShow() {
  LMTipsDialog::onShow();
  Widget* root = getRootWidget();
  if (!root) return;
  Widget* close = root->getOffspringByName(m_strCloseName.c_str());
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s pBtnClose(%p) ", "cocos2d::ui::LMTipsDialogURL::onShow",
         static_cast<void*>(close));
  if (close) {
    LM_LOG(NOVA::LOG_INFO, "GAME", "pBtnClose Visible = %d, Position(%f, %f) ", close->isVisible() ? 1 : 0,
           close->getPosition().x, close->getPosition().y);
    // Overrides the visibility that the layout gave the close control itself.
    close->setVisible(true);
  } else {
    logMissing(m_strCloseName.c_str());
  }
  if (Label* label = dynamic_cast<Label*>(root->getOffspringByName(kLinkLabel))) label->setText(m_strLinkText);
  RichText* rich = LMUIUtils::GetOrCreateRichTextWithLabel(root, kLinkLabel, kLinkRichText);
  if (!rich) return;
  rich->setAlignment(1, 1);
  rich->removeAllElements();
  // After a failed load the earlier tree is still in use and this dialog may already listen there;
  // removing it first keeps a click from being reported twice.
  rich->removeListener(this);
  rich->addListener(this);
  // The old elements are already gone, so if either the text or the URL is missing the rich text
  // stays empty.
  if (!m_strLinkUrl.empty() && !m_strLinkText.empty())
    rich->initWithString(linkMarkup(m_strLinkText, m_strLinkUrl), 14, CCSizeZero);
}

void LMTipsDialogURL::onLinkClicked(const std::string& link) {
  if (link.empty()) return;
  // The click is dropped when no handler is installed.
  if (ILMFakeUrlHandler* handler = NDisplay::DisplayServices::fakeUrlHandler) handler->go(link, 1);
}

// ---- LMTipsDialogWithTextCountdown

LMTipsDialogWithTextCountdown* LMTipsDialogWithTextCountdown::create(CCObject* pOwner, const std::string& layout,
                                                                     bool bNoBackground) {
  LMTipsDialogWithTextCountdown* dialog = new LMTipsDialogWithTextCountdown(pOwner, layout, bNoBackground);
  if (!dialog->init()) {
    dialog->release();
    return nullptr;
  }
  dialog->autorelease();
  return dialog;
}

void LMTipsDialogWithTextCountdown::setCountdownSeconds(int nSeconds) {
  m_nCount = nSeconds;
  // The end is fixed here and not at show time, so time spent before showing counts too. With a
  // local time of 1000 and 90 seconds the end is 1090, and a tick at 1030 shows the remaining 60.
  m_nEndTime = LMServersTime::getInstance()->getCurLocalTime() + nSeconds;
}

void LMTipsDialogWithTextCountdown::show() {
  // A call during an animation is dropped, not postponed; the caller has to ask again.
  if (isAnimating()) return;
  if (LMDialogManager* manager = LMDialogManager::getInstance()) manager->showDialogAtOnce(getDialogObject());
}

void LMTipsDialogWithTextCountdown::initBackground() {
  if (m_bNoBackground) {
    setBackGroundColorType(LAYOUT_COLOR_NONE);
    return;
  }
  // 153 of 255 is black at 60 percent, lighter than the 190 (about 75 percent) of LMTipsDialog.
  setBackGroundColorOpacity(153);
  setBackGroundColor(ccBLACK);
  setBackGroundColorType(LAYOUT_COLOR_SOLID);
}

void LMTipsDialogWithTextCountdown::onShow() {
  LMTipsDialog::onShow();
  Widget* root = getRootWidget();
  // Looked up again at each show, because the base replaces the tree and a pointer into the old
  // one would dangle.
  m_pCountdownLabel = root ? dynamic_cast<Label*>(root->getOffspringByName(m_strCountdownLabel.c_str())) : nullptr;
  // The formatter takes an unsigned value, so a negative count is shown as zero instead of
  // wrapping to a huge number.
  if (m_pCountdownLabel) m_pCountdownLabel->setText(formatCountdownMinSec(m_nCount < 0 ? 0u : unsigned(m_nCount)));
  // The first tick comes after one second; until then the label shows the full count. The timer
  // repeats until the end time is reached or onHide stops it.
  schedule(schedule_selector(LMTipsDialogWithTextCountdown::onCountdownTick), 1.0f, kCCRepeatForever, 0.f);
}

void LMTipsDialogWithTextCountdown::onHide() {
  // Stops every timer of this dialog, so no tick runs on a hidden one when it was closed before
  // its end.
  unscheduleAllSelectors();
  LMTipsDialog::onHide();
}

void LMTipsDialogWithTextCountdown::onCountdownTick(float dt) {
  (void)dt;
  // The remaining time comes from the clock, not from counting ticks, so late or skipped ticks
  // don't lengthen the wait.
  const int now = LMServersTime::getInstance()->getCurLocalTime();
  // Leaving when the end is reached keeps the difference below at 1 or more, so its unsigned
  // conversion can't wrap. Running out only hides the dialog; no confirm or cancel callback is
  // called from here.
  if (now >= m_nEndTime) {
    unschedule(schedule_selector(LMTipsDialogWithTextCountdown::onCountdownTick));
    hide(false);
    return;
  }
  if (m_pCountdownLabel) m_pCountdownLabel->setText(formatCountdownMinSec(unsigned(m_nEndTime - now)));
}

void LMTipsDialogWithTextCountdown::onConfirmTouched(CCObject* pSender, TouchEventType type) {
  (void)pSender;
  // A dialog that is hidden or in an animation ignores the touch, so a second tap while it closes
  // can't run the callback again.
  if (type != TOUCH_EVENT_ENDED || isAnimating() || isHidden()) return;
  retain();
  hide(false);
  // These are the dialog-level target and callback, not the entries in m_buttons, so
  // setButtonCallbacks of LMTipsDialog has no effect on them.
  CCObject* target = m_pTargetCallback;
  const SEL_DialogCallback callback = m_pfnConfirm;
  if (target && callback) (target->*callback)(getDialogId(), this);
  release();
}

void LMTipsDialogWithTextCountdown::onCancelTouched(CCObject* pSender, TouchEventType type) {
  (void)pSender;
  if (type != TOUCH_EVENT_ENDED || isAnimating() || isHidden()) return;
  // The extra reference keeps the dialog alive through hide and the callback, either of which may
  // drop the last other one.
  retain();
  hide(false);
  CCObject* target = m_pTargetCallback;
  const SEL_DialogCallback callback = m_pfnCancel;
  // Without a target or callback the touch still closes the dialog.
  if (target && callback) (target->*callback)(getDialogId(), this);
  release();
}

}  // namespace ui
}  // namespace cocos2d
