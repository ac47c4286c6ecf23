// The SDK's side of the directory server's configuration items ("stuff"): asks for an item with
// the digest of the copy the client has, decodes the answer and saves a received file, keeping
// the data store's cache of file digests.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace NOVA {

class CMsg;
class IBaseTransaction;

enum EDownloadCfgResult : int {
  CFG_NO_ANSWER = 123080010,
  CFG_NO_MEMORY = 123080011,
  CFG_NO_STUFF = 123080012,
  CFG_OPEN_FAILED = 123080013,
  CFG_WRITE_FAILED = 123080014,
  CFG_INFLATE_FAILED = 123080015,  // the compressed body did not inflate to its full length
};

using StuffDigest = std::array<uint8_t, 16>;

// A received stuff item.
struct CfgStuffItem {
  uint16_t wStuffId = 0;
  uint16_t wIsp = 0;
  int32_t iZoneId = 0;
  uint32_t dwSize = 0;
  std::unique_ptr<char[]> pData;  // dwSize bytes and a terminating zero
};

class CDownloadCfgCommand {
public:
  static constexpr uint16_t kGameSvrListStuff = 400;
  static constexpr uint16_t kHeronListStuff = 502;
  static constexpr uint16_t kStuffMsgId = 10401;
  static constexpr int kQueryTag = 10001;
  static constexpr int kAnswerTag = 10002;
  // An answer may not claim more than this once inflated: the items are configuration files
  // of a few KiB, so a larger claim is refused like any oversized configuration file.
  static constexpr uint32_t kMaxStuffSize = 4u << 20;

  // Asks for a file by stuff id with the cached digest, or the digest of the file in the
  // resource folder (or its "GameConfig/" folder), which is then cached.
  static int DownloadCfg(uint16_t stuffId, const std::string& fileName, IBaseTransaction* transaction,
                         uint32_t* sequenceOut, int timeoutMs, bool force);
  // Sends the stuff request to the directory server; digest null sends zeros; timeoutMs -1 is
  // the directory protocol time-out.
  static int SendStuffRequest(uint16_t stuffId, const uint8_t* digest16, IBaseTransaction* transaction, int timeoutMs,
                              uint32_t* sequenceOut, bool withClientType, bool force);
  // Reads the first stuff element of the answer into item, inflating a compressed body.
  static int DecodeStuffAnswer(CMsg* answer, CfgStuffItem& item);
  // Writes the file below the resource folder through a temporary file and a rename, so the
  // old file stays whole until the new one is complete, and updates the digest cache.
  static int SaveCfg(const std::string& fileName, const char* data, int length, uint16_t stuffId);
  // The game side's digest when it answers, else the MD5 of the file; false (zero digest)
  // when the file cannot be read.
  static bool GetStuffFileHash(uint16_t stuffId, const std::string& path, StuffDigest& digest);

  // "File=<name>&bHash=<0|1>" of the last request of the game-server and directory-server lists.
  static std::string GetGameSvrListNote();
  static std::string GetHeronListNote();

  static std::string DigestHex(const StuffDigest& digest);
};

}  // namespace NOVA
