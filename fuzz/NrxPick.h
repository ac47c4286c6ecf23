// Picks generated structures for the fuzz targets by a stable hash of their names, so a seed
// keeps naming the same structure when families or structures are added; and a maker of
// message classes by message id, so message bodies decode into real classes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sdk/NewMsgPara/CodecResult.h"
#include "sdk/NewMsgPara/MsgPara.h"
#include "sdk/NewMsgPara/NrxRegistry.h"
#include "sdk/Transaction/BaseTransaction.h"
#include "sdk/Transaction/TransactionManager.h"

namespace lmfuzz {

// FNV-1a of "family::name".
inline uint32_t NrxNameHash(const NrxEntry* e) {
  uint32_t h = 2166136261u;
  auto mix = [&h](const char* text) {
    for (; *text; ++text) h = (h ^ static_cast<uint8_t>(*text)) * 16777619u;
  };
  mix(e->family);
  mix("::");
  mix(e->name);
  return h;
}

// The registered entries (or only the message classes) in hash order.
inline const std::vector<const NrxEntry*>& NrxByHash(bool messagesOnly) {
  static const auto sorted = [](bool messages) {
    std::vector<const NrxEntry*> out;
    for (const NrxEntry* e : NrxEntries())
      if (!messages || (e->isMessage && e->asMsgPara)) out.push_back(e);
    std::stable_sort(out.begin(), out.end(),
                     [](const NrxEntry* a, const NrxEntry* b) { return NrxNameHash(a) < NrxNameHash(b); });
    return out;
  };
  static const std::vector<const NrxEntry*> all = sorted(false);
  static const std::vector<const NrxEntry*> messages = sorted(true);
  return messagesOnly ? messages : all;
}

// The first entry whose hash is at or above `hash`, wrapping to the first: every value picks
// an entry, and an entry's own hash always picks it. Null only without entries.
inline const NrxEntry* PickNrx(uint32_t hash, bool messagesOnly = false) {
  const auto& entries = NrxByHash(messagesOnly);
  if (entries.empty()) return nullptr;
  auto it = std::lower_bound(entries.begin(), entries.end(), hash,
                             [](const NrxEntry* e, uint32_t h) { return NrxNameHash(e) < h; });
  return it == entries.end() ? entries.front() : *it;
}

// Makes the message class of a message id: ids up to 0xFEFF spread over the hash range, the
// rest make none, so the raw-bytes class is reached too.
class NrxMessageMaker : public NOVA::IBaseTransaction {
public:
  static constexpr uint16_t kFirstRawId = 0xFF00;
  static uint32_t HashOfId(uint16_t msgId) { return static_cast<uint32_t>(msgId) * 0x10100u; }

  std::unique_ptr<NOVA::CMsgPara> CreateMsgPara(uint16_t msgId) override {
    if (msgId >= kFirstRawId) return nullptr;
    const NrxEntry* e = PickNrx(HashOfId(msgId), true);
    return e ? std::unique_ptr<NOVA::CMsgPara>(e->asMsgPara(e->create())) : nullptr;
  }

  // Registered for every id with the transaction manager in use (once per manager).
  static void Install() {
    static NrxMessageMaker maker;
    NOVA::CTransactionManager* manager = NOVA::CTransactionManager::GetInstance();
    if (manager->GetNotifyHandler(kFirstRawId - 1) == &maker) return;
    for (uint32_t id = 0; id < kFirstRawId; ++id) manager->RegisterNotifyMsgID(&maker, static_cast<uint16_t>(id));
  }
};

// Packs a structure through its entry into a buffer of its bound (`times` that many); the
// bytes, the result in *rc.
inline std::string NrxRepack(const NrxEntry* e, void* obj, int* rc, uint32_t times = 1) {
  std::vector<char> out(static_cast<size_t>(e->maxPackedSize + 1) * times);
  uint32_t used = 0;
  *rc = e->pack(obj, out.data(), static_cast<uint32_t>(out.size()), &used, 0);
  return std::string(out.data(), used);
}

// The big-endian hash at the front of a seed that names its structure.
inline uint32_t NrxSeedHash(const uint8_t* data) {
  return (uint32_t(data[0]) << 24) | (uint32_t(data[1]) << 16) | (uint32_t(data[2]) << 8) | data[3];
}

// What an unpack accepted (taking `taken` bytes) packs without fault and reads back to the
// same bytes. A structure whose buffer form is capped at a set room below its largest record
// (a frame of fixed size) reads longer records that it cannot write back: only those fail,
// for want of room, at the same cut whatever room the caller gives, short of what was read.
inline void NrxCheckRoundTrip(const NrxEntry* e, void* obj, uint32_t taken) {
  int prc = 0;
  const std::string once = NrxRepack(e, obj, &prc);
  if (prc != 0) {
    int wider = 0;
    if (prc != NRX_NO_ROOM || once.size() >= taken) __builtin_trap();
    if (NrxRepack(e, obj, &wider, 2) != once || wider != NRX_NO_ROOM) __builtin_trap();
    return;
  }
  void* again = e->create();
  uint32_t used = 0;
  if (e->unpack(again, once.data(), static_cast<uint32_t>(once.size()), &used, 0) != 0) __builtin_trap();
  if (NrxRepack(e, again, &prc) != once || prc != 0) __builtin_trap();
  e->destroy(again);
}

}  // namespace lmfuzz
