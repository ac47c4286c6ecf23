// Path functions of the start-up and of archive extraction: the executable's folder and
// recursive folder creation, each in an 8-bit (UTF-8) and a UTF-16 form. Names written with
// '\' separators work.
#pragma once

#include <string>

// A UTF-16 path or name as UTF-8 (an unpaired surrogate becomes U+FFFD), and back (a byte that
// starts no valid sequence becomes U+FFFD).
std::string PathToUtf8(const std::u16string& path);
std::u16string PathToUtf16(const std::string& path);

// The program folder with its trailing separator (the executable's folder unless another
// was set for the program); empty when it cannot be read.
std::string GetExeDirectory();
std::u16string GetExeDirectoryW();

// Creates a directory and every missing parent; true when the directory exists afterwards
// because of this call or before it. Directories created before a failure stay.
bool CreateDirectoryRecursive(const std::string& path);
bool CreateDirectoryRecursiveW(const std::u16string& path);

// Creates the folder that holds a file path; refuses a path with any of < > " | * ?.
bool CreateParentDirectory(const std::string& filePath);
bool CreateParentDirectoryW(const std::u16string& filePath);

// `name` in `folder`: joined with '/' unless the folder ends in a separator already; the name
// alone for an empty folder.
std::string JoinPath(const std::string& folder, const std::string& name);

// Longest path the functions take, in bytes.
constexpr size_t kMaxPathLength = 4095;
