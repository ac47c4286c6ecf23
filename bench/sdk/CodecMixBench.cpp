// Pack and unpack of a realistic mix of the SDK's server messages (every generated message of
// the SDK's families, filled with random values within their bounds, several samples each),
// by size class, each against a memcpy of the same bytes message by message: the ratio
// counters say how many memcpys of its bytes one pack or unpack costs. Packet encode is timed
// for plain, enciphered and (on the receiving side) LZ4 and zlib packets of compressible bodies.
// LM_CODEC_MIX_ONLY names a file of "family name" lines: the mix then takes only those messages
// (to set one build's figures against an older build's on the messages both have).
#include <benchmark/benchmark.h>
#include <lz4.h>
#include <zlib.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sdk/NewMsgPara/CSPacket.h"
#include "sdk/NewMsgPara/NrxRegistry.h"

namespace {

constexpr int kSamplesPerMessage = 8;

struct Sample {
  const NrxEntry* entry;
  void* object;  // filled; packs into `bytes`
  void* into;    // constructed; unpacks from `bytes`
  std::string bytes;
};

// Size classes of the packed bytes: small under 64, medium under 512, large from 512 on.
int ClassOf(size_t bytes) { return bytes < 64 ? 0 : (bytes < 512 ? 1 : 2); }

// The messages LM_CODEC_MIX_ONLY lists ("family name" a line), empty where it is not set.
std::set<std::string> OnlyListed() {
  std::set<std::string> names;
  if (const char* path = std::getenv("LM_CODEC_MIX_ONLY")) {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) names.insert(line);
  }
  return names;
}

class Mix {
public:
  explicit Mix(int sizeClass) {
    NrxRng rng(2026);
    std::vector<char> buffer(65536);
    const std::set<std::string> only = OnlyListed();
    for (const NrxEntry* e : NrxEntries()) {
      if (!e->isMessage || std::strcmp(e->family, "NrxFixture") == 0) continue;
      if (!only.empty() && only.count(std::string(e->family) + " " + e->name) == 0) continue;
      for (int k = 0; k < kSamplesPerMessage; ++k) {
        void* object = e->create();
        e->fill(object, rng);
        uint32_t used = 0;
        if (e->pack(object, buffer.data(), static_cast<uint32_t>(buffer.size()), &used, e->curVersion) != 0 ||
            (sizeClass < 3 && ClassOf(used) != sizeClass)) {
          e->destroy(object);
          continue;
        }
        m_samples.push_back(Sample{e, object, e->create(), std::string(buffer.data(), used)});
        m_bytes += used;
      }
    }
  }
  ~Mix() {
    for (Sample& s : m_samples) {
      s.entry->destroy(s.object);
      s.entry->destroy(s.into);
    }
  }
  Mix(const Mix&) = delete;
  Mix& operator=(const Mix&) = delete;

  std::vector<Sample>& samples() { return m_samples; }
  size_t bytes() const { return m_bytes; }

private:
  std::vector<Sample> m_samples;
  size_t m_bytes = 0;
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// range(0): size class (0 small, 1 medium, 2 large, 3 the whole mix). Each iteration packs,
// copies and unpacks every sample once, timing the three passes apart.
void BM_CodecMix(benchmark::State& state) {
  Mix mix(static_cast<int>(state.range(0)));
  if (mix.samples().empty()) {
    state.SkipWithError("no message of this size");
    return;
  }
  std::vector<char> out(65536);
  double pack = 0;
  double copy = 0;
  double unpack = 0;
  int failures = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    for (Sample& s : mix.samples()) {
      uint32_t used = 0;
      failures +=
          s.entry->pack(s.object, out.data(), static_cast<uint32_t>(out.size()), &used, s.entry->curVersion) != 0;
      benchmark::DoNotOptimize(used);
    }
    auto t1 = std::chrono::steady_clock::now();
    for (Sample& s : mix.samples()) {
      std::memcpy(out.data(), s.bytes.data(), s.bytes.size());
      benchmark::ClobberMemory();
    }
    auto t2 = std::chrono::steady_clock::now();
    for (Sample& s : mix.samples()) {
      uint32_t used = 0;
      failures += s.entry->unpack(s.into, s.bytes.data(), static_cast<uint32_t>(s.bytes.size()), &used,
                                  s.entry->curVersion) != 0;
    }
    auto t3 = std::chrono::steady_clock::now();
    pack += Seconds(t1 - t0);
    copy += Seconds(t2 - t1);
    unpack += Seconds(t3 - t2);
  }
  if (failures != 0) state.SkipWithError("a sample failed to pack or unpack");
  state.counters["messages"] = static_cast<double>(mix.samples().size());
  state.counters["bytes_per_message"] = static_cast<double>(mix.bytes()) / static_cast<double>(mix.samples().size());
  state.counters["pack_ratio"] = pack / copy;
  state.counters["unpack_ratio"] = unpack / copy;
  state.counters["pack_ns_per_message"] = pack * 1e9 / static_cast<double>(state.iterations() * mix.samples().size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * mix.bytes()));
}
BENCHMARK(BM_CodecMix)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->ArgNames({"size"});

// A packet body of given packed bytes, as a message hands them to the packet.
class BytesBody : public NOVA::IPacketMsg {
public:
  explicit BytesBody(const std::string* bytes) : m_pBytes(bytes) {}
  int Pack(char* out, int capacity, int* length) override {
    const int n = static_cast<int>(m_pBytes->size());
    if (n > capacity) return -1;
    std::memcpy(out, m_pBytes->data(), static_cast<size_t>(n));
    *length = n;
    return 0;
  }
  int Unpack(const char*, int) override { return 0; }

private:
  const std::string* m_pBytes;
};

// A compressible body: a list reply, the records of one medium message over and over with
// their texts alike, 4000 bytes.
std::string CompressibleBody() {
  Mix mix(1);
  const std::string record = mix.samples().empty() ? std::string(64, 'r') : mix.samples()[0].bytes;
  std::string body;
  while (body.size() < 4000) body += record;
  body.resize(4000);
  return body;
}

// range(0): 0 plain, 1 enciphered.
void BM_PacketEncode(benchmark::State& state) {
  const std::string body = CompressibleBody();
  const bool cipher = state.range(0) != 0;
  std::vector<char> out(NOVA::CCSPacket::kBufferSize);
  NOVA::CCSPacket packet;
  packet.SetKey("bench key");
  BytesBody msg(&body);
  int length = 0;
  for (auto _ : state) {
    packet.Head().chFlags = cipher ? 0x01 : 0x00;
    packet.SetMsg(&msg);
    benchmark::DoNotOptimize(packet.Encode(out.data(), static_cast<int>(out.size()), &length));
  }
  state.SetLabel(cipher ? "enciphered" : "plain");
  state.SetBytesProcessed(state.iterations() * length);
}
BENCHMARK(BM_PacketEncode)->Arg(0)->Arg(1);

// What the receiver pays for the compressed kinds of the same body.
void BM_BodyDecompress(benchmark::State& state) {
  const std::string body = CompressibleBody();
  const int kind = static_cast<int>(state.range(0));
  std::string packed;
  if (kind == 1) {
    packed.resize(static_cast<size_t>(LZ4_compressBound(static_cast<int>(body.size()))));
    packed.resize(static_cast<size_t>(
        LZ4_compress_default(body.data(), &packed[0], static_cast<int>(body.size()), static_cast<int>(packed.size()))));
  } else {
    uLongf n = compressBound(body.size());
    packed.resize(n);
    compress2(reinterpret_cast<Bytef*>(&packed[0]), &n, reinterpret_cast<const Bytef*>(body.data()), body.size(), 6);
    packed.resize(n);
  }
  std::vector<char> out(NOVA::CCSPacket::kBufferSize);
  for (auto _ : state) {
    int size = static_cast<int>(out.size());
    benchmark::DoNotOptimize(NOVA::UnCompress(kind, packed.data(), static_cast<int>(packed.size()), out.data(), &size));
  }
  state.counters["compressed_share"] = static_cast<double>(packed.size()) / static_cast<double>(body.size());
  state.SetLabel(kind == 1 ? "lz4" : "zlib");
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(body.size()));
}
BENCHMARK(BM_BodyDecompress)->Arg(1)->Arg(2);

}  // namespace
