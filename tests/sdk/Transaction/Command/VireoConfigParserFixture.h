// Fixture of the hand-over address texts: game 7, login kind 2, the hand-over switch on.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "sdk/Data/NovaDataMgr.h"
#include "sdk/FreshSdk.h"
#include "sdk/Transaction/Command/VireoConfigParser.h"

namespace sdktest {

class VireoConfigParserTest : public ::testing::Test {
protected:
  VireoConfigParserTest() {
    store = NOVA::CNovaDataMgr::GetInstance();
    store->m_userInfo.wGameId = 7;
    store->m_loginResult.nAccountType = 1;  // login kind 2
    store->m_vireoData.m_bSwitch = true;
  }

  void Heron(const std::string& text) {
    NOVA::CVireoConfigParser::GetInstance()->ParseHeronConfig(text.data(), static_cast<int>(text.size()));
  }
  size_t HeronCount(NOVA::VireoHeronList& list) {
    size_t n = 0;
    for (auto& e : list) n += e.second.size();
    return n;
  }

  sdktest::FreshSdk sdk;
  NOVA::CNovaDataMgr* store = nullptr;
};

}  // namespace sdktest
