// Whether a folder can take the program's files, found by writing there: a byte written and
// synced to a new file, which is then removed.
#pragma once

#include <string>

namespace lm {

// Empty when the folder (with or without a trailing '/') takes a written and synced byte;
// otherwise why it does not, naming the folder and the system's reason (no permission, a
// read-only mount, a full disk, a file-size limit).
std::string WriteProbeProblem(const std::string& folder);

}  // namespace lm
