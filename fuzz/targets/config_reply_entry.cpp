// Fuzz target: a customised-configuration reply from any bytes, each configuration entry
// through the online-copy writer. A written copy holds exactly the entry's content (inflated
// to its stated length, matching its digest); a refused entry leaves the old copy as it was.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "ConfigTables/Config/Md5.h"
#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "GameLogic/Logic/CustomizedConfigCopy.h"
#include "gen/GameLogic/CustomizeConfigMsgPara/CustomizeConfigMsgPara.h"

namespace {

std::string ReadCopy(const std::string& path) {
  std::string bytes;
  FILE* in = fopen(path.c_str(), "rb");
  if (!in) return bytes;
  char chunk[4096];
  size_t got;
  while ((got = fread(chunk, 1, sizeof chunk, in)) > 0) bytes.append(chunk, got);
  fclose(in);
  return bytes;
}

}  // namespace

LM_FUZZ_TARGET(config_reply_entry) {
  if (size > 32767) return 0;
  using namespace CustomizeConfigMsgPara;
  auto rsp = std::make_unique<CRspCustomizedConfig>();
  // The body as the SDK hands it: its 16-bit total first.
  std::string body(2, '\0');
  body[0] = static_cast<char>((size + 2) >> 8);
  body[1] = static_cast<char>((size + 2) & 0xFF);
  body.append(reinterpret_cast<const char*>(data), size);
  (void)rsp->Unpack(body.data(), static_cast<int16_t>(body.size()));
  const std::string path = lmfuzz::ScratchDir() + "/Marquee_OL.ini";
  const std::string oldCopy = "[GameMarquee]\nSpeed=1\n";
  const int entries = rsp->nRspConfigNum < 0 ? 0 : rsp->nRspConfigNum > 10 ? 10 : rsp->nRspConfigNum;
  for (int i = 0; i < entries; ++i) {
    if (rsp->astRspConfigInfo[i].nType != 5) continue;
    const RspConfigInfo& entry = rsp->astRspConfigInfo[i].stValue.stRspConfigInfo;
    lmfuzz::WriteInput(path, reinterpret_cast<const uint8_t*>(oldCopy.data()), oldCopy.size());
    std::string content;
    const NLogic::ConfigCopyResult extracted = NLogic::ExtractConfigContent(entry, &content);
    const NLogic::ConfigCopyResult written = NLogic::WriteConfigCopy(entry, path);
    if (written != extracted) __builtin_trap();
    const std::string onDisk = ReadCopy(path);
    if (written != NLogic::ConfigCopyResult::kWritten) {
      if (onDisk != oldCopy || !content.empty()) __builtin_trap();
      continue;
    }
    if (onDisk != content) __builtin_trap();
    if (entry.dwCfgFlag == 1 && content.size() != static_cast<size_t>(entry.iOriLen)) __builtin_trap();
    if (entry.dwCfgFlag != 1 && content != std::string(entry.szCfg, static_cast<size_t>(entry.iCfgLen)))
      __builtin_trap();
    if (entry.nMd5Len == 16) {
      Md5 md5;
      md5.update(content.data(), content.size());
      unsigned char digest[16];
      md5.finish(digest);
      if (std::memcmp(digest, entry.szMd5, 16) != 0) __builtin_trap();
    }
  }
  return 0;
}
