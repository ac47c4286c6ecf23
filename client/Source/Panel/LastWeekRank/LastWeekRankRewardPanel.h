// The pop-up of last week's rank reward: the player's place in one rank list (medal, head
// picture and list title for the first three, a place picture otherwise), the reward items in a
// row and the celebration effects. Queued with the lobby's popups; confirming asks for the
// player's wealth again and closes it.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Display/Logic/Resizable.h"
#include "Source/GUI/PopupPanel.h"
#include "engine/ui/TouchGroup.h"
#include "engine/ui/Widget.h"
#include "framework/Event/LMEventHandler.h"

// The row of reward cells, built from a template cell inside its container.
class LMLastWeekRankRewardView {
public:
  static constexpr const char* kTemplate = "Panel_item_template1";
  static constexpr const char* kRow = "Panel_itemContainers";
  static constexpr const char* kIcon = "Img_wupin01_icon";
  static constexpr const char* kLabel = "Dig_wupinshu_Ranking";
  static constexpr float kGap = 46.f;

  explicit LMLastWeekRankRewardView(cocos2d::ui::Widget* pContainer) : m_pContainer(pContainer) {}

  // One cell per known item (id, count), left to right.
  void createReward(std::vector<std::pair<int32_t, int32_t>> rewards);

private:
  cocos2d::ui::Widget* m_pContainer;
};

class LMLastWeekRankRewardPanel : public cocos2d::ui::TouchGroup,
                                  public LMPopupPanelBase,
                                  public NDisplay::CResizable,
                                  public LMFramework::LMEventHandler {
public:
  static constexpr int kPriority = 6;
  static constexpr int kModalLevel = 3;
  static constexpr const char* kLayoutFolder = "image/UI/LastWeekRankRewardUI/";
  static constexpr const char* kLayoutFile = "LastWeekRankRewardUI.json";
  static constexpr const char* kLayout = "image/UI/LastWeekRankRewardUI/LastWeekRankRewardUI.json";
  static constexpr const char* kBody = "Panel_body_3";
  static constexpr const char* kBtnNotTopThree = "Btn_queding_notTopThree";
  static constexpr const char* kBtnTopThree = "Btn_queding_TopThree";
  static constexpr int32_t kCompetitiveRankID = 26002;
  static constexpr int32_t kWinRoundRankID = 26005;
  // Beans, diamonds, stamina and fuka.
  static constexpr int64_t kWealthQueryFlag = 263;
  static constexpr int kTagGlow = 1001022;
  static constexpr int kTagRibbon = 1001056;
  static constexpr int kTagWeekly = 1001057;

  static LMLastWeekRankRewardPanel* create();
  LMLastWeekRankRewardPanel();
  ~LMLastWeekRankRewardPanel() override;

  const char* getName() const override { return "class LMLastWeekRankRewardPanel"; }
  const char* getDialogName() const override { return "class LMLastWeekRankRewardPanel"; }

  void setRootWidget(cocos2d::ui::Widget* pRoot) { m_pRootWidget = pRoot; }
  void setRankKind(int nKind) { m_nRankKind = nKind; }
  int getRankKind() const { return m_nRankKind; }
  cocos2d::ui::Widget* getLayout() const { return m_pLayout; }

  void onInit() override;
  void onShow() override;
  void onHide() override;
  void removeUI() override { dropLayout(); }
  void updateWidgets();
  void onTouchButtonConfirm(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

private:
  void dropLayout();
  void placeEffect(const char* szHolder, const char* szName, int nTag, bool bLoop);

  cocos2d::ui::Widget* m_pLayout = nullptr;
  cocos2d::ui::Widget* m_pRootWidget = nullptr;
  LMLastWeekRankRewardView* m_pRewardView = nullptr;
  int m_nRankKind = 0;
};
