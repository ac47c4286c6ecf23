// Bounds on what the SDK accepts from files and answers it did not write itself. TinyXML and
// RapidJSON build (and free) documents recursively, so a few hundred bytes of compressed
// nesting could exhaust the stack; every reader checks these before it parses.
#pragma once

#include <cstddef>
#include <string>

namespace NOVA {

// Deepest element nesting an SDK XML file may have; the deepest real file nests 5 levels.
constexpr int kMaxXmlDepth = 64;
// Most attributes one XML element may carry: TinyXML checks each new attribute against all
// earlier ones, so thousands on one element take quadratic time.
constexpr int kMaxXmlAttributes = 256;
// Deepest array/object nesting of a JSON answer; the real-name answer is one flat object.
constexpr int kMaxJsonDepth = 64;
// Largest configuration file (downloaded or written locally) any SDK reader loads: the real
// files are a few KiB, so 4 MiB leaves room without letting one file take the memory.
constexpr size_t kMaxConfigFileBytes = 4u << 20;

// True when no element of the XML text nests deeper than `depthLimit` nor carries more than
// `attributeLimit` attributes. Linear; comments, CDATA, declarations and quoted attribute
// values are skipped, so only real tags count.
bool XmlShapeWithin(const char* text, size_t size, int depthLimit, int attributeLimit);
// True when no array or object of the JSON text nests deeper than `limit` (strings skipped).
bool JsonDepthWithin(const char* text, size_t size, int limit);

// Reads a whole file of at most `maxBytes` into `text`. False when it is missing or unreadable,
// and false with a log line under `tag` when it is larger than the cap.
bool ReadCappedFile(const char* path, size_t maxBytes, std::string& text, const char* tag);

}  // namespace NOVA
