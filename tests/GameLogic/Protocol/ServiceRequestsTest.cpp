// Request fillers of the database-assistance and personal-information services: what each
// request carries from the account, texts sent whole, cut or not at all at their bounds.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameLogic/Protocol/PfKey.h"
#include "GameLogic/Protocol/SampleAccount.h"
#include "GameLogic/Protocol/ServiceRequests.h"
#include "gen/GameLogic/DBAssistSvr/DBAssistSvrMsgPara.h"
#include "gen/GameLogic/LogicSvc_PersonalInfo/PersonalInfoPannelMsgPara.h"

namespace {

using Protocol::ServiceAccount;

ServiceAccount Account() { return prototest::SampleAccount(); }

// A text of n bytes, each its position modulo 251 plus 1.
std::string RequestText(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(1 + i % 251);
  return s;
}

TEST(ServiceRequests, ProfileRequestSendsTextsWholeOrNotAtAll) {
  struct Case {
    size_t openId;
    size_t openKey;
    int openIdSent;
    int openKeySent;
  };
  const Case kCases[] = {{255, 0, 255, 0}, {256, 255, 0, 255}, {1000, 256, 0, 0}, {0, 1, 0, 1}};
  for (const Case& c : kCases) {
    ServiceAccount a = Account();
    a.openId = RequestText(c.openId);
    a.openKey = RequestText(c.openKey);
    LogicSvc_PersonalInfo::CReqPersonalInfo req;
    Protocol::FillPersonalInfoRequest(req, a, 777, 0, 0, 16);
    EXPECT_EQ(req.nOpenIDLen, c.openIdSent) << c.openId;
    EXPECT_EQ(req.nAccessTokenLen, c.openKeySent) << c.openKey;
    EXPECT_EQ(std::string(req.szOpenID, req.nOpenIDLen), a.openId.substr(0, c.openIdSent));
    EXPECT_EQ(std::string(req.szAccessToken, req.nAccessTokenLen), a.openKey.substr(0, c.openKeySent));
    EXPECT_EQ(req.dwUin, 777u);
    EXPECT_EQ(req.iGameID, 260);
    EXPECT_EQ(req.iClientType, 5);  // the caller's 0: the account's
    EXPECT_EQ(req.iAccountType, 2);
    EXPECT_EQ(req.nSKeyLen, 0);
    EXPECT_EQ(req.nTransparentLen, 0);
    EXPECT_EQ(req.iCtrlFlag, 16);
  }
  LogicSvc_PersonalInfo::CReqPersonalInfo req;
  Protocol::FillPersonalInfoRequest(req, Account(), 1, 9, 3, 4);
  EXPECT_EQ(req.iClientType, 9);
  EXPECT_EQ(req.iAccountType, 3);
}

TEST(ServiceRequests, BitflagRequestCutsTextsToTheirFields) {
  struct Case {
    size_t openId, openKey, pf, payToken;
    int openIdSent, openKeySent, pfSent, payTokenSent;
  };
  const Case kCases[] = {
      {256, 300, 128, 200, 256, 256, 128, 128},
      {10, 0, 129, 1, 10, 0, 128, 1},
  };
  for (const Case& c : kCases) {
    ServiceAccount a = Account();
    a.openId = RequestText(c.openId);
    a.openKey = RequestText(c.openKey);
    a.pf = RequestText(c.pf);
    a.payToken = RequestText(c.payToken);
    auto req = std::make_unique<LogicSvc_PersonalInfo::CReqQueryInfoByBitflag>();
    Protocol::FillQueryInfoByBitflag(*req, a, 0x7BF);
    EXPECT_EQ(req->nOpenIdLen, c.openIdSent);
    EXPECT_EQ(req->nOpenKeyLen, c.openKeySent);
    EXPECT_EQ(req->nPfLen, c.pfSent);
    EXPECT_EQ(req->nPayTokenLen, c.payTokenSent);
    EXPECT_EQ(std::string(req->szOpenKey, req->nOpenKeyLen), a.openKey.substr(0, c.openKeySent));
    EXPECT_EQ(std::string(req->szPayToken, req->nPayTokenLen), a.payToken.substr(0, c.payTokenSent));
    EXPECT_EQ(std::string(req->szPfKey, req->nPfKeyLen), "pfkey");
    EXPECT_EQ(req->nPfKeyLen, 5);
    EXPECT_EQ(req->llClientAbility, 1);
    EXPECT_EQ(req->llQueryFlag, 0x7BF);
    EXPECT_EQ(req->dwUin, 4242u);
    EXPECT_EQ(req->iAccType, 2);
    EXPECT_EQ(req->iClientType, 5);
    EXPECT_EQ(req->iGameId, 260);
    std::vector<char> buf(2048);
    int16_t len = static_cast<int16_t>(buf.size());
    EXPECT_EQ(req->Pack(buf.data(), len), 0);
  }
}

TEST(ServiceRequests, DatabaseAssistanceRequests) {
  for (size_t n : {size_t{127}, size_t{128}}) {
    ServiceAccount a = Account();
    a.openId = RequestText(n);
    DBAssistSvr::CReqGetReliefFunds req;
    Protocol::FillReliefFundsRequest(req, a);
    EXPECT_EQ(req.nOpenIDLen, n == 127 ? 127 : 0);
    EXPECT_EQ(std::string(req.szOpenID, req.nOpenIDLen), n == 127 ? a.openId : std::string());
    EXPECT_EQ(req.dwUin, 4242u);
    EXPECT_EQ(req.iAppID, 260);
    EXPECT_EQ(req.iClientType, 5);
    EXPECT_EQ(req.iAccountType, 2);
  }
  auto items = std::make_unique<DBAssistSvr::CReqGetItemInfo>();
  items->nItemIDCount = 3;
  Protocol::FillItemInfoRequest(*items, Account());
  EXPECT_EQ(items->nItemIDCount, 0);
  EXPECT_EQ(items->iReqBitFlag, 1);
  EXPECT_EQ(items->dwUin, 4242u);
  DBAssistSvr::CReqChangeAvatar change;
  change.iServiceTag = 9;
  Protocol::FillChangeAvatarRequest(change, Account(), 10000001, 77);
  EXPECT_EQ(change.iServiceTag, 0);
  EXPECT_EQ(change.iAvatarID, 10000001);
  EXPECT_EQ(change.iAvatarSeqID, 77);
  EXPECT_EQ(change.iAppID, 260);
  DBAssistSvr::CReqGetEcSysInfoFromDBAssist ec;
  Protocol::FillEcSysInfoRequest(ec, Account());
  EXPECT_EQ(ec.dwSrcUin, 4242u);
  EXPECT_EQ(ec.dwDstUin, 4242u);
  EXPECT_EQ(ec.iAccType, 2);
  EXPECT_EQ(ec.iGameID, 260);
  EXPECT_EQ(ec.iServiceTag, 0);
}

}  // namespace
