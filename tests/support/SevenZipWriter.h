// 7z archives made in memory for the download tests and the loopback servers' packages: the
// files (and folders, named with a trailing '/') in the order given, one solid block, LZMA at
// its fastest level (the default level's encoder clears some 90 MB for every archive). The same
// entries give the same bytes: an archive is made once per program and copied after that.
#pragma once

#include <archive.h>
#include <archive_entry.h>
#include <langinfo.h>

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace lmtest {

struct SevenZipEntry {
  std::string name;  // a trailing '/' makes a folder
  std::string data;
};

// The archive's bytes, made anew; empty when libarchive refuses.
inline std::string MakeSevenZip(const std::vector<SevenZipEntry>& entries) {
  archive* writer = archive_write_new();
  std::string out(64 * 1024 + 1024, '\0');
  for (const SevenZipEntry& e : entries) out.resize(out.size() + e.data.size() + e.name.size() + 256);
  size_t used = 0;
  bool ok = archive_write_set_format_7zip(writer) == ARCHIVE_OK &&
            archive_write_set_format_option(writer, "7zip", "compression", "lzma1") == ARCHIVE_OK &&
            archive_write_set_format_option(writer, "7zip", "compression-level", "1") == ARCHIVE_OK &&
            archive_write_open_memory(writer, &out[0], out.size(), &used) == ARCHIVE_OK;
  for (const SevenZipEntry& e : entries) {
    if (!ok) break;
    archive_entry* entry = archive_entry_new();
    const bool folder = !e.name.empty() && e.name.back() == '/';
    archive_entry_set_pathname(entry, folder ? e.name.substr(0, e.name.size() - 1).c_str() : e.name.c_str());
    archive_entry_set_filetype(entry, folder ? AE_IFDIR : AE_IFREG);
    archive_entry_set_perm(entry, folder ? 0755 : 0644);
    archive_entry_set_size(entry, folder ? 0 : static_cast<la_int64_t>(e.data.size()));
    ok = archive_write_header(writer, entry) == ARCHIVE_OK &&
         (folder || e.data.empty() ||
          archive_write_data(writer, e.data.data(), e.data.size()) == static_cast<la_ssize_t>(e.data.size()));
    archive_entry_free(entry);
  }
  ok = archive_write_close(writer) == ARCHIVE_OK && ok;
  archive_write_free(writer);
  if (!ok) return std::string();
  out.resize(used);
  return out;
}

// The archive's bytes (MakeSevenZip), kept for the program by its entries and by the character
// set of the calling thread's locale, through which libarchive converts the names; safe on any
// thread.
inline std::string SevenZip(const std::vector<SevenZipEntry>& entries) {
  static std::mutex lock;
  static std::map<std::vector<std::pair<std::string, std::string>>, std::string> made;
  std::vector<std::pair<std::string, std::string>> key;
  key.reserve(entries.size() + 1);
  key.emplace_back(nl_langinfo(CODESET), std::string());
  for (const SevenZipEntry& e : entries) key.emplace_back(e.name, e.data);
  std::lock_guard<std::mutex> hold(lock);
  auto it = made.find(key);
  if (it == made.end()) it = made.emplace(std::move(key), MakeSevenZip(entries)).first;
  return it->second;
}

}  // namespace lmtest
