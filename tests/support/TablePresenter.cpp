// The table presenter.
#include "support/TablePresenter.h"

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

// Drives the three-seat table's scene: fills the avatar seats as users arrive and takes the bottom
// cards through their animations. Entering the scene looks the panels up by name, and later steps
// work on those stored pointers. The bottom-cards event pauses game messages and starts the flip;
// each animation's end comes back by name to onAnimationFinish, which starts the next step or lets
// messages run again. Each pause therefore needs a path to a resume, including an early exit.
constexpr int kUserList = 100340;
constexpr int kUserEnter = 100345;
constexpr int kLogicWindowEvent = 1;
constexpr int kBottomToLord = 100068;
constexpr const char* kShowBottom = "LMCardAnimation_ShowBottomCard";
constexpr const char* kInsertBottom = "LMCardAnimation_InsertBottomCard";
constexpr const char* kRemove = "LMCardAnimation_RemoveCard";
constexpr const char* kStraightIn = "LMCardAnimation_GiveCard_shunzi";

// Indexed by view chair, as are the two arrays below: 0 is the local player, 1 the right seat, 2
// the left. onEnter fills all three in one loop, so their orders must agree.
const char* const kHandPanels[3] = {"Panel_selfHand_card", "Panel_rightMing_card", "Panel_leftMing_card"};
const char* const kPlayedPanels[3] = {"Panel_selfGive_card", "Panel_rightGive_card", "Panel_leftGive_card"};
const char* const kSeats[3] = {"Img_SelfAvar", "Img_RightAvar", "Img_LeftAvar"};

LMDataManager* Store() { return LMDataManager::GetInstancePtr(); }

void Raise(int nEventID, LMFramework::LMEventParam* pParam = nullptr) {
  CEventManager::GetInstancePtr()->DispatchEvent(nEventID, pParam);
}

// Gives null for a null root, a missing name or a widget of another type, so callers have a single
// case to check.
template <class T>
T* Find(cocos2d::ui::Widget* root, const char* name) {
  return root ? dynamic_cast<T*>(root->getOffspringByName(name)) : nullptr;
}

// Falls back to an empty string, so strcmp gets a valid pointer and an unnamed end matches no
// branch.
const char* NameOf(cocos2d::CCObject* object) {
  auto* text = dynamic_cast<cocos2d::CCString*>(object);
  return text ? text->getCString() : "";
}

}  // namespace

void TablePresenter::note(const std::string& line) {
  if (m_trace) m_trace->push_back(line);
}

// The flag makes pause and resume alternate strictly: a second hold before a resume raises
// nothing.
void TablePresenter::hold() {
  if (m_held) return;
  m_held = true;
  Raise(LM_EV_UI_LOCAL_PAUSE_GAMEMSG);
}

void TablePresenter::resume() {
  if (!m_held) return;
  m_held = false;
  Raise(LM_EV_UI_LOCAL_RESUME_GAMEMSG);
}

cocos2d::CCObject* TablePresenter::target() const { return dynamic_cast<LMSceneBase*>(m_pProvider); }

void TablePresenter::onEnter() {
  cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  using cocos2d::ui::LMCardPanel;
  for (int chair = 0; chair < 3; ++chair) {
    m_hands[chair] = Find<LMCardPanel>(root, kHandPanels[chair]);
    m_played[chair] = Find<LMCardPanel>(root, kPlayedPanels[chair]);
    m_seats[chair] = Find<cocos2d::ui::Widget>(root, kSeats[chair]);
    m_seated[chair] = false;
  }
  m_bottomBar = Find<cocos2d::ui::Widget>(root, "Panel_dipai_playing");
  m_bottom = Find<LMCardPanel>(m_bottomBar, "Panel_Bottom_card");
  CRecipient::onEnter();
  seatPlayers();
}

void TablePresenter::onExit() {
  // A scene left in mid-animation may never get the end that resumes, so messages are released
  // here; without a hold this does nothing.
  resume();
  CRecipient::onExit();
}

void TablePresenter::registerEvents() {
  subscribeEvent(kUserList, this, &TablePresenter::onUsers);
  subscribeEvent(kUserEnter, this, &TablePresenter::onUsers);
}

void TablePresenter::seatPlayers() {
  LMAvatarDeskManager* desk = LMAvatarDeskManager::getInstancePtr();
  for (int chair = 0; chair < 3; ++chair) {
    const LMPlayerData* player = Store()->GetPlayerDataByViewChair(static_cast<int8_t>(chair));
    const bool present = player && player->m_uUin != 0 && player->m_nPlayerState >= 2 && player->m_nPlayerState <= 4;
    // A chair is seated once per entry: a second user-list event finds m_seated set and skips it,
    // while a chair still without a player is tried again.
    if (!present || m_seated[chair] || !m_seats[chair]) continue;
    m_seated[chair] = true;
    note("seat " + std::to_string(chair));
    desk->avatarDeskEvent(chair, player->GetAvatarID(), m_seats[chair], true, true);
  }
}

void TablePresenter::onUsers(int, LMFramework::LMEventParam*) { seatPlayers(); }

// The bottom cards: shown face down in the bottom bar and turned over; the landlord's own
// hand then takes them in.
bool TablePresenter::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  if (nType == kLogicWindowEvent && nEventID == kBottomToLord) {
    onBottom();
    return false;
  }
  return CRecipient::onEvent(nType, nEventID, pParam);
}

void TablePresenter::onBottom() {
  if (!m_bottom) return;
  // Held only after the panel check, since without a panel no animation would end and release it.
  hold();
  note("bottom");
  if (cocos2d::ui::Widget* background = Find<cocos2d::ui::Widget>(m_bottomBar, "Img_bottomBg"))
    background->setVisible(true);
  m_bottom->clear();
  m_bottom->addCardSetToSideRow(&Store()->getCardManager()->bottomCards(), false, true);
  m_bottom->playShowBottomCardAnimation(0.3f, target(), actionobjecteventselector(LMSceneBase::onUIActionCallback));
}

// Each bottom card goes where it stands in the landlord's sorted hand of 20.
void TablePresenter::insertBottomCards() {
  CCardManager* cards = Store()->getCardManager();
  const CardSet* hand = cards->GetHandCards(0);
  const CardSet& bottom = cards->bottomCards();
  if (!m_hands[0] || !hand) {
    resume();
    return;
  }
  int inserted = 0;
  // Goes up through the full hand so that each index is already right for a panel still lacking
  // the bottom cards. With hand A B C D, bottom B D and panel A C, B enters at 1 (A B C), then D
  // at 3; from the top down, 3 would lie past a panel of two.
  for (int16_t i = 0; i < hand->GetCount(); ++i) {
    const CCard* card = hand->GetCard(i);
    bool fromBottom = false;
    for (int16_t b = 0; b < bottom.GetCount() && !fromBottom; ++b)
      fromBottom = bottom.GetCard(b)->getCode() == card->getCode();
    if (!fromBottom) continue;
    cocos2d::ui::LMCardWidget* widget = cocos2d::ui::LMCardWidget::create(m_hands[0]->getCardTemplateType());
    if (!widget) continue;
    widget->setCardParam(static_cast<int8_t>(card->getShape()), static_cast<int8_t>(card->getNumber()),
                         static_cast<int8_t>(card->getLevel()), -1);
    m_hands[0]->insertCard(widget, i);
    ++inserted;
  }
  // With nothing inserted no animation is started, so there is no end to wait for.
  if (inserted == 0) {
    resume();
    return;
  }
  m_hands[0]->playInsertBottomCardAnimation(target(), actionobjecteventselector(LMSceneBase::onUIActionCallback));
}

void TablePresenter::onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) {
  (void)pSender;
  const char* name = NameOf(pData);
  if (std::strcmp(name, kShowBottom) == 0) {
    note("flipped");
    // For a local landlord the hold lasts through a second animation and ends at kInsertBottom;
    // for the others the flip is the last step.
    if (Store()->getRoundData()->m_cLordViewChair == 0)
      insertBottomCards();
    else
      resume();
  } else if (std::strcmp(name, kInsertBottom) == 0) {
    note("inserted");
    resume();
  } else if (std::strcmp(name, kRemove) == 0) {
    note("removed");
  } else if (std::strcmp(name, kStraightIn) == 0) {
    note("shown");
  }
}

}  // namespace tablekit
