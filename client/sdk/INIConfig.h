// The SDK's own INI reader and writer: one shared object that its users open, read or change
// and save in turn. Its dialect is the SDK's (a value ends at the first blank; see Parse),
// not the game side's configuration files.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sdk/NOVASingleton.h"

namespace NOVA {

// One key of a section.
struct INIConfigEntry {
  std::string value;
  std::string key;
};

class INIConfig : public NOVASingleton<INIConfig> {
public:
  INIConfig();
  ~INIConfig() override;

  // Remembers the path, drops the current content and parses the file; false when it cannot
  // be read or the parse stops early (an over-long section name or key).
  bool Open(const std::string& path);
  // Drops the current content and parses the bytes as a file (the remembered path stays);
  // false for no bytes or a length of 0 or less.
  bool OpenBuffer(const char* data, int length);
  // Frees the content and clears the opened flag; the path stays remembered.
  void Close();
  // Empties the remembered file.
  void ClearFile();

  // 1 with the value in out when the entry exists and a file is open; 0 otherwise (out
  // unchanged), also for an empty section or key.
  int GetString(const std::string& section, const std::string& key, std::string& out) const;
  // As GetString; out becomes the default when the entry is not found.
  bool GetStringValue(const std::string& section, const std::string& key, std::string& out,
                      const std::string& def) const;
  // The value's leading integer (optional sign, 0 without digits); the default when not found.
  bool GetIntValue(const std::string& section, const std::string& key, int& out, int def) const;
  // As GetIntValue cut to 16 bits; -1 when not found.
  bool GetShortValue(const std::string& section, const std::string& key, int16_t& out) const;

  // Stores a value, appending the section or the key when missing; nothing when any of the
  // three is empty. Works also when nothing is open.
  void SetString(const std::string& section, const std::string& key, const std::string& value);
  void SetStringValue(const std::string& section, const std::string& key, const std::string& value);
  void SetIntValue(const std::string& section, const std::string& key, int value);
  void SetUIntValue(const std::string& section, const std::string& key, unsigned int value);
  void SetShortValue(const std::string& section, const std::string& key, int16_t value);

  // Writes the content to the path, replacing the file whole (the old file stays on any
  // failure): "[name]\n" per section, then "key\t= value\n" per entry. The file is the
  // user's alone: the SDK's INI files hold account state. False when it was not replaced.
  bool Save(const std::string& path) const;
  // The text Save writes.
  std::string ToText() const;

  bool IsOpened() const { return m_bOpened; }
  const std::string& GetPath() const { return m_strPath; }

  // Longest section name and key the parser takes; a longer one stops the parse.
  static constexpr size_t kMaxSectionName = 33;
  static constexpr size_t kMaxKey = 255;
  // Longest value kept; a longer one is cut.
  static constexpr size_t kMaxValue = 1023;

private:
  struct Section {
    std::string name;
    std::string extra1;  // kept empty
    std::string extra2;  // kept empty
    std::vector<INIConfigEntry> entries;
    // Position in `entries` by key: lookups stay logarithmic in files of many keys.
    std::map<std::string, size_t> index;
  };

  bool Parse(const char* data, size_t size);
  const INIConfigEntry* Find(const std::string& section, const std::string& key) const;

  std::string m_strPath;
  std::vector<Section> m_sections;               // in the order their first entry was stored
  std::map<std::string, size_t> m_sectionIndex;  // position in m_sections by name
  size_t m_lastSection = 0;                      // position of the section stored to last
  int m_nSectionCount = 0;                       // headers parsed and sections made; never read
  bool m_bOpened = false;
};

}  // namespace NOVA
