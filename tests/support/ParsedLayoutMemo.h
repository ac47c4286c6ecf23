// Parsed layouts kept for the whole test program, as DecodedPictureMemo.h keeps pictures: while
// an object of this class lives it is the layout reader's document source
// (GUIReader::setLayoutSource): a layout under its folder is read and parsed once
// (ShippedFiles.h), and every later reading builds its own fresh widgets from that document,
// which is never written. Files elsewhere and failed reads go the reader's own way each time,
// with its logs.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/ui/reader/GUIReader.h"
#include "support/ShippedFiles.h"

namespace lmtest {

class ParsedLayoutMemo {
public:
  using Reader = cocos2d::extension::GUIReader;
  using Document = std::shared_ptr<const rapidjson::Document>;

  // Serves the layouts under `folder` (the shipped resource root) until destroyed.
  explicit ParsedLayoutMemo(const std::string& folder) {
    store().serve(folder);
    Reader::setLayoutSource(&read);
  }
  ~ParsedLayoutMemo() {
    Reader::setLayoutSource(nullptr);
    store().stop();
  }
  ParsedLayoutMemo(const ParsedLayoutMemo&) = delete;
  ParsedLayoutMemo& operator=(const ParsedLayoutMemo&) = delete;

  // How many parsed layouts are kept, over the whole program.
  static size_t kept() { return store().size(); }

private:
  static ShippedFileStore<Document>& store() {
    static ShippedFileStore<Document> s;
    return s;
  }

  static Document read(const char* fileName) {
    std::optional<ShippedFileKey> key;
    if (const Document* kept = store().find(fileName, &key)) return *kept;
    Document doc = Reader::readLayout(fileName);
    if (doc && key) store().keep(std::move(*key), doc);
    return doc;
  }
};

}  // namespace lmtest
