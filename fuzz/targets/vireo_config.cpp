// Fuzz target: the hand-over texts the report server pushes, read as the directory-server
// part and as the game-server part (which then merges into the game-server list).
#include <cstring>
#include <memory>

#include "FuzzTarget.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Transaction/Command/VireoConfigParser.h"

LM_FUZZ_TARGET(vireo_config) {
  // The seeds' texts are for game 7.
  NOVA::CNovaDataMgr::GetInstance()->m_userInfo.wGameId = 7;
  const int length = static_cast<int>(size > (1u << 20) ? (1u << 20) : size);
  // An exact-size copy, so any read past the end is caught.
  std::unique_ptr<char[]> text(new char[length == 0 ? 1 : length]);
  if (length > 0) std::memcpy(text.get(), data, static_cast<size_t>(length));
  NOVA::CVireoConfigParser* parser = NOVA::CVireoConfigParser::GetInstance();
  parser->ParseHeronConfig(text.get(), length);
  parser->ParseGameSvrConfig(text.get(), length);
  return 0;
}
