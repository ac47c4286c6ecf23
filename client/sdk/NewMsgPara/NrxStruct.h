// The entry points that every generated structure and message class shares. A generated
// structure writes only its reader and writer forms (pack to a NetBufWriter, unpack from a
// NetBufReader, visualize into a VisualTextBuf); the buffer forms and the message class's
// Pack, Unpack, Visualize and Clone come from these bases, once for all families.
//
// Family is the generated family's settings struct:
//   static constexpr const char* kSource;   source named in the failure traces
//   static constexpr uint32_t kPackRoom;    most bytes a buffer-form pack writes, 0: the caller's size
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

#include "sdk/NewMsgPara/CodecResult.h"
#include "sdk/NewMsgPara/MsgPara.h"
#include "sdk/NewMsgPara/NetBufReader.h"
#include "sdk/NewMsgPara/NetBufWriter.h"
#include "sdk/NewMsgPara/NrxTrace.h"
#include "sdk/NewMsgPara/VisualTextBuf.h"

// Buffer-form wrappers around a reader/writer-form operation; unions use them directly, as a
// union cannot have a base class.
template <class Family>
struct NrxBuffers {
  // The room a pack may use of a buffer of `size` bytes: the family's cap, when it has one.
  static uint32_t packRoom(uint32_t size) {
    return Family::kPackRoom != 0 && size > Family::kPackRoom ? Family::kPackRoom : size;
  }

  template <class Fn>
  static int pack(char* buffer, uint32_t size, uint32_t* used, Fn&& fn) {
    if (buffer == nullptr) return NRX_TRACE_FAIL(Family::kSource, NRX_NULL_BUFFER);
    NetBufWriter w(buffer, packRoom(size));
    const int rc = fn(w);
    if (used) *used = w.used;
    w.release();
    return rc;
  }

  template <class Fn>
  static int unpack(const char* buffer, uint32_t length, uint32_t* used, Fn&& fn) {
    if (buffer == nullptr) return NRX_TRACE_FAIL(Family::kSource, NRX_NULL_BUFFER);
    NetBufReader r(buffer, length);
    const int rc = fn(r);
    if (used) *used = r.position();
    return rc;
  }

  template <class Fn>
  static int visualize(char* buffer, uint32_t size, uint32_t* used, Fn&& fn) {
    if (buffer == nullptr) return NRX_TRACE_FAIL(Family::kSource, NRX_NULL_BUFFER);
    VisualTextBuf t(buffer, size);
    const int rc = fn(t);
    if (used) *used = t.length();
    t.release();
    return rc;
  }
};

// The bounded setters of generated structures. A counted byte string takes at most `cap`
// bytes and its count says how many it holds; a text at most cap - 1 characters and its NUL.
// Both return whether the value was taken whole (false: cut, or bytes announced without data).
template <class Count>
bool NrxSetBytes(char* field, uint32_t cap, Count& count, const void* data, size_t size) {
  const size_t n = data == nullptr ? 0 : (size < cap ? size : cap);
  if (n != 0) std::memcpy(field, data, n);
  count = static_cast<Count>(n);
  return n == size;
}

inline bool NrxSetText(char* field, uint32_t cap, const char* text) {
  // The text is read no further than its NUL or the field's size, whichever comes first.
  const void* end = text == nullptr ? nullptr : std::memchr(text, '\0', cap);
  const size_t length = text == nullptr ? 0 : (end ? static_cast<size_t>(static_cast<const char*>(end) - text) : cap);
  const size_t n = length < cap ? length : cap - 1;
  if (n != 0) std::memcpy(field, text, n);
  field[n] = '\0';
  return n == length;
}

// Whether a generated structure has packFree(char*, uint32_t), its pack without room checks.
template <class T, class = void>
struct NrxPacksFree : std::false_type {};
template <class T>
struct NrxPacksFree<T, std::void_t<decltype(std::declval<T&>().packFree(static_cast<char*>(nullptr), 0u))>>
    : std::true_type {};

// Whether a generated structure has packFast and unpackFast, its forms with the cursor in
// locals and no trace (null where anything is amiss, the checked form then runs).
template <class T, class = void>
struct NrxPacksFast : std::false_type {};
template <class T>
struct NrxPacksFast<
    T, std::void_t<decltype(std::declval<T&>().packFast(static_cast<char*>(nullptr), static_cast<char*>(nullptr), 0u))>>
    : std::true_type {};
template <class T, class = void>
struct NrxUnpacksFast : std::false_type {};
template <class T>
struct NrxUnpacksFast<T, std::void_t<decltype(std::declval<T&>().unpackFast(static_cast<const char*>(nullptr),
                                                                            static_cast<const char*>(nullptr), 0u))>>
    : std::true_type {};

// Base of a generated structure (Derived): the buffer forms of its operations. Derived
// brings them into scope with `using NrxStruct::pack;` and the like, beside its own forms.
template <class Derived, class Family>
struct NrxStruct {
  int pack(char* buffer, uint32_t size, uint32_t* used, uint32_t version) {
    if constexpr (NrxPacksFree<Derived>::value || NrxPacksFast<Derived>::value) {
      if (buffer != nullptr) {
        // The arguments held in memory over the fast form's call, not in saved registers: the
        // usual pack then saves and restores none (five before), and reads back two.
        NrxCall<char> call{this, buffer, used, size, version};
        NrxInMemory(call);
        const uint32_t room = NrxBuffers<Family>::packRoom(size);
        char* end = nullptr;
        if constexpr (NrxPacksFree<Derived>::value) {
          // What pack(NetBufWriter&) does first when the room covers the largest encoding, here
          // without the writer: the usual message packs with no room check at all. In less
          // room (a largest encoding above the room of any buffer: records of large
          // tag-length-value arrays), what it does next, a room check per step.
          if (room >= Derived::kMaxPackedSize)
            end = self().packFree(buffer, version);
          else if constexpr (NrxPacksFast<Derived>::value)
            end = self().packFast(buffer, buffer + room, version);
        } else {
          // A structure without packFree (unbounded: tag-length-value elements): what
          // pack(NetBufWriter&) does first, here too without the writer.
          end = self().packFast(buffer, buffer + room, version);
        }
        if (end != nullptr) {
          if (call.used) *call.used = static_cast<uint32_t>(end - call.buffer);
          return NRX_OK;
        }
        return call.self->packChecked(call.buffer, call.size, call.used, call.version);
      }
    }
    return packChecked(buffer, size, used, version);
  }
  int unpack(const char* buffer, uint32_t length, uint32_t* used, uint32_t version) {
    if constexpr (NrxUnpacksFast<Derived>::value) {
      // What unpack(NetBufReader&) does first, here without the reader: all of it there and
      // sound. Otherwise the checked form reads the same bytes again and reports the fault.
      if (buffer != nullptr) {
        NrxCall<const char> call{this, buffer, used, length, version};  // as in pack
        NrxInMemory(call);
        if (const char* end = self().unpackFast(buffer, buffer + length, version)) {
          if (call.used) *call.used = static_cast<uint32_t>(end - call.buffer);
          return NRX_OK;
        }
        return call.self->unpackChecked(call.buffer, call.size, call.used, call.version);
      }
    }
    return unpackChecked(buffer, length, used, version);
  }
  int visualize(char* buffer, uint32_t size, uint32_t* used, int indent = 0, char separator = '\n') {
    return NrxBuffers<Family>::visualize(buffer, size, used,
                                         [&](VisualTextBuf& t) { return self().visualize(t, indent, separator); });
  }

private:
  // The arguments of a buffer-form operation.
  template <class Byte>
  struct NrxCall {
    NrxStruct* self;
    Byte* buffer;
    uint32_t* used;
    uint32_t size;
    uint32_t version;
  };
  // Keeps `call` in memory over the fast form's call (an empty statement that may read and
  // write it): otherwise the optimiser holds each of its values in a saved register.
  template <class Byte>
  static void NrxInMemory(NrxCall<Byte>& call) {
#if defined(__GNUC__)
    __asm__("" : "+m"(call));
#else
    (void)call;
#endif
  }

  // The forms through the reader and the writer, out of line: the fast forms' callers take no
  // stack frame for the reader or writer.
  [[gnu::noinline]] int packChecked(char* buffer, uint32_t size, uint32_t* used, uint32_t version) {
    return NrxBuffers<Family>::pack(buffer, size, used, [&](NetBufWriter& w) { return self().pack(w, version); });
  }
  [[gnu::noinline]] int unpackChecked(const char* buffer, uint32_t length, uint32_t* used, uint32_t version) {
    return NrxBuffers<Family>::unpack(buffer, length, used, [&](NetBufReader& r) { return self().unpack(r, version); });
  }

  Derived& self() { return static_cast<Derived&>(*this); }
};

// Base of a generated message class: the NOVA::CMsgPara operations over the structure's own.
// AcceptShortBody: Unpack takes a body that ends early where a field ends; Dumps: Visualize
// renders the dump (otherwise only the hook runs, as in the base class).
template <class Derived, class Family, bool AcceptShortBody, bool Dumps>
struct NrxMessage : public NOVA::CMsgPara, public NrxStruct<Derived, Family> {
  static constexpr uint32_t kVisualBuf = 65536u;

  int Pack(char* buffer, int16_t& length) override {
    if (buffer == nullptr) return NRX_TRACE_FAIL(Family::kSource, NRX_NULL_BUFFER);
    if (length < 2) return NRX_NO_ROOM;  // no room even for the length prefix
    uint32_t used = 0;
    const int rc = NrxStruct<Derived, Family>::pack(buffer + 2, static_cast<uint32_t>(length - 2), &used, 0);
    const uint16_t total = static_cast<uint16_t>(used + 2);
    buffer[0] = static_cast<char>(total >> 8);
    buffer[1] = static_cast<char>(total & 0xFF);
    length = static_cast<int16_t>(total);
    return rc;
  }

  int Unpack(const char* buffer, int16_t length) override {
    if (buffer == nullptr) return NRX_TRACE_FAIL(Family::kSource, NRX_NULL_BUFFER);
    // The total is the message's true 16-bit length, read unsigned: a body near 32 KiB is
    // no negative length. A total below 2 leaves no body: read as an empty input.
    const uint32_t total = static_cast<uint16_t>(length);
    const char* const body = total > 2 ? buffer + 2 : buffer;
    const uint32_t size = total > 2 ? total - 2 : 0u;
    if constexpr (NrxUnpacksFast<Derived>::value) {
      // What unpack(NetBufReader&) does first, without the reader.
      if (static_cast<Derived&>(*this).unpackFast(body, body + size, 0) != nullptr) return NRX_OK;
    }
    NetBufReader r(body, size);
    int rc = static_cast<Derived&>(*this).unpack(r, 0);
    // A body that ends early is accepted only where a field ends and no count or length
    // announced bytes that never came.
    if (AcceptShortBody && rc == NRX_SHORT_INPUT && !r.torn() && r.remaining() == 0) rc = NRX_OK;
    return rc;
  }

  void VisualizeHook() override {}

  int Visualize(int unused) override {
    if constexpr (Dumps) {
      (void)unused;
      char text[kVisualBuf];
      return NrxStruct<Derived, Family>::visualize(text, sizeof text, nullptr, 0, '\n');
    } else {
      return NOVA::CMsgPara::Visualize(unused);
    }
  }

  std::unique_ptr<NOVA::CMsgPara> Clone() const override {
    std::unique_ptr<Derived> copy(new Derived());
    *copy = static_cast<const Derived&>(*this);
    return copy;
  }
};
