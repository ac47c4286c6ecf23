// The lobby's scene table "SceneInfo": play-mode and room-type names and every scene with its
// stakes and bean bounds, merged by scene id into the scenes the lobby keeps.
#pragma once

struct LMOneSceneData;

class LMOuterBaseSection {
public:
  // Reads "SceneInfo" (again from disk with `reload`) into the lobby data; false when there is
  // no such table, and then nothing changes. The play-mode and room-type lists are rebuilt.
  static bool readCfgSceneInfo(bool reload);
  // Merges one scene by id: a known scene takes the record's values except its online count
  // and its room-type score bound; a new one is appended to the list and entered in the map
  // (an id already in the map keeps its entry there).
  static void SetSceneData(const LMOneSceneData& scene);
};
