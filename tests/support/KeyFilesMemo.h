// The key-file list and file-check table of the shipped resources, read once for the whole test
// program, as DecodedPictureMemo.h keeps pictures: every case starts a new widget cache, and
// reading the two files again (some thousand lines) was a good part of each case's start. A
// cache is handed a copy of what one reading gave (CWidgetCache::copyKeyFilesFrom), its own to
// change. The reading is kept per folder and per size and modification time of both files, so a
// changed file is read again; folders other than the shipped resource root are read every time.
#pragma once

#include <sys/stat.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

#include "Display/Logic/WidgetCache.h"

namespace lmtest {

class KeyFilesMemo {
public:
  // What `cache.loadKeyFilesFrom(folder)` gives (`folder` with a trailing '/').
  static void Load(CWidgetCache& cache, const std::string& folder) {
#ifdef LM_RESOURCE_DIR
    const bool shipped = folder == std::string(LM_RESOURCE_DIR) + "/";
#else
    const bool shipped = false;
#endif
    if (!shipped) {
      cache.loadKeyFilesFrom(folder);
      return;
    }
    const Key key(folder, Stamp(folder + CWidgetCache::kKeyFilesName), Stamp(folder + CWidgetCache::kFileCheckName));
    std::lock_guard<std::mutex> hold(lock());
    std::unique_ptr<CWidgetCache>& read = readings()[key];
    if (!read) {
      read = std::make_unique<CWidgetCache>();
      read->loadKeyFilesFrom(folder);
    }
    cache.copyKeyFilesFrom(*read);
  }

  // How many readings are kept, over the whole program.
  static size_t kept() {
    std::lock_guard<std::mutex> hold(lock());
    return readings().size();
  }

private:
  // Size and modification time (seconds, nanoseconds); -1 for a file that is not there.
  using FileStamp = std::tuple<long long, long long, long long>;
  using Key = std::tuple<std::string, FileStamp, FileStamp>;

  static FileStamp Stamp(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return FileStamp(-1, -1, -1);
    return FileStamp(static_cast<long long>(info.st_size), static_cast<long long>(info.st_mtim.tv_sec),
                     static_cast<long long>(info.st_mtim.tv_nsec));
  }
  static std::mutex& lock() {
    static std::mutex m;
    return m;
  }
  static std::map<Key, std::unique_ptr<CWidgetCache>>& readings() {
    static std::map<Key, std::unique_ptr<CWidgetCache>> r;
    return r;
  }
};

}  // namespace lmtest
