// The content of one configuration file in memory: read lazily on first access, written back
// whole on flush when the cache is writable.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "ConfigTables/Config/LMConfigFileBase.h"
#include "ConfigTables/Config/LMConfigFileEventCallback.h"

class LMConfigMemoryCacheBase : public LMConfigFileEventCallback {
public:
  using KeyMap = std::map<std::string, std::string>;

  explicit LMConfigMemoryCacheBase(const std::string& path);
  ~LMConfigMemoryCacheBase() override;

  // Stores a value without loading (also the parser's entry point).
  void onConfigItem(const std::string& section, const std::string& key, const std::string& value) override;
  // Erases a section; nothing is written.
  virtual bool removeSection(const std::string& section);
  // Erases a key (its section stays); flushes when asked. True when a key was erased.
  virtual bool removeKey(const std::string& section, const std::string& key, bool flush);
  // Hook run before the content is dropped by reload().
  virtual void onReload() {}

  // The section's keys, or a shared empty map. Valid until the content changes.
  const KeyMap& getSection(const std::string& section);
  std::string getValue(const std::string& section, const std::string& key);
  // Stores the value even when the file could not be read (that is how a missing settings
  // file is created) and flushes when asked.
  void setValue(const std::string& section, const std::string& key, const std::string& value, bool flush);
  // Replaces `out` by the section's keys; untouched when there is no such section.
  void getSectionKeys(const std::string& section, KeyMap& out);
  // The bytes of the section names, keys and values held.
  size_t contentBytes();
  // Drops the content; the file is read again on the next access.
  void reload();
  // Writes the content when writable. Content that was never loaded replaces a file only when
  // there is nothing to lose: the file is missing or empty.
  void flush();

  void setWritable(bool writable) { m_writable = writable; }
  bool isWritable() const { return m_writable; }
  bool isLoaded() const { return m_loaded; }
  const std::string& path() const { return m_path; }

protected:
  // Writes the whole content through the file object opened for writing.
  virtual void save() = 0;
  virtual std::unique_ptr<LMConfigFileBase> createFile() = 0;

  LMConfigFileBase* file() { return m_file.get(); }
  const std::map<std::string, KeyMap>& sections() const { return m_sections; }

private:
  bool ensureLoaded();
  void makeFile();

  std::string m_path;
  std::unique_ptr<LMConfigFileBase> m_file;
  bool m_fileCreated = false;
  bool m_writable = true;
  bool m_loaded = false;
  std::map<std::string, KeyMap> m_sections;
  // The section the last entry went to (a file's entries come section by section); end when
  // none. Sections are erased only by removeSection and reload, which forget it.
  std::map<std::string, KeyMap>::iterator m_lastSection = m_sections.end();
  const KeyMap m_emptySection;
};
