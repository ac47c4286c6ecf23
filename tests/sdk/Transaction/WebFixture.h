// A started SDK whose HTTP clients and download worker talk to a loopback HTTP peer, with a
// recording common event handler and monitor, for the web transactions' tests.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Fakes/CallLog.h"
#include "Fakes/FakeReportTransactions.h"
#include "peers/HttpPeer.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Data/UpdateInfo.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Network/CurlHttp/CurlHttpManager.h"
#include "sdk/Network/CurlHttp/HttpClientsCa.h"
#include "sdk/Network/DownloadMgr/DownloadMgr.h"
#include "sdk/SdkContext.h"
#include "sdk/Transaction/TransactionManager.h"
#include "sdk/Transaction/TransactionProvider.h"
#include "support/TempDir.h"

namespace sdktest {

// Notes every web-related report of the SDK as "Op(arguments)".
class WebEventRecorder : public NOVA::INovaComEventHandler {
public:
  void OnCgiRsp(int cgiId, uint32_t requestTag, bool success, int code, std::string body) override {
    log.Note("OnCgiRsp", cgiId, requestTag, success, code, body);
  }
  void OnFeedBackRsp(bool success) override { log.Note("OnFeedBackRsp", success); }
  void OnDailyRewardMissionRsp(int result, uint32_t uin, int status, std::string text) override {
    log.Note("OnDailyRewardMissionRsp", result, uin, status, text);
  }
  void OnResDownloadProgress(int index, int64_t expected, int64_t received) override {
    // Progress replaces one text instead of joining the log. How many progress reports arrive
    // depends on timing, so logging them would upset PumpCalls' count and the tests that compare
    // the whole call list.
    lastProgress = CallText("OnResDownloadProgress", index, expected, received);
  }
  void OnResDownloadFinish(int index, bool success) override { log.Note("OnResDownloadFinish", index, success); }
  int OnCheckUpdateInfo(const NOVA::UpdateInfo& info) override {
    log.Note("OnCheckUpdateInfo", info.nUpdateType, info.strPatchPath, info.strFullPackagePath);
    // The SDK receives whatever answer the test stored beforehand, 0 unless it was changed.
    return checkAnswer;
  }
  void OnUpdateDownloadProgress(int64_t expected, int64_t received) override {
    lastProgress = CallText("OnUpdateDownloadProgress", expected, received);
  }
  void OnUpdateDownloadFinish(bool success, std::string path, std::string name) override {
    log.Note("OnUpdateDownloadFinish", success, path, name);
  }

  CallLog log;
  std::string lastProgress;
  int checkAnswer = 0;
};

// The SDK's own transactions, with a recording monitor in place of the real one.
class WebTransactions : public NOVA::ITransactionProvider {
public:
  NOVA::IMonitorTransaction* Monitor() override { return &monitor; }
  RecordingMonitor monitor;
};

// Tests get a running SDK from the constructor and drive it by pumping frames themselves. The SDK
// holds plain pointers to the handler and transactions members, so they must outlive its use of
// them.
class WebFixture : public ::testing::Test {
protected:
  WebFixture() {
    context.Start();
    NOVA::SetTransactionProvider(&transactions);
    NOVA::CTransactionManager::GetInstance()->SetComEventHandler(&handler);
    // The certificate authority is written to disk because the HTTP clients and the download
    // manager are both given a file path.
    const std::string ca = dir.write("ca.pem", peers::SharedTestCertificates().caPem);
    SetHttpClientsCa(ca);
    NOVA::CCurlHttpManager::GetInstance()->SetClientsRunning(true);
    NOVA::CDownloadMgr::GetInstance()->SetCaFile(ca);
    NOVA::CDownloadMgr::GetInstance()->SetRunning(true);
    NOVA::UserInfo& user = Data()->m_userInfo;
    // Different path prefixes on one peer show which service was picked: a request under /nt used
    // the first URL, one under /pingo the second.
    user.strNtServiceUrl = peer.Base() + "/nt";
    user.strPingoServiceUrl = peer.Base() + "/pingo";
  }
  ~WebFixture() override {
    // Stopping in the destructor body comes before any member is destroyed, so the provider and
    // handler still exist meanwhile. The provider pointer is cleared afterwards, before the object
    // it points to goes away.
    context.Stop();
    NOVA::SetTransactionProvider(nullptr);
  }

  NOVA::CNovaDataMgr* Data() { return NOVA::CNovaDataMgr::GetInstance(); }

  // SDK frames (HTTP clients, then downloads) until the handler has `count` calls.
  bool PumpCalls(size_t count, int boundSec = 30) {
    // The count is a total since the log was last cleared, not a number of new calls: after
    // PumpCalls(1), the next reply is awaited with PumpCalls(2).
    return PumpUntil([&] { return handler.log.calls.size() >= count; }, boundSec);
  }
  bool PumpUntil(const std::function<bool()>& done, int boundSec = 30) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(boundSec);
    while (!done() && std::chrono::steady_clock::now() < end) {
      NOVA::CCurlHttpManager::GetInstance()->DispatchClients();
      NOVA::CDownloadMgr::GetInstance()->DispatchEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The condition is asked once more after the loop, so an event delivered by the last frame
    // before the deadline still counts.
    return done();
  }

  // Declared first and so destroyed last, which keeps the certificate file on disk while the other
  // members exist.
  lmtest::TempDir dir;
  peers::CHttpPeer peer;
  NOVA::CSdkContext context;
  WebTransactions transactions;
  WebEventRecorder handler;
};

}  // namespace sdktest
