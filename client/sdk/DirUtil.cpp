// Standard folders and file operations over the shared directory adapter.
#include "sdk/DirUtil.h"

#include <atomic>
#include <memory>

#include "platform/DirAdapter.h"
#include "sdk/LMAdapterFactory.h"

namespace {

// Made on first use, never released: objects that live until the program's exit (a function's
// static made before it, whose destructor tidies files) may still ask for it then. Only the
// adapter's stateless operations are used through it (no search), so threads may share it.
NOVA::IDirAdapter* SharedAdapter() {
  static NOVA::IDirAdapter* const adapter = NOVA::LMAdapterFactory::GetInstance()->CreateDirAdapter().release();
  return adapter;
}

std::atomic<char> gSeparator{0};

}  // namespace

bool DirUtil::makeDir(const std::string& path) {
  NOVA::IDirAdapter* adapter = SharedAdapter();
  return adapter && adapter->MakeDir(path);
}

bool DirUtil::removeFile(const std::string& path) {
  NOVA::IDirAdapter* adapter = SharedAdapter();
  return adapter && adapter->RemoveFile(path);
}

bool DirUtil::isPathExist(const std::string& path) {
  NOVA::IDirAdapter* adapter = SharedAdapter();
  return adapter && adapter->IsPathExist(path);
}

std::string DirUtil::getWritableDir() {
  NOVA::IDirAdapter* adapter = SharedAdapter();
  return adapter ? adapter->GetWritableDir() : std::string();
}

std::string DirUtil::getResourceDir() {
  NOVA::IDirAdapter* adapter = SharedAdapter();
  return adapter ? adapter->QueryResourceDir() : std::string();
}

std::string DirUtil::getCacheDir() {
  NOVA::IDirAdapter* adapter = SharedAdapter();
  return adapter ? adapter->GetCacheDir() : std::string();
}

std::string DirUtil::getDocumentDir() {
  NOVA::IDirAdapter* adapter = SharedAdapter();
  return adapter ? adapter->GetDocumentDir() : std::string();
}

char DirUtil::getPathSeparator() {
  char sep = gSeparator.load(std::memory_order_relaxed);
  if (sep != 0) return sep;
  NOVA::IDirAdapter* adapter = SharedAdapter();
  if (!adapter) return 0;
  sep = adapter->GetPathSeparator();
  gSeparator.store(sep, std::memory_order_relaxed);
  return sep;
}
