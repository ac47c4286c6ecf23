// Finding a picture's file as a widget's texture load does, over and over, for each picture of
// every screen built: a name under the resource root (found before, so remembered), the full
// path handed back for it, and a name with no file (looked for in its folder each time).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/platform/CCFileUtils.h"

using namespace cocos2d;

namespace {

// A resource root of `count` pictures in one folder, removed when the object goes.
class PictureFolder {
public:
  explicit PictureFolder(int count) {
    std::error_code error;
    m_root = std::filesystem::temp_directory_path(error) /
             ("lm_file_lookup_bench_" +
              std::to_string(std::filesystem::file_time_type::clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(m_root / "image" / "UI" / "Panel", error);
    for (int i = 0; i < count; ++i)
      std::ofstream(m_root / "image" / "UI" / "Panel" / ("picture_" + std::to_string(i) + ".png")) << "x";
  }
  ~PictureFolder() {
    std::error_code error;
    std::filesystem::remove_all(m_root, error);
  }
  std::string path() const { return m_root.string(); }

private:
  std::filesystem::path m_root;
};

// state.range(0): 0 a name found before, 1 its full path, 2 a name with no file.
void BM_PictureFileLookup(benchmark::State& state) {
  PictureFolder folder(200);
  CCFileUtils* files = CCFileUtils::sharedFileUtils();
  files->setDefaultResRootPath(folder.path());
  const std::string name = "image/UI/Panel/picture_100.png";
  const std::string full = files->fullPathForFilename(name.c_str());
  const std::string missing = "image/UI/Panel/missing_picture.png";
  const std::string& asked = state.range(0) == 0 ? name : state.range(0) == 1 ? full : missing;
  for (auto _ : state) benchmark::DoNotOptimize(files->fullPathForFilename(asked.c_str()));
  state.SetItemsProcessed(state.iterations());
  CCFileUtils::purgeFileUtils();
}
BENCHMARK(BM_PictureFileLookup)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
