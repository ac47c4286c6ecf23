// The URL commands that open a panel, a shop page, a view or a tip: each checks its numbers and
// the game state, then raises the one event (or calls the one UI object) the panel answers.
#include <cstdint>
#include <string>
#include <vector>

#include "ActivityCenter/EventBus/ActivityCenterEventManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/ShopData.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "FakeUrlHandler/LMFakeUrlMgr.h"
#include "FakeUrlHandler/UrlOperation.h"
#include "FakeUrlHandler/UrlOperationRegistry.h"
#include "GameLogic/Logic/BehaviorWelfareWeeklyReport.h"
#include "Source/GUI/NewbieGuideController.h"
#include "Source/Scene/Bag/BagController.h"
#include "Source/Scene/SceneBase.h"
#include "Source/Scene/SceneManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"
#include "framework/Base/FakeUrlOps.h"

namespace {

// A missing data manager counts as not being in a game, so a command then takes the lobby path.
// Members that cannot act at the table ask this first and, when it is true, pass themselves and
// their arguments to goFakeUrl instead of sending their own event.
bool PanelOpsInTableGame() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  return store != nullptr && store->m_bIsLogicInGame;
}

// The entry log most members write: the class name and the parameter text.
void PanelOpsLogEntry(const char* szClass, const std::string& strParam) {
  // The parameter text is passed as an argument for %s and not as the format, so a percent sign in
  // a URL is printed as it stands.
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s strParam=%s", szClass, strParam.c_str());
}

// Numbers arrive unsigned; a parameter written as -1 reads back as -1 here.
int32_t PanelOpsNumber(const std::vector<uint32_t>& numbers, size_t index, int32_t nDefault) {
  // The index is tested before the read, so a short or empty list gives nDefault. For example,
  // 4294967295 converts to -1; where nDefault is also -1, a receiver cannot tell a missing number
  // from a written -1.
  return index < numbers.size() ? static_cast<int32_t>(numbers[index]) : nDefault;
}

// Goes through CEventManager and needs neither the operation's handle nor the main UI handler.
// Callers that pass pParam give the address of a local, which lives only until their block ends.
void PanelOpsSendLocal(int nEventId, LMFramework::LMEventParam* pParam = nullptr) {
  CEventManager::GetInstancePtr()->SendEvent(nEventId, pParam);
}

// To the lobby's main UI with the operation's own handle; lost when no such handler exists.
void PanelOpsSendMainUI(UrlOperation& op, int nType, int nEventId, LMFramework::LMEventParam* pParam = nullptr) {
  // Without a manager there is no handler to look up, so the event is dropped without a log line.
  // The function returns nothing, so the calling member still reports kUrlOpDone.
  LMFramework::LMEventManager* manager = LMFramework::LMEventManager::GetInstancePtr();
  if (manager == nullptr) return;
  // The handler is looked up by name for each send and not kept, so no pointer to it is held here
  // between commands.
  op.sendEvent(nType, nEventId, pParam, manager->GetHandlerByName(LM_ID_MAIN_UI));
}

}  // namespace

// --- Members that raise one event ------------------------------------------------------------

class Op_OpenDailyRewardUI final : public UrlOperation {
public:
  // With bExecute false the same checks run and the same kind of result comes back, but no event
  // is sent from here. The other members follow this split too, so anything with an effect has to
  // stay behind bExecute.
  int execute(const std::vector<uint32_t>& numbers, const std::string& strParam, bool bExecute) override {
    PanelOpsLogEntry("Op_OpenDailyRewardUI", strParam);
    // This comes before the bExecute test, so a trial run at the table also goes to goFakeUrl,
    // which gets bExecute and whose result is returned unchanged. Once it is called, this member
    // does nothing more.
    if (PanelOpsInTableGame()) return LMFakeUrlMgr::getInstance()->goFakeUrl(this, numbers, strParam, bExecute);
    if (bExecute) PanelOpsSendMainUI(*this, LM_EV_TP_UI_EVENT, LM_EV_UIE_BTN_PRESS_DAILY_REWARD);
    return kUrlOpDone;
  }
};

class Op_OpenMailUI final : public UrlOperation {
public:
  // There is no table check: the event is sent in the lobby and in a game alike, and the numbers
  // are ignored.
  int execute(const std::vector<uint32_t>&, const std::string& strParam, bool bExecute) override {
    PanelOpsLogEntry("Op_OpenMailUI", strParam);
    if (bExecute) PanelOpsSendLocal(LM_EV_UTE_SHOW_MAIL_DIALOG);
    return kUrlOpDone;
  }
};

class Op_OpenNbGiftUI final : public UrlOperation {
public:
  int execute(const std::vector<uint32_t>& numbers, const std::string& strParam, bool bExecute) override {
    PanelOpsLogEntry("Op_OpenNbGiftUI", strParam);
    if (PanelOpsInTableGame()) return LMFakeUrlMgr::getInstance()->goFakeUrl(this, numbers, strParam, bExecute);
    if (bExecute) PanelOpsSendMainUI(*this, LM_EV_TP_UI_EVENT, LM_EV_UIE_BTN_PRESS_NEWBIE_GIFT);
    return kUrlOpDone;
  }
};

class Op_OpenSettingUI final : public UrlOperation {
public:
  // Sends at the table as well, without going through goFakeUrl. The event is addressed to the
  // main UI's handler, so it has an effect only while that handler exists.
  int execute(const std::vector<uint32_t>&, const std::string& strParam, bool bExecute) override {
    PanelOpsLogEntry("Op_OpenSettingUI", strParam);
    if (bExecute) PanelOpsSendMainUI(*this, LM_EV_TP_UI_EVENT, LM_EV_UIE_SHOW_SETTING);
    return kUrlOpDone;
  }
};

class Op_OpenFeedback final : public UrlOperation {
public:
  int execute(const std::vector<uint32_t>&, const std::string& strParam, bool bExecute) override {
    PanelOpsLogEntry("Op_OpenFeedback", strParam);
    if (bExecute) {
      LMFramework::LMEventParamBase param;
      // The event id is that of a common button press, so this string is what marks the send as
      // the feedback button. Changing the text changes what the receiver is told, not just a
      // label.
      param.strParam1 = "Feedback";
      PanelOpsSendMainUI(*this, LM_EV_TP_UI_EVENT, LM_EV_UIE_BTN_PRESS_COMMON, &param);
    }
    return kUrlOpDone;
  }
};

class Op_OpenMissionUI final : public UrlOperation {
public:
  int execute(const std::vector<uint32_t>& numbers, const std::string& strParam, bool bExecute) override {
    PanelOpsLogEntry("Op_OpenMissionUI", strParam);
    if (bExecute) {
      LMFramework::LMEventParamBase param;
      // A URL without a number sends -1 and is not refused. The event is also sent under the
      // module-local type, unlike the other main UI sends here, which use the UI event type.
      param.nParam1 = PanelOpsNumber(numbers, 0, -1);
      PanelOpsSendMainUI(*this, LM_EV_TP_MODULE_LOCAL, LOCAL_EVENT_RECIPIENT_SHOW_MISSION, &param);
    }
    return kUrlOpDone;
  }
};

class Op_OpenRoleShop final : public UrlOperation {
public:
  int execute(const std::vector<uint32_t>&, const std::string& strParam, bool bExecute) override {
    PanelOpsLogEntry("Op_OpenRoleShop", strParam);
    if (bExecute) PanelOpsSendLocal(LM_EV_UTE_SHOW_SHOP_ROLE);
    return kUrlOpDone;
  }
};

class Op_OpenXunbaoUI final : public UrlOperation {
public:
  int execute(const std::vector<uint32_t>&, const std::string& strParam, bool bExecute) override {
    PanelOpsLogEntry("Op_OpenXunbaoUI", strParam);
    if (bExecute) PanelOpsSendLocal(LM_EV_UTE_SHOW_SHOP_TREASURE);
    return kUrlOpDone;
  }
};

class Op_OpenLevelUp final : public UrlOperation {
public:
  int execute(const std::vector<uint32_t>&, const std::string& strParam, bool bExecute) override {
    PanelOpsLogEntry("Op_OpenLevelUp", strParam);
    if (bExecute) {
      // The role is read when the command runs, not taken from the URL. If the shop data is
      // missing the event still goes out, with the parameter fields left as LMEventParamBase
      // constructs them.
      ShopDataManager* shop = ShopDataManager::getInstancePtr();
      LMFramework::LMEventParamBase param;
      if (shop != nullptr) {
        param.nParam1 = shop->getCurrentRoleID();
        // Any role type other than 0 becomes true, so the receiver learns only zero or non-zero
        // and not which type it was.
        param.bParam1 = shop->getCurrentRoleType() != 0;
      }
      PanelOpsSendLocal(LM_EV_UTE_SHOW_AVATAR_LEVEL_UP_VIEW, &param);
    }
    return kUrlOpDone;
  }
};

class Op_OpenWefareUI final : public UrlOperation {
public:
  int execute(const std::vector<uint32_t>& numbers, const std::string& strParam, bool bExecute) override {
    PanelOpsLogEntry("Op_OpenWefareUI", strParam);
    if (PanelOpsInTableGame()) return LMFakeUrlMgr::getInstance()->goFakeUrl(this, numbers, strParam, bExecute);
    if (bExecute) PanelOpsSendLocal(LM_EV_UTE_CLICK_MAIN_WELFARE_SELECT_PLAY_AREA);
    return kUrlOpDone;
  }
};

class Op_OpenOuterRank final : public UrlOperation {
public:
  int execute(const std::vector<uint32_t>& numbers, const std::string& strParam, bool bExecute) override {
    PanelOpsLogEntry("Op_OpenOuterRank", strParam);
    // Reading the rank before the table check loses nothing, because goFakeUrl is given the whole
    // number list and not this value. Without a number the rank sent is -1.
    const int32_t nRank = PanelOpsNumber(numbers, 0, -1);
    if (PanelOpsInTableGame()) return LMFakeUrlMgr::getInstance()->goFakeUrl(this, numbers, strParam, bExecute);
    if (bExecute) {
      LMFramework::LMEventParamBase param;
      param.nParam1 = nRank;
      PanelOpsSendLocal(LM_EV_UI_OPEN_OUTERRANK, &param);
    }
    return kUrlOpDone;
  }
};

class Op_OpenRVQMatchView final : public UrlOperation {
public:
  int execute(const std::vector<uint32_t>& numbers, const std::string& strParam, bool bExecute) override {
    PanelOpsLogEntry("Op_OpenRVQMatchView", strParam);
    if (PanelOpsInTableGame()) return LMFakeUrlMgr::getInstance()->goFakeUrl(this, numbers, strParam, bExecute);
    if (bExecute) PanelOpsSendLocal(LOCAL_EVENT_RECIPIENT_SHOW_RVQ_MATCH_VIEW);
    return kUrlOpDone;
  }
};

class Op_ActivateRVQTicket final : public UrlOperation {
public:
  // Unlike most members, this one writes no entry log, so a run leaves no line from here in the
  // log.
  int execute(const std::vector<uint32_t>& numbers, const std::string& strParam, bool bExecute) override {
    if (PanelOpsInTableGame()) return LMFakeUrlMgr::getInstance()->goFakeUrl(this, numbers, strParam, bExecute);
    if (bExecute) PanelOpsSendLocal(LOCAL_EVENT_RECIPIENT_SHOW_PRIVATE_FILL);
    return kUrlOpDone;
  }
};

class Op_ShowWelfareNewbieGuide final : public UrlOperation {
public:
  int execute(const std::vector<uint32_t>& numbers, const std::string& strParam, bool bExecute) override {
    if (PanelOpsInTableGame()) return LMFakeUrlMgr::getInstance()->goFakeUrl(this, numbers, strParam, bExecute);
    if (bExecute) PanelOpsSendLocal(LM_EV_UI_SHOW_WELFARE_SEQUENCE_IMAGE_GUIDE);
    return kUrlOpDone;
  }
};

class Op_OpenWelfareWeeklyReport final : public UrlOperation {
public:
  int execute(const std::vector<uint32_t>& numbers, const std::string& strParam, bool bExecute) override {
    if (PanelOpsInTableGame()) return LMFakeUrlMgr::getInstance()->goFakeUrl(this, numbers, strParam, bExecute);
    NLogic::CBehaviorWelfareWeeklyReport* report = nullptr;
    // The order of the test matters: a trial run never fetches the behavior, and the pointer is
    // used only after the fetch reports success. If the fetch fails, nothing is shown and the
    // result is still kUrlOpDone.
    if (bExecute && fetchLogicBehavior(&report)) report->CheckAndShowWeeklyReport();
    return kUrlOpDone;
  }
};

class Op_OpenTillBox final : public UrlOperation {
public:
  // Both the numbers and the text are ignored, so the log line carries the name alone. There is no
  // table check either.
  int execute(const std::vector<uint32_t>&, const std::string&, bool bExecute) override {
    LM_LOG(NOVA::LOG_INFO, "GAME", "Op_OpenTillBox");
    if (bExecute) PanelOpsSendLocal(LM_EV_UI_DIAMOND_TILL_BOX_WEBVIEW);
    return kUrlOpDone;
  }
};

// --- Members with steps of their own --------------------------------------------------------

class Op_OpenShopUI final : public UrlOperation {
public:
  int execute(const std::vector<uint32_t>& numbers, const std::string& strParam, bool bExecute) override {
    // An empty list is only logged, not refused: the page then falls back to 0, which opens the
    // plain shop through the default case below.
    if (numbers.empty()) LM_LOG(NOVA::LOG_INFO, "GAME", "Op_OpenShopUI:param_array.empty");
    const int32_t nPage = PanelOpsNumber(numbers, 0, 0);
    LM_LOG(NOVA::LOG_INFO, "GAME", "Op_OpenShopUI param1=%d, strParam=%s", nPage, strParam.c_str());
    if (!bExecute) return kUrlOpDone;
    // These page numbers are not those of Op_OpenNewShopUI. Here 2 is the bean page and 4 the
    // diamond shop, while there 2 is the role page and 4 the treasure page; only 3 (props) means
    // the same in both. Any other number, such as 1, 7 or -1, opens the plain shop.
    switch (nPage) {
      case 2: PanelOpsSendLocal(LM_EV_UTE_SHOW_SHOP_BEAN); break;
      case 3: PanelOpsSendLocal(LM_EV_UTE_SHOW_SHOP_PROP); break;
      case 4: PanelOpsSendLocal(LM_EV_UTE_SHOW_SHOP_DIAMOND_SHOP); break;
      default: PanelOpsSendLocal(LM_EV_UTE_SHOW_SHOP); break;
    }
    return kUrlOpDone;
  }
};

class Op_OpenNewShopUI final : public UrlOperation {
public:
  int execute(const std::vector<uint32_t>& numbers, const std::string& strParam, bool bExecute) override {
    if (numbers.empty()) LM_LOG(NOVA::LOG_INFO, "GAME", "Op_OpenNewShopUI:param_array.empty");
    const int32_t nPage = PanelOpsNumber(numbers, 0, 0);
    LM_LOG(NOVA::LOG_INFO, "GAME", "Op_OpenNewShopUI param1=%d, strParam=%s", nPage, strParam.c_str());
    if (!bExecute) return kUrlOpDone;
    // The shop pages by their number in the commands.
    static const int kPages[] = {
        LM_EV_UTE_SHOW_SHOP,          LM_EV_UTE_SHOW_SHOP_BEAN,     LM_EV_UTE_SHOW_SHOP_ROLE,
        LM_EV_UTE_SHOW_SHOP_PROP,     LM_EV_UTE_SHOW_SHOP_TREASURE, LM_EV_UTE_SHOW_SHOP_SCENE,
        LM_EV_UTE_SHOW_SHOP_EXCHANGE, LM_EV_UTE_SHOW_SHOP_DIAMOND,  LM_EV_UTE_SHOW_SHOP_DIAMOND_SHOP,
    };
    // The table has nine entries, so 0 to 8 pass; 9 is too large and a written -1 is caught by the
    // first test, which keeps the index below inside the array. An unknown page sends nothing, and
    // the error line is its only trace, since the result is kUrlOpDone as for a known one.
    if (nPage < 0 || nPage >= static_cast<int32_t>(sizeof(kPages) / sizeof(kPages[0]))) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "Op_OpenNewShopUI::exec NOT FOUND showType == %d", nPage);
      return kUrlOpDone;
    }
    // The position in kPages is the page number used in the URL, so 5 opens the scene page. A new
    // page belongs at the end; inserting one earlier would shift the meaning of every later
    // number.
    PanelOpsSendLocal(kPages[nPage]);
    return kUrlOpDone;
  }
};

class Op_OpenBagUI final : public UrlOperation {
public:
  int execute(const std::vector<uint32_t>& numbers, const std::string& strParam, bool bExecute) override {
    if (numbers.empty()) LM_LOG(NOVA::LOG_INFO, "GAME", "Op_OpenBagUI:param_array.empty");
    const int32_t nTab = PanelOpsNumber(numbers, 0, 0);
    LM_LOG(NOVA::LOG_INFO, "GAME", "Op_OpenBagUI param1=%d, strParam=%s", nTab, strParam.c_str());
    // The bag is opened by a direct call on its controller, not by an event. The tab is passed on
    // without a range check here, and is 0 when the URL gives none.
    if (bExecute) LMBagController::getInstance()->openBag(nTab);
    return kUrlOpDone;
  }
};

class Op_OpenActivityUI final : public UrlOperation {
public:
  int execute(const std::vector<uint32_t>& numbers, const std::string& strParam, bool bExecute) override {
    PanelOpsLogEntry("Op_OpenActivityUI", strParam);
    // The tab and the activity to open; more numbers than both make neither count.
    LMFramework::LMEventParamBase param;
    // The length of the list decides what counts: {5} gives 5 and -1, {5, 7} gives 5 and 7, and
    // both {} and {5, 7, 9} give -1 and -1.
    param.nParam1 = numbers.size() <= 2 ? PanelOpsNumber(numbers, 0, -1) : -1;
    param.nParam2 = numbers.size() == 2 ? PanelOpsNumber(numbers, 1, -1) : -1;
    // The parameter is only a local up to this point, so a trial run leaves no effect. It returns
    // kUrlOpDone both in the lobby and at the table, as the branch below only chooses which event
    // carries the request.
    if (!bExecute) return kUrlOpDone;
    // At the table the activity-centre panel is not there; the logic keeps the request.
    if (PanelOpsInTableGame())
      PanelOpsSendLocal(LM_EV_UTE_REQ_ACTIVITY_CENTER, &param);
    else
      ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_GOTO_ACTIVITY_CENTER, &param, nullptr);
    return kUrlOpDone;
  }
};

class Op_OpenNbGuideUI final : public UrlOperation {
public:
  int execute(const std::vector<uint32_t>&, const std::string& strParam, bool bExecute) override {
    PanelOpsLogEntry("Op_OpenNbGuideUI", strParam);
    LMSceneManager* scenes = LMSceneManager::GetInstancePtr();
    // The test uses the current scene's name, not the in-game flag that other members read. The
    // command is refused outright here and is not handed to goFakeUrl.
    if (scenes != nullptr && scenes->getCurrentSceneName() == LMSceneManager::kGameScene) {
      LM_LOG(NOVA::LOG_EVENT, "GAME", "Op_OpenNbGuideUI LM_SCENE_MGR->getCurSceneName() == LM_SCENE_GAME ");
      return kUrlOpRefusedAtTable;
    }
    cocos2d::CCScene* scene = scenes != nullptr ? scenes->getCurrentScene() : nullptr;
    // Covers both a missing scene manager and a manager with no current scene, so the casts below
    // start from a real scene.
    if (scene == nullptr) return kUrlOpNothingDone;
    // The lobby is the scene the manager built under the lobby's name, a provider of its panels.
    auto* base = dynamic_cast<LMSceneBase*>(scene);
    // This is a cross-cast on the scene's real type: it gives null when the scene does not also
    // implement IProvider. Both casts are checked before the name is read through base.
    auto* lobby = dynamic_cast<NDisplay::IProvider*>(scene);
    // These checks run before bExecute is looked at, so a trial run also reports kUrlOpNothingDone
    // when the current scene is not the lobby.
    if (base == nullptr || lobby == nullptr || base->getSceneName() != LMSceneManager::kOuterMainScene) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "Op_OpenNbGuideUI LMOuterMainScene is NULL!");
      return kUrlOpNothingDone;
    }
    if (bExecute) {
      LMNewbieGuideController* guide = LMNewbieGuideController::getInstance();
      if (guide != nullptr) {
        // The root widget is set before the start, so the guide begins with the current lobby's
        // widget and not with one set for an earlier scene. If there is no controller the step is
        // skipped and the result stays kUrlOpDone.
        guide->setRootWidget(lobby->getWidget());
        guide->StartGuide();
      }
    }
    return kUrlOpDone;
  }
};

class Op_OpenExplanationUI final : public UrlOperation {
public:
  int execute(const std::vector<uint32_t>& numbers, const std::string& strParam, bool bExecute) override {
    // Here a number is required, unlike in the shop and bag commands, which fall back to 0. The
    // check precedes bExecute, so a trial run finds the missing number too.
    if (numbers.empty()) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "Op_OpenExplanationUI:param_array.empty");
      return kUrlOpNothingDone;
    }
    // The default of 0 cannot be reached, since an empty list has already returned; a 0 sent from
    // here was written in the URL.
    const int32_t nKind = PanelOpsNumber(numbers, 0, 0);
    LM_LOG(NOVA::LOG_INFO, "GAME", "Op_OpenExplanationUI param1=%d, strParam=%s", nKind, strParam.c_str());
    if (bExecute) {
      LMFramework::LMEventParamBase param;
      param.nParam1 = nKind;
      PanelOpsSendLocal(LM_EV_UI_TIPS_SHOW_COMMON_EXPLANATION, &param);
    }
    return kUrlOpDone;
  }
};

class Op_OpenWelfareExchange final : public UrlOperation {
public:
  int execute(const std::vector<uint32_t>& numbers, const std::string& strParam, bool bExecute) override {
    if (PanelOpsInTableGame()) return LMFakeUrlMgr::getInstance()->goFakeUrl(this, numbers, strParam, bExecute);
    // A trial run in the lobby ends before any log line is written, so the empty-list and
    // parameter lines below appear only for real runs.
    if (!bExecute) return kUrlOpDone;
    const char* szExec = "Op_OpenWelfareExchange::exec";
    if (numbers.empty()) LM_LOG(NOVA::LOG_INFO, "GAME", "%s, param_array.empty", szExec);
    // An empty list is logged but still opens the exchange, with 0 as its number.
    const int32_t nExchange = PanelOpsNumber(numbers, 0, 0);
    LM_LOG(NOVA::LOG_INFO, "GAME", "%s param1=%d, strParam=%s", szExec, nExchange, strParam.c_str());
    LMFramework::LMEventParamBase param;
    param.nParam1 = nExchange;
    PanelOpsSendLocal(LM_EV_UTE_WELFARE_EXCHANGE_SHOW, &param);
    return kUrlOpDone;
  }
};

class Op_ShowRVQOffer final : public UrlOperation {
public:
  int execute(const std::vector<uint32_t>& numbers, const std::string& strParam, bool bExecute) override {
    const char* szExec = "Op_ShowRVQOffer::exec";
    LMMatchDataManager* matches = LMMatchDataManager::getInstance();
    // The ticket count is tested before the table, so a player with 0 tickets gets
    // kUrlOpPrecondition even in a game and the command never reaches goFakeUrl; 1 ticket is
    // enough to go on. A missing match data manager counts as no ticket.
    if (matches == nullptr || matches->getOfflineTicketInfo().iTicketNum < 1) {
      LM_LOG(NOVA::LOG_EVENT, "GAME", "%s, iTicketNum <= 0", szExec);
      return kUrlOpPrecondition;
    }
    if (PanelOpsInTableGame()) {
      // The result is kept so the log line can be written after the call, then returned unchanged.
      const int nResult = LMFakeUrlMgr::getInstance()->goFakeUrl(this, numbers, strParam, bExecute);
      LM_LOG(NOVA::LOG_EVENT, "GAME", "%s, LM_DATA_MGR->m_bIsLogicInGame", szExec);
      return nResult;
    }
    if (bExecute) PanelOpsSendLocal(LM_EV_UIE_SHOW_RVQ_OFFER);
    // Written for trial runs too, so this line alone does not show that the offer event was sent.
    LM_LOG(NOVA::LOG_EVENT, "GAME", "%s", szExec);
    return kUrlOpDone;
  }
};

namespace {

// Pairs each command id with the function that makes its operation; only function addresses are
// stored, so no operation is built here. A new class in this file also needs a row in this table
// to be registered from here. The classes themselves are outside the unnamed namespace, so their
// names must be unique in the whole program.
const UrlOperationRegistry::Entry kPanelOperations[] = {
    {FAKE_URL_OP_DAILYREWARD_UI, &UrlOperationRegistry::Make<Op_OpenDailyRewardUI>},
    {FAKE_URL_OP_MAIL_UI, &UrlOperationRegistry::Make<Op_OpenMailUI>},
    {FAKE_URL_OP_NEWBIEGUIDE_UI, &UrlOperationRegistry::Make<Op_OpenNbGuideUI>},
    {FAKE_URL_OP_NEWBIEGIFT_UI, &UrlOperationRegistry::Make<Op_OpenNbGiftUI>},
    {FAKE_URL_OP_SHOP_UI, &UrlOperationRegistry::Make<Op_OpenShopUI>},
    {FAKE_URL_OP_NEW_SHOP_UI, &UrlOperationRegistry::Make<Op_OpenNewShopUI>},
    {FAKE_URL_OP_BAG_UI, &UrlOperationRegistry::Make<Op_OpenBagUI>},
    {FAKE_URL_OP_SETTING_UI, &UrlOperationRegistry::Make<Op_OpenSettingUI>},
    {FAKE_URL_OP_ACTIVITY_UI, &UrlOperationRegistry::Make<Op_OpenActivityUI>},
    {FAKE_URL_OP_FANKUI_UI, &UrlOperationRegistry::Make<Op_OpenFeedback>},
    {FAKE_URL_OP_MISSION_UI, &UrlOperationRegistry::Make<Op_OpenMissionUI>},
    {FAKE_URL_OP_RVQMATCH_UI, &UrlOperationRegistry::Make<Op_OpenRVQMatchView>},
    {FAKE_URL_OP_ROLESHOP_UI, &UrlOperationRegistry::Make<Op_OpenRoleShop>},
    {FAKE_URL_OP_XUNBAO_UI, &UrlOperationRegistry::Make<Op_OpenXunbaoUI>},
    {FAKE_URL_OP_LEVELUP_UI, &UrlOperationRegistry::Make<Op_OpenLevelUp>},
    {FAKE_URL_OP_WELFARE_UI, &UrlOperationRegistry::Make<Op_OpenWefareUI>},
    {FAKE_URL_OP_OUTERRANK_UI, &UrlOperationRegistry::Make<Op_OpenOuterRank>},
    {FAKE_URL_OP_ACTIVATE_RVQ_TICKET, &UrlOperationRegistry::Make<Op_ActivateRVQTicket>},
    {FAKE_URL_OP_SHOW_RVQ_OFFER, &UrlOperationRegistry::Make<Op_ShowRVQOffer>},
    {FAKE_URL_OP_EXPLANATION_UI, &UrlOperationRegistry::Make<Op_OpenExplanationUI>},
    {FAKE_URL_OP_WELFARE_NEWBIEGUIDE_UI, &UrlOperationRegistry::Make<Op_ShowWelfareNewbieGuide>},
    {FAKE_URL_OP_WELFARE_EXCHANGE, &UrlOperationRegistry::Make<Op_OpenWelfareExchange>},
    {FAKE_URL_OP_WELFARE_WEEKLYREPORT, &UrlOperationRegistry::Make<Op_OpenWelfareWeeklyReport>},
    {FAKE_URL_OP_OPEN_TILLBOX, &UrlOperationRegistry::Make<Op_OpenTillBox>},
};

// A namespace-scope object, so its constructor receives the table during static initialization,
// with no call from elsewhere in this file. It stands after the table it points to, and the row
// count comes from sizeof, so adding a row needs no change here. If this file is linked from a
// static library, nothing may refer to it by name, and the linker can then leave it out along with
// its commands.
const UrlOperationRegistry::Registrar kPanelOperationsRegistrar(kPanelOperations,
                                                                sizeof(kPanelOperations) / sizeof(kPanelOperations[0]));

}  // namespace
