/*
 * Shows the progress of the clue skill in stages. A stored record is picked up by onInitDogSkill,
 * which fills the panel and starts the named action of its stage; the end of that action comes
 * back to onAnimationFinish, which unlocks the lamp button, starts the hide timer or goes on to
 * the all-collected effect. m_bCluesShown, the lamp's touch state and the one hide timer are
 * shared by actions, touches and timer calls and have to stay in step. The widgets are looked up
 * in onEnter, so that must run before records arrive.
 */
#include "Display/InGameMain/RecipientSkillDog.h"

#include <string>

#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/RecipientSkillCompetitive.h"
#include "Display/InGameMain/TableAccess.h"
#include "Display/InGameMain/TableWidgets.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/NOVA/LMNOVAMsgChannel.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "Source/GUI/UIUtils.h"
#include "Source/ResManager/SpriteCCB.h"
#include "engine/core/base/CCString.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Layout.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace {

using cocos2d::ui::Widget;

constexpr const char* kDogEffectFolder = "image/CCB/CCBEffect/";

// The clue slots in use for a number of clues, in the order the clues fill them.
struct SlotLayout {
  int nClues;
  int nSlots;
  int aSlots[5];
};
// The numbers are those of the slot panels, so the row for four clues leaves slot 3 unused and the
// third clue lands in slot 4. A row only says which slots are used; refreshCluePanel fills them in
// ascending order.
constexpr SlotLayout kSlotLayouts[] = {{3, 3, {2, 3, 4}}, {4, 4, {1, 2, 4, 5}}, {5, 5, {1, 2, 3, 4, 5}}};

const SlotLayout* slotLayoutFor(int nClues) {
  for (const SlotLayout& layout : kSlotLayouts)
    if (layout.nClues == nClues) return &layout;
  // Fewer than three or more than five clues have no layout; refreshCluePanel then hides all five
  // slots.
  return nullptr;
}

// The clues a record carries, bounded by the record's room.
int clueCount(const CompetitiveSkillMsg& record) {
  const int count = record.stExtraInfo.nItemNum;
  if (count < 0) return 0;
  return count > CompetitiveSkillExtraInfo::kMaxItems ? CompetitiveSkillExtraInfo::kMaxItems : count;
}

// A clue's text, bounded by its room.
std::string clueText(const CompetitiveSkillExtraItem& clue) {
  int length = clue.nDataLen;
  if (length < 0) length = 0;
  if (length > CompetitiveSkillExtraItem::kMaxData) length = CompetitiveSkillExtraItem::kMaxData;
  // The length is given explicitly, so the buffer needs no terminator. A zero byte inside it ends
  // the text early: length 8 with a zero as the fourth byte leaves three characters.
  std::string text(clue.szData, static_cast<size_t>(length));
  const size_t end = text.find('\0');
  if (end != std::string::npos) text.resize(end);
  return text;
}

// Only the low byte counts, and only the value 1 in it; anything else leaves the clue unfound.
bool clueFound(const CompetitiveSkillExtraItem& clue) { return static_cast<int8_t>(clue.bValue2) == 1; }

void showPart(Widget* pParent, const char* szName, bool bShow) {
  tablewidgets::ShowNamed(FindNamedWidget(pParent, szName), bShow, szName);
}

// Both lamps of a slot carry the clue's text; the lit one shows when it was found.
void setClueLamp(Widget* pSlot, const std::string& text, bool bFound) {
  Widget* lit = FindNamedWidget(pSlot, "Img_deng02");
  Widget* unlit = FindNamedWidget(pSlot, "Img_deng01");
  tablewidgets::SetLabelText(FindNamedWidget(lit, "Label_xinxi"), text);
  tablewidgets::SetLabelText(FindNamedWidget(unlit, "Label_xinxi"), text);
  tablewidgets::ShowNamed(lit, bFound, "Img_deng02");
  tablewidgets::ShowNamed(unlit, !bFound, "Img_deng01");
}

std::string actionName(cocos2d::CCObject* pObject) {
  auto* name = dynamic_cast<cocos2d::CCString*>(pObject);
  return name ? name->getCString() : std::string();
}

}  // namespace

CRecipientSkillDog::CRecipientSkillDog() = default;

CRecipientSkillDog::~CRecipientSkillDog() { scheduler()->unscheduleAllForTarget(this); }

Widget* CRecipientSkillDog::getRecipientRoot() { return SkillLayerOf(m_pProvider); }

void CRecipientSkillDog::registerEvents() {
  subscribeEvent(LM_EV_UI_FUERMOWANG_INIT_DOG_SKILL, this, &CRecipientSkillDog::onInitDogSkill);
  subscribeEvent(LM_EV_LGE_RSP_ROLE_CHANGE_AVATAR, this, &CRecipientSkillDog::onAvatarChanged);
  subscribeEvent(LOCAL_EVENT_REFRESH_AVATAR, this, &CRecipientSkillDog::onAvatarChanged);
  subscribeEvent(LM_EV_UIE_CLEAR_TABLE, this, &CRecipientSkillDog::hideSkillPanel);
  subscribeEvent(LM_EV_LGE_USER_EXIT, this, &CRecipientSkillDog::hideSkillPanel);
}

void CRecipientSkillDog::onEnter() {
  CRecipient::onEnter();
  Widget* root = FindNamedWidget(m_pProvider ? m_pProvider->getWidget() : nullptr, kRootName);
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(1) : nullptr;
  // A layout already below the table's root is reused, so entering again builds no second panel.
  if (!root && body) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    root = cache ? cache->createWidgetFromJsonFile(kLayoutFile) : nullptr;
    if (root) {
      Widget* holder = FindNamedWidget(body, "Panel_Skill_Dog");
      if (!holder) {
        LM_LOG(NOVA::LOG_ERROR, "GAME", "%s, not found Panel_Skill_Dog", "NDisplay::CRecipientSkillDog::onEnter");
        holder = body;
      }
      tablewidgets::AddFollowingHolder(holder, root);
    }
  }
  m_pRootSkillDog = root;
  if (!root) LM_LOG(NOVA::LOG_ERROR, "NOVA", kNoPointer, "m_pRootSkillDog");
  if (root) root->setVisible(true);
  m_pPanelSkill = FindNamedWidget(root, "Panel_jineng");
  tablewidgets::ShowNamed(m_pPanelSkill, false, "Panel_jineng");
  showPart(root, "Img_shouji_tanchu", false);
  showPart(root, "Img_gou", false);
  m_pPanelDengpao = FindNamedWidget(root, "Panel_dengpao");
  BindTouch(this, m_pPanelDengpao, toucheventselector(CRecipientSkillDog::onLampTouch));
  setLampTouchable(false);
  ConfigManager* configs = ConfigManager::GetInstance();
  LMConfigDataBase* common = configs ? configs->GetConfigDataEx("CommonInfo", CONFIG_FILE_INI, true) : nullptr;
  if (common) {
    const int seconds = common->getIntValue("AvatarSkill", "FuermoswangShowSkillClueTime", false, 0);
    // Zero or a negative setting keeps the time in force, at first 3 seconds; a zero time would
    // let the hide timer fire almost at once.
    if (seconds > 0) m_nClueShowTime = seconds;
  }
}

void CRecipientSkillDog::onExit() {
  scheduler()->unscheduleAllForTarget(this);
  if (m_pRootSkillDog) m_pRootSkillDog->setVisible(false);
  CRecipient::onExit();
}

void CRecipientSkillDog::setLampTouchable(bool bTouchable) {
  if (m_pPanelDengpao) m_pPanelDengpao->setTouchEnabled(bTouchable);
}

void CRecipientSkillDog::playAction(const char* szAction) {
  // The name links the action to what follows it: onAnimationFinish compares it with the same
  // constants.
  if (m_pProvider) m_pProvider->playAnimation(nullptr, cocos2d::CCString::create(szAction));
}

bool CRecipientSkillDog::playEffect(const char* szEffect) {
  Widget* holder = FindNamedWidget(m_pRootSkillDog, "Panel_CCB_guadian");
  if (!holder) return false;
  // A widget keeps child widgets and plain nodes in separate lists, so clearing the holder takes
  // both calls.
  holder->removeAllChildren();
  holder->removeAllNodes();
  CCSpriteCCB* sprite = CCSpriteCCB::createByCcbi((std::string(kDogEffectFolder) + szEffect + ".ccbi").c_str());
  if (!sprite || !sprite->getCCBNode()) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "[playEffect]: %s does not load", szEffect);
    return false;
  }
  holder->addNode(sprite);
  sprite->runAnimation(szEffect, false, false, true);
  return true;
}

// ---- the skill's stages ---------------------------------------------------------------------------

int CRecipientSkillDog::onInitDogSkill(int, LMFramework::LMEventParam*) {
  // A copy, so the stage is worked through on one record even if m_stSkillMsg is written again
  // meanwhile.
  const CompetitiveSkillMsg record = ranked()->m_stSkillMsg;
  if (record.iExtraType != CRecipientSkillCompetitive::kClueMode) return 0;
  tablewidgets::ShowNamed(m_pPanelSkill, true, "Panel_jineng");
  refreshCluePanel(record);
  // Must be set before showNewClue, which can reach attachCollectAllCCB, and that tests m_nStage.
  m_nStage = record.stExtraInfo.iValue1;
  switch (m_nStage) {
    case 0:
      playAction(kAppearAnim);
      playEffect(kAppearEffect);
      break;
    // Stages 2 and 3 both present a newly found clue; only 3 goes on to the all-collected effect
    // once the clue has dropped.
    case 2:
    case 3:
      showNewClue(record);
      playEffect(kClueFoundEffect);
      playAction(kLampShakeAnim);
      break;
    // Stages 1 and 4 rest with the clues closed. A hide timer left from an earlier opening would
    // play the closing action over the idle one, so it is removed.
    case 1:
    case 4:
      playAction(kIdleAnim);
      scheduler()->unscheduleSelector(schedule_selector(CRecipientSkillDog::onAutoHideClues), this);
      m_bCluesShown = false;
      setLampTouchable(true);
      break;
    default:  // a stage past the skill's end, or none
      tablewidgets::ShowNamed(m_pPanelSkill, false, "Panel_jineng");
      break;
  }
  return 0;
}

// Walks the five slots and hands the next clue to each one in use. With four clues, two of them
// found, slots 1, 2, 4 and 5 take clues 0 to 3, slot 3 is hidden and the label reads "2/4".
bool CRecipientSkillDog::refreshCluePanel(const CompetitiveSkillMsg& record) {
  const int count = clueCount(record);
  const SlotLayout* layout = slotLayoutFor(count);
  int next = 0;
  int found = 0;
  for (int slot = 1; slot <= 5; ++slot) {
    const std::string name = "Panel_renwu0" + std::to_string(slot);
    Widget* slotWidget = FindNamedWidget(m_pRootSkillDog, name.c_str());
    bool used = false;
    for (int i = 0; layout && i < layout->nSlots; ++i) used = used || layout->aSlots[i] == slot;
    tablewidgets::ShowNamed(slotWidget, used, name.c_str());
    if (!used || next >= count) continue;
    const CompetitiveSkillExtraItem& clue = record.stExtraInfo.astItems[next++];
    setClueLamp(slotWidget, clueText(clue), clueFound(clue));
    if (clueFound(clue)) ++found;
  }
  std::string number;
  LMUIUtils::formatNumberWithUnits(number, record.stExtraInfo.iValue3, true);
  tablewidgets::SetLabelText(FindNamedWidget(m_pRootSkillDog, "Label_biaoti"),
                             StringUtil::formatText(outer()->getStringByID(kStrTitle), {number}));
  tablewidgets::SetLabelText(FindNamedWidget(m_pPanelDengpao, "Label_progress"),
                             StringUtil::intToString(found) + "/" + StringUtil::intToString(count));
  // The slots use the same lamp names, so the search starts at the button. Its lamp is lit from
  // the first found clue on, not only when all are found.
  showPart(m_pPanelDengpao, "Img_deng02", found > 0);
  showPart(m_pPanelDengpao, "Img_deng01", found == 0);
  return found == count;
}

void CRecipientSkillDog::showNewClue(const CompetitiveSkillMsg& record) {
  Widget* popup = FindNamedWidget(m_pRootSkillDog, "Img_shouji_tanchu");
  tablewidgets::ShowNamed(popup, true, "Img_shouji_tanchu");
  showPart(m_pRootSkillDog, "Img_gou", true);
  // The index of the new clue. Outside 0 to count - 1 it gives an empty text; the drop action is
  // then skipped and its follow-up runs at once.
  const int index = record.stExtraInfo.iValue2;
  const std::string text =
      index >= 0 && index < clueCount(record) ? clueText(record.stExtraInfo.astItems[index]) : std::string();
  if (text.empty()) {
    attachCollectAllCCB();
    return;
  }
  tablewidgets::SetLabelText(FindNamedWidget(FindNamedWidget(popup, "Img_deng02"), "Label_xinxi"), text);
  // The end of this action calls attachCollectAllCCB through onAnimationFinish.
  playAction(kClueDropAnim);
}

void CRecipientSkillDog::attachCollectAllCCB() {
  if (m_nStage != 3) return;
  if (!playEffect(kAllCollectedEffect)) {
    // The table's messages wait for the skill: without its effect they must flow again now.
    NovaGameService* service = NovaGameService::GetInstancePtr();
    if (LMNOVAFacade::LMNOVAMsgChannel* channel = service ? service->getMsgChannel() : nullptr)
      channel->ContinueGameMsgFire("NDisplay::CRecipientSkillDog::attachCollectAllCCB");
    return;
  }
  LMFramework::LMEventParamBase none;
  // CRecipientSkillCompetitive::onDogSkillStart answers the first event by calling the script's
  // startSkill.
  CEventManager::GetInstancePtr()->PostEvent(LM_EV_UI_FUERMOWANG_SKILL_START, &none);
  CEventManager::GetInstancePtr()->PostEvent(LM_EV_UI_BOTTOM_SKILL_SKILL_ADD_SCORE, &none);
}

// ---- the clue panel opened and closed -------------------------------------------------------------

void CRecipientSkillDog::rescheduleAutoHide() {
  const float seconds = static_cast<float>(m_nClueShowTime);
  scheduler()->unscheduleSelector(schedule_selector(CRecipientSkillDog::onAutoHideClues), this);
  // Repeat 0 with a delay of the same length gives a single call, that many seconds from now.
  // Removing the old timer first makes each opening count its full time.
  scheduler()->scheduleSelector(schedule_selector(CRecipientSkillDog::onAutoHideClues), this, seconds, 0, seconds,
                                false);
}

void CRecipientSkillDog::onLampTouch(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  if (m_bCluesShown) {
    playAction(kDisappearAnim);
    scheduler()->unscheduleSelector(schedule_selector(CRecipientSkillDog::onAutoHideClues), this);
    m_bCluesShown = false;
    return;
  }
  playAction(kAppearOnClickAnim);
  rescheduleAutoHide();
  m_bCluesShown = true;
  // No touch until the opening action ends; onAnimationFinish then unlocks the lamp and starts the
  // time anew, so the clues stay the full time after they are open.
  setLampTouchable(false);
}

// Starts the closing only: m_bCluesShown stays true until onAnimationFinish sees the action end.
void CRecipientSkillDog::onAutoHideClues(float) {
  scheduler()->unscheduleSelector(schedule_selector(CRecipientSkillDog::onAutoHideClues), this);
  playAction(kDisappearAnim);
}

void CRecipientSkillDog::onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) {
  // The whole action's end only (its nodes report their own ends too).
  const std::string name = actionName(pSender);
  if (name.empty() || name != actionName(pData)) return;
  if (name == kLampShakeAnim) {
    setLampTouchable(true);
  } else if (name == kDisappearAnim) {
    m_bCluesShown = false;
    setLampTouchable(true);
  } else if (name == kClueDropAnim) {
    attachCollectAllCCB();
  } else if (name == kAppearAnim || name == kAppearOnClickAnim) {
    setLampTouchable(true);
    rescheduleAutoHide();
    m_bCluesShown = true;
  }
}

int CRecipientSkillDog::onAvatarChanged(int, LMFramework::LMEventParam*) {
  LMPlayerData* own = self();
  if (own && own->GetAvatarID() == kDogAvatar) return 0;
  // Also reached when there is no own player data. A change to the dog avatar does not show the
  // panel, which waits for the next record.
  tablewidgets::ShowNamed(m_pPanelSkill, false, "Panel_jineng");
  return 0;
}

// Hides the panel but leaves stage and timer as they are; the next clue record shows it again.
int CRecipientSkillDog::hideSkillPanel(int, LMFramework::LMEventParam*) {
  tablewidgets::ShowNamed(m_pPanelSkill, false, "Panel_jineng");
  return 0;
}

}  // namespace NDisplay
