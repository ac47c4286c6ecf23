// Two-dimensional text tables.
#include "ConfigTables/Config/Config2D.h"

#include <cstdio>
#include <memory>

#include "framework/StringUtil.h"
#include "sdk/InputLimits.h"
#include "sdk/Log/LMLog.h"

namespace {

bool startsWith(const std::string& s, unsigned char a, unsigned char b) {
  return s.size() >= 2 && static_cast<unsigned char>(s[0]) == a && static_cast<unsigned char>(s[1]) == b;
}

}  // namespace

bool Config2D::load(const std::string& path) {
  m_rows.clear();
  m_keyColumn = 0;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return false;

  bool read = false;
  bool first = true;
  std::string line;
  auto handle = [&]() {
    LM_LOG(NOVA::LOG_DEBUG, "NOVA", "%s", line.c_str());
    if (line.empty()) return;
    read = true;
    if (first) {
      first = false;
      // A byte-order mark before the first row; the same three-byte cut serves the 16-bit marks.
      if (line.size() > 1 &&
          (startsWith(line, 0xEF, 0xBB) || startsWith(line, 0xFF, 0xFE) || startsWith(line, 0xFE, 0xFF)))
        line.erase(0, 3);
    }
    line.erase(0, line.find_first_not_of(' ') == std::string::npos ? line.size() : line.find_first_not_of(' '));
    if (line.size() == 1 && static_cast<unsigned char>(line[0]) <= 32) return;
    const size_t cr = line.rfind('\r');
    if (cr != std::string::npos) line.resize(cr);
    if (!line.empty() && line[0] == '#') return;
    std::vector<std::string> cells;
    StringUtil::split(line, " ", cells);
    if (cells.size() > static_cast<size_t>(m_keyColumn))
      m_rows.push_back(Row{cells[static_cast<size_t>(m_keyColumn)], std::move(cells)});
  };

  char chunk[4096];
  size_t got;
  size_t total = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
    total += got;
    if (total > NOVA::kMaxConfigFileBytes) {
      LM_LOG(NOVA::LOG_ERROR, "GAME", "table %s refused: larger than %zu bytes", path.c_str(),
             NOVA::kMaxConfigFileBytes);
      m_rows.clear();
      return false;
    }
    for (size_t i = 0; i < got; ++i) {
      if (chunk[i] == '\n') {
        handle();
        line.clear();
      } else {
        line += chunk[i];
      }
    }
  }
  if (!line.empty()) handle();
  return read;
}

std::vector<std::string> Config2D::getRow(const std::string& name) const {
  for (const Row& row : m_rows)
    if (row.name == name) return row.cells;
  return {};
}

std::vector<std::string> Config2D::getRowByIndex(unsigned index) const {
  if (index >= m_rows.size()) return {};
  return m_rows[index].cells;
}
