// Throughput of the generated codecs and of CS packet decoding (plain, LZ4 and zlib bodies),
// each beside a memcpy of the same bytes as the physical bound.
#include <benchmark/benchmark.h>
#include <lz4.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "gen/tools/NrxFixture/NrxFixture.h"
#include "sdk/NewMsgPara/CSPacket.h"
#include "sdk/NewMsgPara/NrxRegistry.h"

namespace {

const NrxEntry* FindEntry(const char* name) {
  for (const NrxEntry* e : NrxEntries())
    if (std::strcmp(e->name, name) == 0) return e;
  return nullptr;
}

// Every buffer of these benchmarks starts on a cache line: where the heap happens to place the
// message, its bytes and the copy's target moves a memcpy of them by half or more from one run
// to the next (a load or store that crosses a line costs two), and a ratio to a yardstick that
// moves is no figure. On a line, each runs as fast as it can, the memcpy too.
constexpr size_t kLine = 64;

struct AlignedDelete {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Aligned = std::unique_ptr<T, AlignedDelete>;

Aligned<char> LineBuffer(size_t size) {
  return Aligned<char>(static_cast<char*>(std::aligned_alloc(kLine, (size + kLine - 1) / kLine * kLine)));
}

// The message built in place on a line of its own (its own destructor runs before the free).
struct MessageDelete {
  void operator()(NrxFixture::CFixtureAll* p) const {
    p->~CFixtureAll();
    std::free(p);
  }
};
using MessagePtr = std::unique_ptr<NrxFixture::CFixtureAll, MessageDelete>;

MessagePtr NewMessage() {
  void* at = std::aligned_alloc(kLine, (sizeof(NrxFixture::CFixtureAll) + kLine - 1) / kLine * kLine);
  return MessagePtr(new (at) NrxFixture::CFixtureAll());
}

// A representative message: every field kind, filled with random values within bounds.
MessagePtr Sample() {
  MessagePtr msg = NewMessage();
  NrxRng rng(42);
  FindEntry("CFixtureAll")->fill(msg.get(), rng);
  return msg;
}

std::string Packed(NrxFixture::CFixtureAll& msg) {
  std::vector<char> buf(32767);
  int16_t len = static_cast<int16_t>(buf.size());
  msg.Pack(buf.data(), len);
  return std::string(buf.data(), static_cast<size_t>(len));
}

void BM_NrxPack(benchmark::State& state) {
  auto msg = Sample();
  const Aligned<char> buf = LineBuffer(32767);
  int16_t len = 0;
  for (auto _ : state) {
    len = 32767;
    benchmark::DoNotOptimize(msg->Pack(buf.get(), len));
  }
  state.SetBytesProcessed(state.iterations() * len);
}
BENCHMARK(BM_NrxPack);

void BM_NrxUnpack(benchmark::State& state) {
  auto msg = Sample();
  const std::string packed = Packed(*msg);
  const Aligned<char> bytes = LineBuffer(packed.size());
  std::memcpy(bytes.get(), packed.data(), packed.size());
  const auto size = static_cast<int16_t>(packed.size());
  MessagePtr into = NewMessage();
  for (auto _ : state) benchmark::DoNotOptimize(into->Unpack(bytes.get(), size));
  state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_NrxUnpack);

void BM_MemcpyOfMessage(benchmark::State& state) {
  auto msg = Sample();
  const std::string packed = Packed(*msg);
  const Aligned<char> bytes = LineBuffer(packed.size());
  std::memcpy(bytes.get(), packed.data(), packed.size());
  const Aligned<char> out = LineBuffer(packed.size());
  for (auto _ : state) {
    std::memcpy(out.get(), bytes.get(), packed.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(packed.size()));
}
BENCHMARK(BM_MemcpyOfMessage);

// The fixture's wire form followed by its counts and sizes alone, nothing read into fields and
// nothing checked: where each field starts waits on a load of the count before it, twelve in a
// row (the name, the scores, the blob, the leaves, the option, the title, three texts, the
// element, the union's bytes, the sized value), so no reader that places each field by the count
// it has just read can start its last field sooner. Each walk starts where the one before ended,
// as BM_NrxUnpack's reads, each as long as the processor's window, hardly overlap: the floor
// beside it. (Only a reader that guessed the counts before reading them, and took the cost of a
// wrong guess, would pass under it. Each count here is below 256: its last byte is the whole of
// it.)
size_t Be16(const char* p) { return static_cast<size_t>(static_cast<uint8_t>(p[0])) << 8 | static_cast<uint8_t>(p[1]); }
size_t Low(const char* p) { return static_cast<uint8_t>(*p); }

[[gnu::noinline]] const char* WalkCounts(const char* p) {
  p += 2;                      // the message's length
  p += 7 + Low(p + 6);         // result, fixed bytes, name count; the name
  p += 5 + 8 * Low(p);         // score count, between; both score arrays
  p += 4 + Low(p + 3);         // blob count; the blob
  p += 4 + 30 * Low(p + 3);    // leaf count; the leaves
  p += 91 + 30 * Low(p + 90);  // the lone leaf, the fixed pair, option count; the option
  p += 4 + Low(p + 3);         // the title
  const size_t texts = Low(p + 1);
  p += 2;
  for (size_t i = 0; i < texts; ++i) p += 4 + Low(p + 3);
  const size_t elements = Low(p + 1);
  p += 2;
  for (size_t i = 0; i < elements; ++i) p += 4 + Be16(p + 2);
  p += 1 + 6 + Low(p + 6);  // kind; the first member's value, count and bytes
  p += 2 + Be16(p);         // the sized leaf
  return p + 12;
}

void BM_NrxCountWalk(benchmark::State& state) {
  auto msg = Sample();
  const std::string bytes = Packed(*msg);
  if (msg->bKind != 1) state.SkipWithError("the walk follows the first union member only");
  const char* start = bytes.data();
  const ptrdiff_t size = static_cast<ptrdiff_t>(bytes.size());
  for (auto _ : state) start = WalkCounts(start) - size;
  if (start != bytes.data()) state.SkipWithError("the walk did not end where the message does");
  state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_NrxCountWalk);

// The packet body unpacks straight into the message class, as the SDK's message would.
class FixtureBody : public NOVA::IPacketMsg {
public:
  int Pack(char*, int, int* length) override {
    *length = 0;
    return 0;
  }
  int Unpack(const char* in, int length) override { return m_msg.Unpack(in, static_cast<int16_t>(length)); }

private:
  NrxFixture::CFixtureAll m_msg;
};

std::unique_ptr<NOVA::IPacketMsg> MakeBody() { return std::make_unique<FixtureBody>(); }

std::string PacketOf(const std::string& body, uint8_t flags) {
  std::string head(16, '\0');
  const int total = 16 + static_cast<int>(body.size());
  head[0] = static_cast<char>(total >> 8);
  head[1] = static_cast<char>(total);
  head[14] = static_cast<char>(flags);
  return head + body;
}

std::string PacketWithKind(int kind) {
  auto msg = Sample();
  const std::string plain = Packed(*msg);
  if (kind == 0) return PacketOf(plain, 0);
  if (kind == 1) {
    std::string out(LZ4_compressBound(static_cast<int>(plain.size())), '\0');
    out.resize(
        LZ4_compress_default(plain.data(), &out[0], static_cast<int>(plain.size()), static_cast<int>(out.size())));
    return PacketOf(out, 0x04);
  }
  uLongf n = compressBound(plain.size());
  std::string out(n, '\0');
  compress2(reinterpret_cast<Bytef*>(&out[0]), &n, reinterpret_cast<const Bytef*>(plain.data()), plain.size(), 9);
  out.resize(n);
  return PacketOf(out, 0x08);
}

void BM_PacketDecode(benchmark::State& state) {
  NOVA::CCSPacket::SetMsgFactory(&MakeBody);
  const std::string packet = PacketWithKind(static_cast<int>(state.range(0)));
  NOVA::CCSPacket p;
  int consumed = 0;
  for (auto _ : state) benchmark::DoNotOptimize(p.Decode(packet.data(), static_cast<int>(packet.size()), &consumed));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(packet.size()));
  state.SetLabel(state.range(0) == 0 ? "plain" : state.range(0) == 1 ? "lz4" : "zlib");
  NOVA::CCSPacket::SetMsgFactory(nullptr);
}
BENCHMARK(BM_PacketDecode)->Arg(0)->Arg(1)->Arg(2);

void BM_MemcpyOfPacket(benchmark::State& state) {
  const std::string packet = PacketWithKind(static_cast<int>(state.range(0)));
  std::vector<char> out(packet.size());
  for (auto _ : state) {
    std::memcpy(out.data(), packet.data(), packet.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(packet.size()));
}
BENCHMARK(BM_MemcpyOfPacket)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
