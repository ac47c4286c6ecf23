// Figures at the table screen's seats: the avatar table of one figure written in the program
// folder and read by a configuration manager, the figure and the default figure of the "Moren"
// kind; and their end once the screen is gone.
#pragma once

#include <memory>
#include <string>

#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Data/Sub/AvatarBaseData.h"
#include "Source/Avatar/AvatarBase.h"
#include "Source/Avatar/AvatarDeskManager.h"
#include "Source/Avatar/AvatarFixture.h"
#include "Source/ResManager/AnimationManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/KelpTableWriter.h"
#include "support/TableScreen.h"
#include "support/TempDir.h"

namespace avatartest {

// The figure seated: returns the configuration manager that read its table (it lives as long
// as the figures do).
inline std::unique_ptr<LMConfigMgr> SeatFigure(const lmtest::TempDir& program, int figure) {
  lmtest::KelpTableWriter table(32, 1);
  table.addRecord(lmtest::RecordBytes().i32(0).i32(figure).i32(0));
  program.write(std::string("bincfg/") + s_AllResTable[RES_TABLE_AVATAR].fileName, table.build());
  auto configs = std::make_unique<LMConfigMgr>(100);
  auto& figures = LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig;
  figures[figure] = avatarConfig(figure, "Moren");
  figures[LMAvatarBase::kDefaultAvatarId] = avatarConfig(LMAvatarBase::kDefaultAvatarId, "Moren");
  return configs;
}

// After the screen's end: the desk's figures leave, their animations stop, the figures'
// configuration goes and the manager with it.
inline void EndFigures(std::unique_ptr<LMConfigMgr>& configs) {
  LMAvatarDeskManager::getInstancePtr()->onExit();
  LMAnimationManager::getInstance()->stopAll();
  LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig.clear();
  configs.reset();
}

// The table screen drawn in a real window with that figure seated; a test names the panels.
class DeskFiguresWindowFixture : public tablescreen::TableScreenFixture {
protected:
  explicit DeskFiguresWindowFixture(int figure) : m_figure(figure) { m_bWindowed = true; }
  void SetUp() override {
    TableScreenFixture::SetUp();
    configs = SeatFigure(m_program, m_figure);
  }
  void TearDown() override {
    TableScreenFixture::TearDown();
    EndFigures(configs);
  }

  static LMPlayerData* seat(int chair) {
    return LMDataManager::GetInstancePtr()->GetPlayerDataByViewChair(static_cast<int8_t>(chair));
  }
  // The logic's word that the seat's figure changed, one frame on.
  void avatarChange(uint32_t chair) {
    LMFramework::LMEventParamBase param;
    param.unParam1 = chair;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_AVATAR_CHANGE, &param);
    step();
  }

  std::unique_ptr<LMConfigMgr> configs;

private:
  int m_figure;
};

}  // namespace avatartest
