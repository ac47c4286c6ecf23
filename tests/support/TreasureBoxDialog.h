// The treasure package's box dialog as the window tests meet it over the lobby and over the
// table: the box item it names in the item table, a granted package of one box, and the checks
// of the dialog as it is laid out and drawn over a screen's body.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Data/Sub/ItemInfoConfig.h"
#include "Display/CommonRecipient/RecipientTreasurePackage.h"
#include "GameLogic/Logic/BehaviorTreasurePackage.h"
#include "support/ViewInput.h"
#include "support/WindowFrame.h"

namespace treasurebox {

// The box item of that id in the item table (added once a program), named and described.
inline void AddBoxItem(int id, const char* name, const char* describe) {
  if (LMItemInfoConfig::getInstance()->find(id)) return;
  auto pack = std::make_unique<ItemInfo>();
  pack->m_nID = id;
  pack->m_sName = name;
  pack->m_sDescribe = describe;
  pack->m_nType = NDisplay::CRecipientTreasurePackage::kBoxItemType;
  LMItemInfoConfig::getInstance()->addItemInfo(std::move(pack));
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
