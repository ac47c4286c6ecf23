// The settings dialog.
#include "Display/CommonRecipient/RecipientSetting.h"

#include <string>

#include "Data/Sub/CommonInfoManager.h"
#include "Display/Controller/CursorController.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "Source/Audio/GameSound.h"
#include "Source/Audio/MusicVolume.h"
#include "Source/Card/CardPanel.h"
#include "Source/Scene/SceneManager.h"
#include "engine/core/base/CCString.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "platform/UrlOpener.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"
#include "framework/Base/FakeUrlOps.h"

// The web pages' scheme and host come from the deployment (CMake settings of the same names).
#ifndef LM_OFFICIAL_SITE
#define LM_OFFICIAL_SITE "http://official.invalid"
#endif
#ifndef LM_FORUM_HOST
// A host carries its scheme and no trailing slash, because the paths joined to it in
// SettingOpenPage begin with one.
#define LM_FORUM_HOST "http://forum.invalid"
#endif
#ifndef LM_SERVICE_HOST
#define LM_SERVICE_HOST "http://service.invalid"
#endif

namespace NDisplay {

namespace {

using cocos2d::ui::TouchEventType;
using cocos2d::ui::Widget;

// Row names in the dialog layout. Each must match the layout file exactly, since the widgets are
// found by name at run time and a mismatch only shows up as a missing widget.
constexpr const char* kSettingMusicPanel = "Panel_yinyue_setting";
constexpr const char* kSettingEffectPanel = "Panel_yinxiao_setting";
constexpr const char* kSettingFirstPanel = "Panel_chupaiqian_setting";
constexpr const char* kSettingSecondPanel = "Panel_chupaihou_setting";
constexpr const char* kSettingMaximisedPanel = "Panel_morenchuangkou_setting";
constexpr const char* kSettingPointerPanel = "Panel_shubiaozhizheng_setting";
constexpr const char* kSettingStatement = "Panel_statement";
// The box, hover, mark and dot names recur in several rows, so they identify a widget only
// together with the name of its row.
constexpr const char* kSettingBox = "Img_goudi_setting";
constexpr const char* kSettingBoxHover = "Img_goudi_setting_hover";
constexpr const char* kSettingMark = "Img_gou_setting";
constexpr const char* kSettingDotBox = "Img_yuandi_setting";
constexpr const char* kSettingDot = "Img_yuan_setting";
// Looked up from the scene's root widget and not from the dialog, see setCardsTouchable.
constexpr const char* kSettingHandCards = "Panel_selfHand_card";

// Stored settings: all in the shared record file.
constexpr const char* kSettingMusicVolume = "MusicVolume";
constexpr const char* kSettingEffectVolume = "SoundVolume";
// One key serves both volume sections, as "enable" below serves the music, effect and pointer
// sections. The section name tells the values apart.
constexpr const char* kSettingVolumeKey = "Volume";
constexpr const char* kSettingMusicOn = "MusicEnable";
constexpr const char* kSettingEffectOn = "SoundEffectEnable";
constexpr const char* kSettingEnableKey = "enable";
constexpr const char* kSettingArrangement = "GiveCardStyle";
constexpr const char* kSettingArrangementKey = "Style";
constexpr const char* kSettingStartMode = "FullScreen";
constexpr const char* kSettingStartModeKey = "value";
constexpr const char* kSettingPointer = "UseSystemCursor";
// In percent, as the sliders count: a client without a stored volume starts at 50, which reaches
// the audio as 0.5.
constexpr int kSettingDefaultVolume = 50;

// Falls back to the default when the record service cannot be fetched, so callers always get a
// usable value and cannot tell a missing service from a missing entry.
int SettingReadInt(const char* section, const char* key, int defaultValue) {
  NLogic::ILocalRecordSettings* records = nullptr;
  if (!fetchLogicBehavior(&records)) return defaultValue;
  return records->getLocalRecordInt(section, key, defaultValue, true);
}

// Only a stored 1 counts as true. With a default of true a missing entry reads as on, but a stored
// 0 or 2 reads as off.
bool SettingReadBool(const char* section, const char* key, bool defaultValue) {
  return SettingReadInt(section, key, defaultValue ? 1 : 0) == 1;
}

// A null service is accepted and writes nothing, which lets save() call this without testing the
// pointer for every setting.
void SettingWriteInt(NLogic::ILocalRecordSettings* records, const char* section, const char* key, int value) {
  if (records) records->setLocalRecordInt(section, key, value, true);
}

// A switch or stop of the music controller, as a client-inner window event.
void SettingMusicControl(CRecipient* pSender, int nOperation, bool bEnable) {
  // The parameter lives on the stack, so the pointer sent with the event is valid only until this
  // function returns.
  LMMusicParam param;
  param.m_enmOperation = nOperation;
  param.m_bEnable = bEnable;
  pSender->sendGlobalEvent(LM_EV_TP_CLIENT_INNER, LM_EV_UI_MUSIC_CONTROL, &param, LM_ID_MUSIC_CONTROLLER);
}

// The cast comes before the division to keep the fraction: 50 becomes 0.5, where an integer
// division would give 0 for everything below 100.
float SettingVolumeOf(int percent) { return static_cast<float>(percent) / 100.f; }

// A missing widget counts as not shown.
bool SettingShown(Widget* pWidget) { return pWidget && pWidget->isVisible(); }

// Searches in two steps, first the row and then the child inside it. A direct search from the
// dialog could return the mark of another row, as the same child names are used in several. The
// result is null when the widget is missing or is not of type T.
template <class T>
T* SettingChild(Widget* pPanel, const char* szPanel, const char* szName) {
  return dynamic_cast<T*>(FindNamedWidget(FindNamedWidget(pPanel, szPanel), szName));
}

// The pointer the box stands for: shown, the game's own arrow; hidden, the system's.
void SettingSwitchPointer(bool bOwnPointer) {
  cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
  if (bOwnPointer)
    view->switchCursorToCustArrow();
  else
    view->switchCursorToSysArrow();
}

// The two parts are joined as they are, so szPath has to start with a slash. szWhat only names the
// calling handler in the error log.
void SettingOpenPage(const char* szHost, const char* szPath, const char* szWhat) {
  const std::string address = std::string(szHost) + szPath;
  if (!lm::OpenWebAddress(address))
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "CRecipientSetting::%s cannot open %s", szWhat, address.c_str());
}

}  // namespace

// Covers the case that the object goes without an exit or a hide. After either of them
// releasePanel finds no panel left to release.
CRecipientSetting::~CRecipientSetting() { releasePanel(); }

void CRecipientSetting::onExit() {
  LMPopupPanelNormal::hidePanel();
  // Harmless if the hide has already released the panel, since releasePanel clears m_pPanel and a
  // second call then stops early.
  releasePanel();
  CRecipient::onExit();
}

// Returning true lets the event go on to others, and false marks it as consumed.
bool CRecipientSetting::onEvent(int nType, int nEventID, LMFramework::LMEventParam*) {
  if (nType != LM_EV_TP_UI_EVENT || nEventID != LM_EV_UIE_SHOW_SETTING) return true;
  showSetting();
  return false;
}

void CRecipientSetting::showSetting() {
  requestShow();
  // Closes the operations library's dialog, which would stand over the settings.
  if (ILMFakeUrlHandler* commands = DisplayServices::fakeUrlHandler)
    commands->go(std::string("llcustom@") + FAKE_URL_OP_SEND_CMD2CASSIA + "~0,0", 1);
}

// May be called repeatedly: it returns at once while a panel is held. A panel that is already in
// the scene is preferred and used as it stands. Otherwise one is created from the layout file,
// hidden and registered as a full-screen widget. On failure m_pPanel stays null, which the other
// methods test for.
void CRecipientSetting::onInit() {
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  if (m_pPanel || !root) return;
  m_pPanel = dynamic_cast<cocos2d::ui::Layout*>(FindNamedWidget(root, kPanel));
  if (m_pPanel) return;
  CWidgetCache* cache = CWidgetCache::getInstance();
  m_pPanel = dynamic_cast<cocos2d::ui::Layout*>(cache ? cache->createWidgetFromJsonFile(kLayout) : nullptr);
  if (!m_pPanel) return;
  cocos2d::ui::Layout* body = m_pProvider->getBody(4);
  if (!body) {
    // Not in the scene: kept alive until it is released.
    m_pPanel->retain();
    // This retain is paired with the release() in releasePanel, which recognises the case by the
    // missing parent. Code that attaches such a panel later must drop the extra reference itself,
    // because releasePanel would then only remove it from its parent.
    return;
  }
  // From here the parent holds the reference to the panel and m_pPanel is only a plain pointer to
  // it.
  body->addChild(m_pPanel);
  m_pPanel->setVisible(false);
  addFullScreenWidget(m_pPanel);
}

// The order matters: onInit supplies the tree, bindWidgets finds the widgets in it, and
// loadSettings writes the stored values into those widgets. The first two run on every show
// because releasePanel drops the tree and clears the pointers.
void CRecipientSetting::onShow() {
  onInit();
  bindWidgets();
  // Reported only when the panel goes from hidden to visible, so it has to be tested before
  // showOnTop. Showing a panel that is already open does not report a second time, and onHide uses
  // the matching test.
  if (m_pPanel && !m_pPanel->isVisible()) notifyShow(kModalLevel, nullptr);
  if (m_pPanel && m_pPanel->getParent()) {
    showOnTop(m_pPanel);
    onResize();
  }
  setCardsTouchable(false);
  loadSettings();
  if (m_pProvider && m_pPanel) m_pProvider->playAnimation(m_pPanel, cocos2d::CCString::create(kAction));
}

// Finds the box within its own row and makes it clickable. A missing row is logged and skipped, so
// the remaining boxes are still bound.
void CRecipientSetting::bindBox(const char* szPanel, const char* szBox, cocos2d::ui::SEL_TouchEvent selector) {
  Widget* panel = FindNamedWidget(m_pPanel, szPanel);
  if (!panel) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SET_TOUCHEVENT_BY_PARAM_AND_FUNC]: pBaseWidget NULL!");
    return;
  }
  Widget* box = FindNamedWidget(panel, szBox);
  // A plain image takes no touches in cocos2d until this is switched on, and the box would ignore
  // its handler.
  if (box) box->setTouchEnabled(true);
  BindTouch(this, box, selector);
}

// Called once for the icon and once for the text of each link, so both parts appear or disappear
// together.
void CRecipientSetting::bindLink(const char* szName, const std::string& link, cocos2d::ui::SEL_TouchEvent selector) {
  Widget* statement = FindNamedWidget(m_pPanel, kSettingStatement);
  if (!statement) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SET_TOUCHEVENT_BY_PARAM_AND_FUNC]: pBaseWidget NULL!");
    return;
  }
  Widget* widget = FindWidgetOrLog(statement, szName);
  if (!widget) return;
  // An unconfigured link is neither shown nor clickable.
  widget->setVisible(!link.empty());
  widget->setTouchEnabled(!link.empty());
  if (!link.empty()) BindTouch(this, widget, selector);
}

// Fills the widget pointers and attaches the handlers. The pointers are not retained: they are
// valid only as long as the tree they were found in, and releasePanel clears them.
void CRecipientSetting::bindWidgets() {
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  // This button belongs to the scene and not to the dialog, so it is looked up before the test for
  // the panel.
  m_pBtnSetting = dynamic_cast<cocos2d::ui::Button*>(FindNamedWidget(root, "Btn_setting"));
  if (!m_pPanel) {
    LogNullMember("m_pPanel");
    return;
  }
  m_pImgMusic = SettingChild<cocos2d::ui::ImageView>(m_pPanel, kSettingMusicPanel, kSettingMark);
  m_pImgSound = SettingChild<cocos2d::ui::ImageView>(m_pPanel, kSettingEffectPanel, kSettingMark);
  m_pImgFirstArrangement = SettingChild<cocos2d::ui::ImageView>(m_pPanel, kSettingFirstPanel, kSettingDot);
  m_pImgSecondArrangement = SettingChild<cocos2d::ui::ImageView>(m_pPanel, kSettingSecondPanel, kSettingDot);
  m_pImgMaximised = SettingChild<cocos2d::ui::ImageView>(m_pPanel, kSettingMaximisedPanel, kSettingMark);
  m_pImgPointer = SettingChild<cocos2d::ui::ImageView>(m_pPanel, kSettingPointerPanel, kSettingMark);
  // The sliders are fetched as direct children of their rows. A missing row or slider leaves the
  // pointer null, which is logged below and tolerated by the methods that use it.
  Widget* musicPanel = FindNamedWidget(m_pPanel, kSettingMusicPanel);
  Widget* effectPanel = FindNamedWidget(m_pPanel, kSettingEffectPanel);
  m_pSliderMusic =
      dynamic_cast<cocos2d::ui::Slider*>(musicPanel ? musicPanel->getChildByName("Slider_yinyue_setting") : nullptr);
  m_pSliderSound =
      dynamic_cast<cocos2d::ui::Slider*>(effectPanel ? effectPanel->getChildByName("Slider_yinxiao_setting") : nullptr);

  bindBox(kSettingMusicPanel, kSettingBox, toucheventselector(CRecipientSetting::onTouchMusic));
  bindBox(kSettingEffectPanel, kSettingBox, toucheventselector(CRecipientSetting::onTouchEffect));
  bindBox(kSettingFirstPanel, kSettingDotBox, toucheventselector(CRecipientSetting::onTouchFirstArrangement));
  bindBox(kSettingSecondPanel, kSettingDotBox, toucheventselector(CRecipientSetting::onTouchSecondArrangement));
  bindBox(kSettingMaximisedPanel, kSettingBox, toucheventselector(CRecipientSetting::onTouchMaximised));
  bindBox(kSettingPointerPanel, kSettingBox, toucheventselector(CRecipientSetting::onTouchPointer));
  if (m_pSliderMusic)
    m_pSliderMusic->addEventListenerSlider(this, sliderpercentchangedselector(CRecipientSetting::onMusicSlider));
  else
    LogNullMember("m_pSliderMusic");
  if (m_pSliderSound)
    m_pSliderSound->addEventListenerSlider(this, sliderpercentchangedselector(CRecipientSetting::onEffectSlider));
  else
    LogNullMember("m_pSliderSound");

  const LMCommonInfoManager* info = LMCommonInfoManager::getInstance();
  bindLink("Img_Privacy_Icon", info->m_strPrivacyURL, toucheventselector(CRecipientSetting::onTouchPrivacy));
  bindLink("Lab_Privacy_Text", info->m_strPrivacyURL, toucheventselector(CRecipientSetting::onTouchPrivacy));
  bindLink("Img_UserAgree_Icon", info->m_strUserAgreeURL, toucheventselector(CRecipientSetting::onTouchUserAgree));
  bindLink("Lab_UserAgree_Text", info->m_strUserAgreeURL, toucheventselector(CRecipientSetting::onTouchUserAgree));

  BindTouch(this, FindNamedWidget(m_pPanel, "Btn_guanwang_setting"),
            toucheventselector(CRecipientSetting::onTouchOfficialSite));
  BindTouch(this, FindNamedWidget(m_pPanel, "Btn_luntan_setting"), toucheventselector(CRecipientSetting::onTouchForum));
  BindTouch(this, FindNamedWidget(m_pPanel, "Btn_kefu_setting"), toucheventselector(CRecipientSetting::onTouchService));
  BindTouch(this, FindNamedWidget(m_pPanel, "Btn_guabi_setting"), toucheventselector(CRecipientSetting::onTouchClose));
  BindTouch(this, FindNamedWidget(m_pPanel, "Button_fankui_setting"),
            toucheventselector(CRecipientSetting::onTouchFeedback));
  BindTouch(this, FindNamedWidget(m_pPanel, "Btn_baocun_setting"), toucheventselector(CRecipientSetting::onTouchSave));
}

// Switches only the look and the input. The percentage stays, so a volume is kept and can still be
// saved while its switch is off.
void CRecipientSetting::setSliderActive(cocos2d::ui::Slider* pSlider, bool bActive) {
  if (!pSlider) return;
  pSlider->setBright(bActive);
  pSlider->setEnabled(bActive);
  pSlider->setTouchEnabled(bActive);
}

// Switching on also asks for the track that fits the scene, and switching off also stops the one
// that is playing. The enable state is sent first in both cases.
void CRecipientSetting::applyMusicSwitch(bool bOn) {
  SettingMusicControl(this, LM_SET_MUSIC_ENABLE, bOn);
  if (bOn) {
    LMSceneManager* scenes = LMSceneManager::GetInstancePtr();
    // Without a scene manager the lobby track is chosen, as for every scene other than the table.
    const bool table = scenes && scenes->getCurrentSceneName() == LMSceneManager::kGameScene;
    playSound(table ? kTableMusic : kLobbyMusic, -1);
  } else {
    SettingMusicControl(this, LM_BG_MUSIC_STOP, false);
  }
}

void CRecipientSetting::applyEffectSwitch(bool bOn) { SettingMusicControl(this, LM_SET_EFFECT_ENABLE, bOn); }

// Brings the widgets and the audio to the stored state together. Volumes are set before the
// switches, so that music started by applyMusicSwitch already has the stored volume instead of the
// previous one.
void CRecipientSetting::loadSettings() {
  const int musicVolume = SettingReadInt(kSettingMusicVolume, kSettingVolumeKey, kSettingDefaultVolume);
  const int effectVolume = SettingReadInt(kSettingEffectVolume, kSettingVolumeKey, kSettingDefaultVolume);
  if (m_pSliderMusic) m_pSliderMusic->setPercent(musicVolume);
  setBackgroundMusicVolume(SettingVolumeOf(musicVolume));
  if (m_pSliderSound) m_pSliderSound->setPercent(effectVolume);
  setEffectVolume(SettingVolumeOf(effectVolume));

  const bool music = SettingReadBool(kSettingMusicOn, kSettingEnableKey, true);
  ShowWidget(m_pImgMusic, music, kSettingMark);
  applyMusicSwitch(music);
  setSliderActive(m_pSliderMusic, music);

  const bool effects = SettingReadBool(kSettingEffectOn, kSettingEnableKey, true);
  ShowWidget(m_pImgSound, effects, kSettingMark);
  applyEffectSwitch(effects);
  setSliderActive(m_pSliderSound, effects);

  // The numbering runs against the names: 0, also the default for a missing entry, lights the
  // second dot, and any other value lights the first. save() writes it back in the same way.
  const bool second = SettingReadInt(kSettingArrangement, kSettingArrangementKey, 0) == 0;
  ShowWidget(m_pImgSecondArrangement, second, kSettingDot);
  ShowWidget(m_pImgFirstArrangement, !second, kSettingDot);

  // A missing entry reads as 0, which is neither start mode, and leaves the box unchecked. Saving
  // then stores 1 or 2.
  ShowWidget(m_pImgMaximised, SettingReadInt(kSettingStartMode, kSettingStartModeKey, 0) == kStartMaximised,
             kSettingMark);
  ShowWidget(m_pImgPointer, SettingReadBool(kSettingPointer, kSettingEnableKey, true), kSettingMark);
}

// Reads the records and not the widgets, so it needs no panel. It undoes the previews: with 50
// stored and the slider dragged to 80, the volume returns from 0.8 to 0.5. The arrangement and the
// start mode are left out because their handlers change nothing but the marks.
void CRecipientSetting::reapply() {
  setBackgroundMusicVolume(
      SettingVolumeOf(SettingReadInt(kSettingMusicVolume, kSettingVolumeKey, kSettingDefaultVolume)));
  setEffectVolume(SettingVolumeOf(SettingReadInt(kSettingEffectVolume, kSettingVolumeKey, kSettingDefaultVolume)));
  applyMusicSwitch(SettingReadBool(kSettingMusicOn, kSettingEnableKey, true));
  applyEffectSwitch(SettingReadBool(kSettingEffectOn, kSettingEnableKey, true));
  SettingSwitchPointer(SettingReadBool(kSettingPointer, kSettingEnableKey, true));
}

// Does nothing when the scene has no hand card panel.
void CRecipientSetting::setCardsTouchable(bool bTouchable) {
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  if (auto* cards = dynamic_cast<cocos2d::ui::LMCardPanel*>(FindNamedWidget(root, kSettingHandCards)))
    cards->setCardsTouchable(bTouchable);
}

// The hover image is a sibling of the box, so it is reached through the parent row. This lets one
// function serve every box.
void CRecipientSetting::showHover(Widget* pBox, bool bShow) {
  Widget* panel = pBox ? dynamic_cast<Widget*>(pBox->getParent()) : nullptr;
  ShowWidget(FindNamedWidget(panel, kSettingBoxHover), bShow, kSettingBoxHover);
}

// Hover events only move the highlight. The switch turns on the release of the touch, and later
// events of other kinds are ignored.
void CRecipientSetting::onTouchMusic(cocos2d::CCObject* pSender, TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_IN || type == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) {
    showHover(dynamic_cast<Widget*>(pSender), type == cocos2d::ui::TOUCH_EVENT_HOVER_IN);
    return;
  }
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // The new state is taken from the audio and not from the mark, so the toggle works even if the
  // mark is missing.
  const bool on = !getGameSound().isMusicEnabled();
  applyMusicSwitch(on);
  setSliderActive(m_pSliderMusic, on);
  if (m_pImgMusic)
    m_pImgMusic->setVisible(on);
  else
    LogNullMember("m_pImgMusic");
}

void CRecipientSetting::onTouchEffect(cocos2d::CCObject* pSender, TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_IN || type == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) {
    showHover(dynamic_cast<Widget*>(pSender), type == cocos2d::ui::TOUCH_EVENT_HOVER_IN);
    return;
  }
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // As with the music, the audio holds the current state and the mark only follows it.
  const bool on = !getGameSound().isEffectsEnabled();
  applyEffectSwitch(on);
  setSliderActive(m_pSliderSound, on);
  if (m_pImgSound)
    m_pImgSound->setVisible(on);
  else
    LogNullMember("m_pImgSound");
}

// The two arrangement handlers act as a radio pair: each lights its own dot and clears the other.
// Clicking the lit one changes nothing, and the choice is used only when save() reads the dots.
void CRecipientSetting::onTouchFirstArrangement(cocos2d::CCObject*, TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  ShowWidget(m_pImgFirstArrangement, true, kSettingDot);
  ShowWidget(m_pImgSecondArrangement, false, kSettingDot);
}

void CRecipientSetting::onTouchSecondArrangement(cocos2d::CCObject*, TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  ShowWidget(m_pImgSecondArrangement, true, kSettingDot);
  ShowWidget(m_pImgFirstArrangement, false, kSettingDot);
}

void CRecipientSetting::onTouchMaximised(cocos2d::CCObject* pSender, TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_IN || type == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) {
    showHover(dynamic_cast<Widget*>(pSender), type == cocos2d::ui::TOUCH_EVENT_HOVER_IN);
    return;
  }
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // Only the mark changes. The window is left alone, and save() turns the mark into a start mode.
  ShowWidget(m_pImgMaximised, !SettingShown(m_pImgMaximised), kSettingMark);
}

void CRecipientSetting::onTouchPointer(cocos2d::CCObject* pSender, TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_IN || type == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) {
    showHover(dynamic_cast<Widget*>(pSender), type == cocos2d::ui::TOUCH_EVENT_HOVER_IN);
    return;
  }
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // The mark is the only place where the unsaved choice is kept, so without it there is nothing to
  // toggle.
  if (!m_pImgPointer) {
    LogNullMember("m_pImgPointer");
    return;
  }
  // The preview shows what Save stores: the box checked is the game's own pointer.
  const bool own = !m_pImgPointer->isVisible();
  m_pImgPointer->setVisible(own);
  SettingSwitchPointer(own);
}

void CRecipientSetting::onTouchPrivacy(cocos2d::CCObject*, TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // Read again at the click, since the link may differ from the one seen when the handler was
  // bound. That is why it is tested for being empty a second time.
  const std::string& link = LMCommonInfoManager::getInstance()->m_strPrivacyURL;
  if (ILMFakeUrlHandler* commands = DisplayServices::fakeUrlHandler)
    if (!link.empty()) commands->go(link, 1);
}

void CRecipientSetting::onTouchUserAgree(cocos2d::CCObject*, TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  const std::string& link = LMCommonInfoManager::getInstance()->m_strUserAgreeURL;
  if (ILMFakeUrlHandler* commands = DisplayServices::fakeUrlHandler)
    if (!link.empty()) commands->go(link, 1);
}

void CRecipientSetting::onTouchOfficialSite(cocos2d::CCObject*, TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) SettingOpenPage(LM_OFFICIAL_SITE, "/", "onTouchOfficialSite");
}

void CRecipientSetting::onTouchForum(cocos2d::CCObject*, TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) SettingOpenPage(LM_FORUM_HOST, "/forum-108-1.html", "onTouchForum");
}

void CRecipientSetting::onTouchService(cocos2d::CCObject*, TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) SettingOpenPage(LM_SERVICE_HOST, "/menu/6629_1.html", "onTouchService");
}

// The widgets are not set back, because loadSettings fills them from the records at the next show.
void CRecipientSetting::onTouchClose(cocos2d::CCObject*, TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  reapply();
  LMPopupPanelNormal::hidePanel();
}

void CRecipientSetting::onTouchFeedback(cocos2d::CCObject*, TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // Unsaved changes go as with Close: the panel's tree is released now.
  reapply();
  // The widget pointers must not be used after this call.
  LMPopupPanelNormal::hidePanel();
  LMFramework::LMEventParamBase param;
  param.strParam1 = "Feedback";
  sendGlobalEvent(LM_EV_TP_UI_EVENT, LM_EV_UIE_BTN_PRESS_COMMON, &param, LM_ID_MAIN_UI);
}

void CRecipientSetting::onTouchSave(cocos2d::CCObject*, TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) save();
}

// Writes first, then reads the records back through reapply. The widgets have to be read before
// the dialog is hidden, as hiding it clears the pointers.
void CRecipientSetting::save() {
  NLogic::ILocalRecordSettings* records = nullptr;
  // Makes sure that a failed fetch leaves null, which turns the writes below into no-ops.
  if (!fetchLogicBehavior(&records)) records = nullptr;
  // The two volumes and two switches are stored as a group: if either slider is missing, none of
  // the four is written and the old values stay.
  if (m_pSliderMusic && m_pSliderSound && records) {
    const LMGameMediaEngine::LMGameSound& sound = getGameSound();
    SettingWriteInt(records, kSettingMusicVolume, kSettingVolumeKey, m_pSliderMusic->getPercent());
    SettingWriteInt(records, kSettingEffectVolume, kSettingVolumeKey, m_pSliderSound->getPercent());
    // The switches come from the audio, where the click handlers have already applied them, while
    // the volumes come from the sliders.
    SettingWriteInt(records, kSettingMusicOn, kSettingEnableKey, sound.isMusicEnabled() ? 1 : 0);
    SettingWriteInt(records, kSettingEffectOn, kSettingEnableKey, sound.isEffectsEnabled() ? 1 : 0);
  }
  if (m_pImgFirstArrangement) {
    // The second dot stands for 0 and the first for 1, the same numbering that loadSettings reads.
    const int arrangement = SettingShown(m_pImgSecondArrangement) ? 0 : 1;
    // Compared before the write below, which would make both values equal. Only a real change is
    // counted: going from 0 to 1 reports 7002, and going back reports 7001.
    if (arrangement != SettingReadInt(kSettingArrangement, kSettingArrangementKey, 0)) {
      NLogic::IClientStatistic* statistic = nullptr;
      if (fetchLogicBehavior(&statistic))
        statistic->oWrenClientStatistic(kStatisticArrangement,
                                        arrangement == 0 ? kStatisticArrangement0 : kStatisticArrangement1);
    }
    SettingWriteInt(records, kSettingArrangement, kSettingArrangementKey, arrangement);
    // Sent after the write, so that a receiver reading the setting gets the new value. It goes out
    // on every save that has the first dot, whether or not the arrangement changed.
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_LOCAL_UI_REFRESH_GIVE_UI, nullptr);
  }
  // A missing mark leaves the stored value untouched instead of storing it as unchecked. The
  // pointer setting below follows the same rule.
  if (m_pImgMaximised)
    SettingWriteInt(records, kSettingStartMode, kSettingStartModeKey,
                    m_pImgMaximised->isVisible() ? kStartMaximised : kStartNormal);
  if (m_pImgPointer) SettingWriteInt(records, kSettingPointer, kSettingEnableKey, m_pImgPointer->isVisible() ? 1 : 0);
  LMCursorController::getInstance()->showArrowCursor();
  // Must follow the writes. Called earlier, it would put the old volumes, switches and pointer
  // back into effect.
  reapply();
  LMPopupPanelNormal::hidePanel();
}

// Makes a drag audible at once. Nothing is stored here: save() reads the slider itself, and
// reapply drops the preview when the dialog is closed without saving.
void CRecipientSetting::onMusicSlider(cocos2d::CCObject* pSender, cocos2d::ui::SliderEventType type) {
  auto* slider = dynamic_cast<cocos2d::ui::Slider*>(pSender);
  if (type == cocos2d::ui::SLIDER_PERCENTCHANGED && slider)
    setBackgroundMusicVolume(SettingVolumeOf(slider->getPercent()));
}

void CRecipientSetting::onEffectSlider(cocos2d::CCObject* pSender, cocos2d::ui::SliderEventType type) {
  auto* slider = dynamic_cast<cocos2d::ui::Slider*>(pSender);
  if (type == cocos2d::ui::SLIDER_PERCENTCHANGED && slider) setEffectVolume(SettingVolumeOf(slider->getPercent()));
}

void CRecipientSetting::onHide() {
  if (m_pPanel) {
    // The counterpart of the test in onShow: a panel that is already hidden is not reported again.
    // The close event below is still sent for it.
    if (m_pPanel->isVisible()) {
      m_pPanel->setVisible(false);
      notifyHide(kModalLevel, nullptr);
    }
    sendGlobalEvent(LM_EV_TP_UI_EVENT, LM_EV_UIE_SETTING_CLOSE, nullptr, LM_ID_MAIN_UI);
    setCardsTouchable(true);
  }
  // Runs without a panel too, since the loaded timelines and the widget pointers are to be dropped
  // in that case as well.
  releasePanel();
}

// Used by the destructor, onExit, onHide and removeUI, so it has to stand repeated calls.
// Timelines and widget pointers are dropped before the tree that they refer to.
void CRecipientSetting::releasePanel() {
  cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile(kLayoutFile);
  m_pBtnSetting = nullptr;
  m_pImgMusic = m_pImgSound = m_pImgFirstArrangement = m_pImgSecondArrangement = nullptr;
  m_pImgMaximised = m_pImgPointer = nullptr;
  m_pSliderMusic = m_pSliderSound = nullptr;
  if (!m_pPanel) return;
  // Has to come before the panel is let go, since the removal below may destroy it.
  removeFullScreenWidget(m_pPanel);
  // Two ways of ownership: a panel in the scene is held by its parent and goes with the removal,
  // while one without a parent is held by the retain() in onInit.
  if (m_pPanel->getParent())
    m_pPanel->removeFromParent();
  else
    m_pPanel->release();
  // Lets the next onInit fetch a panel again. One that came with the scene has been removed from
  // it, so the next is created from the layout file unless the scene holds another of that name.
  m_pPanel = nullptr;
}

}  // namespace NDisplay
