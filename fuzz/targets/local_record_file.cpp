// Fuzz target: a local record file takes any bytes (it lies on the player's disk). Every read
// of the record unit answers without fault; a day mark only counts when its three fields read
// as today's, and a mail mark only for "1".
#include <stdlib.h>

#include <cstdio>
#include <map>
#include <string>

#include "ConfigTables/Config/ConfigManager.h"
#include "FuzzTarget.h"
#include "GameLogic/Logic/BehaviorLocalRecord.h"
#include "platform/ProgramDir.h"
#include "sdk/DirUtil.h"

LM_FUZZ_TARGET(local_record_file) {
  if (size > 65536) return 0;
  // One folder of its own for the whole run, removed at exit.
  static const struct Folder {
    Folder() {
      char pattern[] = "/tmp/lm_fuzz_record_XXXXXX";
      if (const char* made = mkdtemp(pattern)) path = made;
    }
    ~Folder() {
      if (path.empty()) return;
      lm::SetProgramDir(path);
      const std::string file = NLogic::CBehaviorLocalRecord().getSharedRecordPath();
      lm::SetProgramDir("");
      std::remove(file.c_str());
      std::remove(path.c_str());
    }
    std::string path;
  } folder;
  if (folder.path.empty()) return 0;
  lm::SetProgramDir(folder.path);
  NLogic::CBehaviorLocalRecord records;
  const std::string path = records.getSharedRecordPath();
  if (path.empty() || path.rfind(folder.path, 0) != 0) {
    lm::SetProgramDir("");
    return 0;
  }
  if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  ConfigManager::GetInstance()->GetConfigData(path, CONFIG_FILE_INI, true);
  // The shared file is also the player's file before the login (no account suffix).
  (void)records.isRecordedToday("ReqMissionData", false);
  (void)records.getLocalRecordInt("CardSetting", "IsSortByLevel", 7, true);
  (void)records.getLocalRecordInt64("TipsShowCommon", "1001", 7, true);
  (void)records.isLastTimeToday(1767600000, true, "onedayagolcl");
  (void)records.isLastTimeInSameWeek(1767600000, true, "ReqFuliWeeklyReport");
  (void)records.isLastTimeInSameWeek(-9223372036854775807LL - 1, true, "ReqFuliWeeklyReport");
  std::map<std::string, std::string> reminders;
  records.getMatchRemindInfo(&reminders);
  const bool read = records.isMailRead(77);
  if (read &&
      records.getLocalRecordString(false, "MailMsgReadInfo", "77", "").find_first_not_of(" \t") == std::string::npos)
    __builtin_trap();
  lm::SetProgramDir("");
  return 0;
}
