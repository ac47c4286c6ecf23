// A plain text table: one row per line, cells separated by blanks, rows found by the name in
// their first cell or by position (shop, item, exchange and level-up tables, numerals).
#pragma once

#include <string>
#include <vector>

class Config2D {
public:
  Config2D() = default;
  virtual ~Config2D() = default;

  // Replaces the rows by the file's content; true when at least one non-empty line was read.
  bool load(const std::string& path);
  // Cells of the first row with that name (name cell included), or empty.
  std::vector<std::string> getRow(const std::string& name) const;
  // Cells of the row at `index`, or empty when there is no such row.
  std::vector<std::string> getRowByIndex(unsigned index) const;

  size_t rowCount() const { return m_rows.size(); }

private:
  struct Row {
    std::string name;
    std::vector<std::string> cells;
  };

  int m_keyColumn = 0;
  std::vector<Row> m_rows;
};
