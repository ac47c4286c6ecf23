// The help texts of the lobby and table: explanation blocks of a title and paragraphs, by id.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct ExplanationParagraph {
  std::string m_strTitle;
  // Line breaks already applied.
  std::string m_strContent;
};

class ExplanationBlock {
public:
  // Back to "no block": id -1, no paragraphs, texts and flags cleared (number and title stay).
  void reset();

  int32_t m_nBlockID = -1;
  int32_t m_nParam = 0;
  std::string m_strText1;
  std::string m_strText2;
  std::string m_strTitle;
  std::string m_strText3;
  bool m_bFlag1 = false;
  bool m_bFlag2 = false;
  bool m_bFlag3 = false;
  std::vector<ExplanationParagraph> m_vecParagraph;
};

class LMCommonTipsConfig {
public:
  using BlockMap = std::map<int32_t, ExplanationBlock>;

  static BlockMap& getInstance();
  // The block of that id; an unknown id gets a default block (id -1) stored under it, so
  // callers compare the block's id with the one they asked for.
  static ExplanationBlock& find(int32_t blockID);
  // Appends the pieces of the source cut at every "$" to the destination, one per line.
  static void appendLines(std::string& destination, const std::string& source);
  // The paragraph ids of a block's comma-separated list; "0" lists none.
  static std::vector<int32_t> paragraphIds(const std::string& list);
};
