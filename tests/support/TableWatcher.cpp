// The table watcher.
#include "support/TableWatcher.h"

#include <cstring>

#include "Data/Source/Card.h"
#include "Data/Source/CardManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "Display/Logic/IProvider.h"
#include "Source/Avatar/AvatarBase.h"
#include "Source/Avatar/AvatarDeskManager.h"
#include "Source/Card/CardPanel.h"
#include "Source/Card/CardWidget.h"
#include "Source/Scene/SceneBase.h"
#include "engine/core/base/CCString.h"
#include "engine/ui/Widget.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"

namespace tablekit {

namespace {

// Records what happens at the table without steering it: its own code alters no widget and raises
// no event. Entering the scene finds the panels and seats by name and notes the players already
// sitting; the two user events run the same check again. Animation ends arrive by name and become
// short words in the trace, which belongs to the caller.
constexpr int kUserList = 100340;
constexpr int kUserEnter = 100345;
constexpr const char* kShowBottom = "LMCardAnimation_ShowBottomCard";
constexpr const char* kInsertBottom = "LMCardAnimation_InsertBottomCard";
constexpr const char* kRemove = "LMCardAnimation_RemoveCard";
constexpr const char* kStraightIn = "LMCardAnimation_GiveCard_shunzi";

// The position in each array is the view chair: 0 own, 1 right, 2 left, the same index that
// GetPlayerDataByViewChair and getAvatarDeskItem receive.
const char* const kHandPanels[3] = {"Panel_selfHand_card", "Panel_rightMing_card", "Panel_leftMing_card"};
const char* const kPlayedPanels[3] = {"Panel_selfGive_card", "Panel_rightGive_card", "Panel_leftGive_card"};
const char* const kSeats[3] = {"Img_SelfAvar", "Img_RightAvar", "Img_LeftAvar"};

LMDataManager* Store() { return LMDataManager::GetInstancePtr(); }

template <class T>
T* Find(cocos2d::ui::Widget* root, const char* name) {
  return root ? dynamic_cast<T*>(root->getOffspringByName(name)) : nullptr;
}

const char* NameOf(cocos2d::CCObject* object) {
  auto* text = dynamic_cast<cocos2d::CCString*>(object);
  return text ? text->getCString() : "";
}

}  // namespace

void TableWatcher::note(const std::string& line) {
  if (m_trace) m_trace->push_back(line);
}

void TableWatcher::onEnter() {
  cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  using cocos2d::ui::LMCardPanel;
  for (int chair = 0; chair < 3; ++chair) {
    m_hands[chair] = Find<LMCardPanel>(root, kHandPanels[chair]);
    m_played[chair] = Find<LMCardPanel>(root, kPlayedPanels[chair]);
    m_seats[chair] = Find<cocos2d::ui::Widget>(root, kSeats[chair]);
    // Cleared on each entry, so players are noted anew when the recipient enters again.
    m_seated[chair] = false;
  }
  // The card panel is searched for only under the bar; if the bar is missing, the outer Find gets
  // a null root and m_bottom is null.
  m_bottom = Find<LMCardPanel>(Find<cocos2d::ui::Widget>(root, "Panel_dipai_playing"), "Panel_Bottom_card");
  CRecipient::onEnter();
  noteSeats();
}

void TableWatcher::registerEvents() {
  subscribeEvent(kUserList, this, &TableWatcher::onUsers);
  subscribeEvent(kUserEnter, this, &TableWatcher::onUsers);
}

void TableWatcher::noteSeats() {
  LMAvatarDeskManager* desk = LMAvatarDeskManager::getInstancePtr();
  for (int chair = 0; chair < 3; ++chair) {
    const LMPlayerData* player = Store()->GetPlayerDataByViewChair(static_cast<int8_t>(chair));
    const bool present = player && player->m_uUin != 0 && player->m_nPlayerState >= 2 && player->m_nPlayerState <= 4;
    // Player data alone is not enough: the desk must already hold an avatar for the chair. If
    // chair 1's data arrives before its avatar, the chair stays unmarked and can be noted at a
    // later user event; once marked, repeats add no second line.
    if (!present || m_seated[chair] || !m_seats[chair] || !desk->getAvatarDeskItem(chair)) continue;
    m_seated[chair] = true;
    note("seat " + std::to_string(chair));
  }
}

void TableWatcher::onUsers(int, LMFramework::LMEventParam*) { noteSeats(); }

void TableWatcher::onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) {
  (void)pSender;
  const char* name = NameOf(pData);
  // An unknown or missing name matches no branch and leaves the trace as it is.
  if (std::strcmp(name, kShowBottom) == 0) {
    note("flipped");
  } else if (std::strcmp(name, kInsertBottom) == 0) {
    note("inserted");
  } else if (std::strcmp(name, kRemove) == 0) {
    note("removed");
  } else if (std::strcmp(name, kStraightIn) == 0) {
    note("shown");
  }
}

}  // namespace tablekit
