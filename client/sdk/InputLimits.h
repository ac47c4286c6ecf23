// Bounds on what the SDK accepts from files and answers it did not write itself; every reader
// checks these before it parses.
#pragma once

#include <cstddef>
#include <string>

#include "platform/InputLimits.h"

namespace NOVA {

// The nesting bounds and scans live beside the platform so the engine's readers share them.
using lm::JsonDepthWithin;
using lm::kMaxJsonDepth;
using lm::kMaxXmlAttributes;
using lm::kMaxXmlDepth;
using lm::XmlShapeWithin;

// Largest configuration file (downloaded or written locally) any SDK reader loads: the real
// files are a few KiB, so 4 MiB leaves room without letting one file take the memory.
constexpr size_t kMaxConfigFileBytes = 4u << 20;

// Reads a whole file of at most `maxBytes` into `text`. False when it is missing or unreadable,
// and false with a log line under `tag` when it is larger than the cap.
bool ReadCappedFile(const char* path, size_t maxBytes, std::string& text, const char* tag);

}  // namespace NOVA
