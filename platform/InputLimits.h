// Nesting and width bounds for documents read from outside, and the check of a file name a
// document gives for a file beside it. Every XML document from outside is
// parsed by tinyxml2, which stops at its own depth limit but checks each new attribute against all
// earlier ones, and RapidJSON builds (and frees) documents recursively; every reader of such a
// document checks its shape with these before it parses.
#pragma once

#include <cstddef>
#include <string>

namespace lm {

// Deepest element nesting an XML configuration file may have; the deepest real file nests 5.
constexpr int kMaxXmlDepth = 64;
// Most attributes one XML element may carry: tinyxml2 checks each new attribute against all
// earlier ones, so thousands on one element take quadratic time.
constexpr int kMaxXmlAttributes = 256;
// Deepest array/object nesting of a JSON answer or file that holds no tree of its own.
constexpr int kMaxJsonDepth = 64;
// Deepest JSON nesting of a layout or timeline document: its widgets or nodes nest up to 64
// levels, and each takes up to four levels of JSON (children, options, frames).
constexpr int kMaxLayoutDepth = 4 * 64;

// True when no element of the XML text nests deeper than `depthLimit` nor carries more than
// `attributeLimit` attributes. Linear, and it reads the text by tinyxml2's token rules: "<?" runs
// to "?>", comments to "-->", CDATA to "]]>", any other "<!" to its first '>', and a tag to the
// first '>' outside quoted values. Where it cannot tell, it counts more, never less.
bool XmlShapeWithin(const char* text, size_t size, int depthLimit, int attributeLimit);
// True when no array or object of the JSON text nests deeper than `limit` (strings skipped).
bool JsonDepthWithin(const char* text, size_t size, int limit);
// True when `path` names a file below the folder of the document that gives it: plain names
// joined by '/' or '\', no root, no drive ("C:"), no ".." and no folder in place of a file. A
// document from outside never chooses where the program reads.
bool PlainRelativePath(const std::string& path);

}  // namespace lm
