// Fillers of the newbie-guide, daily sign-in, treasure-hunt, identity, marquee and bankrupt-care
// requests: each
// sets every field the client sends from the session's account and the caller's choices, so a
// behaviour only gathers those and sends. A session or personal text that does not fit its field
// is never cut: the filler returns false and the request must not go out. Pure: no facade or
// data-store lookup happens here.
#pragma once

#include <cstdint>
#include <string>

namespace VEXELNewbieGuidePara {
struct CReqVEXELNewbieCheckPara;
struct CReqVEXELNewbieGuideInitAvatarPara;
struct CReqVEXELNewbieGuideFinishPara;
}  // namespace VEXELNewbieGuidePara
namespace MRDailySignInPara {
struct CReqQuerySignInDataPara;
struct CReqSignInPara;
}  // namespace MRDailySignInPara
namespace LogicServiceTreasureHuntForClient {
struct CReqTreasurePage;
struct CReqTreasureBuy;
}  // namespace LogicServiceTreasureHuntForClient
namespace LogicServiceIdentityOperation {
struct CReqIdentityOperation;
}
namespace GnaNotifyClientMarqueeMsgPara {
struct GnaClientGetMarqueeReq;
}
namespace MRBankruptCare {
struct CTaoDouEnterReq;
struct CTaoDouRewardReq;
}  // namespace MRBankruptCare

namespace Protocol {

struct ServiceAccount;

// The client version the guide's avatar and finish requests carry.
inline constexpr uint32_t kNewbieGuideClientVersion = 217020015;

// The newbie check after a login: version 0; chIsMale 1 for the sex letter 'M', else 0.
bool FillNewbieCheckRequest(VEXELNewbieGuidePara::CReqVEXELNewbieCheckPara& req, const ServiceAccount& account,
                            const std::string& gameAppId, char sexLetter);
// The free avatar the guide gives: 2 for a male local player, 1 otherwise, 0 without one.
bool FillNewbieInitAvatarRequest(VEXELNewbieGuidePara::CReqVEXELNewbieGuideInitAvatarPara& req,
                                 const ServiceAccount& account, int32_t avatarIndex);
// The guide's finish: not cancelled, stage -1, no avatar selected, no reward flag.
bool FillNewbieFinishRequest(VEXELNewbieGuidePara::CReqVEXELNewbieGuideFinishPara& req, const ServiceAccount& account);

// The month's sign-in data; no open key.
bool FillSignInQueryRequest(MRDailySignInPara::CReqQuerySignInDataPara& req, const ServiceAccount& account);
// The sign-in of a day given as year × 10000 + month × 100 + day; a day other than today uses a
// sign-in card. The login platform is 4 when the client was launched from the social-network
// platform, else 2.
bool FillSignInRequest(MRDailySignInPara::CReqSignInPara& req, const ServiceAccount& account, int32_t date, bool today,
                       bool fromSocialPlatform);

// The treasure hunt's status page.
void FillTreasurePageRequest(LogicServiceTreasureHuntForClient::CReqTreasurePage& req, const ServiceAccount& account);
// A buy of a gift tier at the price type and price the status page gave (price 0 for the free
// gift), with the session's strings, the fixed pf key, and the present flag 1.
bool FillTreasureBuyRequest(LogicServiceTreasureHuntForClient::CReqTreasureBuy& req, const ServiceAccount& account,
                            int32_t giftType, int32_t buyType, int32_t buyValue, int32_t clientVersion);

// A query (0), bind (1) or update (3) of the real-name identity; the query sends no personal data.
bool FillIdentityRequest(LogicServiceIdentityOperation::CReqIdentityOperation& req, const ServiceAccount& account,
                         uint32_t cmd, const std::string& name, const std::string& ident, const std::string& phone);

// The marquee texts of a scene (10000 lobby, 10001 welfare centre, 10002 to 10004 tables).
void FillMarqueeRequest(GnaNotifyClientMarqueeMsgPara::GnaClientGetMarqueeReq& req, const ServiceAccount& account,
                        uint32_t version, int32_t sceneType);

// The activation of the bankrupt relief play, with the device's client version.
bool FillBankruptCareEnterRequest(MRBankruptCare::CTaoDouEnterReq& req, const ServiceAccount& account,
                                  uint32_t clientVersion);
// The reward of a finished relief play: the session's open id, open key, platform and payment
// token, and the fixed pf key.
bool FillBankruptCareRewardRequest(MRBankruptCare::CTaoDouRewardReq& req, const ServiceAccount& account,
                                   uint32_t clientVersion);

}  // namespace Protocol
