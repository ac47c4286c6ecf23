/*
 * Fills request structs in place from the session's account and the caller's arguments. Account
 * and personal texts go through PutWhole, which copies a text whole with its count or refuses it,
 * and the bool fillers return whether all of theirs fitted. On false the request is already partly
 * filled, so the caller has to discard it. The two fillers without such texts return void. Nothing
 * is kept between calls.
 */
#include "GameLogic/Protocol/ActivityRequests.h"

#include <cstring>

#include "GameLogic/Protocol/PfKey.h"
#include "GameLogic/Protocol/ServiceRequests.h"
#include "gen/GameLogic/GnaNotifyClientMarqueeMsgPara/GnaNotifyClientMarqueeMsgPara.h"
#include "gen/GameLogic/LogicServiceIdentityOperation/MRIdentityOperationMsgPara.h"
#include "gen/GameLogic/LogicServiceTreasureHuntForClient/TreasureHuntForClientMsgPara.h"
#include "gen/GameLogic/MRBankruptCare/MRBankruptCareMsgPara.h"
#include "gen/GameLogic/MRDailySignInPara/MRDailySignInPara.h"
#include "gen/GameLogic/VEXELNewbieGuidePara/VEXELNewbieGuidePara.h"

namespace Protocol {
namespace {

// Copies the whole text into a byte field and sets its count; false, with the count 0, when
// the text does not fit.
template <size_t N>
bool PutWhole(const std::string& text, char (&field)[N], int16_t& count) {
  // Keeps the cast of the size below from overflowing into a negative count.
  static_assert(N <= 32767, "a 16-bit count");
  count = 0;
  // A text of exactly N bytes fits: no terminator is written, so the field must be read by its
  // count. With N = 32, 32 bytes are copied and 33 are refused.
  if (text.size() > N) return false;
  if (!text.empty()) std::memcpy(field, text.data(), text.size());
  count = static_cast<int16_t>(text.size());
  return true;
}

// The account kind, client kind and game id the newbie and sign-in requests lead with.
template <class Req>
void FillKinds(Req& req, const ServiceAccount& account) {
  // Works for requests that share these three field names. The treasure-hunt requests spell them
  // iAccType and iGameId, so their fillers set them by hand.
  req.iAccountType = account.accountType;
  req.iClientType = account.clientType;
  req.iGameID = account.gameId;
}

}  // namespace

bool FillNewbieCheckRequest(VEXELNewbieGuidePara::CReqVEXELNewbieCheckPara& req, const ServiceAccount& account,
                            const std::string& gameAppId, char sexLetter) {
  FillKinds(req, account);
  req.dwClientVer = 0;
  // The test is case-sensitive: a lower-case 'm' or an unset letter gives 0.
  req.chIsMale = sexLetter == 'M' ? 1 : 0;
  // Copied ahead of the return so that both texts are tried; a refused open id still leaves the
  // game app id and its count set.
  const bool openId = PutWhole(account.openId, req.szOpenID, req.nOpenIDLen);
  return PutWhole(gameAppId, req.szGameAppID, req.nGameAppIDLen) && openId;
}

bool FillNewbieInitAvatarRequest(VEXELNewbieGuidePara::CReqVEXELNewbieGuideInitAvatarPara& req,
                                 const ServiceAccount& account, int32_t avatarIndex) {
  FillKinds(req, account);
  req.dwClientVer = kNewbieGuideClientVersion;
  req.iAvatarIndex = avatarIndex;
  return PutWhole(account.openId, req.szOpenID, req.nOpenIDLen);
}

bool FillNewbieFinishRequest(VEXELNewbieGuidePara::CReqVEXELNewbieGuideFinishPara& req, const ServiceAccount& account) {
  FillKinds(req, account);
  req.dwClientVer = kNewbieGuideClientVersion;
  req.chUserCancel = 0;
  req.iCancelStage = -1;
  req.chSelAvatarIdx = -1;
  req.chReward = 0;
  return PutWhole(account.openId, req.szOpenID, req.nOpenIDLen);
}

bool FillSignInQueryRequest(MRDailySignInPara::CReqQuerySignInDataPara& req, const ServiceAccount& account) {
  FillKinds(req, account);
  // The zero count alone marks the open key as absent; the bytes of its field are not touched.
  req.nOpenKeyLen = 0;
  return PutWhole(account.openId, req.szOpenID, req.nOpenIDLen);
}

bool FillSignInRequest(MRDailySignInPara::CReqSignInPara& req, const ServiceAccount& account, int32_t date, bool today,
                       bool fromSocialPlatform) {
  FillKinds(req, account);
  // For 15 March 2024 the caller passes 2024 × 10000 + 3 × 100 + 15 = 20240315. The date is not
  // compared with the today argument, so the caller must keep the two consistent: they alone
  // decide whether a card is spent.
  req.iSignInDate = date;
  req.chUseSignInCard = today ? 0 : 1;
  req.nOpenKeyLen = 0;
  req.dwLoginPlatform = fromSocialPlatform ? 4 : 2;
  return PutWhole(account.openId, req.szOpenID, req.nOpenIDLen);
}

void FillTreasurePageRequest(LogicServiceTreasureHuntForClient::CReqTreasurePage& req, const ServiceAccount& account) {
  req.nTransparentLen = 0;
  req.dwUin = account.uin;
  req.iAccType = account.accountType;
  req.iClientType = account.clientType;
  req.iGameId = account.gameId;
}

bool FillTreasureBuyRequest(LogicServiceTreasureHuntForClient::CReqTreasureBuy& req, const ServiceAccount& account,
                            int32_t giftType, int32_t buyType, int32_t buyValue, int32_t clientVersion) {
  req.nTransparentLen = 0;
  req.dwUin = account.uin;
  req.iAccType = account.accountType;
  req.iClientType = account.clientType;
  req.iGameId = account.gameId;
  req.iBuyGiftType = giftType;
  req.iClientVersion = clientVersion;
  req.iBuyType = buyType;
  req.iBuyValue = buyValue;
  req.chIsPresentItem = 1;
  req.set_szPfKey(kPfKey, kPfKeyLen);
  // Every string is tried, so a refused one leaves the others' counts set as they fit.
  bool fits = PutWhole(account.openId, req.szOpenId, req.nOpenIdLen);
  // PutWhole stands left of && on purpose: with fits first, one refused text would short-circuit
  // the later copies and leave their counts unset. If the open id is too long, fits is false, the
  // open key is still copied, and the result stays false.
  fits = PutWhole(account.openKey, req.szOpenKey, req.nOpenKeyLen) && fits;
  fits = PutWhole(account.pf, req.szPf, req.nPfLen) && fits;
  return PutWhole(account.payToken, req.szPayToken, req.nPayTokenLen) && fits;
}

bool FillIdentityRequest(LogicServiceIdentityOperation::CReqIdentityOperation& req, const ServiceAccount& account,
                         uint32_t cmd, const std::string& name, const std::string& ident, const std::string& phone) {
  req.nTransparentLen = 0;
  req.dwCmd = cmd;
  req.dwUin = account.uin;
  req.iGameID = account.gameId;
  req.iAccountType = account.accountType;
  req.iClientType = account.clientType;
  LogicServiceIdentityOperation::IdentityIDInfo& info = req.stIDInfo;
  // Runs before the early return below, so a query goes out with the identity block as construct
  // leaves it rather than with old contents.
  info.construct();
  bool fits = PutWhole(account.openId, req.szOpenID, req.nOpenIDLen);
  // For command 0 the name, ident and phone arguments are ignored, so even an overlong one cannot
  // make a query fail.
  if (cmd == 0) return fits;
  fits = PutWhole(name, info.szName, info.nNameLen) && fits;
  fits = PutWhole(ident, info.szIdent, info.nIdentLen) && fits;
  // The phone number travels in the block's first reserve string, which has no field name of its
  // own to show this.
  return PutWhole(phone, info.szReservStr1, info.nReservStr1Len) && fits;
}

void FillMarqueeRequest(GnaNotifyClientMarqueeMsgPara::GnaClientGetMarqueeReq& req, const ServiceAccount& account,
                        uint32_t version, int32_t sceneType) {
  req.iGameID = account.gameId;
  req.iAccountType = account.accountType;
  req.iClientType = account.clientType;
  req.dwVersion = version;
  req.iMarqeeSceneType = sceneType;
}

bool FillBankruptCareEnterRequest(MRBankruptCare::CTaoDouEnterReq& req, const ServiceAccount& account,
                                  uint32_t clientVersion) {
  req.dwUin = account.uin;
  FillKinds(req, account);
  // The version is the caller's here, unlike the newbie guide's requests, which carry a fixed
  // constant.
  req.dwVersion = clientVersion;
  return PutWhole(account.openId, req.szOpenID, req.nOpenIDLen);
}

bool FillBankruptCareRewardRequest(MRBankruptCare::CTaoDouRewardReq& req, const ServiceAccount& account,
                                   uint32_t clientVersion) {
  req.dwUin = account.uin;
  FillKinds(req, account);
  req.dwVersion = clientVersion;
  req.set_szPfKey(kPfKey, kPfKeyLen);
  // Same pattern as the treasure buy: each text is copied before the earlier result is combined,
  // and a single refusal makes the whole request unusable.
  bool fits = PutWhole(account.openId, req.szOpenID, req.nOpenIDLen);
  fits = PutWhole(account.openKey, req.szOpenKey, req.nOpenKeyLen) && fits;
  fits = PutWhole(account.pf, req.szPf, req.nPfLen) && fits;
  return PutWhole(account.payToken, req.szPayToken, req.nPayTokenLen) && fits;
}

}  // namespace Protocol
