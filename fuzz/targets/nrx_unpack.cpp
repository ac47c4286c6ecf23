// Fuzz target: the generic unpack of any registered generated structure, chosen by the first
// four input bytes: the big-endian hash of its name (see NrxPick.h), so a seed keeps its
// structure when others are added. Whatever it accepts packs again and reads back the same.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "NrxPick.h"
#include "sdk/NewMsgPara/MsgPara.h"
#include "sdk/NewMsgPara/NrxRegistry.h"

LM_FUZZ_TARGET(nrx_unpack) {
  if (size < 4) return 0;
  const uint32_t hash = lmfuzz::NrxSeedHash(data);
  const NrxEntry* e = lmfuzz::PickNrx(hash);
  if (!e || !e->unpack) return 0;
  const uint32_t n = static_cast<uint32_t>(size - 4);
  std::unique_ptr<char[]> body(new char[n == 0 ? 1 : n]);
  if (n > 0) std::memcpy(body.get(), data + 4, n);

  void* obj = e->create();
  uint32_t used = 0;
  const int rc = e->unpack(obj, body.get(), n, &used, 0);
  if (used > n) __builtin_trap();
  if (rc == 0 && e->pack) {
    lmfuzz::NrxCheckRoundTrip(e, obj, used);
  }
  if (e->pack && e->maxPackedSize > 0 && e->maxPackedSize <= 65536) {
    // With room for its largest form a structure packs without room checks: what that writes,
    // or refuses, is what the checked path writes with a byte less room (unless that lacks
    // room). Also for what a refused read left behind.
    std::vector<char> whole(e->maxPackedSize), less(e->maxPackedSize - 1 == 0 ? 1 : e->maxPackedSize - 1);
    uint32_t wholeUsed = 0, lessUsed = 0;
    const int wholeRc = e->pack(obj, whole.data(), e->maxPackedSize, &wholeUsed, 0);
    const int lessRc = e->pack(obj, less.data(), e->maxPackedSize - 1, &lessUsed, 0);
    if (lessRc != NRX_NO_ROOM &&
        (wholeRc != lessRc || wholeUsed != lessUsed || std::memcmp(whole.data(), less.data(), lessUsed) != 0))
      __builtin_trap();
  }
  if (e->visualize) {
    std::vector<char> text(65536);
    e->visualize(obj, text.data(), static_cast<uint32_t>(text.size()), &used);
    if (used >= text.size() || std::strlen(text.data()) != used) __builtin_trap();
  }
  if (e->isMessage && n + 2 <= 32767) {
    // Through the message class: the same body behind a 2-byte prefix.
    std::unique_ptr<char[]> framed(new char[n + 2]);
    framed[0] = framed[1] = 0;
    if (n > 0) std::memcpy(framed.get() + 2, data + 4, n);
    void* msg = e->create();
    e->asMsgPara(msg)->Unpack(framed.get(), static_cast<int16_t>(n + 2));
    e->destroy(msg);
  }
  e->destroy(obj);
  return 0;
}
