// The player's settings that follow the account from machine to machine (newbie guides seen,
// unlocks, in-game newbie tips, the chosen background), kept on the server as small sections of
// integer keys. The server-access behaviour pulls, merges and writes them back; this store only
// holds them and answers single keys.
#pragma once

#include <cstdint>
#include <map>
#include <string>

// One section: integer keys to values kept as text. Key 0 non-zero means "pulled from the server".
class LMPlayerConfig {
public:
  // Stores the value (a number as its decimal text); always true.
  bool setValue(int key, int value);
  bool setValue(int key, const std::string& value);
  // The stored text read like atoi; `defaultValue` when the key is absent.
  int getValue(int key, int defaultValue) const;
  // Logs every entry in key order.
  void print() const;

  std::string m_sectionName;
  std::string m_saveFileName;
  std::map<int32_t, std::string> m_mapValues;
  bool m_bPerUserFile = false;
  bool m_bKeyByClientType = false;
};

// Section types.
enum E_PLAYER_CONFIG_TYPE {
  E_PLAYER_CONFIG_NEWBIE = 1,
  E_PLAYER_CONFIG_BACKGROUND = 4,
  E_PLAYER_CONFIG_UNLOCK = 5,
  E_PLAYER_CONFIG_INGAMENEWBIETIPS = 7,
};

class LMPlayerConfigManager {
public:
  // Background section key of the chosen background scene, and its start value.
  static constexpr int kBackgroundKey = 40001;
  static constexpr int kDefaultBackground = 32000000;

  // Created with its four sections on first use; never destroyed.
  static LMPlayerConfigManager* getInstance();

  LMPlayerConfigManager() { initSections(); }

  // Rebuilds the four sections with their start values.
  void initSections();
  // False (logged) for a section type the store does not hold; nothing is created then.
  bool setValue(int type, int key, int value);
  bool setValue(int type, int key, bool value);
  // The caller's default for an unknown type; reading a section not pulled yet is allowed and
  // logged as a warning.
  int getValue(int type, int key, int defaultValue) const;
  bool getValue(int type, int key, bool defaultValue) const;
  // A new type is added as given; an existing one takes the section's entries and keeps its
  // names and flags.
  void mergeSection(int type, const LMPlayerConfig& section);
  const std::map<int32_t, LMPlayerConfig>& getSections() const { return m_mapSections; }

private:
  // The section of that type; null (logged by the caller) when absent.
  const LMPlayerConfig* find(int type) const;
  void addSection(int type, const char* name, std::initializer_list<int> zeroKeys, bool withPulledKey);

  std::map<int32_t, LMPlayerConfig> m_mapSections;
};

// Whether the server-access behaviour must ask the server for that section.
bool needCheckServerData(int type, const LMPlayerConfig& section);
