// The folder compressor: packs a folder into an archive or unpacks an archive into a folder,
// with an optional observer that may redirect, skip or cancel the files it writes.
#pragma once

#include <cstdint>
#include <string>

// Told of an unpacking as it goes; every operation may change what its pointers show.
class IFolderCompressCallback {
public:
  virtual ~IFolderCompressCallback() = default;
  // Before the first entry: reserved (0), the archive's entry count cut to 16 bits, and the
  // continue flag (1); clearing the flag cancels the unpacking before the next entry.
  virtual void OnBegin(int* reserved, uint16_t* entryCount, int* continueFlag) = 0;
  // Where an entry goes: the target folder, the entry's name, the output path built from both
  // (may be rewritten) and the extract flag (1; 0 skips the entry).
  virtual void OnOutputPath(const std::u16string& folder, const std::u16string& entryName, std::u16string* outputPath,
                            int* extract) = 0;
  // Before a file is written: its path, the running value, reserved (0) and the decision (1):
  // -1 aborts the unpacking, 0 skips the entry, anything else writes it.
  virtual void OnBeforeWrite(const std::u16string& outputPath, int runningValue, int* reserved, int* decision) = 0;
  // After a file was written: its path, reserved (0), the running value (starts at 0 and changes
  // only here), a flag (1) and the continue flag (0 cancels the rest of the archive).
  virtual void OnFileDone(std::u16string* outputPath, int reserved, int* runningValue, int* flag,
                          int* continueFlag) = 0;
};

class IFolderCompress {
public:
  virtual ~IFolderCompress() = default;
  // The observer is not owned; null removes it.
  virtual void SetCallback(IFolderCompressCallback* callback) = 0;
  virtual bool CompressFolder(const std::u16string& source, const std::u16string& archive) = 0;
  virtual bool CompressFile(const std::u16string& source, const std::u16string& archive) = 0;
  // True when every entry of the archive was written below the folder.
  virtual bool DeCompressFileToFolder(const std::u16string& archive, const std::u16string& folder) = 0;
};
