// What the test programs' memos of decoded pictures and parsed layouts keep of the shipped
// resource files: one value per file, for the whole program, of the files under the resource
// root (which no test writes to), told apart by full path, size and modification time. Kept
// values are never changed or dropped.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>

#include "engine/core/platform/CCFileUtils.h"

namespace lmtest {

// Full path, size, modification time (seconds, nanoseconds).
using ShippedFileKey = std::tuple<std::string, long long, long long, long long>;

template <class Value>
class ShippedFileStore {
public:
  // Files under `folder` are kept from now on, until stop().
  void serve(const std::string& folder) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_folder = cocos2d::CCFileUtils::normalizePath(folder + "/");
  }
  void stop() {
    std::lock_guard<std::mutex> hold(m_lock);
    m_folder.clear();
  }
  size_t size() {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_values.size();
  }
  // The value kept for the file the engine would open for `name`, or null; `*key` is set when
  // the file is one to keep (an existing file under the folder served).
  const Value* find(const char* name, std::optional<ShippedFileKey>* key) {
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_folder.empty()) return nullptr;
    const std::string full =
        cocos2d::CCFileUtils::normalizePath(cocos2d::CCFileUtils::sharedFileUtils()->fullPathForFilename(name));
    struct stat info;
    if (full.compare(0, m_folder.size(), m_folder) != 0 || stat(full.c_str(), &info) != 0) return nullptr;
    *key = ShippedFileKey(full, static_cast<long long>(info.st_size), static_cast<long long>(info.st_mtim.tv_sec),
                          static_cast<long long>(info.st_mtim.tv_nsec));
    auto it = m_values.find(**key);
    return it == m_values.end() ? nullptr : &it->second;
  }
  void keep(ShippedFileKey key, Value value) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_values.emplace(std::move(key), std::move(value));
  }

private:
  std::mutex m_lock;
  std::string m_folder;  // empty while not serving
  std::map<ShippedFileKey, Value> m_values;
};

}  // namespace lmtest
