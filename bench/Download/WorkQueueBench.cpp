// What the work queue costs the main thread each frame (a tick with nothing finished, and one
// item's way through a worker back to the tick), and the unpacking of a package's 7z archive
// beside a plain copy of its bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "Download/Source/Decompress/C7zipFolderCompress.h"
#include "Download/Source/Kiln/WorkQueue.h"
#include "support/SevenZipWriter.h"
#include "support/TempDir.h"

namespace {

class CountedItem : public Kiln::WorkItemBase {
public:
  explicit CountedItem(int* done) : m_done(done) {}
  int DoWork(int) override { return 0; }
  void WorkAbort() override {}
  void WorkDone() override { ++*m_done; }

private:
  int* m_done;
};

void BM_WorkQueueIdleTick(benchmark::State& state) {
  Kiln::CWorkQueue queue;
  queue.Init(0, 0);
  for (auto _ : state) queue.Tick(0.016);
}
BENCHMARK(BM_WorkQueueIdleTick);

// One item queued, run on a worker and completed by the ticks that follow.
void BM_WorkQueueRoundTrip(benchmark::State& state) {
  Kiln::CWorkQueue queue;
  queue.Init(0, 0);
  int done = 0;
  for (auto _ : state) {
    const int before = done;
    queue.AddWorkItem(new CountedItem(&done));
    while (done == before) queue.Tick(0.016);
  }
}
BENCHMARK(BM_WorkQueueRoundTrip)->UseRealTime();

// A package of sixteen 256 KB files of mixed text, as picture and table files compress.
std::string PackageArchive(size_t* unpackedBytes) {
  std::vector<lmtest::SevenZipEntry> files;
  *unpackedBytes = 0;
  for (int i = 0; i < 16; ++i) {
    std::string data;
    for (int line = 0; data.size() < 256 * 1024; ++line)
      data += "image/UI/playing_pc/card_" + std::to_string(line * 7919 % 100003) + ".png\n";
    data.resize(256 * 1024);
    *unpackedBytes += data.size();
    files.push_back({"Pack/Folder" + std::to_string(i % 4) + "/file" + std::to_string(i) + ".txt", data});
  }
  return lmtest::SevenZip(files);
}

void BM_UnpackPackage(benchmark::State& state) {
  lmtest::TempDir dir;
  size_t unpacked = 0;
  const std::string archive = dir.write("package.7z", PackageArchive(&unpacked));
  C7zipFolderCompress unpacker;
  for (auto _ : state) {
    if (!unpacker.DeCompressFileToFolder(archive, dir.file("out"))) state.SkipWithError("the package did not unpack");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(unpacked));
}
BENCHMARK(BM_UnpackPackage)->Unit(benchmark::kMillisecond);

void BM_CopyOfUnpackedBytes(benchmark::State& state) {
  size_t unpacked = 0;
  PackageArchive(&unpacked);
  std::vector<char> from(unpacked, 'x');
  std::vector<char> to(unpacked);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), unpacked);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(unpacked));
}
BENCHMARK(BM_CopyOfUnpackedBytes)->Unit(benchmark::kMillisecond);

}  // namespace
