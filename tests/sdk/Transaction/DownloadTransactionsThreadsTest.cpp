// Resource download and version update transactions over the real download worker against
// the loopback peer: indexes, the install folder, the package by update kind, unsafe names
// refused, and the installs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "WebFixture.h"
#include "sdk/DirUtil.h"
#include "sdk/Transaction/OtherTransaction/ResDownloadTransaction.h"
#include "sdk/Transaction/OtherTransaction/VersionUpdateTransaction.h"
#include "support/LogCapture.h"

namespace {

using Calls = std::vector<std::string>;
using NOVA::CResDownloadTransaction;
using NOVA::CVersionUpdateTransaction;
using sdktest::CallText;

class DownloadTransactionsTest : public sdktest::WebFixture {
protected:
  CResDownloadTransaction* Res() { return CResDownloadTransaction::GetInstance(); }
  CVersionUpdateTransaction* Update() { return CVersionUpdateTransaction::GetInstance(); }
};

TEST_F(DownloadTransactionsTest, ResourceIndexGoesOutPlusHundredAndComesBack) {
  peer.SetAnswer("/res/a.png", 200, "png bytes");
  Res()->DownloadResource(5, peer.Base() + "/res/a.png", dir.path(), "a.png", 10);
  ASSERT_TRUE(PumpCalls(1));
  EXPECT_EQ((Calls{"OnResDownloadFinish(5,1)"}), handler.log.calls);
  EXPECT_EQ(handler.lastProgress.rfind("OnResDownloadProgress(5,", 0), 0u) << handler.lastProgress;
  EXPECT_EQ(dir.read("a.png"), "png bytes");

  Res()->DownloadResource(6, peer.Base() + "/status/404", dir.path(), "b.png", 10);
  ASSERT_TRUE(PumpCalls(2));
  EXPECT_EQ(handler.log.calls[1], "OnResDownloadFinish(6,0)");
}

TEST_F(DownloadTransactionsTest, UnsafeResourceAndPackageNamesAreRefusedUnfetched) {
  for (const char* name : {"../up.png", "a/b.png", "..", ".", "a\\b.png"}) {
    SCOPED_TRACE(name);
    handler.log.calls.clear();
    Res()->DownloadResource(2, peer.Base() + "/res", dir.path(), name, 10);
    EXPECT_EQ((Calls{"OnResDownloadFinish(2,0)"}), handler.log.calls);
  }
  NOVA::UpdateInfo& info = Data()->m_updateInfo;
  info.nUpdateType = NOVA::EUpGrade_ForceFul;
  for (const std::string& url : {peer.Base() + "/pkg/", peer.Base() + "/pkg/..", std::string()}) {
    SCOPED_TRACE(url);
    handler.log.calls.clear();
    info.strFullPackagePath = url;
    Update()->CheckUpdateInfo();
    handler.log.calls.clear();
    Update()->ConfirmDownLoadApk();
    EXPECT_EQ((Calls{"OnUpdateDownloadFinish(0,,)"}), handler.log.calls);
  }
  EXPECT_TRUE(peer.Requests().empty());
}

TEST_F(DownloadTransactionsTest, CheckHandsTheStoredUpdateToTheHandler) {
  NOVA::UpdateInfo& info = Data()->m_updateInfo;
  info.nUpdateType = NOVA::EUpGrade_ForceInr;
  info.strPatchPath = "http://h/patch.bin";
  info.strFullPackagePath = "http://h/full.bin";
  handler.checkAnswer = 42;
  EXPECT_EQ(Update()->CheckUpdateInfo(), 42);
  EXPECT_EQ((Calls{"OnCheckUpdateInfo(4,http://h/patch.bin,http://h/full.bin)"}), handler.log.calls);
  // Without a handler the caller learns the kind found.
  NOVA::CTransactionManager::GetInstance()->SetComEventHandler(nullptr);
  EXPECT_EQ(Update()->CheckUpdateInfo(), NOVA::EUpGrade_ForceInr);
}

TEST_F(DownloadTransactionsTest, PackageByUpdateKindLandsInTheInstallFolder) {
  const std::string installDir = CVersionUpdateTransaction::GetInstallDir();
  EXPECT_EQ(installDir, DirUtil::getWritableDir() + "LarkGameInstall");
  // Unique per process: test programs may run side by side.
  const std::string name = "client_full_" + std::to_string(getpid()) + ".exe";
  const std::string patch = "patch_" + std::to_string(getpid()) + ".bin";
  peer.SetAnswer("/pkg/" + name, 200, "full package");
  peer.SetAnswer("/pkg/" + patch, 200, "patch package");
  NOVA::UpdateInfo& info = Data()->m_updateInfo;
  info.strPatchPath = peer.Base() + "/pkg/" + patch;
  info.strFullPackagePath = peer.Base() + "/pkg/" + name;
  struct Case {
    int kind;
    std::string file;
    std::string content;
  };
  const Case cases[] = {
      {NOVA::EUpGrade_ForceInr, patch, "patch package"},
      {NOVA::EUpGrade_PromotInr, patch, "patch package"},
      {NOVA::EUpGrade_ForceFul, name, "full package"},
      {NOVA::EUpGrade_PromotFul, name, "full package"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    info.nUpdateType = c.kind;
    Update()->CheckUpdateInfo();
    handler.log.calls.clear();
    Update()->ConfirmDownLoadApk();
    ASSERT_TRUE(PumpCalls(1));
    EXPECT_EQ((Calls{CallText("OnUpdateDownloadFinish", true, installDir, c.file)}), handler.log.calls);
    EXPECT_EQ(lmtest::ReadFile(installDir + "/" + c.file), c.content);
    EXPECT_EQ(handler.lastProgress.rfind("OnUpdateDownloadProgress(", 0), 0u);
  }
  // The full package on request, whatever the kind.
  info.nUpdateType = NOVA::EUpGrade_PromotInr;
  Update()->CheckUpdateInfo();
  handler.log.calls.clear();
  Update()->DownloadFullApk();
  ASSERT_TRUE(PumpCalls(1));
  EXPECT_EQ((Calls{CallText("OnUpdateDownloadFinish", true, installDir, name)}), handler.log.calls);
  // A failed download reports no place.
  handler.log.calls.clear();
  info.strFullPackagePath = peer.Base() + "/status/500";
  info.nUpdateType = NOVA::EUpGrade_ForceFul;
  Update()->CheckUpdateInfo();
  handler.log.calls.clear();
  Update()->ConfirmDownLoadApk();
  ASSERT_TRUE(PumpCalls(1));
  EXPECT_EQ((Calls{"OnUpdateDownloadFinish(0,,)"}), handler.log.calls);
  std::remove((installDir + "/" + name).c_str());
  std::remove((installDir + "/" + patch).c_str());
}

TEST_F(DownloadTransactionsTest, EmptyFullUrlAndMissingPackageStopEarly) {
  lmtest::LogCapture capture;
  Data()->m_updateInfo.strFullPackagePath.clear();
  Update()->CheckUpdateInfo();
  Update()->DownloadFullApk();
  EXPECT_TRUE(capture.contains("DownloadFullApk FullApkUrl is empty."));
  Update()->InstallFullApk("x", "");
  EXPECT_TRUE(capture.contains("FullApk is not exist!"));
  Update()->InstallFullApk("x", dir.file("none.exe"));
  EXPECT_EQ(capture.count("FullApk is not exist!"), 2u);
  // Progress of another download that names this transaction is not passed on.
  Update()->OnDownloadProgress(3, 10, 5);
  EXPECT_TRUE(handler.lastProgress.empty());
  Update()->OnDownloadResponse(nullptr);
  EXPECT_EQ((Calls{"OnCheckUpdateInfo(0,,)", "OnUpdateDownloadFinish(0,,)"}), handler.log.calls);
}

}  // namespace
