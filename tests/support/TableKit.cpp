// The table-logic test kit.
#include "support/TableKit.h"

#include <cstddef>
#include <cstring>

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/NOVA/LMNOVAMsgChannel.h"
#include "GameLogic/NOVA/LMNOVAOtherMsgParam.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "peers/PackedPara.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"

namespace tablekit {

namespace {

// Drives the table logic from both ends: TableKit packs a test's input and hands it to the message
// channel or to NovaMsgManager, what the logic sends out collects in KitService's lists, and the
// events it raises collect in KitUI. The data store, the event bus and the message manager are
// single instances reached through GetInstance calls, so kit objects alive together share them,
// and the destructors of TableKit and ThreeSeats clear what they touched. The ids are events on
// the local bus, except kSectionPlay, which is compared with the round's current section.
constexpr int kDealCard = 100064;
constexpr int kPlayNotice = 100095;
constexpr int kNextPlayerGive = 100097;
constexpr int kReplayed = 100104;
constexpr int kSectionPlay = 7;
constexpr int kDealAnimEnd = 100276;
constexpr int kPressGive = 100259;
constexpr int kPauseTableMsgs = 100112;
constexpr int kResumeTableMsgs = 100113;
// The session's pay token: a logged-in player has one, so the own-value queries go out (without
// one every query turns into the relogin dialog).
constexpr char kKitPayToken[] = "KIT-PAYTOKEN-7c";

}  // namespace

// The base call runs first, as the raw bytes are then copied from its gameData. Each call adds one
// entry, even an empty or undecodable one; in those cases cmd stays null, so a test must check it
// before reading the record.
int KitService::SendGameData(int length, const char* data) {
  const int rc = RecordingService::SendGameData(length, data);
  SentCommand sent;
  sent.bytes = gameData;
  auto cmd = std::make_shared<GameSvr::TableCmd>();
  uint32_t used = 0;
  if (length > 0 && data && cmd->unpack(data, static_cast<uint32_t>(length), &used, 0) == 0) {
    sent.type = cmd->iMsgType;
    sent.eno = cmd->nEno;
    // Moved last, because the type and event number are read through cmd just above.
    sent.cmd = std::move(cmd);
  }
  commands.push_back(std::move(sent));
  return rc;
}

namespace {

// The message as it went out: head id, route flag, time-out and the body packed now (the
// message object is the sender's and gone afterwards).
KitService::SentMsg Noted(NOVA::CMsg& msg, int timeout) {
  KitService::SentMsg sent;
  sent.id = msg.m_stHead.shMsgID;
  sent.service = msg.m_stHead.chFlag2;
  sent.timeoutMs = timeout;
  // A message without a parameter object is still noted, with an empty body.
  if (NOVA::CMsgPara* para = msg.GetPara()) {
    sent.body = peers::PackedPara(*para, {false});
  }
  return sent;
}

}  // namespace

int KitService::SendTransparentMsg(NOVA::CMsg* msg, int timeout, uint32_t* seq) {
  // Noted before the message is passed on, while it is certainly still intact. A null message
  // leaves no note but still reaches the base class, whose result is returned.
  if (msg != nullptr) msgs.push_back(Noted(*msg, timeout));
  return novatest::RecordingService::SendTransparentMsg(msg, timeout, seq);
}

int KitService::SendPluginMsg(NOVA::CMsg* msg, NOVA::IBaseTransaction* callback, int kind, int timeout, uint32_t* seq) {
  if (msg != nullptr) matchRequests.push_back(Noted(*msg, timeout));
  return novatest::RecordingService::SendPluginMsg(msg, callback, kind, timeout, seq);
}

std::vector<KitService::SentCommand> KitService::commandsOfType(int32_t type) const {
  std::vector<SentCommand> found;
  for (const auto& command : commands) {
    // The copies share the decoded record with the entries in commands, so a change made through
    // one cmd shows in the other. Passing -1 finds the commands that did not decode.
    if (command.type == type) found.push_back(command);
  }
  return found;
}

TableKit::TableKit() {
  // An event manager that already exists is used and left alone. One made here is the first member
  // declared, so it is destroyed last, after the facade and the service.
  if (!LMFramework::LMEventManager::GetInstancePtr()) m_pOwnEvents = std::make_unique<LMFramework::LMEventManager>();
  m_pFacade = std::make_unique<NovaGameService>(&m_sdk);
  m_pFacade->init();
  m_pFacade->setPayToken(kKitPayToken);
}

TableKit::~TableKit() {
  // The facade goes before the registry is emptied and while m_sdk, to which it holds a pointer,
  // still exists. clearHandlers acts on the shared registry, so it is not limited to this kit's
  // handlers.
  m_pFacade.reset();
  NovaMsgManager::GetInstance()->clearHandlers();
}

LMNOVAFacade::LMNOVAMsgChannel& TableKit::channel() { return *m_pFacade->getMsgChannel(); }

bool TableKit::injectTableMsg(const GameSvr::TableMsg& msg, int8_t seat) {
  std::vector<char> buffer(GameSvr::TableMsg::kMaxPackedSize);
  uint32_t used = 0;
  // pack is not const; the caller's record stays untouched.
  auto copy = std::make_unique<GameSvr::TableMsg>(msg);
  if (copy->pack(buffer.data(), static_cast<uint32_t>(buffer.size()), &used, 0) != 0) return false;
  // Only the bytes that pack wrote are delivered, not the whole maximum-size buffer.
  channel().OnGameMsg(static_cast<int32_t>(used), buffer.data(), seat);
  return true;
}

bool TableKit::injectTableMsg(int32_t type, int32_t eno, const std::string& body, int8_t seat) {
  auto msg = std::make_unique<GameSvr::TableMsg>();
  msg->iMsgType = type;
  msg->nEno = eno;
  if (body.size() > sizeof(msg->stBody)) return false;
  // The bytes are laid over the body as it lies in memory, before packing, so they must follow the
  // struct's layout and not the packed form. A body larger than stBody is refused above, not cut.
  std::memcpy(static_cast<void*>(&msg->stBody), body.data(), body.size());
  return injectTableMsg(*msg, seat);
}

void TableKit::injectOtherMsg(int32_t id, const std::string& body, int32_t result) {
  auto record = std::make_unique<LMNOVAOtherMsgRecord>();
  // A body too long for the record is cut to fit without notice, unlike in injectTableMsg, which
  // returns false.
  const size_t length = body.size() < sizeof(record->szData) ? body.size() : sizeof(record->szData);
  record->nCmd = id;
  record->nDataLen = static_cast<int32_t>(length);
  record->nResult = result;
  std::memcpy(record->szData, body.data(), length);
  // The length covers the fields before szData plus the body bytes used, so the unused tail of the
  // record is not announced.
  channel().OnOtherMsg(id, static_cast<int32_t>(offsetof(LMNOVAOtherMsgRecord, szData) + length),
                       reinterpret_cast<const char*>(record.get()));
}

void TableKit::injectServerMsg(uint16_t id, const std::string& body, int result) {
  NOVA::CMsgHead head;
  head.shMsgID = static_cast<int16_t>(id);
  // The 16-bit total counts its own two bytes and goes high byte first: a 300-byte body gives 302,
  // sent as 0x01 0x2e. The size is passed on as int16_t, so a body may have at most 32765 bytes.
  const std::string bytes =
      std::string{static_cast<char>((body.size() + 2) >> 8), static_cast<char>((body.size() + 2) & 0xff)} + body;
  NOVA::CUnknowMsgPara para;
  para.Unpack(bytes.data(), static_cast<int16_t>(bytes.size()));
  NovaMsgManager::GetInstance()->OnRecvMsg(result, &head, &para);
}

void TableKit::injectServerFailure(uint16_t id, int result) {
  NOVA::CMsgHead head;
  head.shMsgID = static_cast<int16_t>(id);
  NovaMsgManager::GetInstance()->OnRecvMsg(result, &head, nullptr);
}

void TableKit::injectCgiReply(int id, int success, int responseCode, const std::string& text, uint32_t tag) {
  // The tag is last here so that it can default to 0, but OnCgiRsp takes it second.
  NovaMsgManager::GetInstance()->OnCgiRsp(id, tag, success, responseCode, text);
}

void TableKit::pump() { m_pFacade->update(); }

// The UI's local-bus side: recorders and the responder. The first play's opening (100067) gets
// no answer: the table UI starts the landlord's clock itself, and the logic has already played
// a trusted landlord's first play there. A replay in the play section is handed over as the
// table's play panel does: the own turn of a seat not in trusteeship restarts the own clock
// there with the hints emptied (no hand-over), any other turn is handed over (100097), so a
// trusted own seat plays on.
class KitUI::LocalTap : public IEventHandler {
public:
  // Writes into the owning KitUI's list, so local and window events stand in one common order.
  explicit LocalTap(Calls* events) : m_events(events) {}
  void record(int id) {
    m_recorded.push_back(id);
    subscribeEvent(id, this, &LocalTap::onLocal);
  }
  void respond() {
    m_responding = true;
    for (int id : {kDealCard, kPlayNotice, kReplayed}) subscribeEvent(id, this, &LocalTap::onLocal);
  }
  void animateDealing() { m_animateDealing = true; }
  void finishAnimation() {
    if (!m_animating) return;
    // Cleared before the dispatches, so that a new deal answered during them can start its own
    // animation without having its flag wiped afterwards. A second call finds nothing running and
    // does nothing.
    m_animating = false;
    CEventManager* bus = CEventManager::GetInstancePtr();
    LMFramework::LMEventParamBase answer;
    bus->DispatchEvent(kResumeTableMsgs, &answer);
    bus->DispatchEvent(kDealAnimEnd, &answer);
  }
  bool animating() const { return m_animating; }

private:
  void onLocal(int id, LMFramework::LMEventParam* param) {
    // Noted before any answer is dispatched, so the trigger stands ahead of the events its answer
    // causes. Ids subscribed only for the responder are not in m_recorded and leave no note.
    for (int recorded : m_recorded) {
      if (recorded == id) m_events->push_back("local " + std::to_string(id));
    }
    if (!m_responding) return;
    CEventManager* bus = CEventManager::GetInstancePtr();
    LMFramework::LMEventParamBase answer;
    if (id == kDealCard && m_animateDealing) {
      m_animating = true;
      bus->DispatchEvent(kPauseTableMsgs, &answer);
    } else if (id == kDealCard) {
      bus->DispatchEvent(kDealAnimEnd, &answer);
    }
    if (id == kPlayNotice) {
      // A null parameter or one of another type gives a null notice, and then no answer is sent.
      auto* notice = dynamic_cast<LMFramework::LMEventParamBase*>(param);
      if (notice && notice->nParam2 == 0) bus->DispatchEvent(kNextPlayerGive, &answer);
    }
    if (id == kReplayed) answerReplay();
  }
  static void answerReplay() {
    LMDataManager* store = LMDataManager::GetInstancePtr();
    LMRoundData* round = store->getRoundData();
    // A replay outside the play section, or with no valid chair on turn, gets no answer.
    if (round->m_nCurSOSection != kSectionPlay || round->m_cOnTurnViewChair < 0) return;
    const LMPlayerData* own = store->GetPlayerDataByViewChair(0);
    // Only the lowest bit of m_cTrust counts. Chair 1 on turn is handed over; chair 0 with trust 1
    // is too; chair 0 with trust 0, or with no player data, falls through to the emptied hints.
    if (round->m_cOnTurnViewChair != 0 || (own && (own->m_cTrust & 1) != 0)) {
      LMFramework::LMEventParamBase answer;
      CEventManager::GetInstancePtr()->DispatchEvent(kNextPlayerGive, &answer);
      return;
    }
    // The own clock restarts with the hints of the turn before the loss forgotten.
    round->m_unSuggestIndex = 0;
    store->getCardManager()->hintSets().clear();
    store->getCardManager()->hintSet().Clear();
  }

  Calls* m_events;
  std::vector<int> m_recorded;
  bool m_responding = false;
  bool m_animateDealing = false;
  bool m_animating = false;
};

KitUI::KitUI() : LMFramework::LMEventHandler(true), m_pTap(std::make_unique<LocalTap>(&events)) {
  // The name is set before reRegister, so that the registration is made under it.
  setName("lm_mainUI");
  reRegister();
}

// Defined here because destroying the unique_ptr needs the complete LocalTap, which the header
// only declares.
KitUI::~KitUI() = default;

bool KitUI::EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam, LMFramework::LMEventHandle sender) {
  (void)pParam;
  (void)sender;
  events.push_back("window " + std::to_string(nType) + "/" + std::to_string(nEventID));
  return true;
}

void KitUI::recordLocal(std::initializer_list<int> ids) {
  for (int id : ids) m_pTap->record(id);
}

void KitUI::enableResponder() { m_pTap->respond(); }

void KitUI::animateDealing() { m_pTap->animateDealing(); }

void KitUI::finishAnimation() { m_pTap->finishAnimation(); }

bool KitUI::animating() const { return m_pTap->animating(); }

Calls KitUI::heardSinceLast() {
  // Fewer events than were looked at: the test cleared the list, so from its start.
  const size_t from = m_heard <= events.size() ? m_heard : 0;
  // With 5 events looked at and 8 in the list, the last 3 are returned; if the list was cleared
  // and now holds 2, both are.
  Calls out(events.begin() + static_cast<std::ptrdiff_t>(from), events.end());
  m_heard = events.size();
  return out;
}

void KitUI::pressGive(const std::vector<uint8_t>& codes) {
  // A reference to the card manager's own set, so the cards are in place before the press is
  // dispatched. Empty codes leave an empty play.
  CardSet& play = LMDataManager::GetInstancePtr()->getCardManager()->giveCards();
  play.Clear();
  play.AddCardsByCode(codes.data(), static_cast<int>(codes.size()));
  CEventManager::GetInstancePtr()->DispatchEvent(kPressGive, nullptr);
}

constexpr int ThreeSeats::kModes[];
constexpr const char* ThreeSeats::kSeatNames[];

// Needs a living LMDataManager. The clock member is built before this body runs, so the test clock
// is already installed while the store is filled. Chair and view chair are equal, which makes
// chair 0 the local player; chair 2, for example, gets uin 10003 and player id 103.
ThreeSeats::ThreeSeats() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  for (int8_t chair = 0; chair < 3; ++chair) {
    LMPlayerData* seat = store->GetPlayerDataByViewChair(chair);
    seat->m_cChair = chair;
    seat->m_cViewChair = chair;
    seat->m_uUin = 10001u + static_cast<uint32_t>(chair);
    seat->m_iPlayerID = 101 + chair;
    seat->m_shTableID = 7;
    seat->m_nPlayerState = 2;
    seat->SetNickname(kSeatNames[chair]);
  }
  auto& scenes = store->getOuterGameData()->m_vecSceneData;
  scenes.clear();
  for (int mode : kModes) {
    LMOneSceneData scene;
    scene.unSceneID = static_cast<uint32_t>(SceneOf(mode));
    scene.nPlayMode = mode;
    scenes.push_back(scene);
  }
  // Reset comes before enterMode, so that the scene id is set on fresh data and remains.
  store->getInGameUserData()->Reset();
  enterMode(kModes[0]);
}

// The store is emptied while the test clock is still installed, since the clock member is
// destroyed after this body.
ThreeSeats::~ThreeSeats() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  for (int8_t chair = 0; chair < 3; ++chair) store->GetPlayerDataByViewChair(chair)->Reset(false);
  store->getOuterGameData()->m_vecSceneData.clear();
  store->getInGameUserData()->Reset();
  store->getCardManager()->giveCards().Clear();
}

void ThreeSeats::enterMode(int mode) {
  // Only the scene id changes; seats and cards stay as they are. A mode missing from kModes, such
  // as 3, would select scene 1003, which the constructor did not add to the scene list.
  LMDataManager::GetInstancePtr()->getInGameUserData()->setSceneID(SceneOf(mode));
}

}  // namespace tablekit
