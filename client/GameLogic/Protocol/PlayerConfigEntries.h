// The values of a player-configuration set as they travel in the data bytes of its request and
// reply: entries back to back, each a u32 key and a server-access value record. One reader of
// those bytes, one builder of a set request, one filler of the request's account fields.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "sdk/NewMsgPara/NRX/HeronSvrPara/ServerAccessTlvValue.h"

namespace LogicServicePlayerConfig {
struct CReqManipulatePlayerConfig;
struct CRspManipulatePlayerConfig;
}  // namespace LogicServicePlayerConfig
namespace ServerAccess {
struct ServerAccessTlv;
}

namespace Protocol {

struct ServiceAccount;

// Operation codes of the request.
inline constexpr int32_t kPlayerConfigGet = 100;
inline constexpr int32_t kPlayerConfigSet = 101;
// The reply's result for a get of a type the server holds nothing of: the client keeps its defaults.
inline constexpr int32_t kPlayerConfigNoData = 16006;
// The room of a set's entries.
inline constexpr int kPlayerConfigDataRoom = 1024;

struct PlayerConfigEntry {
  uint32_t key = 0;
  // Unset (kind 0) when the record's type selects no value, or a text record lost its bytes.
  ServerAccessTlvValue value;
};

// Shown each value record as it was read or packed, with its key (the behaviour logs its dump).
using PlayerConfigRecordSeen = std::function<void(uint32_t key, const ServerAccess::ServerAccessTlv& record)>;

// Reads entries while at least 4 bytes remain: 1 to 3 bytes after the last entry are ignored,
// and a value record that fails ends the reading with its code (the entries before it are in
// `out`). A length outside 0 to the data room reads nothing: -6 below, -7 above. `seen` gets
// every record read whole, in order.
int ReadPlayerConfigEntries(const char* data, int length, std::vector<PlayerConfigEntry>& out,
                            const PlayerConfigRecordSeen& seen = {});
// The entries of a reply's data bytes, as above.
int ReadPlayerConfigEntries(const LogicServicePlayerConfig::CRspManipulatePlayerConfig& rsp,
                            std::vector<PlayerConfigEntry>& out, const PlayerConfigRecordSeen& seen = {});

// Fills the request's account fields for an operation on a configuration type: the keys the
// server stores it under are the game id and account kind, for every client kind (0); the first
// reserved field is 1, the transparent and data bytes empty.
void FillPlayerConfigRequest(LogicServicePlayerConfig::CReqManipulatePlayerConfig& req, const ServiceAccount& account,
                             int32_t cmd, int32_t dataType);

// Puts the entries into the request's data bytes. Refuses, leaving the data empty, a value that
// no record can carry back (unset, or a text over 126 bytes: -3) and entries that do not fit the
// data room (-7): nothing is cut and nothing goes out in part. `seen` gets every record packed
// into the data, in order, until a refusal.
int BuildPlayerConfigData(LogicServicePlayerConfig::CReqManipulatePlayerConfig& req,
                          const std::vector<PlayerConfigEntry>& entries, const PlayerConfigRecordSeen& seen = {});

}  // namespace Protocol
