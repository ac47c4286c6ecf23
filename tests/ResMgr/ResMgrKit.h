// What the dynamic resource tests share: zip packages written with minizip's writer, a fixture
// whose program folder (where the manager writes) and engine are fresh, and the resource
// information file read back as integers.
#pragma once

#include <minizip/zip.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "ResMgr/DynamicResourceMgr.h"
#include "Data/Sub/CommonInfoManager.h"
#include "engine/core/platform/CCFileUtilsWin32.h"
#include "support/DeviceVersion.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempProgramDir.h"

namespace resmgrkit {

// The client version of every test, and its packed number.
const char* const kClientVersion = "2.5.17";
const int kClientVersionNumber = (2 << 24) + (5 << 16) + 17;

struct ZipEntry {
  std::string name;  // as stored, "/" between folders; a trailing "/" makes a folder entry
  std::string bytes;
  // A POSIX file mode recorded as a Unix archiver does (0o120777 makes a symbolic link whose
  // bytes are its target); 0 records none.
  uint32_t unixMode = 0;
};

// Writes the entries (deflated, or stored as they are) into a new zip at `path`; false when
// the writer refuses.
inline bool WriteZip(const std::string& path, const std::vector<ZipEntry>& entries, bool stored = false) {
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (!zip) return false;
  bool ok = true;
  for (const ZipEntry& entry : entries) {
    zip_fileinfo info;
    std::memset(&info, 0, sizeof info);
    info.external_fa = static_cast<uLong>(entry.unixMode) << 16;
    // "Made by" a Unix archiver (3 in the high byte) when a mode is recorded.
    const uLong madeBy = entry.unixMode != 0 ? (3u << 8) | 20u : 0u;
    ok = ok && zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                       stored ? 0 : Z_DEFLATED, stored ? 0 : Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS,
                                       DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, madeBy, 0, 0) == ZIP_OK;
    ok = ok && zipWriteInFileInZip(zip, entry.bytes.data(), static_cast<unsigned>(entry.bytes.size())) == ZIP_OK;
    ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
  }
  return zipClose(zip, nullptr) == ZIP_OK && ok;
}

// The integers of a resource information file; empty when it is missing.
inline std::vector<int32_t> ReadInfo(const std::string& path) {
  const std::string bytes = lmtest::ReadFile(path);
  std::vector<int32_t> out(bytes.size() / 4);
  if (!out.empty()) std::memcpy(out.data(), bytes.data(), out.size() * 4);
  return out;
}

// The first captured record whose text holds the fragment, as "<level> <tag> <file>" (the
// logger keeps the source file's last part).
inline std::string RecordOrigin(const lmtest::LogCapture& log, const std::string& fragment) {
  for (const lmtest::CapturedRecord& r : log.records())
    if (r.text.find(fragment) != std::string::npos) return std::to_string(r.level) + " " + r.tag + " " + r.file;
  return "(none)";
}

inline std::string InfoBytes(const std::vector<int32_t>& values) {
  return std::string(reinterpret_cast<const char*>(values.data()), values.size() * 4);
}

// A fresh engine (its resource root m_dir) and program folder (m_program: the manager's
// resource directory), the client at version 2.5.17 and the dynamic switch back at its start
// value. The manager is released after each test.
class ResMgrFixture : public enginetest::ResourceFixture {
protected:
  void SetUp() override {
    enginetest::ResourceFixture::SetUp();
    LMCommonInfoManager::getInstance()->m_bIsUseDynamicDownloadRes = true;
  }
  void TearDown() override {
    if (CDynamicResourceMgr* manager = CDynamicResourceMgr::GetInstancePtr()) manager->release();
    enginetest::ResourceFixture::TearDown();
  }

  // The program folder with its trailing "/".
  std::string writable() const { return m_program.path() + "/"; }
  std::string normal() const { return writable() + "DyResource/Normal/"; }
  std::string timeliness() const { return writable() + "DyResource/Timeliness/"; }
  std::string infoPath() const { return writable() + "Config/UpgradeRes.info"; }
  cocos2d::CCFileUtilsWin32* utils() {
    return dynamic_cast<cocos2d::CCFileUtilsWin32*>(cocos2d::CCFileUtils::sharedFileUtils());
  }
  // The manager as the application object makes it at start-up.
  CDynamicResourceMgr* startUp() {
    CDynamicResourceMgr* manager = CDynamicResourceMgr::getInstance();
    manager->ensureAppResourceClean();
    manager->initSearchPath();
    return manager;
  }

  lmtest::TempProgramDir m_program;
  lmtest::ScopedDeviceVersion m_version{kClientVersion};
};

}  // namespace resmgrkit
