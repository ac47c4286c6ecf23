// The behaviour sets. Units are named "class " and the qualified class name; the name order
// decides which unit is offered an event first.
#include "GameLogic/Logic/BehaviorSets.h"

// Joins the fixed prefix and the argument's spelling into one literal, so NL(Round) gives "class
// NLogic::CBehaviorRound", the text of CBehaviorRound::kUnitName. The argument is turned into text
// and never looked up as a class: a misspelled or renamed unit still compiles here. When a class
// is renamed, its entry has to be changed by hand in each list that holds it.
#define NL(x) "class NLogic::CBehavior" #x

namespace NLogic {

namespace {

// These names cannot come from NL: four of the classes are named without the NLogic namespace, and
// the last also lacks the CBehavior prefix. NL(Account), for example, would give "class
// NLogic::CBehaviorAccount", which is a different name. kStorageTank appears in the nine table
// sets below, the other four only in the common set.
constexpr const char* kAccount = "class CBehaviorAccount";
constexpr const char* kCommon = "class CBehaviorCommon";
constexpr const char* kEnterRoom = "class CBehaviorEnterRoom";
constexpr const char* kStorageTank = "class CBehaviorStorageTank";
constexpr const char* kHttpToCs = "class HttpToCsProtocol";

}  // namespace

// Like the other functions that return a reference, this one builds its list on the first call,
// which C++ guarantees to happen once even with several threads, and then hands every caller the
// same object. The reference stays usable until static objects are destroyed at exit. Mission,
// PictureNotice and WelfareRecommend are also in OuterUnitNames, so the two sets are not disjoint.
const UnitNameList& CommonUnitNames() {
  static const UnitNameList s_names = {NL(ConfigFile),
                                       NL(Purchase),
                                       NL(Item),
                                       NL(PlayerInfo),
                                       NL(MailSystem),
                                       NL(LocalRecord),
                                       NL(RemindWare),
                                       NL(RefreshToken),
                                       NL(TreasurePackage),
                                       NL(Exchange),
                                       NL(ServerAccess),
                                       NL(Setting),
                                       NL(Mission),
                                       NL(XunBao),
                                       NL(NetworkState),
                                       NL(ActivityCenter),
                                       NL(Retention),
                                       NL(Statistic),
                                       NL(PingoShare),
                                       kAccount,
                                       NL(Marquee),
                                       NL(PictureNotice),
                                       NL(WelfareRecommend),
                                       kHttpToCs,
                                       NL(ReadyToBuy),
                                       NL(WelfareDuobao),
                                       NL(BankruptCare),
                                       kEnterRoom,
                                       kCommon,
                                       NL(AvartarExpCard),
                                       NL(Fuka),
                                       NL(Test)};
  return s_names;
}

// The only set without any of the five names defined above; all its units come from NL.
// Competitive, Punish, Avatar and AvatarLevelUp appear here as well as in some table sets, so a
// change to one of those units reaches beyond this list.
const UnitNameList& OuterUnitNames() {
  static const UnitNameList s_names = {NL(Login),
                                       NL(OuterAll),
                                       NL(OuterDailyReward),
                                       NL(OuterNewbieGiftBag),
                                       NL(OuterMatchSeries),
                                       NL(Punish),
                                       NL(OuterDownloadGift),
                                       NL(Competitive),
                                       NL(AvatarLevelUp),
                                       NL(OnlineNum),
                                       NL(Mission),
                                       NL(Newbie),
                                       NL(SysInfoCheck),
                                       NL(Avatar),
                                       NL(RankList),
                                       NL(OuterRoom),
                                       NL(OuterAdvertisement),
                                       NL(WelfareRecommend),
                                       NL(PictureNotice),
                                       NL(WelfareWeeklyReport)};
  return s_names;
}

// The plain table set, and the easiest base for reading the variants below. Give, Result and
// Replay are the units that the variants swap for their own versions, Deal changes only in the
// WildEx sets, and InRoom gives way to Enroll in the challenge sets. ServerAccess is listed here,
// in the common set and in WildExUnitNames only.
const UnitNameList& NormalUnitNames() {
  static const UnitNameList s_names = {NL(InRoom),       NL(Sit),
                                       NL(Deal),         NL(Order),
                                       NL(Beneath),      NL(MultiUp),
                                       NL(Give),         NL(Result),
                                       NL(Multi),        NL(Trust),
                                       NL(Users),        NL(Share),
                                       NL(Chat),         NL(ConfigCard),
                                       NL(MessageHold),  NL(Replay),
                                       NL(RoomAndTable), NL(Round),
                                       NL(CardRecorder), NL(Exchange),
                                       NL(Complain),     NL(Exchange),
                                       NL(Purchase),     NL(Item),
                                       NL(Avatar),       NL(InGameNewbieTipsNormal),
                                       NL(ServerAccess), NL(AvatarLevelUp),
                                       NL(Mission),      kStorageTank};
  return s_names;
}

// Against the normal set, GiveWild and ReplayWild take the places of Give and Replay, and ShowWild
// is added. Exchange, Purchase, Item, Avatar, InGameNewbieTipsNormal, ServerAccess and Mission are
// not in this set, although WildExUnitNames has them all.
const UnitNameList& WildUnitNames() {
  static const UnitNameList s_names = {
      NL(InRoom),       NL(Sit),      NL(Deal),       NL(Order),         NL(Beneath),      NL(MultiUp),
      NL(ShowWild),     NL(GiveWild), NL(Result),     NL(Multi),         NL(Trust),        NL(Users),
      NL(Share),        NL(Chat),     NL(ConfigCard), NL(MessageHold),   NL(RoomAndTable), NL(Round),
      NL(CardRecorder), NL(Complain), NL(ReplayWild), NL(AvatarLevelUp), kStorageTank};
  return s_names;
}

// DealWildEx, ShowWildEx and ReplayWildEx replace the units of the Wild set, but GiveWild is
// shared by both, so a change to it affects the two kinds of table. The names from Exchange to
// Mission near the end are the ones the Wild set does not have.
const UnitNameList& WildExUnitNames() {
  static const UnitNameList s_names = {NL(InRoom),        NL(Sit),          NL(DealWildEx),
                                       NL(Order),         NL(Beneath),      NL(MultiUp),
                                       NL(ShowWildEx),    NL(GiveWild),     NL(Result),
                                       NL(Multi),         NL(Trust),        NL(Users),
                                       NL(Share),         NL(Chat),         NL(ConfigCard),
                                       NL(MessageHold),   NL(RoomAndTable), NL(Round),
                                       NL(CardRecorder),  NL(Complain),     NL(ReplayWildEx),
                                       NL(AvatarLevelUp), NL(Exchange),     NL(Purchase),
                                       NL(Item),          NL(Avatar),       NL(InGameNewbieTipsNormal),
                                       NL(ServerAccess),  NL(Mission),      kStorageTank};
  return s_names;
}

// Returned by value, unlike the other sets, because the content depends on the arguments; a static
// list would keep the choice of the first call. The fixed part therefore holds neither Order nor
// MultiUp. A call with (0, true) adds Order and MultiUp, while (2, false) adds OrderEx alone.
UnitNameList ChallengeUnitNames(int orderType, bool canMultiUp) {
  UnitNameList names = {NL(Enroll),        NL(Sit),
                        NL(Deal),          NL(Beneath),
                        NL(Give),          NL(ResultChallenge),
                        NL(Multi),         NL(Trust),
                        NL(Users),         NL(Share),
                        NL(Chat),          NL(ConfigCard),
                        NL(MessageHold),   NL(RoomAndTable),
                        NL(Round),         NL(Replay),
                        NL(Punish),        NL(CardRecorder),
                        NL(Complain),      NL(Challenge),
                        NL(Avatar),        NL(InGameNewbieTipsNormal),
                        NL(AvatarLevelUp), kStorageTank};
  // Exactly one of the two order units is added, and any non-zero type, negative ones included,
  // selects OrderEx. The two literals differ in length, but both turn into const char pointers,
  // which gives the expression a single type.
  names.push_back(orderType != 0 ? NL(OrderEx) : NL(Order));
  if (canMultiUp) names.push_back(NL(MultiUp));
  return names;
}

// Takes no arguments, in contrast to ChallengeUnitNames: Order and MultiUp are always in. Compared
// with WildUnitNames, Enroll and ResultChallenge stand in for InRoom and Result, and Punish,
// Challenge, Avatar and InGameNewbieTipsNormal are added.
const UnitNameList& ChallengeWildUnitNames() {
  static const UnitNameList s_names = {NL(Enroll),
                                       NL(Sit),
                                       NL(Deal),
                                       NL(Order),
                                       NL(Beneath),
                                       NL(MultiUp),
                                       NL(ShowWild),
                                       NL(GiveWild),
                                       NL(ResultChallenge),
                                       NL(Multi),
                                       NL(Trust),
                                       NL(Users),
                                       NL(Share),
                                       NL(Chat),
                                       NL(ConfigCard),
                                       NL(MessageHold),
                                       NL(RoomAndTable),
                                       NL(Round),
                                       NL(Punish),
                                       NL(CardRecorder),
                                       NL(Complain),
                                       NL(ReplayWild),
                                       NL(Challenge),
                                       NL(Avatar),
                                       NL(InGameNewbieTipsNormal),
                                       NL(AvatarLevelUp),
                                       kStorageTank};
  return s_names;
}

// Differs from ChallengeWildUnitNames in three entries only: the Deal, ShowWild and ReplayWild
// units become DealWildEx, ShowWildEx and ReplayWildEx. A unit added to one of these two lists
// usually has to be considered for the other, since nothing in the code ties them together.
const UnitNameList& ChallengeWildExUnitNames() {
  static const UnitNameList s_names = {NL(Enroll),
                                       NL(Sit),
                                       NL(DealWildEx),
                                       NL(Order),
                                       NL(Beneath),
                                       NL(MultiUp),
                                       NL(ShowWildEx),
                                       NL(GiveWild),
                                       NL(ResultChallenge),
                                       NL(Multi),
                                       NL(Trust),
                                       NL(Users),
                                       NL(Share),
                                       NL(Chat),
                                       NL(ConfigCard),
                                       NL(MessageHold),
                                       NL(RoomAndTable),
                                       NL(Round),
                                       NL(Punish),
                                       NL(CardRecorder),
                                       NL(Complain),
                                       NL(ReplayWildEx),
                                       NL(Challenge),
                                       NL(Avatar),
                                       NL(InGameNewbieTipsNormal),
                                       NL(AvatarLevelUp),
                                       kStorageTank};
  return s_names;
}

// The normal set with ResultCompetitive in place of Result and with Punish, Competitive and Skill
// added; Purchase, Item, ServerAccess and Mission are left out. Skill occurs only in the three
// competitive sets, while Competitive is in the outer set too.
const UnitNameList& CompetitiveUnitNames() {
  static const UnitNameList s_names = {NL(InRoom),        NL(Sit),
                                       NL(Deal),          NL(Order),
                                       NL(Beneath),       NL(MultiUp),
                                       NL(Give),          NL(ResultCompetitive),
                                       NL(Multi),         NL(Trust),
                                       NL(Users),         NL(Share),
                                       NL(Chat),          NL(ConfigCard),
                                       NL(MessageHold),   NL(RoomAndTable),
                                       NL(Round),         NL(Replay),
                                       NL(Punish),        NL(CardRecorder),
                                       NL(Exchange),      NL(Complain),
                                       NL(Competitive),   NL(Skill),
                                       NL(Avatar),        NL(InGameNewbieTipsNormal),
                                       NL(AvatarLevelUp), kStorageTank};
  return s_names;
}

// Follows CompetitiveUnitNames with ShowWild added and GiveWild and ReplayWild in place of Give
// and Replay. Punish is not in this list, while Exchange is kept.
const UnitNameList& CompetitiveWildUnitNames() {
  static const UnitNameList s_names = {NL(InRoom),
                                       NL(Sit),
                                       NL(Deal),
                                       NL(Order),
                                       NL(Beneath),
                                       NL(MultiUp),
                                       NL(ShowWild),
                                       NL(GiveWild),
                                       NL(ResultCompetitive),
                                       NL(Multi),
                                       NL(Trust),
                                       NL(Users),
                                       NL(Share),
                                       NL(Chat),
                                       NL(ConfigCard),
                                       NL(MessageHold),
                                       NL(RoomAndTable),
                                       NL(Round),
                                       NL(CardRecorder),
                                       NL(Exchange),
                                       NL(Complain),
                                       NL(ReplayWild),
                                       NL(Competitive),
                                       NL(Skill),
                                       NL(Avatar),
                                       NL(InGameNewbieTipsNormal),
                                       NL(AvatarLevelUp),
                                       kStorageTank};
  return s_names;
}

// Beyond swapping in the three WildEx units for Deal, ShowWild and ReplayWild, this list also
// lacks Exchange, so it is not a plain one-for-one variant of CompetitiveWildUnitNames as the two
// challenge lists are of each other.
const UnitNameList& CompetitiveWildExUnitNames() {
  static const UnitNameList s_names = {NL(InRoom),
                                       NL(Sit),
                                       NL(DealWildEx),
                                       NL(Order),
                                       NL(Beneath),
                                       NL(MultiUp),
                                       NL(ShowWildEx),
                                       NL(GiveWild),
                                       NL(ResultCompetitive),
                                       NL(Multi),
                                       NL(Trust),
                                       NL(Users),
                                       NL(Share),
                                       NL(Chat),
                                       NL(ConfigCard),
                                       NL(MessageHold),
                                       NL(RoomAndTable),
                                       NL(Round),
                                       NL(CardRecorder),
                                       NL(Complain),
                                       NL(ReplayWildEx),
                                       NL(Competitive),
                                       NL(Skill),
                                       NL(Avatar),
                                       NL(InGameNewbieTipsNormal),
                                       NL(AvatarLevelUp),
                                       kStorageTank};
  return s_names;
}

}  // namespace NLogic
