// Fuzz target: the scene online counts as the directory server's stuff 35 carries them. The
// list never holds more pairs than the data has room for, nor more than a non-negative count.
#include <cstring>
#include <memory>

#include "FuzzTarget.h"
#include "sdk/Transaction/OtherTransaction/SceneOnlineTransaction.h"

LM_FUZZ_TARGET(scene_online_list) {
  const int length = static_cast<int>(size > 65535 ? 65535 : size);
  // A copy of exactly the input's size, so a read past its end is caught.
  std::unique_ptr<char[]> bytes(new char[length == 0 ? 1 : length]);
  if (length > 0) std::memcpy(bytes.get(), data, static_cast<size_t>(length));
  NOVA::SceneOnlineList scenes;
  int count = 0;
  const int rc =
      NOVA::CSceneOnlineTransaction::DecodeSceneOnline(length > 0 ? bytes.get() : nullptr, length, &scenes, &count);
  if (length == 0 && rc != 123020010) __builtin_trap();
  if (length > 0 && rc != 0) __builtin_trap();
  const size_t room = length >= 2 ? static_cast<size_t>(length - 2) / 8 : 0;
  if (scenes.size() > room) __builtin_trap();
  if (count < 0 && !scenes.empty()) __builtin_trap();
  if (count >= 0 && scenes.size() > static_cast<size_t>(count)) __builtin_trap();
  return 0;
}
