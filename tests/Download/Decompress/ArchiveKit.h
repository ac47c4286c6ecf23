// What the unpacking tests share: 7z archives with names in UTF-8 and with link entries, the
// list of everything below a folder, UTF-16 paths.
#pragma once

#include <archive.h>
#include <archive_entry.h>
#include <locale.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "framework/PathFunctions.h"
#include "support/SevenZipWriter.h"

namespace dltest {

// libarchive converts names through the calling thread's locale; the tests' names are UTF-8.
class Utf8Locale {
public:
  Utf8Locale() : m_locale(newlocale(LC_ALL_MASK, "C.UTF-8", static_cast<locale_t>(0))) {
    if (m_locale) m_previous = uselocale(m_locale);
  }
  ~Utf8Locale() {
    if (!m_locale) return;
    uselocale(m_previous);
    freelocale(m_locale);
  }
  Utf8Locale(const Utf8Locale&) = delete;
  Utf8Locale& operator=(const Utf8Locale&) = delete;

private:
  locale_t m_locale;
  locale_t m_previous = static_cast<locale_t>(0);
};

inline std::u16string U16(const std::string& utf8) { return PathToUtf16(utf8); }

inline std::string SevenZip(const std::vector<lmtest::SevenZipEntry>& entries) {
  Utf8Locale utf8;
  return lmtest::SevenZip(entries);
}

// A file entry "first" and then a symbolic link `name` -> `target`.
inline std::string SevenZipWithLink(const std::string& name, const std::string& target) {
  Utf8Locale utf8;
  std::string out(64 * 1024, '\0');
  size_t used = 0;
  archive* writer = archive_write_new();
  bool ok = archive_write_set_format_7zip(writer) == ARCHIVE_OK &&
            archive_write_set_format_option(writer, "7zip", "compression-level", "1") == ARCHIVE_OK &&
            archive_write_open_memory(writer, &out[0], out.size(), &used) == ARCHIVE_OK;
  for (int i = 0; i < 2 && ok; ++i) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, i == 0 ? "first" : name.c_str());
    archive_entry_set_filetype(entry, i == 0 ? AE_IFREG : AE_IFLNK);
    archive_entry_set_perm(entry, 0644);
    if (i == 1) archive_entry_set_symlink(entry, target.c_str());
    archive_entry_set_size(entry, i == 0 ? 5 : 0);
    ok = archive_write_header(writer, entry) == ARCHIVE_OK && (i == 1 || archive_write_data(writer, "first", 5) == 5);
    archive_entry_free(entry);
  }
  ok = archive_write_close(writer) == ARCHIVE_OK && ok;
  archive_write_free(writer);
  if (!ok) return std::string();
  out.resize(used);
  return out;
}

// Every file, folder and link below the folder, relative, folders with a trailing '/', sorted;
// links are listed, not followed.
inline std::vector<std::string> TreeOf(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> out;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string rel = fs::relative(it->path(), folder).string();
    if (it->is_directory() && !it->is_symlink()) rel += "/";
    out.push_back(rel);
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace dltest
