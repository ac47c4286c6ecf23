// The record book and its file, read and written as Windows reads and writes private-profile
// (INI) files: names without regard to case, ';' comments, quoted values, texts of 259 bytes.
#include "Download/Source/DownloadRecordBook.h"

#include <climits>
#include <cstdint>
#include <set>
#include <utility>

#include "ConfigTables/Config/LMConfigFileBase.h"
#include "framework/PathFunctions.h"
#include "sdk/Log/LMLog.h"

namespace {

constexpr char kRecordFileName[] = "DownLoadRecord.ini";
constexpr char kRecordSection[] = "Record";
constexpr char kRecordCountKey[] = "Count";
constexpr char kRecordSectionPrefix[] = "Download_";
// Texts are read into a buffer of 260 characters with its terminating zero.
constexpr size_t kRecordMaxText = 259;

bool IsProfileBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

std::string TrimProfileBlanks(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsProfileBlank(text[begin])) ++begin;
  while (end > begin && IsProfileBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::string LowerProfileName(std::string name) {
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

// A private-profile text as GetPrivateProfileString and GetPrivateProfileInt read it.
class RecordProfile {
public:
  explicit RecordProfile(const std::string& text) { Parse(text); }

  // The value without its enclosing quotes, cut at 259 bytes (and at a zero byte); empty when
  // the section or the key is missing.
  std::string GetText(const std::string& section, const std::string& key) const {
    std::string value = RawValue(section, key);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    value = value.substr(0, value.find('\0'));
    if (value.size() > kRecordMaxText) value.resize(kRecordMaxText);
    return value;
  }

  // The value's leading decimal integer (blanks, then an optional sign), wrapping at 32 bits as
  // Windows does; 0 when the key is missing or holds no digits.
  int GetInt(const std::string& section, const std::string& key) const {
    const std::string value = GetText(section, key);
    size_t i = 0;
    while (i < value.size() && (IsProfileBlank(value[i]) || value[i] == '\r' || value[i] == '\n')) ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) negative = value[i++] == '-';
    uint32_t number = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
      number = number * 10u + static_cast<uint32_t>(value[i] - '0');
    }
    if (negative) number = 0u - number;
    return static_cast<int>(number);
  }

  // The n of every section named "Download_<n>" (n written without leading zeros, 1 or more).
  std::set<int> RecordSections() const {
    const std::string prefix = LowerProfileName(kRecordSectionPrefix);
    std::set<int> numbers;
    for (const auto& entry : m_sections) {
      const std::string& name = entry.first;
      if (name.compare(0, prefix.size(), prefix) != 0 || name.size() == prefix.size()) continue;
      const std::string digits = name.substr(prefix.size());
      if (digits[0] == '0' || digits.size() > 10 || digits.find_first_not_of("0123456789") != std::string::npos) {
        continue;
      }
      const long long n = std::stoll(digits);
      if (n <= INT_MAX) numbers.insert(static_cast<int>(n));
    }
    return numbers;
  }

private:
  // Lines end at CR or LF. "[name]" opens a section (up to the line's last "]"); "key=value"
  // lines belong to the open one; the first section and the first key of a name count.
  void Parse(const std::string& text) {
    size_t pos = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    std::map<std::string, std::string>* section = nullptr;
    while (pos < text.size()) {
      size_t end = text.find_first_of("\r\n", pos);
      if (end == std::string::npos) end = text.size();
      const std::string line = TrimProfileBlanks(text.substr(pos, end - pos));
      pos = end + 1;
      if (line.empty() || line[0] == ';') continue;
      const size_t close = line[0] == '[' ? line.rfind(']') : std::string::npos;
      if (close != std::string::npos && close > 0) {
        const std::string name = LowerProfileName(TrimProfileBlanks(line.substr(1, close - 1)));
        const bool repeated = m_sections.count(name) != 0;
        section = repeated ? nullptr : &m_sections[name];
        continue;
      }
      const size_t equals = line.find('=');
      if (!section || equals == std::string::npos) continue;
      section->emplace(LowerProfileName(TrimProfileBlanks(line.substr(0, equals))),
                       TrimProfileBlanks(line.substr(equals + 1)));
    }
  }

  std::string RawValue(const std::string& section, const std::string& key) const {
    auto s = m_sections.find(LowerProfileName(section));
    if (s == m_sections.end()) return std::string();
    auto k = s->second.find(LowerProfileName(key));
    return k == s->second.end() ? std::string() : k->second;
  }

  // Lower-case section name -> lower-case key -> value as written (blanks trimmed).
  std::map<std::string, std::map<std::string, std::string>> m_sections;
};

// A text as a value line keeps it: quoted when the reader would trim its blanks or strip its
// quotes. False for a text with a line break or a zero byte, which no value line can hold.
bool EncodeRecordText(const std::string& text, std::string& out) {
  if (text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) return false;
  const bool quoted =
      !text.empty() &&
      (IsProfileBlank(text.front()) || IsProfileBlank(text.back()) ||
       (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front()));
  out = quoted ? "\"" + text + "\"" : text;
  return true;
}

// The record file through the configuration files' reader (size-bounded) and their writer
// (a new file beside the old one, renamed over it once whole).
class DownloadRecordFile : public LMConfigFileBase {
public:
  explicit DownloadRecordFile(const std::string& path) : LMConfigFileBase(path, nullptr) {}
  bool load() override { return readWhole(m_text); }
  const std::string& text() const { return m_text; }

private:
  std::string m_text;
};

}  // namespace

DownloadRecordBook::DownloadRecordBook() : DownloadRecordBook(GetExeDirectory() + kRecordFileName) {}

DownloadRecordBook::DownloadRecordBook(std::string path) : m_path(std::move(path)) {}

void DownloadRecordBook::LoadRecords() {
  DownloadRecordFile file(m_path);
  if (!file.load()) return;
  const RecordProfile profile(file.text());
  const int count = profile.GetInt(kRecordSection, kRecordCountKey);
  // Every missing section reads as the same empty record, of which only the first can be kept:
  // the sections present and the first missing one stand for all of 1..Count, however large
  // Count says it is.
  std::set<int> numbers;
  for (int n : profile.RecordSections()) {
    if (n <= count) numbers.insert(n);
  }
  int missing = 1;
  while (missing <= count && numbers.count(missing) != 0) ++missing;
  if (missing <= count) numbers.insert(missing);
  for (int j : numbers) {
    const std::string section = kRecordSectionPrefix + std::to_string(j);
    DownloadRecord record;
    record.ResID = profile.GetInt(section, "ResID");
    record.Priority = profile.GetInt(section, "Priority");
    record.ResVersion = profile.GetInt(section, "ResVersion");
    record.ResType = profile.GetInt(section, "ResType");
    record.ResName = profile.GetText(section, "ResName");
    record.ResLocation = profile.GetText(section, "ResLocation");
    record.TargetUrl = profile.GetText(section, "TargetUrl");
    m_completed.emplace(record.ResName, std::move(record));
  }
}

bool DownloadRecordBook::SaveRecords() const {
  std::string sections;
  int written = 0;
  for (const auto& entry : m_completed) {
    const DownloadRecord& record = entry.second;
    std::string name, location, url;
    if (!EncodeRecordText(record.ResName, name) || !EncodeRecordText(record.ResLocation, location) ||
        !EncodeRecordText(record.TargetUrl, url)) {
      LM_LOG(NOVA::LOG_ERROR, "GAME", "[SaveRecords]: [[Download]] a record with a line break is not saved");
      continue;
    }
    sections += "[" + std::string(kRecordSectionPrefix) + std::to_string(++written) + "]\r\n";
    sections += "ResID=" + std::to_string(record.ResID) + "\r\n";
    sections += "Priority=" + std::to_string(record.Priority) + "\r\n";
    sections += "ResVersion=" + std::to_string(record.ResVersion) + "\r\n";
    sections += "ResType=" + std::to_string(record.ResType) + "\r\n";
    sections += "ResName=" + name + "\r\n";
    sections += "ResLocation=" + location + "\r\n";
    sections += "TargetUrl=" + url + "\r\n";
  }
  const std::string text =
      "[" + std::string(kRecordSection) + "]\r\n" + kRecordCountKey + "=" + std::to_string(written) + "\r\n" + sections;
  DownloadRecordFile file(m_path);
  return file.openWrite() && file.write(text) && file.closeWrite();
}

DownloadRecord DownloadRecordBook::FindRecord(const std::string& name) const {
  for (const auto* records : {&m_completed, &m_pending, &m_otherRecords}) {
    auto it = records->find(name);
    if (it != records->end()) return it->second;
  }
  return m_defaultRecord;
}

bool DownloadRecordBook::IsRecordDone(const std::string& name) const { return m_completed.count(name) != 0; }

void DownloadRecordBook::MarkRecordDone(const std::string& name) {
  auto it = m_pending.find(name);
  if (it == m_pending.end()) return;
  const DownloadRecord record = it->second;
  m_completed.emplace(record.ResName, record);
  m_pending.erase(it);
}

void DownloadRecordBook::AddPendingRecord(const DownloadRecord& record) { m_pending[record.ResName] = record; }
