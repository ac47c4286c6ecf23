// The configuration unit's program-start run over tables of a shipped client's size (3,000
// texts, 300 sounds, 8 play modes, 60 scenes, the marquee settings): every parser the start
// runs, each reading its table again from disk. Reported with the tables' bytes per run.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameLogic/Logic/BehaviorConfigFile.h"
#include "framework/Event/EventManager.h"
#include "gen/framework/Event/LMEventId.h"
#include "platform/ProgramDir.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"

namespace {

// StrCount has to equal the number of sections written, which run from str0 to str(count - 1).
std::string StringTable(int count) {
  std::string ini = "[all]\nStrCount=" + std::to_string(count) + "\n";
  for (int i = 0; i < count; ++i) {
    ini += "[str" + std::to_string(i) + "]\nstrValue=The^lobby^text^number^" + std::to_string(i) + "^for^players\n";
  }
  return ini;
}

std::string SoundTable(int count) {
  std::string ini = "[all]\nSoundCount=" + std::to_string(count) + "\n";
  for (int i = 0; i < count; ++i) {
    // IDs are distinct and start at 1000, so 300 sounds take 1000 to 1299.
    ini += "[sound" + std::to_string(i) + "]\nnID=" + std::to_string(1000 + i) + "\nstrValue=sound/effect_" +
           std::to_string(i) + ".ogg\n";
  }
  return ini;
}

// modes must be above zero when there are scenes, because each scene takes a remainder by it.
std::string SceneTable(int modes, int scenes) {
  std::string ini = "[all]\nShowScenesInfoCount=" + std::to_string(modes) + "\nSceneCount=" + std::to_string(scenes) +
                    "\n[ShowRoomType]\nRoomTypeCount=8\n";
  // The 8 here, RoomTypeCount above and the i % 8 of the scenes belong together; change them as
  // one, or scenes name room types that are not listed.
  for (int i = 0; i < 8; ++i)
    ini += "RoomType" + std::to_string(i) + "=" + std::to_string(i) + "\nRoomType" + std::to_string(i) + "Name=Room" +
           std::to_string(i) + "\n";
  for (int i = 0; i < modes; ++i) {
    ini += "[ShowScenesInfo" + std::to_string(i) + "]\nPlayMode=" + std::to_string(i + 1) + "\nPlayModeName=Mode" +
           std::to_string(i) + "\n";
  }
  for (int i = 0; i < scenes; ++i) {
    // Scenes are dealt round the modes and room types. With 8 modes, scene 9 gets SceneID 109,
    // PlayMode 9 % 8 + 1 = 2 and RoomType 1. BeanShowUp is larger than a 32-bit integer can hold.
    ini += "[Scene" + std::to_string(i) + "]\nSceneID=" + std::to_string(100 + i) +
           "\nPlayMode=" + std::to_string(i % modes + 1) + "\nRoomType=" + std::to_string(i % 8) +
           "\nShowIcon=icon.png\nBaseScore=100\nBeanLow=1000\nBeanUp=5000000\nBeanStartLow=2000\nBeanStartUp=4000000\n"
           "BeanShowLow=0\nBeanShowUp=9000000000\nBeanPromoLow=0\nBeanPromoUp=0\nCanTalk=1\nSceneName=Hall\n"
           "BuyBeanIndex=2\nTimeoutTrust=2\nStandardMulti=3\nLoseTimes=5\nRoomTypeScoreUp=100\n";
  }
  return ini;
}

// The Config folder must exist already, since fopen does not create it. The text's length is
// returned so that the caller can add up the bytes of a run.
size_t WriteTable(const std::string& folder, const char* name, const std::string& text) {
  FILE* out = std::fopen((folder + "/Config/" + name).c_str(), "wb");
  if (out == nullptr) std::abort();
  std::fwrite(text.data(), 1, text.size(), out);
  std::fclose(out);
  return text.size();
}

void BM_ConfigProgramStart(benchmark::State& state) {
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/lm-bench-XXXXXX";
  // mkdtemp writes the final name over the X letters in folder itself, so it has to run before
  // mkdir and the later paths use that string.
  if (mkdtemp(folder.data()) == nullptr || mkdir((folder + "/Config").c_str(), 0700) != 0) std::abort();
  size_t bytes = WriteTable(folder, "StringInfo.ini", StringTable(3000));
  bytes += WriteTable(folder, "SoundInfo.ini", SoundTable(300));
  bytes += WriteTable(folder, "SceneInfo.ini", SceneTable(8, 60));
  bytes += WriteTable(folder, "Marquee.ini", "[GameMarquee]\nSpeed=60\nStayTime=4.5\nReqIntervalTime=30\n");
  // Set before the unit is entered and the event sent, so that the tables just written are the
  // ones found.
  lm::SetProgramDir(folder);
  NLogic::CBehaviorConfigFile unit;
  // The loop sends its event through the shared manager and does not call the unit directly, so
  // the unit has to stay entered until the loop ends.
  unit.onEnter();
  for (auto _ : state) {
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_PROGRAM_INIT, nullptr);
  }
  unit.onExit();
  state.counters["texts"] =
      static_cast<double>(LMDataManager::GetInstancePtr()->getOuterGameData()->m_mapStringInfo.size());
  // bytes is the size of all four tables together, counted once per start.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  // The shared program folder is reset before the temporary one is deleted, so it does not go on
  // naming a folder that is gone.
  lm::SetProgramDir("");
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ConfigProgramStart)->Unit(benchmark::kMillisecond);

}  // namespace
