// The SDK's interface to directories: one search over a folder's entries, plus file and
// folder operations and the program's standard folders.
#pragma once

#include <cstdint>
#include <string>

namespace NOVA {

class IDirAdapter {
public:
  // Starts a search for a pattern such as folder + "/*.*" (wildcards in the last part);
  // true when a first entry was found, which is then current.
  virtual bool Open(const std::string& pattern) = 0;
  // Moves to the next entry; false at the end or when no search is open.
  virtual bool Next() = 0;
  // Ends the search and clears the current entry.
  virtual void Close() = 0;
  // The pattern's folder part, up to and including its last separator.
  virtual std::string GetDirectory() = 0;
  // Current entry's name with its extension.
  virtual std::string GetName() = 0;
  // Folder part + current entry's name.
  virtual std::string GetFullPath() = 0;
  // Name without its last extension.
  virtual std::string GetBaseName() = 0;
  // Low 32 bits of the entry's size.
  virtual uint32_t GetSize() = 0;
  // The entry is the directory "." or "..".
  virtual bool IsDotEntry() = 0;
  virtual bool IsDirectory() = 0;
  // Entry times in seconds since the epoch (low 32 bits); 0 when they cannot be read.
  virtual uint32_t GetCreationTime() = 0;
  virtual uint32_t GetAccessTime() = 0;
  virtual uint32_t GetModifyTime() = 0;
  // Creates one directory; false for an empty path, an existing one or a failure.
  virtual bool MakeDir(const std::string& path) = 0;
  // Removes an empty directory.
  virtual bool RemoveDir(const std::string& path) = 0;
  // Deletes a file.
  virtual bool RemoveFile(const std::string& path) = 0;
  // True when a search for the path (wildcards allowed) finds an entry.
  virtual bool IsPathExist(const std::string& path) = 0;
  // Standard folders, each with a trailing separator.
  virtual std::string GetWritableDir() = 0;
  virtual std::string QueryResourceDir() = 0;
  virtual std::string GetCacheDir() = 0;
  virtual std::string GetDocumentDir() = 0;
  virtual std::string GetTempDir() = 0;
  virtual char GetPathSeparator() = 0;
  // True when the path names a directory.
  virtual bool IsDirectoryPath(const std::string& path) = 0;
  virtual std::string GetLibraryDir() = 0;
  // Ends an open search.
  virtual ~IDirAdapter() = default;
};

}  // namespace NOVA
