// Recording fakes of the web and download transactions: web requests, configuration and
// resource downloads, the version update, feedback and the daily reward mission.
#pragma once

#include <cstdint>
#include <string>

#include "CallLog.h"
#include "sdk/Transaction/Interface/CgiTransaction.h"
#include "sdk/Transaction/Interface/DailyRewardMissionTransaction.h"
#include "sdk/Transaction/Interface/DownloadCfgTransaction.h"
#include "sdk/Transaction/Interface/FeedBackTransaction.h"
#include "sdk/Transaction/Interface/ResDownloadTransaction.h"
#include "sdk/Transaction/Interface/VersionUpdateTransaction.h"

namespace sdktest {

class FakeCgi : public NOVA::ICgiTransaction {
public:
  explicit FakeCgi(CallLog* log) : m_log(log) {}
  void SendCgiRequest(int cgiId, const std::string& url, const std::string& req, int type, int timeoutSec, bool https,
                      uint32_t tag) override {
    m_log->Note("SendCgiRequest", cgiId, url, req, type, timeoutSec, https, tag);
  }

private:
  CallLog* m_log;
};

class FakeDownloadCfg : public NOVA::IDownloadCfgTransaction {
public:
  explicit FakeDownloadCfg(CallLog* log) : m_log(log) {}
  int DownloadCfg(const NOVA::CfgDownloadRequest& r) override {
    return m_log->Note("DownloadCfg", r.wStuffId, r.strFileName, r.nTimeoutMs, r.pSequenceOut);
  }
  void OnHeronSvrConnected(int code) override { m_log->Note("DownloadCfg.OnHeronSvrConnected", code); }

private:
  CallLog* m_log;
};

class FakeDailyReward : public NOVA::IDailyRewardMissionTransaction {
public:
  explicit FakeDailyReward(CallLog* log) : m_log(log) {}
  void SendDailyRewardMission(uint32_t value) override { m_log->Note("SendDailyRewardMission", value); }

private:
  CallLog* m_log;
};

class FakeFeedBack : public NOVA::IFeedBackTransaction {
public:
  explicit FakeFeedBack(CallLog* log) : m_log(log) {}
  void SendFeedBack(const std::string& content, const std::string& id, const std::string& ip, const std::string& info,
                    int value) override {
    m_log->Note("SendFeedBack", content, id, ip, info, value);
  }

private:
  CallLog* m_log;
};

class FakeVersionUpdate : public NOVA::IVersionUpdateTransaction {
public:
  explicit FakeVersionUpdate(CallLog* log) : m_log(log) {}
  int CheckUpdateInfo() override { return m_log->Note("CheckUpdateInfo"); }
  void ConfirmDownLoadApk() override { m_log->Note("ConfirmDownLoadApk"); }
  void ConfirmInstallApk(const std::string& a, const std::string& b) override {
    m_log->Note("ConfirmInstallApk", a, b);
  }
  void DownloadFullApk() override { m_log->Note("DownloadFullApk"); }
  void InstallFullApk(const std::string& a, const std::string& b) override { m_log->Note("InstallFullApk", a, b); }

private:
  CallLog* m_log;
};

class FakeResDownload : public NOVA::IResDownloadTransaction {
public:
  explicit FakeResDownload(CallLog* log) : m_log(log) {}
  void DownloadResource(int index, const std::string& url, const std::string& path, const std::string& name,
                        int timeout) override {
    m_log->Note("DownloadResource", index, url, path, name, timeout);
  }

private:
  CallLog* m_log;
};

}  // namespace sdktest
