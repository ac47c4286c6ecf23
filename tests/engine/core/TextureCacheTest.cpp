// The texture cache: one texture per resolved file, the miss hook, unused textures and
// reloading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "engine/ImageFiles.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/textures/CCTexture2D.h"
#include "engine/core/textures/CCTextureCache.h"
#include "support/TempDir.h"

using namespace cocos2d;

namespace {

// Writes small pictures into the fixture's temporary directory and loads them through the shared
// texture cache. Lookups, loads, reloads and removals all go by file name, and the tests compare
// texture pointers to show that one file keeps one texture object. The entry count and retain
// counts show what the cache itself holds.
class TextureCacheTest : public enginetest::ResourceFixture {
protected:
  CCTextureCache* cache() { return CCTextureCache::sharedTextureCache(); }
};

TEST_F(TextureCacheTest, OneTexturePerFileHoweverItIsNamed) {
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "ui/Icon.png", 4, 2));
  CCTexture2D* first = cache()->addImage("ui/Icon.png");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getPixelsWide(), 4u);
  // Backslash, letter case, a leading dot and a parent step must all resolve to the same entry; a
  // second texture would also raise the count checked below.
  for (const char* name : {"ui\\Icon.png", "UI/icon.PNG", "./ui/Icon.png", "ui/../ui/Icon.png"})
    EXPECT_EQ(cache()->addImage(name), first) << name;
  EXPECT_EQ(cache()->addImage(m_dir.file("ui/Icon.png").c_str()), first) << "the full path";
  EXPECT_EQ(cache()->textureForKey("ui\\icon.png"), first);
  EXPECT_EQ(cache()->count(), 1u);
}

TEST_F(TextureCacheTest, MissingFileGivesNullAndCallsTheMissHookOnce) {
  std::vector<std::string> misses;
  // The list is captured by reference, so it fills while the loads below run.
  cache()->setTextureMissHandler([&misses](const std::string& path) { misses.push_back(path); });
  m_dir.write("broken.png", "not a picture");
  EXPECT_EQ(cache()->addImage("shop/Goods_1.png"), nullptr);
  EXPECT_EQ(cache()->addImage("shop/Goods_2.png", false), nullptr) << "the caller fetches it itself";
  EXPECT_EQ(cache()->addImage("broken.png"), nullptr) << "there but unreadable: not a miss";
  EXPECT_EQ(cache()->addImage(""), nullptr);
  // Comparing the whole list covers all four loads at once: only the first may report, and only
  // one time.
  EXPECT_EQ(misses, (std::vector<std::string>{"shop/Goods_1.png"}));
  EXPECT_EQ(cache()->count(), 0u);
}

TEST_F(TextureCacheTest, RemoveUnusedTexturesKeepsThoseStillHeld) {
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "a.png", 2, 2));
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "b.png", 3, 3));
  CCTexture2D* held = cache()->addImage("a.png");
  ASSERT_NE(cache()->addImage("b.png"), nullptr);
  // Now the cache and the test each hold a reference to this texture, while the other one is held
  // by the cache alone and is dropped.
  held->retain();
  cache()->removeUnusedTextures();
  EXPECT_EQ(cache()->textureForKey("a.png"), held);
  EXPECT_EQ(cache()->textureForKey("b.png"), nullptr);
  cache()->removeTexture(held);
  EXPECT_EQ(cache()->textureForKey("a.png"), nullptr);
  // The cache has given up its reference, so the one left is the test's own, released next.
  EXPECT_EQ(held->retainCount(), 1u);
  held->release();
}

TEST_F(TextureCacheTest, ReloadReadsTheFileAgainIntoTheSameTexture) {
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "shot.png", 2, 2));
  CCTexture2D* texture = cache()->addImage("shot.png");
  ASSERT_NE(texture, nullptr);
  // The new size differs from the old 2 x 2, so a reload that kept the old pixels would be
  // noticed.
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "shot.png", 6, 5));
  EXPECT_TRUE(cache()->reloadTexture("shot.png"));
  // The pointer must stay the same, so that whoever already holds the texture gets the new
  // picture.
  EXPECT_EQ(cache()->addImage("shot.png"), texture);
  EXPECT_EQ(texture->getPixelsWide(), 6u);
  EXPECT_EQ(texture->getPixelsHigh(), 5u);
  EXPECT_FALSE(cache()->reloadTexture("gone.png"));
  cache()->removeTextureForKey("shot.png");
  EXPECT_EQ(cache()->count(), 0u);
}

}  // namespace
