// The HTTP-to-CS bridge.
#include "GameLogic/NOVA/HttpToCsProtocol.h"

#include <zlib.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "Data/Sub/CommonInfoManager.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "gen/GameLogic/HttpOutSvr/HttpOutMsgPara.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Network/CurlHttp/HttpFormText.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/UnknowMsgPara.h"

namespace {

// Packs a CGI request into message 15502, remembers it under the sequence number the send fills
// in, and turns what comes back into a CGI reply through NovaMsgManager. SendHttpRequestCS either
// records a pending entry or replies with a failure at once. OnRecvMsg takes the entry out again
// and replies with the answer's content, or with a failure and empty text. The pending map is one
// static shared by the bridges, so an entry names its sender and a bridge's destructor removes its
// own. registerEvents is what routes the answers here.
constexpr const char* kHttpToCsProtocolTag = "GAME";

// Compresses at level 9 into a field of `room` bytes; false when it does not fit or fails.
bool Compress(const char* data, size_t length, char* field, int16_t* used) {
  // The size goes in as the room and comes back as the bytes written, so a result over 10240 bytes
  // makes compress2 fail instead of overrunning the field. That room also keeps the length within
  // int16_t. Empty input still yields a short zlib stream, so the used length is not 0 for it.
  uLongf size = HttpToCsProtocol::kFieldRoom;
  const int rc = compress2(reinterpret_cast<Bytef*>(field), &size, reinterpret_cast<const Bytef*>(data),
                           static_cast<uLong>(length), 9);
  *used = rc == Z_OK ? static_cast<int16_t>(size) : 0;
  return rc == Z_OK;
}

// The directory-server road carries no request tag: its requests are the tagless ones (tag 0).
void Reply(uint32_t cgiId, int success, int code, const std::string& text) {
  NovaMsgManager::GetInstance()->OnCgiRsp(static_cast<int>(cgiId), 0, success, code, text);
}

}  // namespace

std::map<uint32_t, HttpToCsProtocol::Pending>& HttpToCsProtocol::PendingRequests() {
  static std::map<uint32_t, Pending> s_pending;
  return s_pending;
}

HttpToCsProtocol::~HttpToCsProtocol() {
  std::map<uint32_t, Pending>& pending = PendingRequests();
  // erase hands back the following entry, as the erased iterator may no longer be advanced.
  // Without this pass the map would keep pointers to a destroyed bridge, and a later one at the
  // same address would count those entries as its own.
  for (auto it = pending.begin(); it != pending.end();) {
    it = it->second.sender == this ? pending.erase(it) : std::next(it);
  }
}

size_t HttpToCsProtocol::PendingCount() const {
  size_t count = 0;
  for (const auto& entry : PendingRequests()) count += entry.second.sender == this ? 1 : 0;
  return count;
}

void HttpToCsProtocol::registerEvents() {
  NovaMsgManager::GetInstance()->registerMsgHandler(kMsgId, this);
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) facade->RegisterNotifyMsgId(kMsgId);
}

void HttpToCsProtocol::OnCgiRsp(int nCgiId, int bSuccess, int nResponseCode, const std::string& strResponse) {
  (void)nCgiId, (void)bSuccess, (void)nResponseCode, (void)strResponse;
}

void HttpToCsProtocol::SendHttpRequestCS(const char* pData, int32_t nLength, uint32_t uCgiId) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  // Null data and a length of 0 or less both count as an empty body; a negative length would
  // otherwise turn into a huge size_t.
  const size_t length = pData != nullptr && nLength > 0 ? static_cast<size_t>(nLength) : 0;
  const std::string cookie = facade ? facade->getHttpCookie() : std::string();
  auto request = std::make_unique<HttpOutSvr::CSimpleHttpRequestMsgPara>();
  HttpOutSvr::CSimpleHttpRequestMsgPara& req = *request;
  req.dwUin = 0;
  req.chIsNoNeedRsp = 0;
  req.chIsHTTPS = 0;
  req.nURLLen = 0;
  req.iTransparentID = 0;
  req.nCGIGetParaLen = 0;
  const bool dataZipped = Compress(pData, length, req.szCGIPostPara, &req.nCGIPostParaLen);
  LM_LOG(NOVA::LOG_INFO, kHttpToCsProtocolTag, "CGIPostParaZipBuf len = %u  old bufLen = %u",
         static_cast<unsigned>(req.nCGIPostParaLen), static_cast<unsigned>(length));
  const bool cookieZipped = Compress(cookie.data(), cookie.size(), req.szCookie, &req.nCookieLen);
  LM_LOG(NOVA::LOG_INFO, kHttpToCsProtocolTag, "CookieZipBuf len = %u  old bufLen = %u",
         static_cast<unsigned>(req.nCookieLen), static_cast<unsigned>(cookie.size()));
  const bool compress = LMCommonInfoManager::getInstance()->m_bHttpToCsCompress;
  // One pair of flags covers data and cookie together, so both go compressed or both go raw. With
  // the setting off, 12000 bytes of data are refused below even if they had shrunk to 3000.
  if (dataZipped && cookieZipped && compress) {
    req.chReqParaZipFlag = 1;
    req.chRspParaZipFlag = 1;
  } else {
    LM_LOG(NOVA::LOG_INFO, kHttpToCsProtocolTag, "SendHttpRequestCS not Compress");
    // A cut request would reach the service as another request: refuse it whole.
    if (length > static_cast<size_t>(kFieldRoom) || cookie.size() > static_cast<size_t>(kFieldRoom)) {
      LM_LOG(NOVA::LOG_ERROR, kHttpToCsProtocolTag,
             "SendHttpRequestCS index = %u refused, data %u or cookie %u bytes too long", uCgiId,
             static_cast<unsigned>(length), static_cast<unsigned>(cookie.size()));
      Reply(uCgiId, 0, kNotSent, std::string());
      return;
    }
    // Overwrites what the compression attempt left in the field. The length test keeps a null
    // pData away from memcpy.
    if (length > 0) std::memcpy(req.szCGIPostPara, pData, length);
    req.nCGIPostParaLen = static_cast<int16_t>(length);
    std::memcpy(req.szCookie, cookie.data(), cookie.size());
    req.nCookieLen = static_cast<int16_t>(cookie.size());
    req.chReqParaZipFlag = 0;
    req.chRspParaZipFlag = 0;
  }
  req.iCgiID = static_cast<int32_t>(uCgiId);
  uint32_t sequence = 0;
  const int result = facade ? facade->SendMsgPara(kMsgId, 0, 0, kServiceFlag, &req, kTimeoutMs, &sequence)
                            : NovaGameService::kNoService;
  // Result 0 leaves the reply to OnRecvMsg, matched by the sequence SendMsgPara filled in. On
  // another result the failure is reported here, so the CGI's handler is not left waiting.
  if (result == 0) {
    PendingRequests()[sequence] = Pending{uCgiId, this};
  } else {
    Reply(uCgiId, 0, kNotSent, std::string());
  }
  LM_LOG(NOVA::LOG_INFO, kHttpToCsProtocolTag, "SendHttpRequestCS unSequenceID = %d,index = %d,nResult = %d",
         static_cast<int>(sequence), static_cast<int>(uCgiId), result);
}

void HttpToCsProtocol::OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) {
  if (pMsgHead == nullptr || pMsgHead->shMsgID != kMsgId) return;
  const uint32_t sequence = pMsgHead->unSequence;
  LM_LOG(NOVA::LOG_INFO, kHttpToCsProtocolTag, "HttpToCsProtocol pMsgHead->m_iMsgSeq = %d", static_cast<int>(sequence));
  std::map<uint32_t, Pending>& open = PendingRequests();
  auto pending = open.find(sequence);
  // The id is copied before erase invalidates the iterator, and the entry is gone before a Reply
  // runs, so a handler that sends again from its reply finds the map settled. An unknown sequence,
  // such as one whose sender was destroyed, gives 0.
  const uint32_t remembered = pending == open.end() ? 0 : pending->second.cgiId;
  if (pending != open.end()) open.erase(pending);
  if (pMsg == nullptr) {
    LM_LOG(NOVA::LOG_EVENT, kHttpToCsProtocolTag, "HttpToCsProtocol::OnRecvMsg error");
    LM_LOG(NOVA::LOG_EVENT, kHttpToCsProtocolTag, "nCGIIndex=%d", static_cast<int>(remembered));
    Reply(remembered, 0, nResult, std::string());
    return;
  }
  auto rsp = std::make_unique<HttpOutSvr::CSimpleHttpResponseMsgPara>();
  const int decoded = rsp->Unpack(pMsg->GetData(), pMsg->GetLength());
  if (decoded != 0) {
    // An answer that does not decode names no CGI of its own: the request's fails.
    LM_LOG(NOVA::LOG_ERROR, kHttpToCsProtocolTag, "HttpToCsProtocol answer not decoded, result=%d, nCGIIndex=%d",
           decoded, static_cast<int>(remembered));
    Reply(remembered, 0, nResult, std::string());
    return;
  }
  LM_LOG(NOVA::LOG_EVENT, kHttpToCsProtocolTag, "iResultid=%d,nCgiID = %d,nZipFlag = %d", rsp->nResultID, rsp->iCgiID,
         rsp->chRspParaZipFlag);
  // From here on the reply uses the id carried in the answer, not the remembered one, so a decoded
  // answer is still passed on when its pending entry is gone.
  const uint32_t cgiId = static_cast<uint32_t>(rsp->iCgiID);
  const size_t contentLength = rsp->nResponseContentLen > 0 ? static_cast<size_t>(rsp->nResponseContentLen) : 0;
  std::string text;
  // The answer's own flag decides how its content is read, whatever the request asked for.
  if (rsp->chRspParaZipFlag > 0) {
    std::vector<Bytef> inflated(kContentRoom);
    uLongf size = kContentRoom;
    const int rc = uncompress(inflated.data(), &size, reinterpret_cast<const Bytef*>(rsp->szResponseContent),
                              static_cast<uLong>(contentLength));
    if (rc != Z_OK) {
      // Corrupt data, or content beyond its room: a failed reply, never a cut or stale text.
      LM_LOG(NOVA::LOG_ERROR, kHttpToCsProtocolTag, "HttpToCsProtocol content of nCgiID = %d not inflated, zlib=%d",
             rsp->iCgiID, rc);
      Reply(cgiId, 0, nResult, std::string());
      return;
    }
    text.assign(reinterpret_cast<const char*>(inflated.data()), size);
  } else {
    text.assign(rsp->szResponseContent, contentLength);
  }
  LM_LOG(NOVA::LOG_DEBUG, kHttpToCsProtocolTag, "strHttpData=%s", NOVA::MaskSecretValues(text).c_str());
  // Empty content counts as a failure even when nResult is 0.
  Reply(cgiId, text.empty() ? 0 : 1, nResult, text);
}
