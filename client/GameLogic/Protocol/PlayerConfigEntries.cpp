#include "GameLogic/Protocol/PlayerConfigEntries.h"

#include <cstring>

#include "Data/Sub/ServerAccess/ServerAccessRecord.h"
#include "GameLogic/Protocol/ServiceRequests.h"
#include "gen/Data/ServerAccessTlv/ServerAccessTlv.h"
#include "gen/GameLogic/LogicServicePlayerConfig/MRPlayerConfigMsgPara.h"

namespace Protocol {

namespace {

constexpr int kKeyBytes = 4;

uint32_t KeyAt(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return (static_cast<uint32_t>(u[0]) << 24) | (static_cast<uint32_t>(u[1]) << 16) |
         (static_cast<uint32_t>(u[2]) << 8) | u[3];
}

}  // namespace

int ReadPlayerConfigEntries(const char* data, int length, std::vector<PlayerConfigEntry>& out,
                            const PlayerConfigRecordSeen& seen) {
  if (length < 0) return -6;
  if (length > kPlayerConfigDataRoom) return -7;
  int at = 0;
  while (length - at >= kKeyBytes) {
    PlayerConfigEntry entry;
    entry.key = KeyAt(data + at);
    at += kKeyBytes;
    ServerAccess::ServerAccessTlv record;
    uint32_t used = 0;
    const int rc = record.unpack(data + at, static_cast<uint32_t>(length - at), &used, 0);
    if (rc != 0) return rc;
    at += static_cast<int>(used);
    if (seen) seen(entry.key, record);
    ServerAccessRecord::FromRecord(record, entry.value);
    out.push_back(entry);
  }
  return 0;
}

int ReadPlayerConfigEntries(const LogicServicePlayerConfig::CRspManipulatePlayerConfig& rsp,
                            std::vector<PlayerConfigEntry>& out, const PlayerConfigRecordSeen& seen) {
  return ReadPlayerConfigEntries(rsp.szData, rsp.nDataLen, out, seen);
}

void FillPlayerConfigRequest(LogicServicePlayerConfig::CReqManipulatePlayerConfig& req, const ServiceAccount& account,
                             int32_t cmd, int32_t dataType) {
  req.nTransparentLen = 0;
  req.dwUin = account.uin;
  req.iGameID = account.gameId;
  req.iAccountType = account.accountType;
  req.iClientType = account.clientType;
  req.iCmd = cmd;
  req.iKeyGameID = account.gameId;
  req.iKeyAccountType = account.accountType;
  req.iKeyClientType = 0;
  req.iDataType = dataType;
  req.nDataLen = 0;
  req.iReserved1 = 1;
  req.iReserved2 = 0;
  req.iReserved3 = 0;
  req.iReserved4 = 0;
}

int BuildPlayerConfigData(LogicServicePlayerConfig::CReqManipulatePlayerConfig& req,
                          const std::vector<PlayerConfigEntry>& entries, const PlayerConfigRecordSeen& seen) {
  req.nDataLen = 0;
  char data[kPlayerConfigDataRoom];
  uint32_t at = 0;
  for (const PlayerConfigEntry& entry : entries) {
    ServerAccess::ServerAccessTlv record;
    if (!ServerAccessRecord::ToRecord(entry.value, record)) return -3;
    // Key and record are built in a scratch buffer with room for the largest record, then kept
    // only when the whole entry fits.
    char scratch[kKeyBytes + ServerAccess::ServerAccessTlv::kMaxPackedSize];
    const uint32_t key = entry.key;
    scratch[0] = static_cast<char>(key >> 24);
    scratch[1] = static_cast<char>(key >> 16);
    scratch[2] = static_cast<char>(key >> 8);
    scratch[3] = static_cast<char>(key);
    uint32_t used = 0;
    if (record.pack(scratch + kKeyBytes, sizeof scratch - kKeyBytes, &used, 0) != 0) return -3;
    if (at + kKeyBytes + used > sizeof data) return -7;
    std::memcpy(data + at, scratch, kKeyBytes + used);
    at += kKeyBytes + used;
    if (seen) seen(key, record);
  }
  std::memcpy(req.szData, data, at);
  req.nDataLen = static_cast<int16_t>(at);
  return 0;
}

}  // namespace Protocol
