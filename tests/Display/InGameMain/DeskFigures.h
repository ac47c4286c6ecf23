// Figures at the table screen's seats: the avatar table of one figure written in the program
// folder and read by a configuration manager, the figure and the default figure of the "Moren"
// kind; everyone seated on it; the window box of a picture a skeleton shows; and their end once
// the screen is gone.
#pragma once

#include <algorithm>
#include <cstdint>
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
#include "Display/Logic/ResizeManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/extension/skeleton/CCSkeletonAnimation.h"
#include "platform/Spine/Skeleton.h"
#include "platform/Spine/SkeletonData.h"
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

// The window box of the picture a skeleton shows in that slot: the slot's region on its bone.
// False when the slot shows no picture.
inline bool SlotWorldBox(cocos2d::extension::CCSkeletonAnimation* skeleton, const char* name, cocos2d::CCRect* box) {
  const spine::SkeletonData& data = skeleton->getSkeleton()->data();
  const int slot = data.findSlot(name);
  if (slot < 0) return false;
  const int picture = data.findAttachment(slot, data.slots[slot].attachment);
  const spine::Bone* bone = skeleton->findBone(data.bones[data.slots[slot].bone].name.c_str());
  if (picture < 0 || !bone) return false;
  const spine::RegionAttachment& a = data.attachments[picture];
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
  for (float cx : {a.x - a.width / 2, a.x + a.width / 2})
    for (float cy : {a.y - a.height / 2, a.y + a.height / 2}) {
      const cocos2d::CCPoint corner = skeleton->convertToWorldSpace(
          cocos2d::CCPoint(bone->a * cx + bone->b * cy + bone->worldX, bone->c * cx + bone->d * cy + bone->worldY));
      left = std::min(left, corner.x), right = std::max(right, corner.x);
      bottom = std::min(bottom, corner.y), top = std::max(top, corner.y);
    }
  *box = cocos2d::CCRect(left, bottom, right - left, top - bottom);
  return true;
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
  // Everyone at the running table of the play mode on the figure: the player sits down at chair
  // 0 and both opponents' figures change to it.
  void seatOnFigure(int playMode = 0) {
    for (int chair = 0; chair < 3; ++chair) seat(chair)->SetAvatarID(m_figure);
    ASSERT_NE(sitDown(playMode), nullptr);
    for (uint32_t chair : {1u, 2u}) avatarChange(chair);
  }
  // The window's frame at a new size, as the program reports each change to the table.
  void resizeWindow(float width, float height) {
    cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(width, height);
    NDisplay::CResizeManager::getInstance()->EventProc(LM_EV_TP_CLIENT_INNER, LM_EV_LOCAL_UI_RESIZE, nullptr, {});
    steps(0.5f);
  }

  std::unique_ptr<LMConfigMgr> configs;

private:
  int m_figure;
};

}  // namespace avatartest
