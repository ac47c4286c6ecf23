// SDK INI reader: byte-wise parser, setters and writer.
#include "sdk/INIConfig.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "sdk/FileReplace.h"
#include "sdk/InputLimits.h"
#include "sdk/Log/LMLog.h"

namespace NOVA {

INIConfig::INIConfig() = default;
INIConfig::~INIConfig() = default;

bool INIConfig::Open(const std::string& path) {
  m_strPath = path;
  Close();
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::string bytes;
  char buf[4096];
  size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0) {
    if (bytes.size() + n > kMaxConfigFileBytes) {
      std::fclose(f);
      NOVA_LOG(LOG_ERROR, "NOVA::INICONFIG_LOG", "%s refused: larger than %zu bytes.", path.c_str(),
               kMaxConfigFileBytes);
      return false;
    }
    bytes.append(buf, n);
  }
  // A read error (a folder, a failing disk) is no file to parse.
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return false;
  return Parse(bytes.data(), bytes.size());
}

bool INIConfig::OpenBuffer(const char* data, int length) {
  Close();
  if (!data || length <= 0) return false;
  return Parse(data, static_cast<size_t>(length));
}

void INIConfig::Close() {
  m_sections.clear();
  m_sectionIndex.clear();
  m_lastSection = 0;
  m_bOpened = false;
}

void INIConfig::ClearFile() {
  if (m_strPath.empty()) return;
  std::ofstream out(m_strPath, std::ios::binary | std::ios::trunc);
}

// The dialect, byte by byte: at a line's start NUL, 0xFF and spaces are skipped; "#" starts a
// comment, "[" a section header (name up to "]"); anything else a key, which runs up to a
// blank or "=" (over line ends: a line without "=" joins the next). A key ended by a blank
// skips to the next "=". The value runs from after "=" and its blanks to the next blank or
// line end. Carriage returns end a value and are dropped elsewhere. An entry counts only
// with a section, a key and a value.
bool INIConfig::Parse(const char* data, size_t size) {
  size_t pos = 0;
  std::string section;
  auto skipLine = [&] {
    while (pos < size && data[pos] != '\n') ++pos;
    if (pos < size) ++pos;
  };
  while (pos < size) {
    char c = data[pos];
    if (c == '\0' || c == '\xFF' || c == ' ' || c == '\r' || c == '\n') {
      ++pos;
      continue;
    }
    if (c == '#') {
      skipLine();
      continue;
    }
    if (c == '[') {
      ++pos;
      size_t start = pos;
      while (pos < size && data[pos] != ']') ++pos;
      if (pos - start > kMaxSectionName) return false;
      section.assign(data + start, pos - start);
      ++m_nSectionCount;
      skipLine();
      continue;
    }
    std::string key;
    for (; pos < size && data[pos] != ' ' && data[pos] != '\t' && data[pos] != '='; ++pos) {
      if (data[pos] == '\r') continue;
      if (key.size() == kMaxKey) return false;
      key += data[pos];
    }
    if (pos < size && data[pos] != '=') {
      while (pos < size && data[pos] != '=') ++pos;
    }
    std::string value;
    if (pos < size) {
      ++pos;  // the '='
      while (pos < size && (data[pos] == ' ' || data[pos] == '\t')) ++pos;
      size_t start = pos;
      while (pos < size && data[pos] != ' ' && data[pos] != '\t' && data[pos] != '\r' && data[pos] != '\n') {
        ++pos;
      }
      value.assign(data + start, std::min(pos - start, kMaxValue));
    }
    skipLine();
    if (!section.empty() && !key.empty() && !value.empty()) SetString(section, key, value);
  }
  m_bOpened = true;
  return true;
}

const INIConfigEntry* INIConfig::Find(const std::string& section, const std::string& key) const {
  const auto s = m_sectionIndex.find(section);
  if (s == m_sectionIndex.end()) return nullptr;
  const Section& found = m_sections[s->second];
  const auto e = found.index.find(key);
  return e == found.index.end() ? nullptr : &found.entries[e->second];
}

int INIConfig::GetString(const std::string& section, const std::string& key, std::string& out) const {
  if (section.empty() || key.empty() || !m_bOpened) return 0;
  const INIConfigEntry* e = Find(section, key);
  if (!e) return 0;
  out = e->value;
  return 1;
}

bool INIConfig::GetStringValue(const std::string& section, const std::string& key, std::string& out,
                               const std::string& def) const {
  if (GetString(section, key, out)) return true;
  out = def;
  return false;
}

bool INIConfig::GetIntValue(const std::string& section, const std::string& key, int& out, int def) const {
  std::string text;
  if (!GetString(section, key, text)) {
    out = def;
    return false;
  }
  // Leading integer as atoi reads it, without its undefined overflow.
  out = static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
  return true;
}

bool INIConfig::GetShortValue(const std::string& section, const std::string& key, int16_t& out) const {
  int value = 0;
  if (!GetIntValue(section, key, value, -1)) {
    out = -1;
    return false;
  }
  out = static_cast<int16_t>(value);
  return true;
}

void INIConfig::SetString(const std::string& section, const std::string& key, const std::string& value) {
  if (section.empty() || key.empty() || value.empty()) return;
  // Entries mostly follow their section: the last section used is tried before the index, and
  // each index is walked once per new name.
  if (m_lastSection >= m_sections.size() || m_sections[m_lastSection].name != section) {
    const auto s = m_sectionIndex.try_emplace(section, m_sections.size());
    if (s.second) {
      m_sections.push_back(Section{section, {}, {}, {}, {}});
      ++m_nSectionCount;
    }
    m_lastSection = s.first->second;
  }
  Section& target = m_sections[m_lastSection];
  const auto e = target.index.try_emplace(key, target.entries.size());
  if (!e.second) {
    target.entries[e.first->second].value = value;
    return;
  }
  target.entries.push_back(INIConfigEntry{value, key});
}

void INIConfig::SetStringValue(const std::string& section, const std::string& key, const std::string& value) {
  SetString(section, key, value);
}

void INIConfig::SetIntValue(const std::string& section, const std::string& key, int value) {
  SetString(section, key, std::to_string(value));
}

void INIConfig::SetUIntValue(const std::string& section, const std::string& key, unsigned int value) {
  SetString(section, key, std::to_string(value));
}

void INIConfig::SetShortValue(const std::string& section, const std::string& key, int16_t value) {
  SetString(section, key, std::to_string(value));
}

std::string INIConfig::ToText() const {
  std::string text;
  for (const Section& s : m_sections) {
    text += "[" + s.name + "]\n";
    for (const INIConfigEntry& e : s.entries) text += e.key + "\t= " + e.value + "\n";
  }
  return text;
}

bool INIConfig::Save(const std::string& path) const {
  const std::string text = ToText();
  if (ReplaceFileContents(path, text.data(), text.size(), FileAccess::kOwnerOnly) == FileReplaceResult::kOk)
    return true;
  std::fprintf(stderr, "Can't Open %%s file!%s\n", path.c_str());
  return false;
}

}  // namespace NOVA
