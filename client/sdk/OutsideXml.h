// Reading XML that came from outside the program (downloaded lists and configuration) into a
// TinyXML document without TinyXML's recursive parser: tinyxml2 parses it, stopping at its own
// depth limit whatever the text hides, and the document is built from that tree without recursion.
#pragma once

#include <cstddef>

class TiXmlDocument;

namespace NOVA {

// Replaces `doc`'s contents with the XML of `text`. False, with one log line under `tag` naming
// `what`, when the text is nested deeper than kMaxXmlDepth, has an element with more than
// kMaxXmlAttributes attributes or is not well-formed XML; `doc` is then left empty. Text is
// condensed as TinyXML does (ends trimmed, runs of white space made one space).
bool ParseOutsideXml(const char* text, size_t size, TiXmlDocument& doc, const char* what, const char* tag);

}  // namespace NOVA
