// Lazy loading, look-ups and write-back of a configuration file's content.
#include "ConfigTables/Config/LMConfigMemoryCacheBase.h"

#include <sys/stat.h>

#include "sdk/Log/LMLog.h"

LMConfigMemoryCacheBase::LMConfigMemoryCacheBase(const std::string& path) : m_path(path) {}

LMConfigMemoryCacheBase::~LMConfigMemoryCacheBase() = default;

void LMConfigMemoryCacheBase::makeFile() {
  m_file.reset();
  m_file = createFile();
  m_fileCreated = m_file != nullptr;
}

bool LMConfigMemoryCacheBase::ensureLoaded() {
  if (m_fileCreated && m_loaded) return true;
  makeFile();
  if (m_fileCreated) m_loaded = m_file->load();
  return m_loaded;
}

void LMConfigMemoryCacheBase::onConfigItem(const std::string& section, const std::string& key,
                                           const std::string& value) {
  // A file's entries come section by section: the section is looked up when it changes.
  if (m_lastSection == m_sections.end() || m_lastSection->first != section)
    m_lastSection = m_sections.try_emplace(section).first;
  m_lastSection->second[key] = value;
}

const LMConfigMemoryCacheBase::KeyMap& LMConfigMemoryCacheBase::getSection(const std::string& section) {
  if (!ensureLoaded()) return m_emptySection;
  const auto it = m_sections.find(section);
  return it == m_sections.end() ? m_emptySection : it->second;
}

std::string LMConfigMemoryCacheBase::getValue(const std::string& section, const std::string& key) {
  if (!ensureLoaded()) return std::string();
  const auto it = m_sections.find(section);
  if (it == m_sections.end()) return std::string();
  const auto kit = it->second.find(key);
  return kit == it->second.end() ? std::string() : kit->second;
}

void LMConfigMemoryCacheBase::setValue(const std::string& section, const std::string& key, const std::string& value,
                                       bool flushNow) {
  ensureLoaded();
  onConfigItem(section, key, value);
  if (flushNow) flush();
}

void LMConfigMemoryCacheBase::getSectionKeys(const std::string& section, KeyMap& out) {
  if (!ensureLoaded()) return;
  const auto it = m_sections.find(section);
  if (it != m_sections.end()) out = it->second;
}

bool LMConfigMemoryCacheBase::removeSection(const std::string& section) {
  if (!ensureLoaded()) return false;
  m_lastSection = m_sections.end();
  return m_sections.erase(section) > 0;
}

bool LMConfigMemoryCacheBase::removeKey(const std::string& section, const std::string& key, bool flushNow) {
  bool erased = false;
  if (ensureLoaded()) {
    const auto it = m_sections.find(section);
    if (it != m_sections.end()) erased = it->second.erase(key) > 0;
  }
  if (flushNow) flush();
  return erased;
}

size_t LMConfigMemoryCacheBase::contentBytes() {
  if (!ensureLoaded()) return 0;
  size_t bytes = 0;
  for (const auto& [name, keys] : m_sections) {
    bytes += name.size();
    for (const auto& [key, value] : keys) bytes += key.size() + value.size();
  }
  return bytes;
}

void LMConfigMemoryCacheBase::reload() {
  onReload();
  m_sections.clear();
  m_lastSection = m_sections.end();
  m_loaded = false;
}

void LMConfigMemoryCacheBase::flush() {
  if (!m_fileCreated || !m_loaded) makeFile();
  if (!m_fileCreated || !m_writable) return;
  if (!m_loaded) {
    // Memory does not hold what the file holds; writing would lose the file's other entries.
    struct stat st;
    if (::stat(m_path.c_str(), &st) == 0 && (!S_ISREG(st.st_mode) || st.st_size > 0)) {
      LM_LOG(NOVA::LOG_ERROR, "GAME", "config %s was not read, so it is not overwritten", m_path.c_str());
      return;
    }
  }
  if (!m_file->openWrite()) return;
  save();
  // Once written, the file holds exactly what memory holds.
  if (m_file->closeWrite()) m_loaded = true;
}
