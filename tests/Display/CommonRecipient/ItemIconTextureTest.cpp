// The common item icon: a listed item's configured icon goes into the image; unlisted items,
// null widgets and widgets that are no image change nothing.
#include "Display/CommonRecipient/ItemIconTexture.h"

#include <gtest/gtest.h>

#include <memory>

#include "Data/Sub/ItemInfoConfig.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "support/EngineFixture.h"

namespace {

// Fills the item configuration, a singleton that outlives the test, and empties it again in
// TearDown so that no item reaches the next test.
class ItemIconTextureTest : public enginetest::ResourceFixture {
protected:
  void SetUp() override {
    ResourceFixture::SetUp();
    // Two items with an icon and one whose icon name is empty, which separates "listed without an
    // icon" from "not listed".
    for (const auto& [id, icon] : {std::pair<uint32_t, const char*>{40000001, "image/Icon/Item/beans.png"},
                                   {30020003, "image/Icon/Item/counter.png"},
                                   {30020009, ""}}) {
      auto item = std::make_unique<ItemInfo>();
      item->m_nID = id;
      item->m_sIconName = icon;
      LMItemInfoConfig::getInstance()->addItemInfo(std::move(item));
    }
  }
  void TearDown() override {
    LMItemInfoConfig::getInstance()->clear();
    ResourceFixture::TearDown();
  }
};

TEST_F(ItemIconTextureTest, ListedItemsShowTheirIconAndOthersChangeNothing) {
  const struct {
    int id;
    const char* texture;
  } kCases[] = {{40000001, "image/Icon/Item/beans.png"},
                {30020003, "image/Icon/Item/counter.png"},
                {30020009, "keep.png"},  // listed without an icon
                {12345, "keep.png"},     // not listed
                {-1, "keep.png"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.id);
    // A new image for each case, loaded with keep.png first: if that name is still there
    // afterwards, the call changed nothing.
    cocos2d::ui::ImageView* image = cocos2d::ui::ImageView::create();
    image->loadTexture("keep.png");
    NDisplay::setItemIconTexture(image, c.id);
    EXPECT_EQ(image->getTextureFile(), c.texture);
  }
  // Nothing to compare here; the call passes by returning.
  NDisplay::setItemIconTexture(nullptr, 40000001);
  cocos2d::ui::Label* label = cocos2d::ui::Label::create();
  // A label is a widget but no image, so the listed item's icon has nowhere to go and the text
  // stays empty.
  NDisplay::setItemIconTexture(label, 40000001);
  EXPECT_EQ(label->getStringValue(), "");
}

}  // namespace
