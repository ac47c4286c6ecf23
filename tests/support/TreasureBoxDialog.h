// The treasure package notice as its tests meet it over the lobby and over the table: the items
// it names in the item table, the server's grant of a package, a granted package of one box, and
// the checks of the box dialog as it is laid out and drawn over a screen's body.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Data/Sub/ItemInfoConfig.h"
#include "Display/CommonRecipient/RecipientTreasurePackage.h"
#include "GameLogic/Logic/BehaviorTreasurePackage.h"
#include "gen/GameLogic/MRMissionTreasureRewardPara/MRMissionTreasureRewardPara.h"
#include "support/ViewInput.h"
#include "support/WindowFrame.h"

namespace treasurebox {

// The item of that id in the item table (added once while the table holds it), named, described
// and of that type.
inline void AddItem(int id, const char* name, const char* describe, int type) {
  if (LMItemInfoConfig::getInstance()->find(static_cast<uint32_t>(id))) return;
  auto item = std::make_unique<ItemInfo>();
  item->m_nID = static_cast<uint32_t>(id);
  item->m_sName = name;
  item->m_sDescribe = describe;
  item->m_nType = type;
  LMItemInfoConfig::getInstance()->addItemInfo(std::move(item));
}

// A box item: one the notice shows in its box dialog.
inline void AddBoxItem(int id, const char* name, const char* describe) {
  AddItem(id, name, describe, NDisplay::CRecipientTreasurePackage::kBoxItemType);
}

// The server's grant (a granted package's notice) of those items (id, count) with its words.
inline MRMissionTreasureRewardPara::CNtfMRGetMissionRewardPara GrantNotice(
    const std::vector<std::pair<int, int>>& items, const std::string& words) {
  MRMissionTreasureRewardPara::CNtfMRGetMissionRewardPara notice;
  notice.nRewardCount = static_cast<int16_t>(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    notice.astRewardInfo[i] = {};
    notice.astRewardInfo[i].iItemID = items[i].first;
    notice.astRewardInfo[i].iItemCount = items[i].second;
  }
  notice.nDescLen = static_cast<int16_t>(words.size());
  std::memcpy(notice.szDesc, words.data(), words.size());
  notice.iRewardEventType = 2;
  return notice;
}

// A granted package of one box of that item.
inline TreasurePackage OneBox(int itemId, const std::string& describe) {
  TreasurePackage package;
  package.strDescribe = describe;
  package.vecPackage.push_back({});
  package.vecPackage.back().iItemID = itemId;
  package.vecPackage.back().iItemCount = 1;
  return package;
}

// The shown dialog (root: its reward root) over the screen's body, drawn in the frame: the
// dimmed background covers the whole body, the dialog lies centred in the body with its parts
// inside it, the name clear of the box picture and the text clear of the button, and the button
// is drawn over the dialog.
inline void ExpectDialogOver(cocos2d::ui::Widget* body, cocos2d::ui::Widget* root, const windowtest::Frame& frame) {
  using viewinput::Within;
  using viewinput::WorldBox;
  ASSERT_NE(body, nullptr);
  ASSERT_NE(root, nullptr);
  ASSERT_TRUE(root->isVisible());
  for (const char* name :
       {"Pnl_Adapt_Tips", "Img_TipsBox", "Img_TreasureBox", "Img_Box_Name", "Lab_Describe", "CBtn_OK"}) {
    ASSERT_NE(root->getOffspringByName(name), nullptr) << name;
  }
  auto part = [root](const char* name) { return root->getOffspringByName(name); };
  const cocos2d::CCRect screen = WorldBox(body);
  EXPECT_TRUE(Within(screen, WorldBox(part("Pnl_Adapt_Tips")))) << "the dimmed background covers the whole body";
  const cocos2d::CCRect box = WorldBox(part("Img_TipsBox"));
  EXPECT_TRUE(Within(box, screen));
  EXPECT_NEAR(box.getMidX(), screen.getMidX(), 0.5f);
  for (const char* name : {"Img_TreasureBox", "Img_Box_Name", "Lab_Describe", "CBtn_OK"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Within(WorldBox(part(name)), box));
  }
  EXPECT_FALSE(WorldBox(part("Img_Box_Name")).intersectsRect(WorldBox(part("Img_TreasureBox"))));
  EXPECT_FALSE(WorldBox(part("Lab_Describe")).intersectsRect(WorldBox(part("CBtn_OK"))));
  EXPECT_NE(frame.colourAt(part("CBtn_OK"), 0.5f, 0.5f), frame.colourAt(part("Img_TipsBox"), 0.03f, 0.5f))
      << "the button is drawn over the dialog";
}

}  // namespace treasurebox
