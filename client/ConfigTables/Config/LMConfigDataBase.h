// Section-and-key access to one configuration file, with integer conversions on top. Handed
// out by ConfigManager, which owns it; written back only after setOption(true).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

class LMConfigDataBase {
public:
  using KeyMap = std::map<std::string, std::string>;

  LMConfigDataBase() = default;
  virtual ~LMConfigDataBase() = default;
  LMConfigDataBase(const LMConfigDataBase&) = delete;
  LMConfigDataBase& operator=(const LMConfigDataBase&) = delete;

  // Drops the content; the file is read again on the next access.
  virtual void reload() = 0;
  // Writes the content to the file when writable.
  virtual void flush() = 0;
  // Calls that take `remember` store the section name in currentSection() first when it is set.
  virtual std::string getString(const std::string& section, const std::string& key, bool remember) = 0;
  virtual void setString(const std::string& section, const std::string& key, const std::string& value, bool flush,
                         bool remember) = 0;
  // Replaces `out` by the section's keys; untouched when the section or the file is missing.
  virtual void getSectionKeys(const std::string& section, KeyMap& out) = 0;
  // The section's keys, or a shared empty map; valid until the content changes.
  virtual const KeyMap& getSection(const std::string& section) = 0;
  // True when the section existed; the file is not written.
  virtual bool removeSection(const std::string& section) = 0;
  virtual bool removeKey(const std::string& section, const std::string& key, bool flush, bool remember) = 0;
  // Hands the writable flag to the implementation.
  virtual void applyOption() = 0;
  // The bytes of the section names, keys and values held (0 when the file is missing or
  // unreadable): what the table's text amounts to, without its layout and comments.
  virtual size_t contentBytes() = 0;

  void setOption(bool writable);
  void setIntValue(const std::string& section, const std::string& key, int value, bool flush);
  // The value read like atoi ("12abc" is 12, "abc" is 0); `defaultValue` only when the value
  // is empty or missing.
  int getIntValue(const std::string& section, const std::string& key, bool remember, int defaultValue);
  // The value read as a 64-bit integer; 0 when empty or missing.
  int64_t getInt64Value(const std::string& section, const std::string& key);

  bool isWritable() const { return m_writable; }
  const std::string& currentSection() const { return m_currentSection; }

protected:
  void rememberSection(const std::string& section, bool remember) {
    if (remember) m_currentSection = section;
  }

  bool m_writable = false;

private:
  std::string m_currentSection;
};
