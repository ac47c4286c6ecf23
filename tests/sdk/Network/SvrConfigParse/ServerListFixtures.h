// Fixtures of the server-list readers: each test reads its lists from a program folder of its
// own, with a fresh SDK and the account kind that names the files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <string>

#include "platform/ProgramDir.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/FreshSdk.h"
#include "sdk/Network/SvrConfigParse/GameSvrConfigParser.h"
#include "sdk/Network/SvrConfigParse/HeronSvrConfigParser.h"
#include "support/TempDir.h"

namespace sdktest {

// The directory-server list of game 1001, Pingo family.
class HeronListTest : public testing::Test {
protected:
  void SetUp() override {
    lm::SetProgramDir(dir.path());
    NOVA::CNovaDataMgr::GetInstance()->m_userInfo.wGameId = 1001;
    NOVA::CNovaDataMgr::GetInstance()->m_loginResult.nAccountType = 0;  // Pingo family
  }
  void TearDown() override { lm::SetProgramDir(""); }
  NOVA::CHeronSvrConfigParser& parser() { return *NOVA::CHeronSvrConfigParser::GetInstance(); }
  lmtest::TempDir dir;
  sdktest::FreshSdk sdk;
};

// The game-server list of account kind 4 (GameSvrList_account4.ini).
class GameSvrListTest : public testing::Test {
protected:
  void SetUp() override {
    lm::SetProgramDir(dir.path());
    NOVA::CNovaDataMgr::GetInstance()->m_loginResult.nAccountType = 4;
  }
  void TearDown() override { lm::SetProgramDir(""); }
  void WriteList(const std::string& text) { dir.write("GameSvrList_account4.ini", text); }
  const std::list<NOVA::GameSvrAddress>& Addresses(int16_t id) {
    return NOVA::CNovaDataMgr::GetInstance()->m_svrConfig.gameSvrs.at(id).addresses;
  }
  std::string Pick(int16_t id, uint16_t* port = nullptr) {
    NOVA::CNovaDataMgr::GetInstance()->m_userInfo.nGameSvrId = id;
    std::string host;
    uint16_t p = 0;
    uint8_t vireo = 9;
    if (!parser().GetGameSvrAddress(host, p, vireo)) return "<none>";
    if (port) *port = p;
    return host;
  }
  NOVA::CGameSvrConfigParser& parser() { return *NOVA::CGameSvrConfigParser::GetInstance(); }
  lmtest::TempDir dir;
  sdktest::FreshSdk sdk;
};

}  // namespace sdktest
