// The roles tab's live avatars (started card by card, presented once loaded, reloaded when their
// skeleton arrives), the looping light behind the left card, and the two hover bubbles: the
// role's skills over its avatar and the trial's time left over the experience-card icon.
#include <algorithm>
#include <cstdint>

#include "ConfigTables/ResTable/AvatarSkillRecord.h"
#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/CommonRecipient/Shop/RecipientRoleShop.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/DisplayServices.h"
#include "GameLogic/Logic/BehaviorAvatarLevelUp.h"
#include "Source/Avatar/AvatarAnimBase.h"
#include "Source/Avatar/AvatarAtRoom.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListView.h"
#include "framework/StringUtil.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

// Two skill ids are of the same kind when they agree after integer division by this number: 120301
// and 120305 both give 12, while 130101 gives 13. fillSkillBubble relies on this to decide which
// rows are locked.
constexpr int kSkillKindDivisor = 10000;
constexpr int kLeftPreset = 1;
constexpr int kListPreset = 2;

struct SkillTexts {
  std::string icon;
  std::string description;
};

// Both texts stay empty when there is no config manager or when the record handed back carries
// another skill's id, so callers need no error check. The record itself holds just keys; the
// second lookup in the same table turns them into strings.
SkillTexts skillTexts(int32_t skillId) {
  SkillTexts texts;
  LMConfigMgr* configs = LMConfigMgr::GetInstance();
  if (!configs) return texts;
  const auto* record = configs->GetRecord<AvatarSkillRecord>(RES_TABLE_AVATAR_SKILL, skillId, 4);
  if (record->iSkillID != skillId) return texts;
  texts.icon = configs->GetRecordByIndex(RES_TABLE_AVATAR_SKILL, record->iIconName);
  texts.description = configs->GetRecordByIndex(RES_TABLE_AVATAR_SKILL, record->iDescription);
  return texts;
}

int presetOf(int nIndex) { return nIndex == 0 ? kLeftPreset : kListPreset; }

// Finds where the origin of pAnchor lies in the coordinates of pSpace, going through world space
// because the two widgets may hang under different parents. With the anchor at world (300, 200),
// an unscaled space whose origin is at (100, 50) and an offset of 16, 14, the result is (216,
// 164). Without pSpace the world position is used as it is.
cocos2d::CCPoint placeIn(cocos2d::ui::Widget* pSpace, cocos2d::ui::Widget* pAnchor, float dx, float dy) {
  cocos2d::CCPoint world = pAnchor->convertToWorldSpace(cocos2d::CCPoint(0, 0));
  cocos2d::CCPoint local = pSpace ? pSpace->convertToNodeSpace(world) : world;
  return cocos2d::CCPoint(local.x + dx, local.y + dy);
}

// The fixed text area makes a long text wrap inside the bubble instead of running on in one line.
// A widget that is missing or is not a Label is skipped.
void setWrapped(cocos2d::ui::Widget* pParent, const char* szName, const std::string& text, float w, float h) {
  auto* label = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(pParent, szName));
  if (!label) return;
  label->setTextAreaSize(cocos2d::CCSize(w, h));
  label->setText(text);
}

// Every extra node and child of the widget under the tag.
void removeTagged(cocos2d::ui::Widget* pHolder, int nTag) {
  if (!pHolder) return;
  while (pHolder->getNodeByTag(nTag)) pHolder->removeNodeByTag(nTag);
  // Nodes and child widgets are held in separate lists, so clearing the nodes above does not reach
  // the children.
  RemoveChildrenByTag(pHolder, nTag);
}

// The goods' listed skill ids, at most the eight the goods holds whatever count is configured.
int listedSkillCount(const GoodData& g) { return std::clamp<int>(g.m_nSkillIDCount, 0, GoodData::kMaxSkillID); }

}  // namespace

// Creates the avatar of one card and starts it. The reference that comes from new passes to
// m_pLeftAvatar for index 0 and to m_vecAvatars for the other cards; releaseAvatar gives it back.
void CRecipientRoleShop::fillItemInfo(cocos2d::ui::Widget* pCard, int nIndex) {
  if (!pCard || nIndex < 0 || nIndex >= static_cast<int>(m_vecGoods.size())) return;
  auto* avatar = new LMAvatarAtRoom();
  pCard->setVisible(true);
  startAvatar(avatar, pCard, nIndex);
  m_vecFillOrder.push_back(nIndex);
  if (nIndex == 0) {
    // Filling card 0 again replaces its avatar. The old one must leave through onExit before its
    // reference is dropped, the same order releaseAvatar uses.
    if (m_pLeftAvatar) {
      m_pLeftAvatar->onExit();
      m_pLeftAvatar->release();
    }
    m_pLeftAvatar = avatar;
  } else {
    m_vecAvatars.push_back({nIndex, avatar});
  }
}

// Shared by the first fill and by the restart in onSkeletonReady. It indexes m_vecGoods without a
// check, so nIndex must already be in range. The card carries a holder for each side; the one for
// this index is shown and receives the avatar. If that holder is missing, the avatar is not
// entered and just the log line is written.
void CRecipientRoleShop::startAvatar(LMAvatarAtRoom* pAvatar, cocos2d::ui::Widget* pCard, int nIndex) {
  const GoodData& g = m_vecGoods[static_cast<size_t>(nIndex)];
  cocos2d::ui::Widget* left = FindNamedWidget(pCard, "Img_Avatar_left");
  cocos2d::ui::Widget* right = FindNamedWidget(pCard, "Img_Avatar_right");
  ShowWidget(left, nIndex == 0, "Img_Avatar_left");
  ShowWidget(right, nIndex != 0, "Img_Avatar_right");
  cocos2d::ui::Widget* node = nIndex == 0 ? left : right;
  if (node) {
    node->setTouchEnabled(true);
    node->addTouchEventListener(this, toucheventselector(CRecipientRoleShop::onTouchAvatar));
    // The index has to be on the node before onEnter, because onAvatarLoaded reads it back from
    // there and may be called at any moment after the load begins. onTouchAvatar uses the same
    // value.
    node->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(nIndex)));
    pAvatar->onEnter(static_cast<int>(g.m_nGoodID), node, enumConfigActionOutGameRank, true, this,
                     avatarentered_selector(CRecipientRoleShop::onAvatarLoaded), kAvatarScale);
  }
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientRoleShop::fillItemInfo nIndex = %d, pData.goodid = %d,pAttachNode = %x",
         nIndex, static_cast<int>(g.m_nGoodID), static_cast<unsigned>(reinterpret_cast<uintptr_t>(node)));
}

// Completes what startAvatar began. The card is recognised by the index stored on the attach node,
// so this does not depend on the avatar being in m_pLeftAvatar or m_vecAvatars yet. Index 0 gets
// preset 1, and the rest get preset 2.
void CRecipientRoleShop::onAvatarLoaded(int, cocos2d::ui::Widget* pAttachNode, CAvatarAnimBase* pAnim) {
  if (!pAttachNode || !pAnim) return;
  const int i = static_cast<int>(reinterpret_cast<intptr_t>(pAttachNode->getUserData()));
  pAnim->placeForView(presetOf(i), pAttachNode);
  pAnim->showShadow(false, i == 0, i != 0);
}

// Replays the avatar's show action and then places the animation again with the card's preset.
// While no animation exists yet the placing is skipped; onAvatarLoaded does it once the load is
// done.
void CRecipientRoleShop::selectAvatar(int nIndex) {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_vecGoods.size())) return;
  LMAvatarAtRoom* avatar = getAvatarByIndex(nIndex);
  if (!avatar) return;
  avatar->avatarPlayEvent(enumConfigActionOutGameRank);
  if (CAvatarAnimBase* anim = avatar->getAvatarAnim())
    anim->placeForView(presetOf(nIndex), avatar->getAvatarAttachNode());
}

// Gives up the avatars first and the list items after them, so that each avatar can run onExit
// while the card it is attached to still exists. The left card itself stays and just loses its
// effects.
void CRecipientRoleShop::releaseAvatar() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientRoleShop::releaseAvatar()");
  if (m_pLeftAvatar) {
    m_pLeftAvatar->onExit();
    m_pLeftAvatar->release();
    m_pLeftAvatar = nullptr;
  }
  for (CardAvatar& card : m_vecAvatars) {
    card.pAvatar->onExit();
    card.pAvatar->release();
  }
  m_vecAvatars.clear();
  if (m_pListViewRole) {
    // The list is walked until getItem returns null. Effects are taken off here because the items
    // can no longer be reached through the list once removeAllItems has run.
    for (unsigned i = 0;; ++i) {
      cocos2d::ui::Widget* item = m_pListViewRole->getItem(i);
      if (!item) break;
      removeCardEffects(item);
    }
    m_pListViewRole->removeAllItems();
  }
  if (m_pLeftItem) removeCardEffects(m_pLeftItem);
}

void CRecipientRoleShop::onSkeletonReady(const std::string& fileName) {
  // A skeleton that arrived restarts the cards of its roles whose avatar is not shown yet
  // (a failed load reports id 0); skeletons of other roles change nothing.
  LMAvatarBaseData* avatars = LMAvatarBaseData::GetInstancePtr();
  for (size_t i = 0; i < m_vecGoods.size(); ++i) {
    const auto id = static_cast<int32_t>(m_vecGoods[i].m_nGoodID);
    const stAvatarConfigItem* config = avatars->findAvatarConfig(id);
    // There is no break after a match: several goods may use the same skeleton file, and each of
    // their cards has to be looked at.
    if (!config || config->strFileName != fileName) continue;
    const int index = static_cast<int>(i);
    LMAvatarAtRoom* avatar = getAvatarByIndex(index);
    cocos2d::ui::Widget* card = getItemByIndex(index);
    // An avatar that already reports this role's id is on display, and restarting it would only
    // interrupt it.
    if (!avatar || !card || avatar->getAvatarId() == id) continue;
    // The same object is entered again, so it must exit first. No new avatar is created, and the
    // pointer kept for this card stays valid.
    avatar->onExit();
    startAvatar(avatar, card, index);
  }
}

// Any earlier light is removed first, so repeated calls leave a single one on the card. Without
// the effect service the sprite is still attached, but no animation is run on it.
void CRecipientRoleShop::playShopLight(int nIndex) {
  removeShopLight(nIndex);
  cocos2d::ui::Widget* anchor = FindNamedWidget(getItemByIndex(nIndex), "dengguang_ccb_guadian");
  if (!anchor) return;
  cocos2d::CCNode* light = CreateEffectSprite(kLight);
  if (!light) return;
  anchor->addNode(light, 0, kLightTag);
  light->setPosition(cocos2d::CCPoint(0, 0));
  if (IEffectSprites* effects = DisplayServices::effectSprites) effects->runAnimation(light, kLight, true, true);
}

void CRecipientRoleShop::removeShopLight(int nIndex) {
  removeTagged(FindNamedWidget(getItemByIndex(nIndex), "dengguang_ccb_guadian"), kLightTag);
}

void CRecipientRoleShop::removeCardEffects(cocos2d::ui::Widget* pCard) {
  removeTagged(FindNamedWidget(pCard, "Panel_ccb_guadian"), kCardEffectTag);
}

// Picks one of the prepared bubbles by how many descriptions and skills the role has, puts it at
// the card's anchor and lets fillSkillBubble write the texts.
void CRecipientRoleShop::showAvatarBubble(int nIndex, bool bShow) {
  if (!m_pListViewRole) return;
  const char* const kBubbles[] = {"Img_Bubble_Background", "Img_Bubble_Background_Ex",
                                  "Img_Bubble_Background_skill0_right", "Img_Bubble_Background_skill1_right",
                                  "Img_Bubble_Background_skill2_right"};
  auto hideAll = [&] {
    for (const char* name : kBubbles) ShowWidget(FindNamedWidget(m_pLayout, name), false, name);
  };
  // Hiding does not use nIndex, so a hover-out works even when the sender's index is no longer
  // valid.
  if (!bShow) {
    hideAll();
    return;
  }
  cocos2d::ui::Widget* anchor = FindNamedWidget(getItemByIndex(nIndex), "Panel_Bubble");
  cocos2d::CCPoint at;
  if (anchor) {
    anchor->setVisible(true);
    at = placeIn(FindNamedWidget(m_pLayout, "Panel_Inner"), anchor, 0, 0);
  }
  cocos2d::ui::Widget* bubble = nullptr;
  if (nIndex >= 0 && nIndex < static_cast<int>(m_vecGoods.size())) {
    // The bubbles are alternatives. Going straight from a role with one skill to a role with two
    // would otherwise leave the first bubble on screen beside the second.
    hideAll();
    const uint32_t id = m_vecGoods[static_cast<size_t>(nIndex)].m_nGoodID;
    const GoodData& g = ShopDataManager::getInstancePtr()->getDataByID(id, E_ROLE_SHOP);
    // The count configured on the goods wins when it is at least 1; otherwise the length of the
    // role's skill list is taken.
    const int skills =
        g.m_nSkillIDCount >= 1
            ? g.m_nSkillIDCount
            : static_cast<int>(NLogic::CBehaviorAvatarLevelUp::getSkillList(static_cast<int32_t>(id), -1).size());
    const int descriptions = static_cast<int>(g.m_skillDec.size());
    std::string name;
    // The descriptions decide first: two of them with three skills give the skill2 bubble, and one
    // without any skill gives skill0. With no descriptions the skill count itself goes into the
    // name, so two skills also lead to skill2. Other combinations, such as three descriptions, are
    // logged and show no bubble.
    if (descriptions == 1 && skills > 0)
      name = "Img_Bubble_Background_skill1_right";
    else if (descriptions == 2 && skills > 0)
      name = "Img_Bubble_Background_skill2_right";
    else if (descriptions == 1 && skills == 0)
      name = "Img_Bubble_Background_skill0_right";
    else if (descriptions == 0)
      name = "Img_Bubble_Background_skill" + std::to_string(skills) + "_right";
    else
      LM_LOG(NOVA::LOG_ERROR, "GAME", "CRecipientRoleShop::showAvatarBubble id = %ld,nSkillCnt = %d,nConfigCnt = %d",
             static_cast<long>(id), skills, descriptions);
    bubble = name.empty() ? nullptr : FindNamedWidget(m_pLayout, name.c_str());
    if (bubble) {
      bubble->setVisible(true);
      bubble->setPosition(at);
    }
  }
  fillSkillBubble(bubble, nIndex);
}

// The texts come from the goods' own descriptions if there are any, otherwise from the skill
// table; the icons come from the skill table. Rows are numbered from 1 in the layout, while both
// lists start at 0.
void CRecipientRoleShop::fillSkillBubble(cocos2d::ui::Widget* pBubble, int nIndex) {
  if (!pBubble || nIndex < 0 || nIndex >= static_cast<int>(m_vecGoods.size())) return;
  const uint32_t id = m_vecGoods[static_cast<size_t>(nIndex)].m_nGoodID;
  const GoodData& g = ShopDataManager::getInstancePtr()->getDataByID(id, E_ROLE_SHOP);
  if (const ItemInfo* item = LMItemInfoConfig::getInstance()->find(id))
    setWrapped(pBubble, "Lab_Content", item->m_sDescribe, 140, 65);
  const std::vector<int32_t> skills = NLogic::CBehaviorAvatarLevelUp::getSkillList(static_cast<int32_t>(id), -1);
  const int listed = listedSkillCount(g);
  // With no listed ids nothing counts as locked. Otherwise a skill is locked unless a listed id is
  // of the same kind: with 120301 listed, 120305 is open and 130101 is locked.
  auto locked = [&](int32_t skill) {
    if (listed == 0) return false;
    for (int k = 0; k < listed; ++k)
      if (g.m_arrSkillID[k] / kSkillKindDivisor == skill / kSkillKindDivisor) return false;
    return true;
  };
  auto row = [&](int k) {
    const std::string name = "Panel_bubble_skill_" + std::to_string(k);
    return FindNamedWidget(pBubble, name.c_str());
  };
  const size_t descriptions = g.m_skillDec.size();
  if (descriptions == 1 && !skills.empty()) {
    fillSkillRow(row(1), g.m_skillDec[0], skillTexts(skills[0]).icon, locked(skills[0]));
  } else if (descriptions == 2) {
    // Stops at the shorter of the two lists, so a role with two descriptions but one skill fills
    // row 1 alone.
    for (size_t k = 0; k < 2 && k < skills.size(); ++k)
      fillSkillRow(row(static_cast<int>(k) + 1), g.m_skillDec[k], skillTexts(skills[k]).icon, locked(skills[k]));
  } else if (descriptions == 1) {
    // Reached only when the role has no skills, since the first branch takes the other case. The
    // bubble itself serves as the row here.
    fillSkillRow(pBubble, g.m_skillDec[0], std::string(), false);
  } else if (descriptions == 0) {
    // Bounded by both counts: three listed ids and two known skills fill rows 1 and 2.
    for (int k = 1; k <= listed && k <= static_cast<int>(skills.size()); ++k) {
      const SkillTexts texts = skillTexts(skills[static_cast<size_t>(k - 1)]);
      fillSkillRow(row(k), texts.description, texts.icon, false);
    }
  }
}

// Each part of the row is optional, and a missing label, image or lock is skipped. The icon is a
// bare name; folder and extension are added here.
void CRecipientRoleShop::fillSkillRow(cocos2d::ui::Widget* pRow, const std::string& text, const std::string& icon,
                                      bool bLocked) {
  if (!pRow) return;
  setWrapped(pRow, "Lab_Content_Skill", text, 111, 31);
  if (auto* image = dynamic_cast<cocos2d::ui::ImageView*>(FindNamedWidget(pRow, "Img_bubble_skill")))
    image->loadTexture(("image/Icon/Skill/" + icon + ".png").c_str());
  if (cocos2d::ui::Widget* lock = FindNamedWidget(pRow, "Img_bubble_lock")) lock->setVisible(bLocked);
}

// As with the avatar bubble, hiding comes before any use of the index. Showing needs the card's
// icon as an anchor, a valid index and the tips widget.
void CRecipientRoleShop::showExpCardTips(int nIndex, bool bShow) {
  if (!m_pListViewRole) return;
  cocos2d::ui::Widget* tips = FindNamedWidget(m_pLayout, "Img_Bubble_Bubble_Tips");
  if (!bShow) {
    if (tips) tips->setVisible(false);
    return;
  }
  cocos2d::ui::Widget* icon = FindNamedWidget(getItemByIndex(nIndex), "Img_Exp_Card");
  if (!icon) return;
  icon->setVisible(true);
  const cocos2d::CCPoint at = placeIn(FindNamedWidget(m_pLayout, "Panel_Inner"), icon, 16, 14);
  if (nIndex < 0 || nIndex >= static_cast<int>(m_vecGoods.size()) || !tips) return;
  tips->setVisible(false);
  tips->setVisible(true);
  tips->setPosition(at);
  const GoodData& g = m_vecGoods[static_cast<size_t>(nIndex)];
  ShopDataManager* shop = ShopDataManager::getInstancePtr();
  // Stays empty if the role has no trial record; the label is set regardless, so the text of the
  // role hovered before does not remain.
  std::string text;
  // Puts together the level text from the string table, the role's name, a comma and the time left
  // for this trial's type.
  if (const RoleSvrData* trial = shop->getRoleSvrDataAnyType(static_cast<int32_t>(g.m_nGoodID))) {
    const std::string format = LMDataManager::GetInstancePtr()->getOuterGameData()->getStringByID(kTrialTipsString);
    text = StringUtil::formatText(format, {trial->m_nCurrentLevel}) + g.m_strFoodName + "," +
           shop->formatRoleLeftTime(static_cast<int32_t>(g.m_nGoodID), trial->m_nAvatarType, 0);
  }
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(tips, "Lab_shuoming"))) label->setText(text);
}

}  // namespace NDisplay
