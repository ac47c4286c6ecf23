// The one way the program parses JSON text from outside: server answers, and the layouts,
// timelines and other files a resource package may replace. RapidJSON's default parser recurses
// once per level, so a text of some 100,000 nested arrays ends the program; its documents are
// also walked, copied and written recursively afterwards. A text nesting deeper than the limit
// is therefore refused unparsed, and one within it is parsed without recursion.
// tools/check_json_reads.py fails on any other RapidJSON parse in the program's code.
#pragma once

#include <rapidjson/document.h>

#include <cstddef>

#include "platform/InputLimits.h"

namespace lm {

enum class JsonRead { kParsed, kTooDeep, kBroken };

// Parses `size` bytes of `text` into *doc. A refused text (kTooDeep) leaves *doc null with a parse
// error, as a broken one does, so a caller that checks only HasParseError() refuses it too, and no
// value of an earlier parse is left to look parsed.
// `kFlags` adds RapidJSON parse flags (kParseStopWhenDoneFlag...); the iterative flag is always
// set.
template <unsigned kFlags = rapidjson::kParseDefaultFlags, class Document>
JsonRead ReadJson(Document* doc, const char* text, size_t size, int depthLimit = kMaxJsonDepth) {
  if (text == nullptr) size = 0;
  if (!JsonDepthWithin(text, size, depthLimit)) {
    doc->template Parse<rapidjson::kParseIterativeFlag>("", 0);
    doc->SetNull();
    return JsonRead::kTooDeep;
  }
  doc->template Parse<kFlags | rapidjson::kParseIterativeFlag>(text != nullptr ? text : "", size);
  if (!doc->HasParseError()) return JsonRead::kParsed;
  doc->SetNull();
  return JsonRead::kBroken;
}

// "nests deeper than the limit", "is no JSON" or "parsed", for a log line.
inline const char* JsonReadText(JsonRead result) {
  switch (result) {
    case JsonRead::kTooDeep: return "nests deeper than the limit";
    case JsonRead::kBroken: return "is no JSON";
    case JsonRead::kParsed: break;
  }
  return "parsed";
}

}  // namespace lm
