// Unpacking a 7z archive entry by entry: the entry's path below the target folder, its data
// (libarchive decodes each solid block once while it streams) and the writing of its file.
#include "Download/Source/Decompress/C7zipFolderCompress.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "framework/PathFunctions.h"
#include "platform/ProgramDir.h"
#include "sdk/Log/LMLog.h"

namespace {

// Both the size of a read from the archive file and the step by which an entry's buffer grows
// while it is decoded.
constexpr size_t kSevenZipReadBlock = 64 * 1024;

// The archive comes from the network: a name that would leave the target folder is refused.
bool IsSafeSevenZipName(const std::string& name) {
  // An empty name has no file to create, and a leading separator of either kind would make the
  // path absolute.
  if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
  const unsigned char first = static_cast<unsigned char>(name[0]);
  // OR with 0x20 turns an ASCII capital into its small letter, so 'C' and 'c' pass one range test:
  // "C:x" is refused, "1:x" is not.
  if (name.size() >= 2 && name[1] == ':' && ((first | 0x20) >= 'a' && (first | 0x20) <= 'z')) return false;
  size_t start = 0;
  // Each part between separators is compared whole: "a/../b" yields "a", "..", "b" and is refused,
  // while "..a" passes. Both slashes split here because the check runs before backslashes are
  // rewritten. The step to end + 1 moves past the size after the last part, which ends the loop.
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

void SlashSeparators(std::string* name) {
  for (char& c : *name) {
    if (c == '\\') c = '/';
  }
}

bool EndsInSeparator(const std::u16string& folder) {
  return !folder.empty() && (folder.back() == u'/' || folder.back() == u'\\');
}

// libarchive turns the archive's UTF-16 names into the calling thread's locale: while unpacking,
// the thread takes a UTF-8 one, so every name arrives whatever the program's locale is.
class SevenZipUtf8Names {
public:
  // Without that locale m_previous stays null, the thread keeps its own locale and the destructor
  // does nothing. The switch affects only the calling thread, so the object must be destroyed on
  // the thread that made it.
  SevenZipUtf8Names() {
    // Made once and never freed: unpackings on several threads share it.
    static const locale_t utf8 = newlocale(LC_ALL_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (utf8) m_previous = uselocale(utf8);
  }
  ~SevenZipUtf8Names() {
    if (m_previous) uselocale(m_previous);
  }
  SevenZipUtf8Names(const SevenZipUtf8Names&) = delete;
  SevenZipUtf8Names& operator=(const SevenZipUtf8Names&) = delete;

private:
  locale_t m_previous = static_cast<locale_t>(0);
};

bool HeaderRead(int r) { return r == ARCHIVE_OK || r == ARCHIVE_WARN; }

// The entry's data whole; false on a decoding error, a bad checksum (reported as a warning) or
// more than `limit` bytes.
bool ReadSevenZipData(archive* reader, uint64_t limit, std::vector<unsigned char>* data) {
  // The caller reuses one vector for every entry, so what the last one left is dropped first while
  // its capacity is kept.
  data->clear();
  for (;;) {
    const size_t used = data->size();
    // Room for a full block is added before the read and cut back to what arrived. An entry of
    // 100,000 bytes grows by 65,536, then by 34,464, and the next read returns 0.
    data->resize(used + kSevenZipReadBlock);
    const la_ssize_t n = archive_read_data(reader, data->data() + used, kSevenZipReadBlock);
    if (n < 0) {
      data->resize(used);
      return false;
    }
    data->resize(used + static_cast<size_t>(n));
    // Checked after every block, so an entry that decodes to more than its header declares is
    // stopped at most one block past the limit.
    if (data->size() > limit) return false;
    if (n == 0) return true;
  }
}

// For the observer's begin: the entries of the archive, counted by a reading of its own.
uint16_t CountSevenZipEntries(const std::string& path) {
  // Opens the file a second time with a separate reader, because a streaming reader cannot go back
  // after walking the headers. Directories count too; a file that cannot be opened gives 0.
  archive* reader = archive_read_new();
  if (!reader) return 0;
  archive_read_support_format_7zip(reader);
  unsigned count = 0;
  if (archive_read_open_filename(reader, path.c_str(), kSevenZipReadBlock) == ARCHIVE_OK) {
    archive_entry* header = nullptr;
    while (HeaderRead(archive_read_next_header(reader, &header))) ++count;
  }
  archive_read_free(reader);
  // Only the low 16 bits are kept: 65,537 entries are reported as 1.
  return static_cast<uint16_t>(count);
}

}  // namespace

void C7zipFolderCompress::SetCallback(IFolderCompressCallback* callback) { m_pCallback = callback; }

bool C7zipFolderCompress::CompressFolder(const std::u16string& source, const std::u16string& archive) {
  const std::string programDir = GetExeDirectory();
  // The tool's name is appended straight to this folder, so an empty one would leave execv a path
  // relative to the current directory.
  if (programDir.empty()) return false;
  // An argument list, never a shell line: the paths reach the tool as they are.
  std::vector<std::string> args = {programDir + "7za", "a", "-t7z", lm::NativePath(PathToUtf8(archive)),
                                   lm::NativePath(PathToUtf8(source))};
  // execv takes an array of pointers ending in null. The pointers refer into args, which must stay
  // unchanged until the call, and everything is allocated before the fork so that the child only
  // has to start the tool.
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    execv(argv[0], argv.data());
    // Reached only if execv failed. _exit ends the child without running the parent's exit
    // handlers or flushing its copied stdio buffers, and 127 makes the parent return false.
    _exit(127);
  }
  int status = 0;
  // A signal can interrupt the wait while the tool is still running, so EINTR waits again; any
  // other error ends it.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool C7zipFolderCompress::CompressFile(const std::u16string&, const std::u16string&) { return false; }

bool C7zipFolderCompress::DeCompressFileToFolder(const std::u16string& archive, const std::u16string& folder) {
  return Unpack(PathToUtf8(archive), PathToUtf8(folder), true);
}

bool C7zipFolderCompress::DeCompressFileToFolder(const std::string& archive, const std::string& folder) {
  return Unpack(archive, folder, false);
}

bool C7zipFolderCompress::GetDecompressPathW(std::u16string* outPath, C7zipEntry* entry, const std::u16string* folder) {
  if (!outPath || !entry || !folder || folder->empty()) return false;
  // The entry itself is changed, so the observer and the later write see the same name:
  // "dir\a.txt" below "/out" gives "/out/dir/a.txt".
  SlashSeparators(&entry->name);
  const std::u16string name = PathToUtf16(entry->name);
  *outPath = EndsInSeparator(*folder) ? *folder + name : *folder + u"/" + name;
  if (!m_pCallback) return true;
  int extract = 1;
  // The observer gets the finished path and may replace it in place. A cleared flag makes the
  // caller pass over this entry and go on with the next.
  m_pCallback->OnOutputPath(*folder, name, outPath, &extract);
  return extract != 0;
}

bool C7zipFolderCompress::GetDecompressPathA(std::string* outPath, C7zipEntry* entry, const std::string* folder) {
  if (!outPath || !entry || !folder || folder->empty()) return false;
  SlashSeparators(&entry->name);
  const char last = folder->back();
  *outPath = last == '/' || last == '\\' ? *folder + entry->name : *folder + "/" + entry->name;
  if (!m_pCallback) return true;
  int extract = 1;
  // The observer speaks UTF-16 only, so the path is converted for the call and converted back
  // afterwards to pick up a rewrite.
  std::u16string path = PathToUtf16(*outPath);
  m_pCallback->OnOutputPath(PathToUtf16(*folder), PathToUtf16(entry->name), &path, &extract);
  *outPath = PathToUtf8(path);
  return extract != 0;
}

int C7zipFolderCompress::OutputOneFileW(const std::u16string& path, const C7zipEntry& entry, const void* bytes,
                                        size_t size, int* runningValue) {
  return WriteOne(PathToUtf8(path), entry, bytes, size, runningValue, false);
}

int C7zipFolderCompress::OutputOneFileA(const std::string& path, const C7zipEntry& entry, const void* bytes,
                                        size_t size, int* runningValue) {
  return WriteOne(path, entry, bytes, size, runningValue, true);
}

// Shared by both writers. The observer decides before anything on disk is touched, so a skip or an
// abort leaves neither a new folder nor a changed file.
int C7zipFolderCompress::WriteOne(const std::string& path, const C7zipEntry& entry, const void* bytes, size_t size,
                                  int* runningValue, bool logged) {
  int decision = 1;
  if (m_pCallback) {
    int reserved = 0;
    m_pCallback->OnBeforeWrite(PathToUtf16(path), runningValue ? *runningValue : 0, &reserved, &decision);
  }
  if (decision == -1) return 0;
  if (decision == 0) return 1;
  // Unpack hands over files only; this branch serves direct callers of the two public writers.
  if (entry.isDirectory) {
    const bool made = CreateDirectoryRecursive(path);
    if (logged) LM_LOG(NOVA::LOG_DEBUG, "GAME", "[OutputOneFileA]: [[7z]] create dir ret=%d", made ? 1 : 0);
    return 2;
  }
  const bool parentMade = CreateParentDirectory(path);
  if (logged) LM_LOG(NOVA::LOG_DEBUG, "GAME", "[OutputOneFileA]: [[7z]] create file dir ret=%d", parentMade ? 1 : 0);
  const std::string native = lm::NativePath(path);
  struct stat st;
  // Permission bits only, or -1 when nothing can be examined at the path. The log prints them in
  // decimal, so mode 0444 shows as 292; the chmod below would turn it into 0644.
  const int attributes = stat(native.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
  if (logged) LM_LOG(NOVA::LOG_DEBUG, "GAME", "[OutputOneFileA]: [[7z]] get file attr=%d", attributes);
  // A read-only file is replaced all the same: the archive's content is what is asked for.
  if (attributes != -1 && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0)
    chmod(native.c_str(), st.st_mode | S_IWUSR);
  bool complete = false;
  if (FILE* out = fopen(native.c_str(), "wb+")) {
    // An empty entry is complete once the file has been created or truncated, and its bytes
    // pointer is never read.
    complete = size == 0 || fwrite(bytes, 1, size, out) == size;
    // Buffered data may reach the disk only here, so a full disk can show up as a failed close
    // after a successful fwrite.
    if (fclose(out) != 0) complete = false;
  }
  if (logged) LM_LOG(NOVA::LOG_DEBUG, "GAME", "[OutputOneFileA]: [[7z]] output file ret=%d", complete ? 1 : 0);
  return complete ? 2 : 0;
}

bool C7zipFolderCompress::Unpack(const std::string& archivePath, const std::string& folder, bool wide) {
  // O_CLOEXEC keeps the descriptor out of programs started meanwhile, such as the packing tool.
  const int fd = open(archivePath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "[DeCompressFileToFolder]: [[7z]] open file failed! errno=%d path=%s", errno,
           archivePath.c_str());
    return false;
  }
  // Must be set before the first header is read and last until the loop is done, since names are
  // converted as headers are fetched.
  SevenZipUtf8Names utf8Names;
  archive* reader = archive_read_new();
  bool ok = reader != nullptr;
  archive_entry* header = nullptr;
  int r = ARCHIVE_FATAL;
  if (ok) {
    archive_read_support_format_7zip(reader);
    r = archive_read_open_fd(reader, fd, kSevenZipReadBlock);
    // The first header reads the archive's database; a damaged one fails here, before any file.
    if (r == ARCHIVE_OK) r = archive_read_next_header(reader, &header);
    // An archive without entries reports its end at once: the loop is passed over and the
    // unpacking succeeds.
    ok = HeaderRead(r) || r == ARCHIVE_EOF;
  }
  // Without a folder every name would be taken from the root.
  if (ok && folder.empty()) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "[DeCompressFileToFolder]: [[7z]] no target folder! path=%s", archivePath.c_str());
    ok = false;
  }
  int continueFlag = 1;
  int runningValue = 0;
  // The observer hears nothing of an archive that could not be opened or has no target folder.
  if (ok && m_pCallback) {
    int reserved = 0;
    uint16_t entryCount = CountSevenZipEntries(archivePath);
    m_pCallback->OnBegin(&reserved, &entryCount, &continueFlag);
  }
  const std::u16string folderW = PathToUtf16(folder);
  std::vector<unsigned char> data;
  uint64_t unpackedBytes = 0;
  while (ok && r != ARCHIVE_EOF) {
    // Tested before each entry, so clearing the flag in OnBegin stops the first one. Clearing it
    // after the last entry changes nothing, because the loop has already met the end of the
    // archive.
    if (continueFlag == 0) {
      LM_LOG(NOVA::LOG_DEBUG, "GAME", "[DeCompressFileToFolder]: [[7z]] canceled!");
      ok = false;
      break;
    }
    const char* storedName = archive_entry_pathname_utf8(header);
    C7zipEntry entry;
    // A name that cannot be given as UTF-8 comes back null; it becomes empty and is refused below.
    entry.name = storedName ? storedName : "";
    const mode_t type = archive_entry_filetype(header);
    entry.isDirectory = type == AE_IFDIR;
    if (!IsSafeSevenZipName(entry.name)) {
      LM_LOG(NOVA::LOG_DEBUG, "GAME", "[DeCompressFileToFolder]: [[7z]] unsafe entry path! name=%s",
             entry.name.c_str());
      ok = false;
      break;
    }
    // Links and devices could point a later file anywhere.
    if (!entry.isDirectory && (type != AE_IFREG || archive_entry_hardlink(header) != nullptr)) {
      LM_LOG(NOVA::LOG_DEBUG, "GAME", "[DeCompressFileToFolder]: [[7z]] unsafe entry type! name=%s type=%o",
             entry.name.c_str(), static_cast<unsigned>(type));
      ok = false;
      break;
    }
    // Directory entries have passed the name check but go no further: the observer is not asked
    // about them and no data is read.
    if (!entry.isDirectory) {
      std::u16string pathW;
      std::string pathA;
      const bool placed =
          wide ? GetDecompressPathW(&pathW, &entry, &folderW) : GetDecompressPathA(&pathA, &entry, &folder);
      if (placed) {
        const bool declaredTooLarge =
            archive_entry_size_is_set(header) && static_cast<uint64_t>(archive_entry_size(header)) > m_maxEntryBytes;
        // The declared size is tested first to spare the decoding. The total is compared by
        // subtraction: with a limit of 100 and 90 bytes unpacked, an entry of 20 exceeds the
        // remaining 10 and fails. The min keeps the unsigned difference from wrapping if the limit
        // is below the running total.
        if (declaredTooLarge || !ReadSevenZipData(reader, m_maxEntryBytes, &data) ||
            data.size() > m_maxArchiveBytes - std::min(m_maxArchiveBytes, unpackedBytes)) {
          LM_LOG(NOVA::LOG_DEBUG, "GAME", "[DeCompressFileToFolder]: [[7z]] extract err!");
          ok = false;
          break;
        }
        // Counts decoded bytes, including those of an entry the observer then skips at the write;
        // entries declined at the path stage are not read and add nothing.
        unpackedBytes += data.size();
        const int written = wide ? OutputOneFileW(pathW, entry, data.data(), data.size(), &runningValue)
                                 : OutputOneFileA(pathA, entry, data.data(), data.size(), &runningValue);
        if (written == 0) {
          if (wide) {
            LM_LOG(NOVA::LOG_DEBUG, "GAME", "[DeCompressFileToFolder]: [[7z]] out put file abort!");
          } else {
            LM_LOG(NOVA::LOG_DEBUG, "GAME", "[DeCompressFileToFolder]: [[7z]] out put file abort! fullPath=%s",
                   pathA.c_str());
          }
          ok = false;
          break;
        }
        if (m_pCallback) {
          std::u16string donePath = wide ? pathW : PathToUtf16(pathA);
          int flag = 1;
          m_pCallback->OnFileDone(&donePath, 0, &runningValue, &flag, &continueFlag);
          LM_LOG(NOVA::LOG_DEBUG, "GAME", "[DeCompressFileToFolder]: [[7z]] extract one file ok!");
        }
      } else if (!wide) {
        LM_LOG(NOVA::LOG_DEBUG, "GAME", "[DeCompressFileToFolder]: [[7z]] get decompress path failed!");
      }
    }
    // Sets r for the loop condition: ARCHIVE_EOF ends the loop with ok still true.
    r = archive_read_next_header(reader, &header);
    // Moving on decodes what was left of the entry before: its errors are the data's.
    if (!HeaderRead(r) && r != ARCHIVE_EOF) {
      LM_LOG(NOVA::LOG_DEBUG, "GAME", "[DeCompressFileToFolder]: [[7z]] extract err!");
      ok = false;
    }
  }
  if (reader) archive_read_free(reader);
  // libarchive does not close a descriptor it was given through archive_read_open_fd, so it is
  // closed here, after the reader that used it.
  close(fd);
  if (wide) LM_LOG(NOVA::LOG_DEBUG, "GAME", "[DeCompressFileToFolder]: [[7z]] ");
  return ok;
}
