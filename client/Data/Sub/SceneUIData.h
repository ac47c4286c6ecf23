// The scene backgrounds that dress the lobby and the table: items of the item configuration
// with the player's ownership, and the choice of the background to show.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ItemInfo;

struct SceneUIData {
  int32_t nID = -1;
  std::string sName;
  // End of the ownership in server time; 0 for the default background.
  int32_t nValidTime = 0;
  int32_t nIndex = 0;
  std::string sPicUrl;
  std::string sIconUrl;
  bool bOwned = false;
  bool bValid = false;
  // Skeletal animation shown over the picture; may be empty.
  std::string sAnimUrl;
  // Picture, icon and animation files are downloaded.
  bool bResReady = false;
};

class SceneUIDataManager {
public:
  // The background every player owns.
  static constexpr int32_t kDefaultSceneID = 32000000;

  static SceneUIDataManager* getInstancePtr();

  const std::vector<SceneUIData>& getSceneUIData() const { return m_vecSceneUIData; }
  // The list itself, for the flags its readers keep on the records (bResReady).
  std::vector<SceneUIData>& getSceneUIData() { return m_vecSceneUIData; }
  // Replaces the list; entries keep the ownership the old list had for their id.
  void setSceneUIData(const std::vector<SceneUIData>& list);
  // The first entry of that id, else a placeholder whose nID is -1 (not to be kept).
  SceneUIData& getSceneUIDataByID(int32_t id);
  void expireSceneUIData(int32_t id);
  // The default background, or the fallback (nID -1) when the list lacks it.
  SceneUIData getDefaultSceneUIData() const;
  // Expires every background but the default one whose ownership has ended; returns the
  // list's length.
  int checkExpired();
  // The chosen background when it may be shown, else the default one.
  SceneUIData getCurSceneUIData();
  // A background from a scenery item of the item configuration.
  static SceneUIData makeSceneUIDataFromItem(const ItemInfo& item);

private:
  SceneUIData m_placeholder;
  SceneUIData m_fallback;
  std::vector<SceneUIData> m_vecSceneUIData;
};
