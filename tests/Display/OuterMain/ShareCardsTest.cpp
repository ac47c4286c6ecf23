// The share cards in the lobby as a player meets them: the server's offers taken in by the real
// share unit and raised as it raises them, the queue's order over game starts, result boards and
// role grants, the common card's content for event and role offers, saving the card through a
// scripted save dialog into a temporary folder, and the new-role dialog's buttons, pictures and
// effect, all by clicks on the lobby's shipped layouts.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/PingoShareData.h"
#include "Data/Sub/ShopData.h"
#include "Display/CommonRecipient/PingoShare/RecipientCommonShare.h"
#include "Display/CommonRecipient/PingoShare/RecipientPingoShare.h"
#include "Display/CommonRecipient/PingoShare/ShareCard.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/OuterMain/FormScreen.h"
#include "GameLogic/Logic/BehaviorPingoShare.h"
#include "GameLogic/Logic/BehaviorSysInfoCheck.h"
#include "Source/Card/CardPanel.h"
#include "Source/GUI/TimerTipsDialog.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "gen/GameLogic/MRReactRtiMsgPara/MRReactRtiMsgPara.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedSaveDialog.h"
#include "support/TempDir.h"

namespace lobbyscreen {
namespace {

using Rti = MRReactRtiMsgPara::CNotifyShareInfo;

// Feeds share offers through the real share unit and follows them to the common share card, the
// queue and the new-role dialog. An offer is packed into the server's message and queued; a
// next-share event, a result board or a closed view then lets the queue ask for a card, while a
// role grant opens the dialog, whose Share button leads to the role card. CardRequests notes each
// card asked for, and locals keeps the raised events as text lines. The share queue, scene id,
// version source, name source and bag pointer are global, so SetUp puts them in a known state and
// TearDown undoes that.
constexpr uint32_t kUin = 4242;
constexpr int kFortune = 10180000;

// The bag as the new-role dialog's details button closes it.
class BagProbe : public NDisplay::IBagPanel {
public:
  // The note goes into the shared log, where a test reads it back with only({"bag"}).
  void closeBag() override { Note("bag close"); }
};

// Notes every card the common share dialog is asked to open (by template id).
class CardRequests : public IEventHandler {
public:
  void listen() { subscribeEvent(LM_EV_LOCAL_SHOW_COMMON_SHARE, this, &CardRequests::onShow); }
  int onShow(int, LMFramework::LMEventParam* pParam) {
    auto* msg = dynamic_cast<NLogic::LMEventShareMsg*>(pParam);
    // A missing parameter or one of another type is noted as -1, so it shows up as a wrong entry
    // in the list instead of being lost.
    templates.push_back(msg ? msg->m_nTemplateID : -1);
    return 0;
  }
  std::vector<int> templates;
};

// One server offer, filled by position in the helpers and case tables, so the order of the members
// matters. In the offers used here a first value of 0 marks a role offer whose second value is the
// role id; event offers start with another number.
struct Offer {
  int templateId = 0;
  std::vector<int32_t> values;
  std::vector<uint8_t> cards;
  // Pairs of a position and its text: position 3 ends up as the card's scene name and position 13
  // as its description.
  std::vector<std::pair<int16_t, std::string>> texts;
  std::string title;
};

class ShareCardsTest : public FormScreenFixture {
protected:
  void SetUp() override {
    FormScreenFixture::SetUp();
    auto* units = dynamic_cast<gamescenetest::StandInUnits*>(logic()->getOuterUnitManager());
    ASSERT_NE(units, nullptr);
    units->addUnit(new NLogic::CBehaviorSysInfoCheck(), NLogic::CBehaviorSysInfoCheck::kUnitName);
    // The source looks at xp each time it is asked, so a test can switch from Windows 10 (10.0) to
    // Windows XP (5.1) between two cards.
    NLogic::CBehaviorSysInfoCheck::setVersionSource([this](NLogic::OsVersionInfo* info) {
      info->nMajor = xp ? 5 : 10;
      info->nMinor = xp ? 1 : 0;
      return true;
    });
    outer()->m_mapStringInfo[NDisplay::sharecard::kStrSaved] = "picture saved";
    LMPlayerData* self = LMDataManager::GetInstancePtr()->GetPlayerDataByViewChair(0);
    // The id becomes the last number of the proposed picture name, as in BigShare_7_31_4242.jpg.
    self->m_uUin = kUin;
    self->SetNickname("安妮");
    shares()->reset();
    // Scene 0 means no table scene, which lets the card fall back on the scene chosen in the
    // lobby.
    LMDataManager::GetInstancePtr()->getInGameUserData()->setSceneID(0);
    NDisplay::DisplayServices::bagPanel = &bag;
    // Makes the temporary folder the player's picture folder, which the save request must then
    // propose.
    picturesEnv = std::make_unique<lmtest::ScopedEnv>("XDG_PICTURES_DIR", pictures.path().c_str());
    // Hands out the numbers of draws in turn and starts again at the end: 7, 31, 7, 31.
    NDisplay::sharecard::SetNameRandom([this] { return draws[drawn++ % draws.size()]; });
    openLobby();
    // Recording starts after the lobby is open, so the events of that first opening are not in it.
    locals.record({LM_EV_LOCAL_UI_NEXT_SAHRE, LM_EV_UI_SHARE_CONTINUE, LM_EV_UTE_SHOW_AVATAR_LEVEL_UP_VIEW});
    requests.listen();
    shareUnit = std::make_unique<NLogic::CBehaviorPingoShare>();
  }
  // The version and name sources capture this fixture and the bag pointer refers to its member, so
  // all three are taken out before the fixture goes. The base fixture is torn down last, after the
  // data it serves has been reset.
  void TearDown() override {
    NLogic::CBehaviorSysInfoCheck::setVersionSource(nullptr);
    NDisplay::sharecard::SetNameRandom(nullptr);
    NDisplay::DisplayServices::bagPanel = nullptr;
    picturesEnv.reset();
    shares()->reset();
    LMDataManager::GetInstancePtr()->getInGameUserData()->setSceneID(0);
    FormScreenFixture::TearDown();
  }

  static LMPingoShareData* shares() { return LMDataManager::GetInstancePtr()->getPingoShareData(); }
  CRecipientCommonShare* card() { return panel<CRecipientCommonShare>(); }
  CRecipientPingoShare* queue() { return panel<CRecipientPingoShare>(); }
  static int wornRole() { return ShopDataManager::getInstancePtr()->getCurrentRoleID(); }

  // The server's offer as the share unit takes it in: queued, and announced (100486).
  void offer(const Offer& o) {
    Rti msg;
    msg.iTemplateId = o.templateId;
    msg.nCanReward = 1;
    msg.nTransparentParamLen = static_cast<int16_t>(o.values.size());
    for (size_t i = 0; i < o.values.size(); ++i) msg.TransparentparamList[i] = o.values[i];
    msg.set_szCardSet(o.cards.data(), o.cards.size());
    msg.set_szShareToLanYardTitle(o.title.data(), o.title.size());
    msg.nClientDisplayMetaLen = static_cast<int16_t>(o.texts.size());
    for (size_t i = 0; i < o.texts.size(); ++i) {
      msg.astClientDisplayMetaList[i].nPosition = o.texts[i].first;
      msg.astClientDisplayMetaList[i].set_szDisplayText(o.texts[i].second.data(), o.texts[i].second.size());
    }
    shareUnit->onShareInfoNotify(msg);
    step();
  }
  // The first value 1 keeps it from being a role offer, and the template id doubles as the number
  // of the event picture.
  static Offer eventOffer(int templateId) { return Offer{templateId, {1, templateId}, {}, {}, ""}; }
  // Template 3100 also shows up in the statistic that sharing the role writes.
  static Offer roleOffer(int role) { return Offer{3100, {0, role}, {}, {}, ""}; }
  static void post(int nEventID, LMFramework::LMEventParam* pParam = nullptr) {
    CEventManager::GetInstancePtr()->PostEvent(nEventID, pParam);
  }
  // The role grant as the role unit raises it.
  void grant(int role, bool exp = false, const std::string& level = "", const std::string& time = "") {
    // The parameter lives on the stack until grant returns, so a listener may use it during the
    // event but must not keep the pointer.
    LMFramework::LMEventParamBase param;
    param.nParam1 = role;
    param.bParam1 = exp;
    param.strParam1 = level;
    param.strParam2 = time;
    post(LM_EV_UI_ROLE_SHARE, &param);
    step();
  }
  // The offer the queue shows next, at once (the way a closed card lets it come).
  void showNext() { post(LM_EV_LOCAL_UI_NEXT_SAHRE); }
  cocos2d::ui::Widget* shownCard() {
    cocos2d::ui::Widget* panel = card() ? card()->getCurrentPanel() : nullptr;
    return panel && panel->isVisible() ? panel : nullptr;
  }
  // A dialog that has not been created yet counts as not shown.
  bool roleDialogShown() { return queue()->getRoleDialog() && queue()->getRoleDialog()->isVisible(); }
  cocos2d::ui::Widget* cardControl(const char* name) {
    return shownCard() ? shownCard()->getOffspringByName(name) : nullptr;
  }
  // Unlike cardControl, this also finds controls while the dialog is hidden, since it asks only
  // whether the dialog exists.
  cocos2d::ui::Widget* roleControl(const char* name) {
    return queue()->getRoleDialog() ? queue()->getRoleDialog()->getOffspringByName(name) : nullptr;
  }
  std::string texture(cocos2d::ui::Widget* w) {
    auto* image = dynamic_cast<cocos2d::ui::ImageView*>(w);
    return image ? image->getTextureFile() : "<none>";
  }
  std::string text(cocos2d::ui::Widget* w) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(w);
    return label ? label->getStringValue() : "<none>";
  }
  // The text of the timer tip shown over the lobby, "" for none.
  std::string tip() {
    LMDialogManager* dialogs = LMDialogManager::getInstance();
    auto* tips = dynamic_cast<cocos2d::ui::LMTimerTipsDialog*>(dialogs ? dialogs->getCurrentDialog() : nullptr);
    // Only the dialog manager's current dialog is looked at, and a hidden tip counts as none.
    if (!tips || !tips->isVisible()) return "";
    return text(tips->getRootWidget()->getOffspringByName(NDisplay::sharecard::kTipsLabel));
  }
  // Lets a shown tip run out.
  void tipGone() { step(200); }
  // Counts the lines that begin with the prefix. "100212" matches the event with whatever
  // parameters, while "100212 n10180000,0,0 u0 b1" matches just that form.
  int heard(const std::string& prefix) {
    int count = 0;
    for (const std::string& line : locals.heard)
      if (line.rfind(prefix, 0) == 0) ++count;
    return count;
  }
  // Closes whatever share card or role dialog is open and forgets the queue.
  void clearUp() {
    // Views are closed before the lists are emptied, because closing raises the next-share event
    // and may ask for another card, which would otherwise be counted in the next case.
    if (shownCard()) tap(cardControl("Btn_Close"));
    if (roleDialogShown()) tap(roleControl("Btn_OK"));
    shares()->reset();
    requests.templates.clear();
    locals.heard.clear();
  }

  std::unique_ptr<NLogic::CBehaviorPingoShare> shareUnit;
  CardRequests requests;
  BagProbe bag;
  lmtest::TempDir pictures;
  // Declared after the folder it names, so it is also destroyed before that folder.
  std::unique_ptr<lmtest::ScopedEnv> picturesEnv;
  lmtest::ScopedSaveDialog saveDialog;
  bool xp = false;
  std::vector<int> draws{7, 31};
  size_t drawn = 0;
};

TEST_F(ShareCardsTest, TheCardShowsEachOffersRolePicturesAndCards) {
  ASSERT_NE(card(), nullptr);
  ASSERT_NE(queue(), nullptr);
  const int worn = wornRole();
  // Zero stands for "the worn role" in the table below, so the worn role itself must not be 0.
  ASSERT_NE(worn, 0);
  // Event offers come through the queue; role cards through the new-role dialog's Share, with
  // the offer its grant took (none for an empty list).
  struct Case {
    const char* name;
    Offer offer;
    bool role;
    int shownRole;  // 0: the worn role
    int eventPicture;
    int cards;
  };
  // Without a positive role id the card falls back on the worn role and on event picture 1000,
  // whatever the template: 1999 and -5 both give ShareEvent_1000.png. With a role id, and for
  // events, the picture follows the template, so 4321 gives ShareEvent_4321.png.
  const Case cases[] = {
      {"no values: a role card of the worn role", {0, {}, {}, {}, ""}, true, 0, 1000, 0},
      {"second value 0", {1999, {0, 0}, {}, {}, ""}, true, 0, 1000, 0},
      {"second value negative", {-5, {0, -3}, {}, {}, ""}, true, 0, 1000, 0},
      {"the offered role", {2000, {0, kFortune}, {}, {}, ""}, true, kFortune, 2000, 0},
      {"an event with its hand", {2000, {5}, {1, 14, 53}, {}, ""}, false, 0, 2000, 3},
      {"an event without cards", {4321, {5}, {}, {}, ""}, false, 0, 4321, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case without values queues nothing at all, so its role card is opened with no offer
    // behind it.
    if (!c.offer.values.empty()) offer(c.offer);
    if (c.role) {
      // The grant names the offer's own second value, even 0 or -3, so that it takes that offer;
      // without one it grants the worn role.
      grant(c.offer.values.size() > 1 ? c.offer.values[1] : worn);
      ASSERT_TRUE(roleDialogShown());
      tap(roleControl("Btn_Share"));
    } else {
      showNext();
    }
    ASSERT_NE(shownCard(), nullptr) << "open when the synchronous show returns";
    // The number of values shows which offer the card received: 2 for a role offer, 1 for these
    // events, 0 when there was none.
    EXPECT_EQ(card()->getShareMsg().m_nTransparentCount, static_cast<int>(c.offer.values.size()));
    EXPECT_EQ(shownCard()->getName(), c.role ? CRecipientCommonShare::kRolePanel : CRecipientCommonShare::kEventPanel);
    const std::string role = std::to_string(c.shownRole ? c.shownRole : worn);
    EXPECT_EQ(texture(cardControl("Img_Role")), "image/Icon/AvatarShare/" + role + "_big.png");
    EXPECT_EQ(texture(cardControl("Img_Event")),
              "image/Icon/AvatarShare/ShareEvent_" + std::to_string(c.eventPicture) + ".png");
    EXPECT_EQ(text(cardControl("Lab_Nickname")), "安妮");
    EXPECT_FALSE(cardControl("Lab_RewardTips")->isVisible());
    if (c.role) {
      EXPECT_EQ(texture(cardControl("Img_RoleName")), "image/Icon/AvatarShare/Name_" + role + ".png");
      EXPECT_TRUE(cardControl("Img_RoleName")->isVisible());
      EXPECT_FALSE(cardControl("Lab_SceneName")->isVisible());
    } else {
      // Only the event card is asked for its hand; the set {1, 14, 53} must become three cards in
      // the panel.
      auto* hand = dynamic_cast<cocos2d::ui::LMCardPanel*>(cardControl("Panel_Card"));
      ASSERT_NE(hand, nullptr);
      EXPECT_EQ(hand->getCardChildrenCount(), c.cards);
      EXPECT_TRUE(cardControl("Img_Fix")->isVisible());
    }
    tap(cardControl("Btn_Close"));
    EXPECT_EQ(shownCard(), nullptr);
    clearUp();
  }
}

TEST_F(ShareCardsTest, SceneAndDescriptionTextsAndTheSaveButtonsPlace) {
  // The table's scene is 0 at this point, so the scene name has to come from this choice.
  outer()->m_nCurSelectSceneID = 1002;
  Offer plain = eventOffer(2001);
  plain.title = "a fine hand";
  offer(plain);
  showNext();
  ASSERT_NE(shownCard(), nullptr);
  EXPECT_EQ(text(cardControl("Lab_SceneName")), "初级场") << "the lobby's chosen scene";
  EXPECT_EQ(text(cardControl("Lab_Desc")), "a fine hand") << "the title without a text at 13";
  EXPECT_FLOAT_EQ(cardControl("CBtn_Save")->getPositionX(), -360.f);
  EXPECT_TRUE(cardControl("CBtn_Save")->isVisible());
  EXPECT_FALSE(cardControl("CBtn_ShareSession")->isVisible());
  EXPECT_FALSE(cardControl("CBtn_SharePavilion")->isVisible());
  cocos2d::ui::Widget* first = shownCard();

  // A second offer while the card is open fills the same card; the table's scene comes first,
  // the offer's own scene text before it.
  LMDataManager::GetInstancePtr()->getInGameUserData()->setSceneID(1003);
  // Takes effect with the next card shown: the save button moves from -360 to 360.
  xp = true;
  offer(eventOffer(2002));
  showNext();
  EXPECT_EQ(shownCard(), first);
  EXPECT_EQ(card()->getShareMsg().m_nTemplateID, 2002);
  EXPECT_EQ(text(cardControl("Lab_SceneName")), "中级场");
  EXPECT_EQ(texture(cardControl("Img_Event")), "image/Icon/AvatarShare/ShareEvent_2002.png");
  EXPECT_FLOAT_EQ(cardControl("CBtn_Save")->getPositionX(), 360.f) << "WinXP";
  EXPECT_FALSE(cardControl("CBtn_ShareSession")->isVisible());

  Offer texts = eventOffer(2003);
  // The table's scene 1003 is still set here, so this shows that the offer's text at position 3
  // goes before it.
  texts.texts = {{3, "spring at the table"}, {13, "two bombs"}};
  offer(texts);
  showNext();
  EXPECT_EQ(text(cardControl("Lab_SceneName")), "spring at the table");
  EXPECT_EQ(text(cardControl("Lab_Desc")), "two bombs");
}

TEST_F(ShareCardsTest, ClosingPostsTheNextShareOnceAndEveryExitLetsTheShareGoOn) {
  offer(eventOffer(2001));
  showNext();
  ASSERT_NE(shownCard(), nullptr);
  // Forgets the events raised while the card was opening, so the count of 1 belongs to the close
  // button.
  locals.heard.clear();
  tap(cardControl("Btn_Close"));
  EXPECT_EQ(heard("100489"), 1);
  EXPECT_EQ(shownCard(), nullptr);
  // Leaving the lobby: each of the two share panels lets the share go on once, whether a card
  // is open (the second time) or not (the first).
  for (bool open : {false, true}) {
    SCOPED_TRACE(open ? "open" : "closed");
    if (open) {
      offer(eventOffer(2002));
      showNext();
      ASSERT_NE(shownCard(), nullptr);
    }
    locals.heard.clear();
    runEmptyScene();
    step();
    EXPECT_EQ(heard("100488"), 2);
    // Leaving the lobby must not ask for the next share, even with a card open; that event belongs
    // to closing a card.
    EXPECT_EQ(heard("100489"), 0);
    // Brings the panels back for the next pass, which needs them to show a card.
    openLobby();
  }
}

TEST_F(ShareCardsTest, SavingWritesThePictureTheNameAsksFor) {
  struct Case {
    const char* name;
    const char* typed;  // "" takes the proposed name
    bool cancel;
    const char* file;  // what lands in the folder, "" for nothing
    const char* head;  // the file's first bytes
    // Shrinks the card's centre to 0 by 0 before saving, so there is no picture to write.
    bool emptyRender;
    const char* tip;
  };
  // Kept in a local string because the cases below hold pointers into it.
  const std::string failed = NDisplay::sharecard::kSaveFailedText;
  // The extension decides the format, which the file's first bytes prove: .jpg must start with FF
  // D8 FF, .png with 89 and "PNG". A bare "z" is saved as z.png. Cancelling leaves neither a file
  // nor a tip, while a failed write or an empty picture shows the failure text.
  const Case cases[] = {
      {"a PNG name", "x.png", false, "x.png", "\x89PNG", false, "picture saved"},
      {"a JPEG name", "y.jpg", false, "y.jpg", "\xFF\xD8\xFF", false, "picture saved"},
      {"no extension", "z", false, "z.png", "\x89PNG", false, "picture saved"},
      {"the proposed name", "", false, "BigShare_7_31_4242.jpg", "\xFF\xD8\xFF", false, "picture saved"},
      {"cancelled", "w.png", true, "", "", false, ""},
      {"an unwritable folder", "missing/v.png", false, "", "", false, failed.c_str()},
      {"nothing to draw", "u.png", false, "", "", true, failed.c_str()},
  };
  offer(eventOffer(2001));
  showNext();
  ASSERT_NE(shownCard(), nullptr);
  cocos2d::ui::Widget* centre = cardControl("Img_Center");
  ASSERT_NE(centre, nullptr);
  const cocos2d::CCSize size = centre->getSize();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh script also drops the earlier requests, so each case must see exactly one.
    saveDialog.script = {};
    saveDialog.script.cancel = c.cancel;
    // An empty path makes the scripted dialog accept the name it was offered.
    saveDialog.script.path = *c.typed ? pictures.file(c.typed) : "";
    // Starts the draws at 7 again, so each case is offered BigShare_7_31_4242.jpg.
    drawn = 0;
    centre->setSize(c.emptyRender ? cocos2d::CCSize(0, 0) : size);
    tap(cardControl("CBtn_Save"));
    ASSERT_EQ(saveDialog.script.requests.size(), 1u);
    const lm::SaveFileRequest& request = saveDialog.script.requests[0];
    EXPECT_EQ(request.folder, pictures.path());
    EXPECT_EQ(request.defaultName, "BigShare_7_31_4242.jpg");
    // The default extension is png although the proposed name ends in .jpg, so a name typed
    // without an extension becomes a PNG.
    EXPECT_EQ(request.defaultExtension, "png");
    EXPECT_EQ(tip(), c.tip);
    if (*c.file) {
      const std::string bytes = pictures.read(c.file);
      EXPECT_EQ(bytes.substr(0, std::string(c.head).size()), c.head);
      std::remove(pictures.file(c.file).c_str());
    } else if (*c.typed) {
      EXPECT_FALSE(lmtest::Exists(pictures.file(c.typed)));
    }
    // A tip left on screen would be read by the next case, and the cancelled one expects none.
    tipGone();
  }
  // The last case left the centre at 0 by 0, and the saves below need a picture to draw.
  centre->setSize(size);
  // An existing file: the player is asked first; "no" keeps it and shows nothing.
  pictures.write("old.png", "old");
  // The fresh script does not agree to replace, so the first save answers "no"; the second keeps
  // the same path and only switches that answer.
  saveDialog.script = {};
  saveDialog.script.path = pictures.file("old.png");
  tap(cardControl("CBtn_Save"));
  EXPECT_EQ(saveDialog.script.questions, std::vector<std::string>{pictures.file("old.png")});
  EXPECT_EQ(pictures.read("old.png"), "old");
  EXPECT_EQ(tip(), "");
  saveDialog.script.replace = true;
  tap(cardControl("CBtn_Save"));
  EXPECT_EQ(pictures.read("old.png").substr(0, 4), "\x89PNG");
  EXPECT_EQ(tip(), "picture saved");
}

TEST_F(ShareCardsTest, TheDefaultNameDrawsFromItsOwnSource) {
  // Takes out the scripted numbers, so the names come from the default source.
  NDisplay::sharecard::SetNameRandom(nullptr);
  // Seeds, notes the first number and seeds again. If building the 20 names drew from std::rand,
  // the number read at the end would no longer be the same one.
  std::srand(99);
  const int next = std::rand();
  std::srand(99);
  const std::regex pattern("BigShare_([0-9]+)_([0-9]+)_4242\\.jpg");
  for (int i = 0; i < 20; ++i) {
    std::smatch parts;
    // The match results point into this string, so it has to be a named variable that lives as
    // long as they are read.
    const std::string name = NDisplay::sharecard::DefaultFileName(kUin);
    ASSERT_TRUE(std::regex_match(name, parts, pattern)) << name;
    EXPECT_LE(std::stoi(parts[1]), 32767);
    EXPECT_LE(std::stoi(parts[2]), 32767);
  }
  EXPECT_EQ(std::rand(), next) << "the shared generator is left alone";
}

TEST_F(ShareCardsTest, TheQueueShowsOffersOneAtATimeAfterGamesAndRoleGrants) {
  struct Case {
    const char* name;
    std::vector<std::string> steps;
  };
  // Steps: E<t> an event offer, R<role> a role offer, G<role> a role grant, msg<id> a table
  // message, next / result the events, wait<frames>, close the card, ok the role dialog's OK,
  // =<t>,<t> the cards asked for so far, role the role dialog open.
  const Case cases[] = {
      {"a game start holds offers until the result board, then 1 s",
       {"next", "msg101", "E2001", "E2002", "wait90", "=", "result", "wait56", "=", "wait6", "=2001", "close",
        "=2001,2002"}},
      {"the wild replay holds them too", {"next", "msg43", "E2001", "wait30", "=", "result", "wait62", "=2001"}},
      {"the replay holds them too", {"next", "msg18", "E2001", "wait30", "=", "result", "wait62", "=2001"}},
      {"an offer in the lobby never shows by itself", {"next", "E2001", "wait90", "=", "next", "=2001"}},
      {"the second waits for the first card's close",
       {"E2001", "E2002", "result", "wait62", "=2001", "wait120", "=2001", "close", "=2001,2002"}},
      {"a role offer blocks until its grant",
       {"R10180000", "E2001", "result", "wait62", "=", "G10180000", "role", "=", "ok", "=2001"}},
      {"another role's grant leaves it blocking",
       {"R10180000", "E2001", "result", "wait62", "G10000000", "role", "ok", "=", "wait30", "="}},
      {"a role offer without a grant is dropped at the next result board",
       {"R10180000", "E2001", "result", "wait62", "=", "msg101", "result", "wait62", "=2001"}},
      {"a role offer that arrived during the game gets its result board",
       {"next", "msg101", "R10180000", "E2001", "result", "wait62", "=", "G10180000", "ok", "=2001"}},
  };
  // In the first case, message 101 holds both offers, so 90 frames bring no card. The result board
  // starts the wait: after 56 frames there is still none, after 62 the card for 2001 is asked for,
  // and closing it brings 2002.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearUp();
    for (const std::string& s : c.steps) {
      SCOPED_TRACE(s);
      auto number = [&s](size_t from) { return std::stoi(s.substr(from)); };
      // The capital letters keep these steps apart from the words: "R10180000" is an offer, while
      // "role" and "result" start with a small r and are matched further down.
      if (s[0] == 'E') {
        offer(eventOffer(number(1)));
      } else if (s[0] == 'R') {
        // A role offer adds no template to the list in these cases. It holds back the events
        // behind it until its own role is granted and the dialog is closed, or a later result
        // board drops it.
        offer(roleOffer(number(1)));
      } else if (s[0] == 'G') {
        grant(number(1));
      } else if (s.rfind("msg", 0) == 0) {
        // The number is posted directly as an event id without a parameter: "msg101" posts event
        // 101.
        post(number(3));
      } else if (s == "next") {
        showNext();
      } else if (s == "result") {
        post(LOCAL_EVENT_RECIPIENT_RESULT_SHOW_PANEL);
      } else if (s.rfind("wait", 0) == 0) {
        step(number(4));
      } else if (s == "close") {
        ASSERT_NE(shownCard(), nullptr);
        tap(cardControl("Btn_Close"));
      } else if (s == "ok") {
        ASSERT_TRUE(roleDialogShown());
        tap(roleControl("Btn_OK"));
        EXPECT_FALSE(roleDialogShown());
      } else if (s == "role") {
        EXPECT_TRUE(roleDialogShown());
      } else if (s[0] == '=') {
        // The list grows over the whole case and is emptied only by clearUp, so "=2001,2002"
        // states the full history in order and a bare "=" means no card was asked for yet.
        std::string seen;
        for (int t : requests.templates) seen += (seen.empty() ? "" : ",") + std::to_string(t);
        EXPECT_EQ(seen, s.substr(1));
      }
    }
  }
}

TEST_F(ShareCardsTest, TheNewRoleDialogShowsTheRoleAndItsEffectOnce) {
  grant(kFortune);
  ASSERT_TRUE(roleDialogShown());
  EXPECT_EQ(queue()->getShownRole(), kFortune);
  EXPECT_EQ(texture(roleControl("Img_Background_Scenery")), "image/UI/RewardDialog/bg_caishen_NewRoles.png");
  EXPECT_EQ(texture(roleControl("Img_Name")), "image/UI/RewardDialog/RewardRoleName/RewardDlg_name_10180000.png");
  EXPECT_EQ(texture(roleControl("Img_Role")), "image/Icon/AvatarShare/10180000_big.png");
  for (const char* name : {"Btn_Share", "Btn_OK", "Btn_Close", "Pnl_Title"})
    EXPECT_TRUE(roleControl(name)->isVisible()) << name;
  for (const char* name : {"Btn_OK_Center", "Btn_Detail", "Pnl_Title_Exp_Card", "Pnl_Level_Time_Exp_Card"})
    EXPECT_FALSE(roleControl(name)->isVisible()) << name;
  step(40);  // the dialog's timeline ends
  cocos2d::ui::Widget* holder = roleControl(CRecipientPingoShare::kEffectNode);
  ASSERT_NE(holder, nullptr);
  // Counts the children that carry the effect's tag; a holder without a child list gives 0.
  auto effects = [&] {
    int count = 0;
    cocos2d::CCArray* children = holder->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
      if (auto* node = dynamic_cast<cocos2d::CCNode*>(children->objectAtIndex(i)))
        if (node->getTag() == CRecipientPingoShare::kEffectTag) ++count;
    return count;
  };
  EXPECT_EQ(effects(), 1);
  cocos2d::ui::Widget* dialog = queue()->getRoleDialog();
  // Granted while the dialog is still open, so the same dialog has to take over the new role and
  // its background.
  grant(10000000);
  step(40);
  EXPECT_EQ(queue()->getRoleDialog(), dialog) << "reused";
  EXPECT_EQ(effects(), 1) << "the second finish replays the one effect";
  EXPECT_EQ(texture(roleControl("Img_Background_Scenery")), "image/UI/RewardDialog/bg_show_NewRoles.png");
  locals.heard.clear();
  tap(roleControl("Btn_Close"));
  EXPECT_FALSE(roleDialogShown());
  // Closing takes the effect away as well, so none is left on the hidden dialog.
  EXPECT_EQ(effects(), 0);
  EXPECT_EQ(heard("100488"), 1);
  EXPECT_EQ(heard("100489"), 1);
}

TEST_F(ShareCardsTest, AnExperienceRoleHasNoShareOrCloseAndItsDetailsOpenTheRole) {
  grant(kFortune, true, "Lv.3", "7 days");
  ASSERT_TRUE(roleDialogShown());
  for (const char* name : {"Btn_OK", "Btn_Detail", "Pnl_Title_Exp_Card", "Pnl_Level_Time_Exp_Card"})
    EXPECT_TRUE(roleControl(name)->isVisible()) << name;
  for (const char* name : {"Btn_Share", "Btn_Close", "Pnl_Title", "Btn_OK_Center"})
    EXPECT_FALSE(roleControl(name)->isVisible()) << name;
  EXPECT_EQ(text(roleControl("Label_Level_Exp_Card")), "Lv.3");
  EXPECT_EQ(text(roleControl("Label_Time_Exp_Card")), "7 days");
  log.clear();
  locals.heard.clear();
  tap(roleControl("Btn_Detail"));
  EXPECT_FALSE(roleDialogShown());
  EXPECT_EQ(only({"bag"}), Log{"bag close"});
  // The two counts belong together: one event in all, and that one carries the granted role.
  EXPECT_EQ(heard("100212"), 1);
  EXPECT_EQ(heard("100212 n10180000,0,0 u0 b1"), 1);
  EXPECT_EQ(heard("100489"), 1);
}

TEST_F(ShareCardsTest, SharingTheNewRoleOpensItsRoleCard) {
  // Queued before the grant and for the same role, which is what lets the grant take it out of the
  // queue.
  offer(roleOffer(kFortune));
  grant(kFortune);
  ASSERT_TRUE(roleDialogShown());
  EXPECT_EQ(shares()->getShareInfoCount(), 0u) << "the grant took its offer";
  log.clear();
  tap(roleControl("Btn_Share"));
  EXPECT_FALSE(roleDialogShown());
  ASSERT_NE(shownCard(), nullptr);
  EXPECT_EQ(shownCard()->getName(), std::string(CRecipientCommonShare::kRolePanel));
  EXPECT_EQ(texture(cardControl("Img_Role")), "image/Icon/AvatarShare/10180000_big.png");
  EXPECT_EQ(only({"statistic"}), Log{"statistic 3003 3100"});
  // Without an offer the card shows the worn role.
  tap(cardControl("Btn_Close"));
  // No offer is queued for this grant, so sharing has no role id to pass on and the card falls
  // back on the worn role instead of the granted one.
  grant(10000000);
  tap(roleControl("Btn_Share"));
  ASSERT_NE(shownCard(), nullptr);
  EXPECT_EQ(texture(cardControl("Img_Role")), "image/Icon/AvatarShare/" + std::to_string(wornRole()) + "_big.png");
}

}  // namespace
}  // namespace lobbyscreen
