// The common newbie-guide panels: the picture sequence (pages of full-size pictures with their
// dots, continue, start and skip) and the one-page tips guide with its variant for the unlocking
// of the competitive mode. All are queued popup panels: a creator fills one with its record and
// queues it; the popup-panel manager shows it when its priority comes; the player's answer goes
// out as a local event carrying the guide's id, and the panel closes.
#pragma once

#include <string>

#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/Resizable.h"
#include "Source/GUI/PopupPanel.h"
#include "engine/ui/TouchGroup.h"
#include "engine/ui/Widget.h"
#include "framework/Event/EventHandler.h"

namespace cocos2d::ui {
class LMDialogBase;
}

class CommonGuideSequenceImagePanel : public cocos2d::ui::TouchGroup,
                                      public NDisplay::CResizable,
                                      public LMPopupPanelBase,
                                      public IEventHandler {
public:
  static constexpr int kPriority = 12;
  static constexpr const char* kLayoutFolder = "image/UI/CompetitiveGuide/";
  static constexpr const char* kLayout = "CompetitiveGuide_3.json";
  static constexpr const char* kShowAction = "Panel_jiedujinji_BG";
  static constexpr int kBody = 3;
  static constexpr float kDotSpacing = 13.f;

  // A new panel in the autorelease pool, or null.
  static CommonGuideSequenceImagePanel* createSequencePanel();
  ~CommonGuideSequenceImagePanel() override;

  bool init() override { return cocos2d::ui::TouchGroup::init(); }
  const char* getDialogName() const override { return "class CommonGuideSequenceImagePanel"; }
  void setGuideData(const NDisplay::CommonGuideSequenceData& data) { m_guideData = data; }
  void onInit() override;
  void onShow() override;
  void onHide() override;
  void removeUI() override { onHide(); }

  cocos2d::ui::Widget* getWidget() const { return m_pWidget; }
  int getPageIndex() const { return m_nPageIndex; }

private:
  CommonGuideSequenceImagePanel() : LMPopupPanelBase(kPriority) {}
  void loadWidget();
  void showPage();
  void onTouchContinue(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchStart(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchSkip(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void answer(int nEventID);

  cocos2d::ui::Widget* m_pWidget = nullptr;
  NDisplay::CommonGuideSequenceData m_guideData;
  int m_nPageIndex = -1;
};

class CommonGuideTipsPanel : public cocos2d::ui::TouchGroup,
                             public NDisplay::CResizable,
                             public LMPopupPanelBase,
                             public IEventHandler {
public:
  static constexpr int kPriority = 10;
  static constexpr const char* kLayoutFolder = "image/UI/CompetitiveGuide/";
  static constexpr const char* kLayout = "CompetitiveGuide_1.json";
  static constexpr const char* kShowAction = "Panel_jiedujinji_BG";
  static constexpr int kBody = 3;

  // A new panel in the autorelease pool, or null.
  static CommonGuideTipsPanel* createTipsPanel();
  ~CommonGuideTipsPanel() override;

  bool init() override { return cocos2d::ui::TouchGroup::init(); }
  const char* getDialogName() const override { return "class CommonGuideTipsPanel"; }
  void setGuideData(const NDisplay::CommonGuideTipsData& data) { m_guideData = data; }
  void onInit() override;
  void onShow() override;
  void onHide() override;
  void removeUI() override { onHide(); }

  cocos2d::ui::Widget* getWidget() const { return m_pWidget; }

protected:
  CommonGuideTipsPanel(int nPriority, const char* szLayout);
  virtual void playShowActions();
  virtual void onTouchContinue(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  virtual void onTouchSkip(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void answer(int nEventID);

  std::string m_strLayoutFile;
  cocos2d::ui::Widget* m_pWidget = nullptr;
  NDisplay::CommonGuideTipsData m_guideData;
};

// The unlocking variant: its own layout, the light and ribbon effects when it opens, statistics on
// its buttons and a question before it is skipped.
class CommonGuideTipsPanelEx : public CommonGuideTipsPanel {
public:
  static constexpr int kPriority = 11;
  static constexpr const char* kLayout = "CompetitiveGuide_2.json";
  static constexpr const char* kSkipLayout = "image/UI/Tips_1/Tips_8.json";
  static constexpr int kSkipDialogId = 52;
  static constexpr uint32_t kStrSkipQuestion = 433;
  static constexpr int kStatistic = 29100;
  static constexpr int kStatisticContinue = 29102;
  static constexpr int kStatisticSkipAsked = 29103;
  static constexpr int kStatisticSkipped = 29104;
  static constexpr int kTagTopLight = 1001058;
  static constexpr int kTagBackLight = 1001059;
  static constexpr int kTagRibbons = 1001060;

  static CommonGuideTipsPanelEx* createTipsPanelEx();
  const char* getDialogName() const override { return "class CommonGuideTipsPanelEx"; }

protected:
  CommonGuideTipsPanelEx() : CommonGuideTipsPanel(kPriority, kLayout) {}
  void playShowActions() override;
  void onTouchContinue(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) override;
  void onTouchSkip(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) override;

private:
  void onSkipConfirmed(int nDialogId, cocos2d::ui::LMDialogBase* pDialog);
};

namespace commonguide {

// The display services' guide panels: made, filled and queued on request. Installed once, the
// first time the lobby builds its recipients.
void InstallGuidePanels();

}  // namespace commonguide
