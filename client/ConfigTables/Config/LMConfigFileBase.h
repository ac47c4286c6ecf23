// One configuration file on disk: reads it for the cache and writes it back safely.
#pragma once

#include <cstdio>
#include <string>

class LMConfigFileEventCallback;

class LMConfigFileBase {
public:
  // `callback` (the owning cache) receives the parsed entries; it is not owned.
  LMConfigFileBase(const std::string& path, LMConfigFileEventCallback* callback);
  virtual ~LMConfigFileBase();
  LMConfigFileBase(const LMConfigFileBase&) = delete;
  LMConfigFileBase& operator=(const LMConfigFileBase&) = delete;

  // Reads the file and reports its entries; false when it is missing, empty or unreadable.
  virtual bool load() = 0;

  // Starts writing: content goes to a new file beside the target, which replaces the target
  // only when closeWrite finds every byte written. The old file stays until then.
  bool openWrite();
  // Appends bytes to the file being written; false after any failure.
  bool write(const std::string& bytes);
  // Finishes the write: flushed and synced, the new file takes the target's name. On any
  // earlier failure the new file is removed and the target is untouched. False then.
  bool closeWrite();

  bool isOpen() const { return m_stream != nullptr; }
  const std::string& path() const { return m_path; }

protected:
  // Whole content of the file at the path: false when it is not a readable regular file or
  // has no bytes.
  bool readWhole(std::string& out) const;

  LMConfigFileEventCallback* m_callback;
  std::string m_path;

private:
  void discardWrite();

  std::FILE* m_stream = nullptr;
  std::string m_tempPath;
  bool m_writeFailed = false;
};
