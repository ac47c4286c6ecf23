// Fuzz target: the report service's account file from any bytes, read from a file as at
// start-up. A damaged file sets nothing; a whole one yields an open id without a zero byte.
#include <cstdlib>
#include <string>

#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "sdk/Log/LMFileDataStream.h"
#include "sdk/Transaction/LookoutEyeTransaction.h"

LM_FUZZ_TARGET(report_account_file) {
  if (size > (1u << 20)) return 0;
  static const std::string path = lmfuzz::ScratchDir() + "/LookoutEyeUserInfo.dat";
  lmfuzz::WriteInput(path, data, size);
  NOVA::LMFileDataStream file;
  if (!file.Open(path.c_str(), NOVA::LMFileDataStream::kRead)) abort();
  uint32_t uin = 7;
  std::string openId = "unset";
  int32_t accountType = 9;
  const bool whole = NOVA::CLookoutEyeTransaction::ReadUserInfo(file, uin, openId, accountType);
  file.Close();
  if (!whole && (uin != 7 || openId != "unset" || accountType != 9)) __builtin_trap();
  if (whole && (size < 9 || openId.find('\0') != std::string::npos || openId.size() + 9 > size)) __builtin_trap();
  return 0;
}
