#include "Display/InGameMain/RecipientGiveCompetitive.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/RecordTable.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "engine/ui/Label.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace {

// The skill table's records: keys (skill id, 4) at bytes 4 and 8, at byte 40 the count of the
// multiples that follow.
constexpr int kCountOffset = 40;

int32_t readInt(const char* bytes) {
  int32_t value = 0;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

}  // namespace

void CRecipientGiveCompetitive::setMingMultiText(cocos2d::ui::Widget* pWidget) {
  auto* label = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(pWidget, "CLab_MingMulti"));
  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMPlayerData* self = store ? store->GetPlayerDataByViewChair(0) : nullptr;
  const int32_t skill = self ? self->GetSkillID(kShareSkillKind) : 0;
  LMConfigMgr* configs = LMConfigMgr::GetInstance();
  if (!label || skill == 0 || !configs) return;
  auto* table = dynamic_cast<CRecordTable*>(configs->GetTable(kSkillTable));
  const char* record = table ? table->findByDoubleKey(skill, 4, 4, 4) : nullptr;
  if (!record) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "NULL Record, enmResTable:%d, nKey:%d", kSkillTable, skill);
    return;
  }
  const int unit = table->getUnitSize();
  if (unit < kCountOffset + 4) return;
  // Only the values the record holds count, whatever its count says.
  const int32_t count = std::min<int32_t>(readInt(record + kCountOffset), (unit - kCountOffset - 4) / 4);
  if (count <= 0) return;
  label->setText("x" + std::to_string(readInt(record + kCountOffset + 4 * count)));
}

}  // namespace NDisplay
