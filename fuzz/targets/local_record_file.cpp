// Fuzz target: a local record file takes any bytes (it lies on the player's disk). Every read
// of the record unit answers without fault; a day mark only counts when its three fields read
// as today's, and a mail mark only for "1".
#include <sys/stat.h>

#include <map>
#include <string>

#include "ConfigTables/Config/ConfigManager.h"
#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "GameLogic/Logic/BehaviorLocalRecord.h"
#include "platform/ProgramDir.h"
#include "sdk/DirUtil.h"

LM_FUZZ_TARGET(local_record_file) {
  if (size > 65536) return 0;
  // A program folder of its own in the run's scratch folder (under TMPDIR), removed at exit.
  static const std::string folder = [] {
    const std::string path = lmfuzz::ScratchDir() + "/record";
    if (mkdir(path.c_str(), 0700) != 0) lmfuzz::ScratchFailed("mkdir", path);
    return path;
  }();
  lm::SetProgramDir(folder);
  NLogic::CBehaviorLocalRecord records;
  const std::string path = records.getSharedRecordPath();
  if (path.empty() || path.rfind(folder, 0) != 0) {
    lm::SetProgramDir("");
    return 0;
  }
  lmfuzz::WriteInput(path, data, size);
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
