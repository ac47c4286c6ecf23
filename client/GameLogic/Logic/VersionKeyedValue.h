// Values of configuration tables that differ by client version: a key holds entries
// "version:value" separated by ";", and the client takes the value of the largest version not
// above its own (the major number of its version). Shared by the session table and the
// common-information table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class LMConfigDataBase;

namespace NLogic {

// The value of a version-keyed text for a client version: empty pieces and entries without a
// version and a value are skipped; of two entries of one version the first in the text wins;
// "" when no entry is at or below the client's version. An entry's version is the leading
// decimal number of its version text ("3.1.0" is 3).
std::string ChooseVersionKeyed(const std::string& text, const std::string& clientVersion);

// The same over the text of (section, key) of a table.
std::string getVersionKeyedString(LMConfigDataBase& table, const std::string& section, const std::string& key,
                                  const std::string& clientVersion);
// getVersionKeyedString read as an unsigned decimal number (0 for an empty or non-numeric text).
uint64_t getVersionKeyedInt(LMConfigDataBase& table, const std::string& section, const std::string& key,
                            const std::string& clientVersion);

// Appends every non-empty token of the text cut at any of the separator characters.
void splitToVector(const std::string& text, const char* separators, std::vector<std::string>& out);

// The leading unsigned decimal number of a text (blanks first are skipped); 0 without digits,
// the largest value on overflow.
uint64_t LeadingUnsigned(const std::string& text);

// The client version the tables are keyed by, as decimal text: the major number of the
// program's version (2 for 2.17.2).
std::string ConfigClientVersionText();

}  // namespace NLogic
