// Reads a zip archive back with minizip's reader: entry names and contents, in archive order.
#pragma once

#include <minizip/unzip.h>

#include <string>
#include <utility>
#include <vector>

namespace lmtest {

inline std::vector<std::pair<std::string, std::string>> ReadZipEntries(const std::string& path, bool* ok = nullptr) {
  std::vector<std::pair<std::string, std::string>> entries;
  // Success is reported only at the end, so every early exit leaves false. Entries read before a
  // failure are still returned.
  if (ok) *ok = false;
  unzFile zip = unzOpen64(path.c_str());
  if (!zip) return entries;
  int rc = unzGoToFirstFile(zip);
  for (; rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
    char name[256];
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0) != UNZ_OK) break;
    std::string data(static_cast<size_t>(info.uncompressed_size), '\0');
    if (unzOpenCurrentFile(zip) != UNZ_OK) break;
    const int got = data.empty() ? 0 : unzReadCurrentFile(zip, &data[0], static_cast<unsigned>(data.size()));
    unzCloseCurrentFile(zip);
    // Shrinks the text to what was really read; a negative result, minizip's error, leaves the
    // entry with empty contents.
    data.resize(got < 0 ? 0 : static_cast<size_t>(got));
    entries.emplace_back(name, data);
  }
  // A break inside the loop leaves rc at UNZ_OK, so only a walk that reached the end of the list
  // counts as complete.
  if (ok) *ok = (rc == UNZ_END_OF_LIST_OF_FILE);
  unzClose(zip);
  return entries;
}

}  // namespace lmtest
