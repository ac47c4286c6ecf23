// The names a downloaded package lists in its "KeyFiles.ctt": the files to load once the
// package is in place, one a line.
#pragma once

#include <string>
#include <vector>

// The names of the list's text, in order: each line trimmed of white space and control bytes
// at both ends (bytes of UTF-8 names are kept), '\' separators turned into '/', empty lines
// skipped.
std::vector<std::string> KeyFileNames(const std::string& text);
