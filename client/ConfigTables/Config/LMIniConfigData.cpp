// INI configuration data: every operation goes to the memory cache.
#include "ConfigTables/Config/LMIniConfigData.h"

// Only the path is handed on here. The cache gets the writable flag at once, and applyOption hands
// it over again when it is called.
LMIniConfigData::LMIniConfigData(const std::string& path) : m_cache(std::make_unique<LMIniConfigMemory>(path)) {
  m_cache->setWritable(m_writable);
}

// The body runs before the members are destroyed, so the cache is still there to be flushed.
LMIniConfigData::~LMIniConfigData() {
  if (m_cache) m_cache->flush();
}

void LMIniConfigData::reload() {
  if (m_cache) m_cache->reload();
}

void LMIniConfigData::flush() {
  if (m_cache) m_cache->flush();
}

// The section is noted through rememberSection before the read, even when there is no cache.
// Without a cache the answer is an empty string.
std::string LMIniConfigData::getString(const std::string& section, const std::string& key, bool remember) {
  rememberSection(section, remember);
  return m_cache ? m_cache->getValue(section, key) : std::string();
}

void LMIniConfigData::setString(const std::string& section, const std::string& key, const std::string& value,
                                bool flushNow, bool remember) {
  rememberSection(section, remember);
  if (m_cache) m_cache->setValue(section, key, value, flushNow);
}

void LMIniConfigData::getSectionKeys(const std::string& section, KeyMap& out) {
  if (m_cache) m_cache->getSectionKeys(section, out);
}

const LMConfigDataBase::KeyMap& LMIniConfigData::getSection(const std::string& section) {
  // Static because the method returns a reference: without a cache the caller still gets an empty
  // map that outlives the call.
  static const KeyMap kEmpty;
  return m_cache ? m_cache->getSection(section) : kEmpty;
}

bool LMIniConfigData::removeSection(const std::string& section) {
  return m_cache ? m_cache->removeSection(section) : false;
}

// False without a cache; otherwise the cache's own answer.
bool LMIniConfigData::removeKey(const std::string& section, const std::string& key, bool flushNow, bool remember) {
  rememberSection(section, remember);
  return m_cache ? m_cache->removeKey(section, key, flushNow) : false;
}

void LMIniConfigData::applyOption() {
  if (m_cache) m_cache->setWritable(m_writable);
}

size_t LMIniConfigData::contentBytes() { return m_cache ? m_cache->contentBytes() : 0; }
