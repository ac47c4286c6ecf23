// Whole-file operations of the SDK: copying, saving a buffer, and packing data or files into
// zip archives for the log upload. No state; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace NOVA {

class CFileOperationCommand {
public:
  // True when the whole source was read and saved to the target.
  static bool CopyFile(const std::string& source, const std::string& target);
  // True only when every byte was written; an empty write creates an empty file and answers false.
  static bool SaveFile(const void* data, int64_t length, const std::string& target);
  // A new archive (an existing file is replaced) holding one deflated entry.
  static bool PackageZip(const std::string& archivePath, const std::string& entryName, const void* data,
                         uint32_t length);
  // Packs directory/fileName into directory/fileName + ".gz" (a zip archive); the archive path
  // or "" when the directory or the file is missing.
  static std::string PackageFileAsGz(const std::string& directory, const std::string& fileName);
  // One entry per listed file, named by the list text; the source is the text itself when
  // namesArePaths, else baseDir directly followed by the text. Missing and empty files are
  // skipped. The archive path, or "" when the archive cannot be made or closed.
  static std::string PackageFiles(const std::string& baseDir, const std::string& archivePath,
                                  const std::vector<std::string>& files, bool namesArePaths);
};

}  // namespace NOVA
