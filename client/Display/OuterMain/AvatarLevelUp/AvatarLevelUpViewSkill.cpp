// The level-up window's skills and the skill-upgrade request.
#include "Display/OuterMain/AvatarLevelUp/AvatarLevelUpViewSkill.h"

#include <cstdio>
#include <string>

#include "ConfigTables/ResTable/AvatarSkillRecord.h"
#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/ServersTime.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/OuterMain/AvatarLevelUp/RecipientAvatarLevelUp.h"
#include "GameLogic/Logic/BehaviorAvatarLevelUp.h"
#include "Source/GUI/CustomButton.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace {

// The checkTimeRange result that counts as a running sale; with any other result drawUpgradeBlock
// hides the original price and the discount badge.
constexpr int kSkillSaleRunning = 1;
constexpr float kSkillLabelWidth = 190.0f;
constexpr float kSkillLabelMinHeight = 41.0f;
constexpr int kSkillDialogBody = 5;

void skillLabel(cocos2d::ui::Widget* pWidget, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(pWidget)) label->setText(text);
}

void skillSend(int nEventID, LMFramework::LMEventParam* pParam) {
  if (CEventManager* events = CEventManager::GetInstancePtr()) events->SendEvent(nEventID, pParam);
}

// Reads back the number that skillSetData stored in the pointer value itself. A missing widget
// gives -1, which matches no skill kind built from a positive ID.
int skillDataOf(cocos2d::ui::Widget* pWidget) {
  return pWidget ? static_cast<int>(reinterpret_cast<intptr_t>(pWidget->getUserData())) : -1;
}

// Keeps the number in the pointer instead of pointing at memory, so there is nothing to allocate
// or free. The cast through intptr_t makes the integer as wide as the pointer first.
void skillSetData(cocos2d::ui::Widget* pWidget, int nValue) {
  if (pWidget) pWidget->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(nValue)));
}

// Slots count from 0, while the record's fields count from 1. A slot outside 0 to 2 gives 0, the
// same value that stands for no skill.
int skillSlot(const stAvatarLevelConfig& row, int nSlot) {
  if (nSlot == 0) return row.nSkillID1;
  if (nSlot == 1) return row.nSkillID2;
  if (nSlot == 2) return row.nSkillID3;
  return 0;
}

// Button names count from 1, so code that loops over slots from 0 passes i + 1.
std::string skillButtonName(int nButton) { return "Btn_jineng_item_skill" + std::to_string(nButton); }

std::string skillOuterString(int nID) {
  return LMDataManager::GetInstancePtr()->getOuterGameData()->getStringByID(static_cast<uint32_t>(nID));
}

void skillRelayout(cocos2d::ui::Widget* pWidget) {
  if (auto* layout = dynamic_cast<cocos2d::ui::Layout*>(pWidget)) layout->requestDoLayout();
}

}  // namespace

// A snapshot that readState fills once per redraw or press, so the helpers working on it agree
// with each other. The server entry is copied into it, not pointed at.
struct AvatarLevelUpViewSkill::SkillState {
  int avatarId = 0;
  // True only for a permanent avatar. An avatar held in another form may have an entry and still
  // not be owned here.
  bool owned = false;
  bool expCard = false;
  RoleSvrData entry;
  // Tells a real entry from the default-constructed one; without this check, the held count and
  // skill IDs in entry say nothing about the player.
  bool hasEntry = false;
  int level = 1;
  int maxLevel = 0;
  std::vector<int32_t> skills;  // the skill list at the highest level
  // The held skills are read from the entry (the avatar owned, or its card shown).
  bool readsHeld() const { return (owned || expCard) && hasEntry; }
};

// Covers a view destroyed while still shown, when onHide has not yet dropped the subscription.
AvatarLevelUpViewSkill::~AvatarLevelUpViewSkill() { unRegisterAllEvents(); }

void AvatarLevelUpViewSkill::onShow() {
  subscribeEvent(LM_EV_UI_SKILL_LEVELUP_RSP, this, &AvatarLevelUpViewSkill::onSkillLevelUpRsp);
}

// Undoes onShow and also ends what a request may have left running: the upgrade effect and the
// waiting sprite.
void AvatarLevelUpViewSkill::onHide() {
  clearSkillEffects();
  dropLoadingSprite();
  unRegisterAllEvents();
}

void AvatarLevelUpViewSkill::onAvatarChanged() {
  clearSkillEffects();
  updateSkillUI(true);
}

// Gives the upgrade button back once the wait is over. onTouchBtnUpgradeSkill disables it after
// sending, so without this a request that gets no answer would leave it disabled.
void AvatarLevelUpViewSkill::onLoadingSpriteTime(float fElapsed) {
  AvatarLevelViewBase::onLoadingSpriteTime(fElapsed);
  setUpgradeTouchable(true);
}

void AvatarLevelUpViewSkill::setUpgradeTouchable(bool bOn) {
  if (cocos2d::ui::Widget* button = widget("Button_qianghua")) button->setTouchEnabled(bOn);
}

// Callers recognise a missing skill by the record's iSkillID being 0 or differing from the ID they
// asked for, which is how they find the end of a skill's levels.
const AvatarSkillRecord* AvatarLevelUpViewSkill::skillRecord(int nSkillID) {
  return LMConfigMgr::GetInstance()->GetRecord<AvatarSkillRecord>(RES_TABLE_AVATAR_SKILL, nSkillID, 4);
}

// Names, icon names and descriptions are stored in the skill record as offsets, and this turns one
// into text. The null check matters because a std::string cannot be built from a null pointer.
std::string AvatarLevelUpViewSkill::skillText(int nOffset) {
  const char* text = LMConfigMgr::GetInstance()->GetRecordByIndex(RES_TABLE_AVATAR_SKILL, nOffset);
  return text ? text : "";
}

// Gathers the avatar, ownership, level range and skill list from the context, the shop data and
// the behavior. It changes nothing, so it can be called again whenever fresh values are needed.
AvatarLevelUpViewSkill::SkillState AvatarLevelUpViewSkill::readState() {
  SkillState state;
  AvatarLevelUpContext& context = getContext();
  state.avatarId = context.m_nAvatarID;
  state.owned =
      ShopDataManager::getInstancePtr()->getRoleSvrDataByType(context.m_nAvatarID, E_AVATAR_TYPE_PERMANENT) != nullptr;
  state.expCard = context.m_nAvatarType == AvatarLevelUpContext::kExpCardKind;
  if (const RoleSvrData* entry = context.getAvatarSvrData()) {
    state.entry = *entry;
    state.hasEntry = true;
  }
  state.level = context.getCurrentLevel();
  state.maxLevel = context.getMaxLevel();
  state.skills = NLogic::CBehaviorAvatarLevelUp::getSkillList(state.avatarId, -1);
  return state;
}

// The selection has no field of its own: the selected button is the one that is not bright.
// Returns its slot from 0, or 0 when no button is dimmed, so the first skill is the default.
int AvatarLevelUpViewSkill::selectedIndex(const std::vector<int32_t>& skills) {
  cocos2d::ui::Widget* panel = widget("Panel_jineng_item_skill2");
  for (int i = 0; i < kSkillButtons && i < static_cast<int>(skills.size()); ++i) {
    cocos2d::ui::Widget* button = NDisplay::FindNamedWidget(panel, skillButtonName(i + 1).c_str());
    if (button && !button->isBright()) return i;
  }
  return 0;
}

// Prefers the skill the player holds in this slot. Otherwise it takes the slot's skill at the
// highest level and steps back to level 1 of the same kind.
int AvatarLevelUpViewSkill::selectedSkillId(const SkillState& state, int nIndex) {
  if (state.readsHeld() && nIndex < state.entry.m_nSkillIDCount && nIndex < RoleSvrData::kMaxSkillID) {
    const int held = state.entry.m_arrSkillID[nIndex];
    if (held != 0) return held;
  }
  const int top = skillSlot(getLevelConfig(state.avatarId, state.maxLevel), nIndex);
  // A skill ID is its kind times kSkillKind plus its level. If kSkillKind were 100, a top skill
  // 1205 would give 1205 / 100 * 100 + 1 = 1201, the first level of kind 12.
  return top / kSkillKind * kSkillKind + 1;
}

// Picks the skill the upgrade applies to. Both the drawn price and the sent request go through
// here, so they refer to the same skill as long as the selection and data are unchanged. With a
// single skill there are no buttons to consult, so the first slot is used.
int AvatarLevelUpViewSkill::skillToUpgrade(const SkillState& state) {
  if (state.skills.size() != 1) return selectedSkillId(state, selectedIndex(state.skills));
  if (state.readsHeld()) return state.entry.m_arrSkillID[0];
  return getLevelConfig(state.avatarId, 1).nSkillID1;
}

// Gives the selected slot's skill at a given avatar level. With no skill held it returns 0 for any
// level, so comparing two levels then reports no growth.
int AvatarLevelUpViewSkill::skillAtLevel(const SkillState& state, int nLevel) {
  const int held = state.hasEntry ? state.entry.m_nSkillIDCount : 0;
  if (held == 0) return 0;
  const int slot = held == 1 ? 0 : selectedIndex(state.skills);
  return skillSlot(getLevelConfig(state.avatarId, nLevel), slot);
}

// The single panel and the skill buttons use different names for their icon, so both are tried and
// the one not found is skipped.
void AvatarLevelUpViewSkill::setSkillIcon(cocos2d::ui::Widget* pHolder, int nSkillID) {
  const std::string path = "image/Icon/Skill/" + skillText(skillRecord(nSkillID)->iIconName) + ".png";
  for (const char* name : {"Img_jineng_icon", "Img_Btn_jineng_skill_icon"}) {
    if (auto* icon = dynamic_cast<cocos2d::ui::ImageView*>(NDisplay::FindNamedWidget(pHolder, name)))
      icon->loadTexture(path.c_str());
  }
}

// Redraws the whole skill area from a fresh snapshot, ending with the upgrade block. Pass true
// only when the avatar changes: it reloads the button pictures and selects the first skill. Pass
// false after a touch or a timer, or the player's selection would be lost.
void AvatarLevelUpViewSkill::updateSkillUI(bool bInitButtons) {
  if (!m_pRecipient || !root()) return;
  cocos2d::ui::Widget* area = widget("Panel_Skill_area");
  if (!area) return;
  setUpgradeTouchable(true);
  const SkillState state = readState();
  // The first skill slot at the current level decides whether the avatar counts as having skills
  // at all; 0 there shows the empty panel.
  const int first = getLevelConfig(state.avatarId, state.level).nSkillID1;
  const bool hasSkill = first != 0;
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(area, "Panel_Skill_Empty"), !hasSkill, "Panel_Skill_Empty");
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(area, "Panel_Skill_not_Empty"), hasSkill, "Panel_Skill_not_Empty");
  NLogic::CBehaviorAvatarLevelUp* unit = nullptr;
  // The empty and not-empty panels are switched before this return, so an avatar without skills
  // still gets the right panel.
  if (!fetchLogicBehavior(&unit) || !hasSkill) return;
  // Only a list of exactly one skill uses the single panel; any other size goes through the button
  // panel.
  const bool one = state.skills.size() == 1;
  cocos2d::ui::Widget* single = NDisplay::FindNamedWidget(area, "Panel_jineng_item_skill1");
  cocos2d::ui::Widget* several = NDisplay::FindNamedWidget(area, "Panel_jineng_item_skill2");
  NDisplay::ShowWidget(single, one, "Panel_jineng_item_skill1");
  NDisplay::ShowWidget(several, !one, "Panel_jineng_item_skill2");
  int current = 0;
  if (one) {
    // Stores the kind, not the full ID, so playSkillUpgradeEffect can still find this panel when
    // the level part of the ID has changed.
    skillSetData(single, first / kSkillKind);
    setSkillIcon(single, first);
    std::string name = skillText(skillRecord(first)->iName);
    // Cuts the name at its first capital L to drop a level suffix: "ABC Lv.3" becomes "ABC ". With
    // no L, find returns npos and substr keeps the whole name.
    name = name.substr(0, name.find('L'));
    skillLabel(NDisplay::FindNamedWidget(single, "Label_jineng_name"), name);
    // The remainder of the ID is the skill's level. An avatar whose held skills cannot be read
    // shows level 1.
    const int held = state.readsHeld() ? state.entry.m_arrSkillID[0] % kSkillKind : 1;
    skillLabel(NDisplay::FindNamedWidget(single, "Label_jineng_dengji"), "Lv." + std::to_string(held));
    current = state.readsHeld() ? state.entry.m_arrSkillID[0] : getLevelConfig(state.avatarId, 1).nSkillID1;
  } else {
    const stAvatarLevelConfig levelOne = getLevelConfig(state.avatarId, 1);
    const stAvatarLevelConfig top = getLevelConfig(state.avatarId, state.maxLevel);
    for (int i = 0; i < kSkillButtons; ++i) {
      cocos2d::ui::Widget* button = NDisplay::FindNamedWidget(several, skillButtonName(i + 1).c_str());
      // Buttons past the avatar's skills stay out of sight.
      if (button) button->setVisible(i < static_cast<int>(state.skills.size()));
      if (!button || i >= static_cast<int>(state.skills.size())) continue;
      const int skill = state.skills[static_cast<size_t>(i)];
      const int kind = skill / kSkillKind;
      // Pictures, touch binding, kind and selection belong to the avatar, so they are set once per
      // avatar change. The icon, level and lock below are refreshed on each redraw.
      if (bInitButtons) {
        const std::string base = "image/UI/AvatarLevelUp/skill_" + std::to_string(kind);
        if (auto* pictures = dynamic_cast<cocos2d::ui::Button*>(button))
          pictures->loadTextures((base + "_normal.png").c_str(), (base + "_down.png").c_str(),
                                 (base + "_bright.png").c_str());
        if (auto* custom = dynamic_cast<cocos2d::ui::CustomButton*>(button))
          custom->loadTextureHover((base + "_mouseover.png").c_str());
        NDisplay::BindTouch(this, button, toucheventselector(AvatarLevelUpViewSkill::onTouchSkillButton));
        skillSetData(button, kind);
        button->setTouchEnabled(true);
        // Dims the first button only, which selects it. This has to happen before selectedIndex is
        // read further down.
        button->setBright(i != 0);
      }
      setSkillIcon(button, skill);
      // Held skills fill the slots from the front, so a slot below the held count is held. With
      // three skills and two held, slots 0 and 1 show their own level and slot 2 shows Lv.1.
      const bool heldHere = state.readsHeld() && i < state.entry.m_nSkillIDCount;
      // The level badge appears only if the slot's skill differs between avatar level 1 and the
      // highest level, and never for an experience card.
      const bool badge = skillSlot(levelOne, i) != skillSlot(top, i) && !state.expCard;
      const int level = heldHere ? state.entry.m_arrSkillID[i] % kSkillKind : 1;
      NDisplay::ShowWidget(NDisplay::FindNamedWidget(button, "Img_Btn_jineng_skill_diban"), badge,
                           "Img_Btn_jineng_skill_diban");
      cocos2d::ui::Widget* levelLabel = NDisplay::FindNamedWidget(button, "Lab_Btn_jineng_skill_level");
      NDisplay::ShowWidget(levelLabel, badge, "Lab_Btn_jineng_skill_level");
      skillLabel(levelLabel, "Lv." + std::to_string(level));
      // The lock is for permanent avatars only and marks the slots at or past the held count.
      NDisplay::ShowWidget(NDisplay::FindNamedWidget(button, "Img_skill_lock_icon"),
                           state.owned && i >= state.entry.m_nSkillIDCount, "Img_skill_lock_icon");
    }
    current = selectedSkillId(state, selectedIndex(state.skills));
  }
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(NDisplay::FindNamedWidget(area, "Label_curr_jineng"))) {
    // The label first sizes itself to its text within a fixed width, where height 0 leaves the
    // height open. It must be switched back to this mode on each redraw, because the
    // minimum-height branch below may have turned it off last time.
    label->ignoreContentAdaptWithSize(true);
    label->setTextAreaSize(cocos2d::CCSize(kSkillLabelWidth, 0.0f));
    label->setText(skillText(skillRecord(current)->iDescription));
    // Short text gets a fixed box: a measured height of 20 becomes 190 by 41, while a height of 60
    // is left as measured.
    if (label->getSize().height < kSkillLabelMinHeight) {
      label->ignoreContentAdaptWithSize(false);
      label->setSize(cocos2d::CCSize(kSkillLabelWidth, kSkillLabelMinHeight));
    }
    // The label's height may have changed, so the parent has to place its children again.
    skillRelayout(dynamic_cast<cocos2d::ui::Widget*>(label->getParent()));
  }
  const int slot = one ? 0 : selectedIndex(state.skills);
  const int highest = skillSlot(getLevelConfig(state.avatarId, state.maxLevel), slot);
  cocos2d::ui::Widget* maxLabel = NDisplay::FindNamedWidget(area, "Label_max_jineng");
  skillLabel(maxLabel, "最高级：" + skillText(skillRecord(highest)->iDescription));
  // The highest-level text is hidden when the slot has the same skill at level 1 and at the top,
  // since it would only repeat the current one.
  NDisplay::ShowWidget(maxLabel, highest != skillSlot(getLevelConfig(state.avatarId, 1), slot), "Label_max_jineng");
  drawUpgradeBlock(state, area);
}

// Chooses between the panel with price and button and the panel with a reason. It has four
// outcomes: both hidden, upgrade possible, avatar level too low, or no further skill level. It may
// also start the timer that redraws at the next sale edge.
void AvatarLevelUpViewSkill::drawUpgradeBlock(const SkillState& state, cocos2d::ui::Widget* pArea) {
  cocos2d::ui::Widget* can = NDisplay::FindNamedWidget(pArea, "Panel_jineng_can_qianghua");
  cocos2d::ui::Widget* cannot = NDisplay::FindNamedWidget(pArea, "Panel_jineng_cannot_qianghua");
  // Skills can be upgraded only on a permanent avatar, and not while its experience card is shown,
  // so neither panel applies.
  if (!state.owned || state.expCard) {
    NDisplay::ShowWidget(cannot, false, "Panel_jineng_cannot_qianghua");
    NDisplay::ShowWidget(can, false, "Panel_jineng_can_qianghua");
    return;
  }
  const int skill = skillToUpgrade(state);
  // Both records are copied, so the values used below do not depend on what later table lookups
  // do.
  const AvatarSkillRecord record = *skillRecord(skill);
  const AvatarSkillRecord next = *skillRecord(skill + 1);
  cocos2d::ui::Widget* reason = NDisplay::FindNamedWidget(cannot, "Label_qianghua_shuoming");
  cocos2d::ui::Widget* arrow = NDisplay::FindNamedWidget(cannot, "Img_qianghua_shangjiantou");
  // A further level exists only if the following ID leads to a record of its own; an ID of 0 or
  // the same ID again means the skill is at its end.
  if (next.iSkillID != 0 && next.iSkillID != record.iSkillID) {
    // A held skill is upgraded, so the avatar level must allow the next skill ID. A skill not yet
    // held is unlocked, so the level must allow the skill itself.
    const bool held = selectedIndex(state.skills) < state.entry.m_nSkillIDCount;
    const int wanted = held ? next.iSkillID : record.iSkillID;
    // Stays 0 when no row from the current level upward has the wanted skill, and 0 passes the
    // level check. Example: at avatar level 5 the row already has skill level 3 while the player
    // holds level 1. Skill level 2 is not found from row 5 on, so the upgrade is allowed.
    int required = 0;
    // Walks up from the current level to the first row with the wanted skill in any slot, and
    // stops where the table has no further row.
    for (int level = state.level; getAvatarLevelConfig(state.avatarId, level) != nullptr; ++level) {
      const stAvatarLevelConfig row = getLevelConfig(state.avatarId, level);
      if (row.nSkillID1 == wanted || row.nSkillID2 == wanted || row.nSkillID3 == wanted) {
        required = level;
        break;
      }
    }
    // At avatar level 5 with the skill first found at level 8, 5 >= 8 fails and the reason text
    // names level 8.
    const bool able = state.level >= required;
    NDisplay::ShowWidget(can, able, "Panel_jineng_can_qianghua");
    NDisplay::ShowWidget(cannot, !able, "Panel_jineng_cannot_qianghua");
    if (!able) {
      char text[128];
      std::snprintf(text, sizeof text, held ? "角色%d级可强化技能" : "角色%d级可解锁技能", required);
      skillLabel(reason, text);
      skillRelayout(cannot);
      // Shown again explicitly, because the branch for skills that cannot grow hides this arrow
      // and the widget is reused.
      NDisplay::ShowWidget(arrow, true, "Img_qianghua_shangjiantou");
      return;
    }
    cocos2d::ui::Widget* button = NDisplay::FindNamedWidget(can, "Button_qianghua");
    NDisplay::BindTouch(this, button, toucheventselector(AvatarLevelUpViewSkill::onTouchBtnUpgradeSkill));
    // Any cost type other than beans gets the diamond icon, matching the press handler, which
    // checks such prices against the diamonds.
    NDisplay::ShowWidget(NDisplay::FindNamedWidget(can, "Img_icon_qianghua_bean"), record.iCostType == kCostBeans,
                         "Img_icon_qianghua_bean");
    NDisplay::ShowWidget(NDisplay::FindNamedWidget(can, "Img_icon_qianghua_zuan"), record.iCostType != kCostBeans,
                         "Img_icon_qianghua_zuan");
    skillLabel(NDisplay::FindNamedWidget(can, "Label_qianghua_price"),
               std::to_string(NLogic::CBehaviorAvatarLevelUp::getSkillUpgradeCost(record.iSkillID)));
    // The sale follows the server clock, as the price does.
    const bool sale = checkTimeRange(record.iDiscountStart, record.iDiscountEnd) == kSkillSaleRunning;
    cocos2d::ui::Widget* origin = NDisplay::FindNamedWidget(can, "Panel_originPrice_Skill");
    cocos2d::ui::Widget* badge = NDisplay::FindNamedWidget(can, "Img_zhekou_shop_Skill");
    NDisplay::ShowWidget(origin, sale, "Panel_originPrice_Skill");
    NDisplay::ShowWidget(badge, sale, "Img_zhekou_shop_Skill");
    if (sale) {
      NDisplay::ShowWidget(NDisplay::FindNamedWidget(origin, "Img_Diamond_icon"), record.iCostType == kCostDiamonds,
                           "Img_Diamond_icon");
      NDisplay::ShowWidget(NDisplay::FindNamedWidget(origin, "Img_Bean_icon"), record.iCostType == kCostBeans,
                           "Img_Bean_icon");
      skillLabel(NDisplay::FindNamedWidget(origin, "Label_OriginPrice"), std::to_string(record.iCost));
      // Turns a rate out of 10000 into whole tenths: 8000 gives 8, and 7500 gives 7 because the
      // division drops the rest. Widening to 64 bits before the multiplication keeps it from
      // overflowing.
      skillLabel(NDisplay::FindNamedWidget(badge, "Label_zhekou"),
                 std::to_string(int64_t{record.iDiscountRate} * 10 / 10000));
    }
    // The redraw comes 2 seconds after the sale's next edge: its start, or its end.
    const int64_t now = LMServersTime::getInstance()->getCurServersTime();
    // Seconds to the next edge, or 0 once the sale is over. The end second still belongs to the
    // sale, hence the + 1: with now and end both 100, left is 1 and the delay 3. With a start at
    // 160 and now at 100, left is 60 and the delay 62.
    int64_t left = 0;
    if (now < record.iDiscountStart)
      left = record.iDiscountStart - now;
    else if (now <= record.iDiscountEnd)
      left = record.iDiscountEnd - now + 1;
    // Clearing the button's actions first drops the timer of an earlier redraw; otherwise each
    // touch on a skill would add another one.
    if (button && left > 0) {
      button->stopAllActions();
      button->runAction(cocos2d::CCSequence::createWithTwoActions(
          cocos2d::CCDelayTime::create(static_cast<float>(left + 2)),
          cocos2d::CCCallFunc::create(this, callfunc_selector(AvatarLevelUpViewSkill::onSaleTimer))));
    }
    return;
  }
  NDisplay::ShowWidget(cannot, true, "Panel_jineng_cannot_qianghua");
  NDisplay::ShowWidget(can, false, "Panel_jineng_can_qianghua");
  // Tells a skill that has reached its top from one that is the same at avatar level 1 and at the
  // highest level. The first gets the "already highest" text, the second the "cannot be upgraded"
  // text and no arrow.
  const bool grows = skillAtLevel(state, 1) != skillAtLevel(state, state.maxLevel);
  skillLabel(reason, grows ? "技能已升到最高级" : "该技能无法强化");
  if (!grows) NDisplay::ShowWidget(arrow, false, "Img_qianghua_shangjiantou");
  skillRelayout(cannot);
}

// Keeps the selection. The redraw also sets the next timer, so the one that fires after the sale's
// start leads to one for its end.
void AvatarLevelUpViewSkill::onSaleTimer() { updateSkillUI(false); }

// Dims the pressed button and brightens the others, which is what selectedIndex reads. The redraw
// must come after this loop, or it would show the previous skill.
void AvatarLevelUpViewSkill::onTouchSkillButton(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  cocos2d::ui::Widget* several = widget("Panel_jineng_item_skill2");
  for (int i = 1; i <= kSkillButtons; ++i) {
    cocos2d::ui::Widget* button = NDisplay::FindNamedWidget(several, skillButtonName(i).c_str());
    if (button) button->setBright(button != pSender);
  }
  updateSkillUI(false);
}

// Reads the state again at the press, checks that a next level exists and that the money suffices,
// then sends the request. Nothing is changed locally; the result arrives in onSkillLevelUpRsp.
void AvatarLevelUpViewSkill::onTouchBtnUpgradeSkill(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  LM_LOG(NOVA::LOG_EVENT, "GAME", "AvatarLevelUpViewSkill::onTouchBtnUpgradeSkill");
  const SkillState state = readState();
  const int skill = skillToUpgrade(state);
  const AvatarSkillRecord record = *skillRecord(skill);
  // The request names the next skill as skill + 1, so that exact ID must have a record; otherwise
  // the press is only logged.
  if (record.iSkillID == 0 || skillRecord(skill + 1)->iSkillID != skill + 1) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "AvatarLevelUpViewSkill::onTouchBtnUpgradeSkill currSkillId = %d", skill);
    return;
  }
  // Uses the same cost function as the drawn price, so a running discount is handled the same way
  // in both places.
  const int price = NLogic::CBehaviorAvatarLevelUp::getSkillUpgradeCost(record.iSkillID);
  const LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
  // A bean price is held against the beans, any other against the diamonds; a shortfall leads
  // to the shop of that money.
  const bool beans = record.iCostType == kCostBeans;
  // Without player data the amount held counts as 0, so any positive price ends in the shortfall
  // dialog and not in a request.
  const int64_t held = !self ? 0 : beans ? self->m_n64Bean : self->m_n64Diamond;
  if (held < int64_t{price}) {
    LMDialogManager* dialogs = LMDialogManager::getInstance();
    cocos2d::ui::LMTipsDialog* dialog =
        dialogs ? dialogs->createTipsDialog(root(), 1, "image/UI/Tips_1/Tips_1.json") : nullptr;
    if (!dialog) return;
    dialog->setControlNames("Btn_queding_tips", "Btn_quxiao_tips", "Label_neir_tips", "Btn_guanbi_tips",
                            "Label_neir02_tips_Copy0", "");
    dialog->setTipsText(skillOuterString(beans ? kBeanLessString : kDiamondLessString), false);
    dialog->setDialogId(0);
    dialog->setButtonCallbacks(this,
                               beans ? dialogcallback(AvatarLevelUpViewSkill::onBeanLessConfirm)
                                     : dialogcallback(AvatarLevelUpViewSkill::onDiamondLessConfirm),
                               nullptr);
    dialog->show();
    return;
  }
  // Carries the avatar and its sequence number, the money type and price, and the skill IDs before
  // and after the upgrade. The sequence number is 0 when there is no server entry.
  LMFramework::LMEventParamBase param;
  param.nParam1 = state.avatarId;
  param.nParam2 = state.hasEntry ? state.entry.m_nAvatarSeqNo : 0;
  param.nParam3 = record.iCostType;
  param.unParam1 = static_cast<uint32_t>(price);
  param.n64Param1 = skill;
  param.n64Param2 = skill + 1;
  showLoadingSprite(kRequestWait);
  skillSend(LM_EV_UI_SKILL_LEVELUP_REQ, &param);
  // Prevents a second request while this one is pending. The button comes back with a failed
  // answer, the end of the upgrade effect, the end of the waiting time or a redraw.
  setUpgradeTouchable(false);
}

// Closes the level-up window first and then asks for the diamond shop.
void AvatarLevelUpViewSkill::onDiamondLessConfirm(int, cocos2d::ui::LMDialogBase*) {
  skillSend(LM_EV_UTE_HIDE_AVATAR_LEVEL_UP_VIEW, nullptr);
  skillSend(LM_EV_UTE_SHOW_SHOP_DIAMOND, nullptr);
}

void AvatarLevelUpViewSkill::onBeanLessConfirm(int, cocos2d::ui::LMDialogBase*) {
  skillSend(LM_EV_UTE_HIDE_AVATAR_LEVEL_UP_VIEW, nullptr);
  skillSend(LM_EV_UTE_SHOW_SHOP_BEAN, nullptr);
}

// Ends the wait before looking at the answer. An nParam1 of 0 is success, with the skill ID in
// nParam2; any other value opens a dialog and enables the button again.
int AvatarLevelUpViewSkill::onSkillLevelUpRsp(int, LMFramework::LMEventParam* pParam) {
  stopLoadingSprite();
  const auto* param = dynamic_cast<const LMFramework::LMEventParamBase*>(pParam);
  if (!param) return 0;
  if (param->nParam1 == 0) {
    // The button stays disabled while the effect plays; onSkillUpgradeEffectEnd enables it.
    playSkillUpgradeEffect(param->nParam2);
    return 0;
  }
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  NDisplay::IProvider* provider = m_pRecipient ? m_pRecipient->getProvider() : nullptr;
  cocos2d::ui::LMTipsDialog* dialog =
      dialogs && provider
          ? dialogs->createTipsDialog(provider->getBody(kSkillDialogBody), 1, "image/UI/Tips_1/Tips_4.json")
          : nullptr;
  if (dialog) {
    dialog->setControlNames("Btn_queding_tips", "Btn_quxiao_tips", "Label_neir_tips", "Btn_guanbi_tips", "", "");
    // The answer's own text takes precedence; the timeout text is used only when it brings none.
    if (!param->strParam1.empty())
      dialog->setTipsText(param->strParam1, true);
    else
      dialog->setTipsText(skillOuterString(kTimeoutString), false);
    dialog->show();
  }
  setUpgradeTouchable(true);
  return 0;
}

// Finds the icon to decorate by skill kind, relying on the kinds that updateSkillUI stored in the
// widgets. The other views are told of the upgrade only when the effect ends.
void AvatarLevelUpViewSkill::playSkillUpgradeEffect(int nSkillID) {
  clearSkillEffects();
  const int kind = nSkillID / kSkillKind;
  std::vector<cocos2d::ui::Widget*> targets;
  cocos2d::ui::Widget* single = widget("Panel_jineng_item_skill1");
  cocos2d::ui::Widget* several = widget("Panel_jineng_item_skill2");
  // Visibility is checked because the hidden panel can still carry the kind of an avatar shown
  // earlier.
  if (single && single->isVisible() && skillDataOf(single) == kind) {
    targets.push_back(NDisplay::FindNamedWidget(single, "Img_jineng_icon"));
  } else if (several && several->isVisible()) {
    for (int i = 1; i <= kSkillButtons; ++i) {
      cocos2d::ui::Widget* button = NDisplay::FindNamedWidget(several, skillButtonName(i).c_str());
      if (button && skillDataOf(button) == kind)
        targets.push_back(NDisplay::FindNamedWidget(button, "Img_Btn_jineng_skill_icon"));
    }
  }
  bool playing = false;
  for (cocos2d::ui::Widget* target : targets) {
    // The effect's end is passed on through callSoon, so the views are not notified from inside
    // the effect's own callback.
    cocos2d::CCNode* effect = addEffect(target, "jinengshengji", kEffectTag, 0.0f, 0.0f, [this] {
      callSoon(schedule_selector(AvatarLevelUpViewSkill::onSkillUpgradeEffectEnd));
    });
    NDisplay::CSoundRecipient::playSound(kUpgradeSound, -1);
    // A target whose effect could not be created has still played the sound, but gives no end
    // callback to wait for, so it does not count as playing.
    if (!effect) continue;
    effect->setScale(0.68f);
    playing = true;
  }
  // Without an effect to wait for the views hear of the upgrade at once.
  if (!playing) onSkillUpgradeEffectEnd(0.0f);
}

// Reached through callSoon after an effect, or directly when none was started. The views are
// notified before the button is enabled, so they have heard of the new skill before another press
// is possible.
void AvatarLevelUpViewSkill::onSkillUpgradeEffectEnd(float) {
  if (m_pRecipient) m_pRecipient->notifySkillUpgraded();
  setUpgradeTouchable(true);
}

// Clears the single panel and the buttons alike, whichever is visible, since a change of avatar
// can switch between them. Running it before a new effect also keeps effects from piling up on one
// icon.
void AvatarLevelUpViewSkill::clearSkillEffects() {
  removeEffects(NDisplay::FindNamedWidget(widget("Panel_jineng_item_skill1"), "Img_jineng_icon"), kEffectTag);
  cocos2d::ui::Widget* several = widget("Panel_jineng_item_skill2");
  for (int i = 1; i <= kSkillButtons; ++i) {
    cocos2d::ui::Widget* button = NDisplay::FindNamedWidget(several, skillButtonName(i).c_str());
    removeEffects(NDisplay::FindNamedWidget(button, "Img_Btn_jineng_skill_icon"), kEffectTag);
  }
}
