// Loading the operations-activity library with the dynamic loader.
#include "Cassia/CassiaLibrary.h"

#include <dlfcn.h>

#include <cstdint>

CassiaLibrary::CassiaLibrary(const std::string& folder, const std::string& fileName) : m_strPath(folder + fileName) {
  // Only a bare file name in an absolute folder: the loader must never search for the library
  // nor take it from a folder a text chose.
  if (fileName.empty() || fileName.find('/') != std::string::npos || fileName == "." || fileName == "..") {
    m_strError = "not a file name";
    return;
  }
  if (folder.empty() || folder.front() != '/' || folder.back() != '/') {
    m_strError = "the executable's folder is unknown";
    return;
  }
  dlerror();
  m_pHandle = dlopen(m_strPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (m_pHandle == nullptr) {
    const char* reason = dlerror();
    m_strError = reason ? reason : "not loaded";
  }
}

long CassiaLibrary::handleNumber() const { return static_cast<long>(reinterpret_cast<intptr_t>(m_pHandle)); }

void* CassiaLibrary::entry(const char* name) const {
  if (m_pHandle == nullptr || name == nullptr) return nullptr;
  return dlsym(m_pHandle, name);
}
