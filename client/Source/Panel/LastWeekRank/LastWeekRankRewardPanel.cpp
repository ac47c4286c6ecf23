// Last week's rank reward pop-up and its row of reward cells.
#include "Source/Panel/LastWeekRank/LastWeekRankRewardPanel.h"

#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/LastWeekRankData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "Source/GUI/PlayerHeaderView.h"
#include "Source/ResManager/SpriteCCB.h"
#include "Source/Scene/DetailTipsSprite.h"
#include "Source/Scene/SceneManager.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "sdk/Log/LMLog.h"

namespace {

// Shows the reward layout for one of two rank lists and takes it down again on confirmation. The
// showing step has the init step build a fresh layout, goes on only in the outer main scene, then
// fills the widgets from the shared last week rank data and starts the entry animation. The rank
// kind must be set before that, because it selects the record that is read. The layout pointer is
// the state that ties the steps together: building retains it, dropping it gives that reference
// back, and its visibility tells whether a showing is under way.
constexpr const char* kLastWeekRankTag = "GAME";
constexpr const char* kLastWeekRankEffectFolder = "image/CCB/CCBEffect/";
constexpr const char* kLastWeekRankFallbackFolder = "image/CCB/main_ccb/";
constexpr const char* kLastWeekRankTopMask = "image/btn_sj_txmb.png";
constexpr const char* kLastWeekRankRoundMask = "image/HeadMskRound_74.png";

using cocos2d::ui::Widget;

void LastWeekRankShow(Widget* pParent, const char* szName, bool bShow) {
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(pParent, szName), bShow, szName);
}

void LastWeekRankLoad(Widget* pParent, const char* szName, const std::string& file) {
  if (auto* image = dynamic_cast<cocos2d::ui::ImageView*>(NDisplay::FindNamedWidget(pParent, szName)))
    image->loadTexture(file.c_str());
}

// The search starts at the given panel and not at the layout, because both the top three panel and
// the other one are asked for a head picture of this same name.
void LastWeekRankHead(Widget* pParent, const LMLastWeekRankSelf& self, const char* szMask) {
  auto* image = dynamic_cast<cocos2d::ui::ImageView*>(NDisplay::FindNamedWidget(pParent, "Img_touxiang_Ranking"));
  if (!image) return;
  LMPlayerHeaderView::createWithUrl(image, self.dwMyUin, self.strMyHeadUrl, szMask, 0);
}

// Anything other than 1 or 2 ends at the third picture, so the caller has to keep places beyond
// the third away from here.
const char* LastWeekRankMedal(int32_t nRank) {
  if (nRank == 1) return "image/UI/LastWeekRankRewardUI/jinguan_jingjibang.png";
  if (nRank == 2) return "image/UI/LastWeekRankRewardUI/yinguan_jingjibang.png";
  return "image/UI/LastWeekRankRewardUI/tongguan_jingjibang.png";
}

}  // namespace

// ---- the row of reward cells

void LMLastWeekRankRewardView::createReward(std::vector<std::pair<int32_t, int32_t>> rewards) {
  LM_LOG(NOVA::LOG_EVENT, kLastWeekRankTag, "LMLastWeekRankRewardView::createReward");
  // The cell is a template that is cloned per reward, and the row is both the parent of the clones
  // and the widget whose width is fitted to them.
  Widget* cell = NDisplay::FindNamedWidget(m_pContainer, kTemplate);
  Widget* row = NDisplay::FindNamedWidget(m_pContainer, kRow);
  if (!cell || !row) return;
  // The template itself stays hidden. It is hidden before cloning, so each finished copy has to be
  // made visible separately.
  cell->setVisible(false);
  const float width = cell->getSize().width;
  const float height = row->getSize().height;
  float x = 0;
  for (const auto& reward : rewards) {
    const ItemInfo* item = LMItemInfoConfig::getInstance()->find(static_cast<uint32_t>(reward.first));
    // An unknown item id is passed over before x moves on, so the next known item takes its place
    // and the cells stay without a hole.
    if (!item) continue;
    Widget* copy = cell->clone();
    if (!copy) continue;
    LastWeekRankLoad(copy, kIcon, item->m_sIconName);
    DetailTipsSprite::getInstance()->attachToWidget(copy, reward.first);
    if (auto* label = dynamic_cast<cocos2d::ui::Label*>(NDisplay::FindNamedWidget(copy, kLabel)))
      label->setText(item->m_sName + "x" + std::to_string(reward.second));
    copy->setPositionX(x);
    row->addChild(copy);
    copy->setVisible(true);
    // With a cell width of 100 and the gap of 46 the cells start at 0, 146 and 292.
    x += width + kGap;
  }
  // An empty list leaves an empty row, not one of negative width.
  const float count = static_cast<float>(rewards.size());
  // There is one gap fewer than there are cells: three cells 100 wide give 3 * 100 + 2 * 46 = 392.
  // The height stays as the layout set it.
  row->setSize(cocos2d::CCSize(rewards.empty() ? 0.f : count * width + (count - 1) * kGap, height));
}

// ---- the pop-up

LMLastWeekRankRewardPanel* LMLastWeekRankRewardPanel::create() {
  auto* panel = new LMLastWeekRankRewardPanel();
  // A new object starts with one reference, so release() on a failed init destroys it. On success
  // autorelease() hands that reference to the pool, and a caller that wants to keep the panel must
  // retain it.
  if (!panel->cocos2d::ui::TouchGroup::init()) {
    panel->release();
    return nullptr;
  }
  panel->autorelease();
  return panel;
}

LMLastWeekRankRewardPanel::LMLastWeekRankRewardPanel()
    : LMPopupPanelBase(kPriority), LMFramework::LMEventHandler(true) {}

LMLastWeekRankRewardPanel::~LMLastWeekRankRewardPanel() {
  // The action manager is shared and outlives the panel, so actions that report to this object are
  // stopped before it goes away.
  cocos2d::extension::ActionManager::shareManager()->stopActionsReportingTo(this);
  dropLayout();
  delete m_pRewardView;
}

void LMLastWeekRankRewardPanel::dropLayout() {
  // This check and the reset to null below make repeated calls harmless, which matters because
  // onInit, onHide, removeUI and the destructor all come through here.
  if (!m_pLayout) return;
  // The full screen registration is undone while the pointer is still valid. The release further
  // down matches the retain in onInit and may destroy the layout.
  removeFullScreenWidget(m_pLayout);
  m_pLayout->removeFromParent();
  m_pLayout->release();
  m_pLayout = nullptr;
}

void LMLastWeekRankRewardPanel::onInit() {
  // A layout of an earlier showing goes first.
  dropLayout();
  CWidgetCache* cache = CWidgetCache::getInstance();
  const std::string file = std::string(kLayoutFolder) + kLayoutFile;
  m_pLayout = cache ? cache->createWidgetFromJsonFile(file.c_str()) : nullptr;
  if (m_pLayout) {
    // Held while the panel has it: the popup queue may keep the panel beyond its scene.
    m_pLayout->retain();
    // Without a root widget or its body the layout is still built but has no parent, and onShow
    // then stops before showing it.
    Widget* body = m_pRootWidget ? m_pRootWidget->getChildByName(kBody) : nullptr;
    if (body) body->addChild(m_pLayout);
    // Hidden until onShow has passed its checks; onShow also reads visibility as the sign that the
    // layout is already showing.
    m_pLayout->setVisible(false);
    addFullScreenWidget(m_pLayout);
  }
  // Both buttons lead to the same handler, since updateWidgets leaves only the one that fits the
  // player's place visible.
  NDisplay::BindChild(this, m_pLayout, kBtnNotTopThree,
                      toucheventselector(LMLastWeekRankRewardPanel::onTouchButtonConfirm));
  NDisplay::BindChild(this, m_pLayout, kBtnTopThree,
                      toucheventselector(LMLastWeekRankRewardPanel::onTouchButtonConfirm));
}

void LMLastWeekRankRewardPanel::onShow() {
  onInit();
  LMSceneManager* scenes = LMSceneManager::GetInstancePtr();
  // In another scene the freshly built layout stays hidden and no show is announced.
  if (!scenes || scenes->getCurrentSceneName() != LMSceneManager::kOuterMainScene) return;
  if (!m_pLayout || m_pLayout->isVisible() || !m_pLayout->getParent()) return;
  notifyShow(kModalLevel, getDialogName());
  // Taking the layout out and adding it again makes it the last child, so it is drawn over
  // siblings of the same z order. The extra reference spans the moment without a parent, and
  // removal without cleanup keeps its actions and schedules.
  m_pLayout->retain();
  cocos2d::CCNode* parent = m_pLayout->getParent();
  m_pLayout->removeFromParentAndCleanup(false);
  parent->addChild(m_pLayout);
  m_pLayout->release();
  m_pLayout->setVisible(true);
  updateWidgets();
  onResize();
  cocos2d::extension::ActionManager::shareManager()->playActionByName(kLayoutFile, "Img_dikuang_Ranking");
}

void LMLastWeekRankRewardPanel::onHide() {
  LM_LOG(NOVA::LOG_EVENT, kLastWeekRankTag, "LMLastWeekRankRewardPanel::onHide");
  // Only a visible layout was announced through notifyShow, so this check keeps notifyHide paired
  // with it and ignores a second hide.
  if (!m_pLayout || !m_pLayout->isVisible()) return;
  dropLayout();
  notifyHide(kModalLevel, getDialogName());
}

void LMLastWeekRankRewardPanel::onTouchButtonConfirm(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  // Touch listeners are also called for the start and movement of a touch; only the finished tap
  // counts.
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  NLogic::IPlayerInfoEvents* playerInfo = nullptr;
  if (fetchLogicBehavior(&playerInfo)) playerInfo->QueryInfoBitFlag(kWealthQueryFlag);
  LM_LOG(NOVA::LOG_INFO, kLastWeekRankTag, "LMLastWeekRankRewardPanel::onTouchButtonConfirm");
  // The manager's release at the close must not end the panel inside its own handler.
  retain();
  LMPopupPanelBase::hidePanel();
  release();
}

void LMLastWeekRankRewardPanel::placeEffect(const char* szHolder, const char* szName, int nTag, bool bLoop) {
  // The name serves twice: as the file name without its ending and as the animation to run. The
  // effect is added to a holder inside the layout, so it goes away together with the layout.
  Widget* holder = NDisplay::FindNamedWidget(m_pLayout, szHolder);
  if (!holder) return;
  const std::string file = std::string(szName) + ".ccbi";
  CCSpriteCCB* sprite = CCSpriteCCB::createByCcbi((kLastWeekRankEffectFolder + file).c_str());
  // A sprite may exist without a loaded node, so both are tested before the second folder is
  // tried. If that fails as well, the pop-up simply appears without this effect.
  if (!sprite || !sprite->getCCBNode())
    sprite = CCSpriteCCB::createByCcbi((kLastWeekRankFallbackFolder + file).c_str());
  if (!sprite || !sprite->getCCBNode()) return;
  holder->addNode(sprite, 0, nTag);
  sprite->setPosition(cocos2d::CCPoint(0, 0));
  sprite->runAnimation(szName, false, bLoop, true);
}

void LMLastWeekRankRewardPanel::updateWidgets() {
  if (!m_pLayout) return;
  const LMLastWeekRankData* data = LMDataManager::GetInstancePtr()->getLastWeekRankData();
  if (!data) return;
  // Any kind other than 0 counts as 1, which keeps the index within the two records used here.
  const int kind = m_nRankKind == 0 ? 0 : 1;
  const LMLastWeekRankSelf& self = data->m_stSelf[kind];
  const int32_t rank = self.iMyRank;
  LM_LOG(NOVA::LOG_EVENT, kLastWeekRankTag, "LMLastWeekRankRewardPanel::updateWidgets iMyRank = %d", rank);
  const bool top = rank <= 3;
  // Each widget of the two variants is set explicitly, one half to top and the other to its
  // opposite, so the result does not depend on what the layout file left visible.
  LastWeekRankShow(m_pLayout, kBtnTopThree, top);
  LastWeekRankShow(m_pLayout, kBtnNotTopThree, !top);
  LastWeekRankShow(m_pLayout, "Panel_TopThree_dikuang", top);
  LastWeekRankShow(m_pLayout, "Panel_TopThree", top);
  LastWeekRankShow(m_pLayout, "Panel_xingguang_qiansan", top);
  LastWeekRankShow(m_pLayout, "Panel_NotTopThree", !top);
  LastWeekRankShow(m_pLayout, "Panel_NotTopThree_dikuang", !top);
  LastWeekRankShow(m_pLayout, "Panel_xingguang_mingci", !top);

  if (top) {
    Widget* panel = NDisplay::FindNamedWidget(m_pLayout, "Panel_TopThree");
    // The list id picks the title; with an id that is neither of the two constants both titles
    // stay hidden.
    LastWeekRankShow(panel, "Img_shengju_top3_title", self.iRankID == kWinRoundRankID);
    LastWeekRankShow(panel, "Img_jingji_top3_title", self.iRankID == kCompetitiveRankID);
    LastWeekRankHead(panel, self, kLastWeekRankTopMask);
    LastWeekRankLoad(panel, "Img_jinguan", LastWeekRankMedal(rank));
    LastWeekRankShow(panel, "Img_Icon_1", rank == 1);
    LastWeekRankShow(panel, "Img_Icon_2", rank == 2);
    LastWeekRankShow(panel, "Img_Icon_3", rank == 3);
  } else {
    Widget* panel = NDisplay::FindNamedWidget(m_pLayout, "Panel_NotTopThree");
    LastWeekRankShow(panel, "Img_shengju_not_top3_title", self.iRankID == kWinRoundRankID);
    LastWeekRankShow(panel, "Img_jingji_not_top3_title", self.iRankID == kCompetitiveRankID);
    LastWeekRankHead(panel, self, kLastWeekRankRoundMask);
    // The place is part of the file name, so place 7 loads 7_jingjibang.png from the layout
    // folder. A place can only be pictured if such a file exists.
    LastWeekRankLoad(panel, "Img_mingci_bangdan",
                     std::string(kLayoutFolder) + std::to_string(rank) + "_jingjibang.png");
  }

  // The reward row lies in the dikuang panel of the variant, not in the panel that holds the title
  // and head picture.
  Widget* container =
      NDisplay::FindNamedWidget(m_pLayout, top ? "Panel_TopThree_dikuang" : "Panel_NotTopThree_dikuang");
  if (!m_pRewardView && container) {
    m_pRewardView = new LMLastWeekRankRewardView(container);
    m_pRewardView->createReward(self.vecReward);
  }

  placeEffect("Panel_effect_guadian", "gongxihuode_da_diguang", kTagGlow, true);
  // The ribbon and the weekly effect share one holder and are told apart by their tags. The ribbon
  // plays once, while the other two effects loop.
  placeEffect("Img_effect_guadian_02", "caidai_common", kTagRibbon, false);
  if (top) placeEffect("Img_effect_guadian_02", "Zhouqingbang_common_pc", kTagWeekly, true);
  cocos2d::extension::ActionManager::shareManager()->playActionByName(
      kLayoutFile, top ? "Panel_xingguang_qiansan" : "Panel_xingguang_mingci");
}
