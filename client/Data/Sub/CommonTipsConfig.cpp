// Explanation blocks by id and the paragraph text helpers.
#include "Data/Sub/CommonTipsConfig.h"

#include "framework/StringUtil.h"

// Keeps the explanation blocks in one map, built on first use and shared by every caller, and
// turns raw list and text strings into paragraph ids and lines.
void ExplanationBlock::reset() {
  m_nBlockID = -1;
  m_vecParagraph.clear();
  m_strText1.clear();
  m_strText2.clear();
  m_strText3.clear();
  m_bFlag1 = m_bFlag2 = m_bFlag3 = false;
}

LMCommonTipsConfig::BlockMap& LMCommonTipsConfig::getInstance() {
  static BlockMap blocks;
  return blocks;
}

ExplanationBlock& LMCommonTipsConfig::find(int32_t blockID) { return getInstance()[blockID]; }

void LMCommonTipsConfig::appendLines(std::string& destination, const std::string& source) {
  if (source.empty()) return;
  std::vector<std::string> pieces;
  StringUtil::split(source, "$", pieces);
  for (size_t i = 0; i < pieces.size(); ++i) {
    // A break goes only between pieces, so the first piece continues the destination's last line:
    // "x" with pieces "a" and "b" becomes "xa", then "b" below it.
    if (i > 0) destination += '\n';
    destination += pieces[i];
  }
}

std::vector<int32_t> LMCommonTipsConfig::paragraphIds(const std::string& list) {
  std::vector<int32_t> ids;
  if (list == "0") return ids;
  std::vector<std::string> pieces;
  StringUtil::split(list, ",", pieces);
  for (const std::string& piece : pieces) ids.push_back(static_cast<int32_t>(StringUtil::toUInt(piece)));
  return ids;
}
