// The operations-activity library as the bridge loads it: a shared library in the executable's
// own folder, found by an absolute path only (never through the system's library search path),
// with four C entry points:
//   void init(int kind, int windowWidth, int windowHeight)      kind is always 4
//   void setRecvMessageCallback(int (*callback)(int length, const char* text))
//   int  sendMessage(int length, const char* text)              text also ends in a zero byte
//   void fini()
// On this platform the library's file is "libcassia.so" (the Windows build loads "cassia.dll").
// It is never unloaded: the library may keep threads and the callback until the process ends.
#pragma once

#include <string>

class CassiaLibrary {
public:
  using RecvCallback = int (*)(int length, const char* text);
  using InitFn = void (*)(int kind, int width, int height);
  using SetRecvFn = void (*)(RecvCallback callback);
  using SendFn = int (*)(int length, const char* text);
  using FiniFn = void (*)();

  static constexpr const char* kDefaultFileName = "libcassia.so";

  // Loads the file of that name from `folder` (which must be absolute and end in '/'); a name
  // holding a separator, a relative folder or a failed load leave it unloaded.
  CassiaLibrary(const std::string& folder, const std::string& fileName);
  CassiaLibrary(const CassiaLibrary&) = delete;
  CassiaLibrary& operator=(const CassiaLibrary&) = delete;

  bool isLoaded() const { return m_pHandle != nullptr; }
  // The module handle as a number for the logs (0 when not loaded).
  long handleNumber() const;
  const std::string& path() const { return m_strPath; }
  // The loader's reason when the load failed.
  const std::string& loadError() const { return m_strError; }

  // The entry of that name; null when it is missing or nothing is loaded.
  void* entry(const char* name) const;

private:
  std::string m_strPath;
  std::string m_strError;
  void* m_pHandle = nullptr;
};
