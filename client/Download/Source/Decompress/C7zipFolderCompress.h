// The 7z folder compressor: unpacks an archive (read by libarchive) into a folder file by file,
// refusing entries that would land outside it; packing runs the "7za" tool beside the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Download/Source/Decompress/FolderCompress.h"

// One entry of an archive as the path builder and the writer see it.
struct C7zipEntry {
  std::string name;  // UTF-8, as stored in the archive
  bool isDirectory = false;
};

class C7zipFolderCompress : public IFolderCompress {
public:
  void SetCallback(IFolderCompressCallback* callback) override;
  // Runs "<program folder>7za a -t7z <archive> <source>" and waits for it; true when it ran and
  // exited with 0.
  bool CompressFolder(const std::u16string& source, const std::u16string& archive) override;
  // Not offered by this compressor: always false.
  bool CompressFile(const std::u16string& source, const std::u16string& archive) override;
  // True when every entry was written (directory entries make no folder of their own; folders
  // come with the files inside them). An entry named absolute, with a drive letter or a ".."
  // part, or one that is neither a file nor a directory, fails the unpacking; the files written
  // before it stay.
  bool DeCompressFileToFolder(const std::u16string& archive, const std::u16string& folder) override;
  // The same over UTF-8 paths, logging each file's writing.
  virtual bool DeCompressFileToFolder(const std::string& archive, const std::string& folder);

  // An entry is unpacked whole in memory: one that is larger (as its header says or as it
  // decodes) fails the unpacking with an extract error, so an archive cannot exhaust memory;
  // so does the entry that would take the archive's files past their limit in all, so that a
  // small download cannot fill the disk.
  static constexpr uint64_t kDefaultMaxEntryBytes = 256u << 20;
  static constexpr uint64_t kDefaultMaxArchiveBytes = uint64_t{4} << 30;
  void SetMaxEntryBytes(uint64_t bytes) { m_maxEntryBytes = bytes; }
  void SetMaxArchiveBytes(uint64_t bytes) { m_maxArchiveBytes = bytes; }

  // The entry's path below the folder, '/' separated (a '\' in the name is a separator, and the
  // name is changed so); a folder with or without its trailing separator gives the same path.
  // False when an argument is missing or empty, or the observer declines the entry.
  bool GetDecompressPathW(std::u16string* outPath, C7zipEntry* entry, const std::u16string* folder);
  bool GetDecompressPathA(std::string* outPath, C7zipEntry* entry, const std::string* folder);
  // Writes one entry at the path, replacing a file there (a read-only one too): 2 written (or
  // the folder of a directory entry made), 1 skipped by the observer, 0 abort (the observer's
  // decision, or the file could not be opened or written whole).
  int OutputOneFileW(const std::u16string& path, const C7zipEntry& entry, const void* bytes, size_t size,
                     int* runningValue);
  int OutputOneFileA(const std::string& path, const C7zipEntry& entry, const void* bytes, size_t size,
                     int* runningValue);

private:
  // Both forms of DeCompressFileToFolder over UTF-8 paths; `wide` picks the UTF-16 form's
  // path builder, writer and logs.
  bool Unpack(const std::string& archive, const std::string& folder, bool wide);
  // `logged`: the UTF-8 form's logs of each step.
  int WriteOne(const std::string& path, const C7zipEntry& entry, const void* bytes, size_t size, int* runningValue,
               bool logged);

  IFolderCompressCallback* m_pCallback = nullptr;  // not owned
  uint64_t m_maxEntryBytes = kDefaultMaxEntryBytes;
  uint64_t m_maxArchiveBytes = kDefaultMaxArchiveBytes;
};
