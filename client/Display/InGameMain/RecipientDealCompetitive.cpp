#include "Display/InGameMain/RecipientDealCompetitive.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/RecordTable.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "engine/ui/Label.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace {

// The skill table's records: keys (skill id, 4) at bytes 4 and 8, at byte 40 the count of the
// values that follow.
constexpr int kCountOffset = 40;
constexpr int kSkillKey2 = 4;

int32_t readInt(const char* bytes) {
  int32_t value = 0;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

int32_t ownShareSkill() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMPlayerData* self = store ? store->GetPlayerDataByViewChair(0) : nullptr;
  return self ? self->GetSkillID(CRecipientDealCompetitive::kShareSkillKind) : 0;
}

}  // namespace

std::vector<int> CRecipientDealCompetitive::skillValues() {
  std::vector<int> values;
  const int32_t skill = ownShareSkill();
  LMConfigMgr* configs = LMConfigMgr::GetInstance();
  if (skill == 0 || !configs) return values;
  auto* table = dynamic_cast<CRecordTable*>(configs->GetTable(kSkillTable));
  const char* record = table ? table->findByDoubleKey(skill, 4, kSkillKey2, 4) : nullptr;
  if (!record) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "NULL Record, enmResTable:%d, nKey:%d", kSkillTable, skill);
    return values;
  }
  const int unit = table->getUnitSize();
  if (unit < kCountOffset + 4 || readInt(record + 4) != skill) return values;
  // Only the values the record holds count, whatever its count says.
  const int32_t count = std::min<int32_t>(readInt(record + kCountOffset), (unit - kCountOffset - 4) / 4);
  for (int32_t i = 0; i < count; ++i) values.push_back(readInt(record + kCountOffset + 4 + 4 * i));
  return values;
}

void CRecipientDealCompetitive::updateShareMulti(int nDealt) {
  int multiple = shareMultipleFor(nDealt);
  const std::vector<int> values = skillValues();
  const size_t index = static_cast<size_t>(5 - multiple);
  if (values.size() > index) multiple = values[index];
  if (m_pMultypleLabel) m_pMultypleLabel->setText("x" + std::to_string(multiple));
}

void CRecipientDealCompetitive::onTouchButtonMingPai(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED) CRecipientDeal::onTouchButtonMingPai(pSender, nType);
}

int CRecipientDealCompetitive::shareTypeOfMultiple(int, const std::string& strLabel) const {
  const size_t x = strLabel.find('x');
  const int multiple = x == std::string::npos ? 0 : std::atoi(strLabel.c_str() + x + 1);
  const std::vector<int> values = skillValues();
  for (size_t i = 0; i < values.size(); ++i)
    if (values[i] == multiple && i < 5) return 5 - static_cast<int>(i);
  return CRecipientDeal::shareTypeOfMultiple(multiple, strLabel);
}

}  // namespace NDisplay
