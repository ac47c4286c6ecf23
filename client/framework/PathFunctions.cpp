// Executable folder, joined paths, recursive folder creation and the UTF-16 forms of paths.
#include "framework/PathFunctions.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/ProgramDir.h"

namespace {

bool IsDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The parent of a native path, keeping its trailing '/': "/a/b/" and "/a/b" give "/a/".
// Empty when the path has no separator before its last component.
std::string ParentOf(std::string path) {
  while (!path.empty() && path.back() == '/') path.pop_back();
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return std::string();
  return path.substr(0, slash + 1);
}

bool CreateNative(const std::string& path) {
  if (path.empty() || path.size() > kMaxPathLength) return false;
  if (IsDirectory(path)) return true;
  std::string parent = ParentOf(path);
  // A path without a parent part (a single relative name) is created directly.
  if (!parent.empty() && !CreateNative(parent)) return false;
  if (mkdir(path.c_str(), 0777) == 0) return true;
  // Made meanwhile by someone else: it exists, which is what was asked.
  return errno == EEXIST && IsDirectory(path);
}

}  // namespace

std::string PathToUtf8(const std::u16string& in) {
  std::string out;
  for (size_t i = 0; i < in.size(); ++i) {
    uint32_t c = in[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (in[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;  // a lone surrogate names no character
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::u16string PathToUtf16(const std::string& in) {
  std::u16string out;
  size_t i = 0;
  while (i < in.size()) {
    unsigned char b = static_cast<unsigned char>(in[i]);
    uint32_t c = 0xFFFD;
    size_t len = 1;
    if (b < 0x80) {
      c = b;
    } else if ((b & 0xE0) == 0xC0) {
      len = 2;
      c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      len = 3;
      c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      len = 4;
      c = b & 0x07;
    }
    if (len > 1) {
      if (i + len > in.size()) {
        c = 0xFFFD;
        len = 1;
      } else {
        for (size_t k = 1; k < len; ++k) {
          unsigned char cb = static_cast<unsigned char>(in[i + k]);
          if ((cb & 0xC0) != 0x80) {
            c = 0xFFFD;
            len = k;
            break;
          }
          c = (c << 6) | (cb & 0x3F);
        }
      }
    }
    i += len;
    if (c >= 0x10000 && c <= 0x10FFFF) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c > 0x10FFFF ? 0xFFFD : c);
    }
  }
  return out;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '/' || folder.back() == '\\') return folder + name;
  return folder + "/" + name;
}

std::string GetExeDirectory() { return lm::ProgramDir(); }

std::u16string GetExeDirectoryW() { return PathToUtf16(GetExeDirectory()); }

bool CreateDirectoryRecursive(const std::string& path) { return CreateNative(lm::NativePath(path)); }

bool CreateDirectoryRecursiveW(const std::u16string& path) { return CreateDirectoryRecursive(PathToUtf8(path)); }

bool CreateParentDirectory(const std::string& filePath) {
  if (filePath.find_first_of("<>\"|*?") != std::string::npos) return false;
  if (filePath.size() > kMaxPathLength) return false;
  std::string parent = ParentOf(lm::NativePath(filePath));
  // A bare file name lies in the current folder, which exists.
  if (parent.empty()) return true;
  return CreateNative(parent);
}

bool CreateParentDirectoryW(const std::u16string& filePath) { return CreateParentDirectory(PathToUtf8(filePath)); }
