// URL commands that open no lobby panel: web addresses inside the client or in the desktop's
// browser, the window's attention flash, fresh data from the servers, and commands to the
// operations-activity library. None of them waits for the lobby.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "FakeUrlHandler/CassiaBridge.h"
#include "FakeUrlHandler/UrlOperation.h"
#include "FakeUrlHandler/UrlOperationRegistry.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorItem.h"
#include "GameLogic/Logic/BehaviorMission.h"
#include "GameLogic/Logic/BehaviorPlayerInfo.h"
#include "Source/Scene/LMWebGeneralController.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCEGLView.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "platform/UrlOpener.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Network/CurlHttp/HttpFormText.h"
#include "framework/Base/FakeUrlOps.h"

namespace {

// Player-information query bits: 0, 1 and 8 the player's money; 3 and 4 the personal information.
constexpr int64_t kLinkOpsMoneyFlags = 259;
constexpr int64_t kLinkOpsPersonalInfoFlags = 24;
// Every mission type.
constexpr int kLinkOpsAllMissions = -1;

void LinkOpsLogEntry(const char* className, const std::string& strParam) {
  // Pages hand their own addresses on, session keys among their values: never into the log.
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s strParam=%s", className, NOVA::MaskSecretValues(strParam).c_str());
}

// The link and bridge commands need their parameter text.
bool LinkOpsMissingText(const std::string& strParam) {
  if (!strParam.empty()) return false;
  LM_LOG(NOVA::LOG_ERROR, "NOVA", "no, url to open!");
  return true;
}

ILMCassiaBridge* LinkOpsBridge(const char* className) {
  ILMCassiaBridge* bridge = ILMCassiaBridge::installed();
  if (bridge == nullptr) LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s: the operations bridge is missing", className);
  return bridge;
}

}  // namespace

class Op_OpenInnerUrl : public UrlOperation {
public:
  int execute(const std::vector<uint32_t>&, const std::string& strParam, bool bExecute) override {
    LinkOpsLogEntry("Op_OpenInnerUrl", strParam);
    if (LinkOpsMissingText(strParam)) return kUrlOpNothingDone;
    // The controller cuts a "~W*H" size off the address itself.
    if (bExecute) LMWebGeneralController::getInstance()->showWebView(true, strParam);
    return kUrlOpDone;
  }
};

class Op_OpenUrl : public UrlOperation {
public:
  int execute(const std::vector<uint32_t>&, const std::string& strParam, bool bExecute) override {
    LinkOpsLogEntry("Op_OpenUrl", strParam);
    if (LinkOpsMissingText(strParam)) return kUrlOpNothingDone;
    // The text comes from pages and messages: only a web address reaches the desktop's opener,
    // as its one argument, so no text can become a command. Asked first, the answer is the same.
    if (!lm::IsWebAddress(strParam)) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "Op_OpenUrl: not a web address, not opened");
      return kUrlOpNothingDone;
    }
    if (bExecute && !lm::OpenWebAddress(strParam)) {
      LM_LOG(NOVA::LOG_EVENT, "GAME", "Op_OpenUrl: the desktop's opener did not start");
    }
    return kUrlOpDone;
  }
};

class Op_NotifyIcon : public UrlOperation {
public:
  int execute(const std::vector<uint32_t>&, const std::string& strParam, bool bExecute) override {
    LinkOpsLogEntry("Op_NotifyIcon", strParam);
    cocos2d::CCEGLView* view = cocos2d::CCDirector::sharedDirector()->getOpenGLView();
    // Headless there is no window on the desktop to flash.
    if (view == nullptr || view->getHWnd() == nullptr || view->isHeadless()) return kUrlOpNothingDone;
    if (bExecute) view->flashWindow();
    return kUrlOpDone;
  }
};

// The three data queries go out whatever the flag says: asking first refreshes the data too.
class Op_CMDQueryMoney : public UrlOperation {
public:
  int execute(const std::vector<uint32_t>&, const std::string& strParam, bool) override {
    LinkOpsLogEntry("Op_CMDQueryMoney", strParam);
    NLogic::CBehaviorPlayerInfo* info = nullptr;
    if (getBehavior(&info)) info->QueryInfoBitFlag(kLinkOpsMoneyFlags);
    return kUrlOpDone;
  }
};

class Op_CMDQueryPersonalInfo : public UrlOperation {
public:
  int execute(const std::vector<uint32_t>&, const std::string& strParam, bool) override {
    LinkOpsLogEntry("Op_CMDQueryPersonalInfo", strParam);
    NLogic::CBehaviorPlayerInfo* info = nullptr;
    if (getBehavior(&info)) info->QueryInfoBitFlag(kLinkOpsPersonalInfoFlags);
    return kUrlOpDone;
  }
};

class Op_CMDQueryItem : public UrlOperation {
public:
  int execute(const std::vector<uint32_t>&, const std::string& strParam, bool) override {
    LinkOpsLogEntry("Op_CMDQueryItem", strParam);
    NLogic::CBehaviorItem* items = nullptr;
    if (getBehavior(&items)) items->reqQueryItems();
    // Its callers have always read 1 from this command.
    return kUrlOpNothingDone;
  }
};

class Op_CMDQueryMission : public UrlOperation {
public:
  int execute(const std::vector<uint32_t>&, const std::string& strParam, bool bExecute) override {
    LinkOpsLogEntry("Op_CMDQueryMission", strParam);
    NLogic::CBehaviorMission* missions = nullptr;
    if (bExecute && getBehavior(&missions)) missions->requestMissionInfoByType(kLinkOpsAllMissions);
    return kUrlOpDone;
  }
};

class Op_OpenCassia : public UrlOperation {
public:
  int execute(const std::vector<uint32_t>&, const std::string& strParam, bool bExecute) override {
    LinkOpsLogEntry("Op_OpenCassia", strParam);
    if (LinkOpsMissingText(strParam)) return kUrlOpNothingDone;
    if (bExecute) {
      if (ILMCassiaBridge* bridge = LinkOpsBridge("Op_OpenCassia")) bridge->setDialogVisiable(strParam, true);
    }
    return kUrlOpDone;
  }
};

class Op_SendCmd2Cassia : public UrlOperation {
public:
  int execute(const std::vector<uint32_t>& numbers, const std::string& strParam, bool bExecute) override {
    LinkOpsLogEntry("Op_SendCmd2Cassia", strParam);
    if (LinkOpsMissingText(strParam)) return kUrlOpNothingDone;
    if (numbers.size() < 2) return kUrlOpTooFewNumbers;
    const int32_t a = static_cast<int32_t>(numbers[0]);
    const int32_t c = static_cast<int32_t>(numbers[1]);
    if ((a != 0 && a != 1) || (c != 0 && c != 1)) return kUrlOpDone;
    // A resize without its width and height is as short as a list without the content.
    if (c == 1 && numbers.size() < 4) return kUrlOpTooFewNumbers;
    if (!bExecute) return kUrlOpDone;

    LMFramework::LMEventParamBase param;
    param.strParam1 = a == 0 ? "operation" : "resize";
    if (c == 0) {
      param.strParam2 = "{\"cassia\":\"close\"}";
    } else {
      char content[64];
      StringUtil::format(content, sizeof content, "{\"width\":%d,\"height\":%d}", static_cast<int32_t>(numbers[2]),
                         static_cast<int32_t>(numbers[3]));
      param.strParam2 = content;
    }
    CEventManager::GetInstancePtr()->PostEvent(LM_EV_LOCAL_SEND_CMD_TO_CASSIA, &param);
    return kUrlOpDone;
  }
};

class Op_CmdString2Cassia : public UrlOperation {
public:
  int execute(const std::vector<uint32_t>&, const std::string& strParam, bool bExecute) override {
    LinkOpsLogEntry("Op_CmdString2Cassia", strParam);
    if (LinkOpsMissingText(strParam)) return kUrlOpNothingDone;
    std::vector<std::string> pieces;
    StringUtil::split(strParam, ",", pieces);
    const size_t n = pieces.size();
    if (n < 2) return kUrlOpTooFewNumbers;
    if (!bExecute) return kUrlOpDone;

    std::string message;
    if (n == 2) {
      message = makeCassiaMessage(pieces[0], pieces[1], true);
    } else {
      std::map<std::string, std::string> pairs;
      for (size_t i = 1; i <= n / 2; ++i) {
        // A key given twice keeps its first value.
        pairs.insert({pieces[2 * i - 1], 2 * i < n ? pieces[2 * i] : std::string()});
      }
      message = makeCassiaMapMessage(pieces[0], pairs);
    }
    if (ILMCassiaBridge* bridge = LinkOpsBridge("Op_CmdString2Cassia")) bridge->sendToCassia(message);
    return kUrlOpDone;
  }
};

namespace {

const UrlOperationRegistry::Entry kLinkOpsEntries[] = {
    {FAKE_URL_OP_URLIN, &UrlOperationRegistry::Make<Op_OpenInnerUrl>},
    {FAKE_URL_OP_URLOUT, &UrlOperationRegistry::Make<Op_OpenUrl>},
    {FAKE_URL_OP_COMMAND_MONEY, &UrlOperationRegistry::Make<Op_CMDQueryMoney>},
    {FAKE_URL_OP_COMMAND_PERSONALINFO, &UrlOperationRegistry::Make<Op_CMDQueryPersonalInfo>},
    {FAKE_URL_OP_COMMAND_ITEM, &UrlOperationRegistry::Make<Op_CMDQueryItem>},
    {FAKE_URL_OP_COMMAND_MISSION, &UrlOperationRegistry::Make<Op_CMDQueryMission>},
    {FAKE_URL_OP_NOTIFY_ICON, &UrlOperationRegistry::Make<Op_NotifyIcon>},
    {FAKE_URL_OP_CASSIA_UI, &UrlOperationRegistry::Make<Op_OpenCassia>},
    {FAKE_URL_OP_SEND_CMD2CASSIA, &UrlOperationRegistry::Make<Op_SendCmd2Cassia>},
    {FAKE_URL_OP_CMD_STRING_2_CASSIA, &UrlOperationRegistry::Make<Op_CmdString2Cassia>},
};

const UrlOperationRegistry::Registrar kLinkOpsRegistrar(kLinkOpsEntries,
                                                        sizeof kLinkOpsEntries / sizeof kLinkOpsEntries[0]);

}  // namespace
