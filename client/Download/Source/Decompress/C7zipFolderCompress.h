// The 7z folder compressor: unpacks an archive (read by libarchive) into a folder file by file,
// refusing entries that would land outside it; packing runs the "7za" tool beside the program.
#pragma once

#include <cstddef>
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
};
