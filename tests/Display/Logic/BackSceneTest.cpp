// The background scene: scale and crop of the chosen picture in the lobby and at a table, its
// animation, redraws on resize, choice and arrival of files, and the fall-backs when files are
// missing. The scene is the engine's background scene; frames are stepped, the events go through
// the real buses and the resize manager.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "Data/DataContext.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerConfigManager.h"
#include "Data/Sub/SceneUIData.h"
#include "DisplayFixture.h"
#include "Display/Logic/BackScene.h"
#include "Display/Logic/ResizeManager.h"
#include "engine/ImageFiles.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/core/textures/CCTextureCache.h"
#include "engine/ui/ImageView.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "support/DisplayStandIns.h"
#include "support/LogCapture.h"
#include "framework/Base/LMComponentIds.h"

namespace {

using cocos2d::CCRect;
using cocos2d::CCSize;

// Counts the background's reports on the local bus.
class BackgroundReports : public IEventHandler {
public:
  // One handler serves both events and counts by event id, so a test can tell redraw reports from
  // file-ready reports.
  BackgroundReports() {
    subscribeEvent(LM_EV_UI_BACKGROUND_DID_CHANGED, this, &BackgroundReports::onEvent);
    subscribeEvent(LM_EV_LGE_RESOURCE_READY_BACKGROUND, this, &BackgroundReports::onEvent);
  }
  int onEvent(int nEventID, LMFramework::LMEventParam*) {
    ++counts[nEventID];
    return 0;
  }
  // Looking up an id that never arrived inserts 0, so tests can compare a count with 0 directly.
  std::map<int, int> counts;
};

constexpr int kDefaultID = SceneUIDataManager::kDefaultSceneID;
constexpr int kForestID = 32000001;
constexpr int kHarbourID = 32000002;

// The paths follow the same pattern writeFiles uses, so a record and its files match by stem
// alone. An empty anim means the background has no animation to wait for or run.
SceneUIData Record(int id, const std::string& stem, const std::string& anim = "") {
  SceneUIData data;
  data.nID = id;
  data.sName = stem;
  data.sPicUrl = "bg/" + stem + ".png";
  data.sIconUrl = "bg/" + stem + "_icon.png";
  data.sAnimUrl = anim;
  data.bOwned = data.bValid = true;
  return data;
}

class BackSceneTest : public displaytest::DisplayFixture {
protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    ASSERT_TRUE(m_data.Start());
    SceneUIDataManager::getInstancePtr()->setSceneUIData({Record(kDefaultID, "default"),
                                                          Record(kForestID, "forest", "bg/ccb/forest_loop.ccbi"),
                                                          Record(kHarbourID, "harbour")});
    // Gives the recording sprites a timeline name for the forest animation; the animation test
    // expects that name in the "run" call.
    m_sprites.timelines["bg/ccb/forest_loop.ccbi"] = {"forest_loop"};
  }
  void TearDown() override {
    // The director lets go of the scene before the singleton is purged, and both go before the
    // data context stops.
    director()->setBackGroundScene(nullptr);
    LMBackScene::purgeInstance();
    m_data.Stop();
    DisplayFixture::TearDown();
  }
  // Between the cases of a table: no scene, no files, no cached pictures, fresh records.
  void startOver() {
    director()->setBackGroundScene(nullptr);
    LMBackScene::purgeInstance();
    // The texture cache is keyed by path. Cases rewrite bg/harbour.png in other sizes, and without
    // the purge a later case would be measured against the earlier case's picture.
    cocos2d::CCTextureCache::purgeSharedTextureCache();
    // Files from the case before would make a background complete too early; the arrival test
    // needs forest to be missing when its scene is installed.
    std::filesystem::remove_all(m_dir.file("bg"));
    SceneUIDataManager::getInstancePtr()->setSceneUIData({});
    SceneUIDataManager::getInstancePtr()->setSceneUIData({Record(kDefaultID, "default"),
                                                          Record(kForestID, "forest", "bg/ccb/forest_loop.ccbi"),
                                                          Record(kHarbourID, "harbour")});
    m_sprites.calls.clear();
    m_reports.counts.clear();
  }
  // The animation file holds only placeholder bytes, enough for it to exist; the recording sprites
  // stand in for playing it. The icon is written too, as part of a background's set of files.
  void writeFiles(const std::string& stem, int w, int h, bool withAnim = false) {
    ASSERT_TRUE(enginetest::writePatternPng(m_dir, "bg/" + stem + ".png", w, h));
    ASSERT_TRUE(enginetest::writePatternPng(m_dir, "bg/" + stem + "_icon.png", 4, 4));
    if (withAnim) m_dir.write("bg/ccb/" + stem + "_loop.ccbi", "ccbi");
  }
  // Only stores the choice and sends no event. The scene takes it up at its next draw or
  // background event, so tests choose before install or send an event afterwards.
  void choose(int id) { LMPlayerConfigManager::getInstance()->setValue(4, LMPlayerConfigManager::kBackgroundKey, id); }
  // The scene installed as the engine installs it: entered, not yet drawn.
  LMBackScene* install(float w, float h) {
    view()->setFrameSize(w, h);
    LMBackScene* scene = LMBackScene::getInstance();
    director()->setBackGroundScene(scene);
    step();
    return scene;
  }
  // Goes to the resize manager alone, looked up by name, and from there reaches the scene. The
  // redraw is done when this returns, so tests check the picture without stepping a frame.
  void resize() {
    m_events->SendEventToHandler(LM_EV_TP_CLIENT_INNER, LM_EV_LOCAL_UI_RESIZE, nullptr,
                                 m_events->GetHandlerByName(LM_ID_RESIZABLE_MANAGER), LMFramework::LMEventHandle());
  }
  // The picture's path travels in strParam1 and is what gets matched against the records.
  void ready(const std::string& picture) {
    LMFramework::LMEventParamBase param;
    param.strParam1 = picture;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_RESOURCE_READY, &param);
  }
  // The part of the texture in use, in texture pixels with y counted down from the top. If the
  // renderer is not a sprite, the -1 rectangle makes the comparisons fail instead of crashing.
  static CCRect crop(LMBackScene* scene) {
    auto* sprite = dynamic_cast<cocos2d::CCSprite*>(scene->getPicture()->getVirtualRenderer());
    return sprite ? sprite->getTextureRect() : CCRect(-1, -1, -1, -1);
  }
  static cocos2d::CCNode* animation(LMBackScene* scene) {
    return scene->getRoot()->getChildByTag(LMBackScene::kAnimationTag);
  }
  // Counts every child with the tag, since getChildByTag stops at the first and would hide a
  // leftover from an earlier draw. The child array can be null while the root has no children.
  static int tagged(LMBackScene* scene, int tag) {
    int count = 0;
    cocos2d::CCArray* children = scene->getRoot()->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
      if (static_cast<cocos2d::CCNode*>(children->objectAtIndex(i))->getTag() == tag) ++count;
    return count;
  }

  CDataContext m_data;
  lmtest::RecordingEffectSprites m_sprites;
  BackgroundReports m_reports;
};

TEST_F(BackSceneTest, PictureCoversTheFrameCroppedAroundTheFocusOfLobbyOrTable) {
  struct Case {
    const char* what;
    float frameW, frameH;
    int texW, texH;
    bool atTable;
    float scale;
    CCRect cut;
  };
  // The scale is the largest of 1, frameW / texW and frameH / texH, so a big picture is cropped,
  // not shrunk. The cut is the frame divided by the scale, and the surplus is split by the focus.
  // For 1000 x 1000 in 2000 x 600 the scale is 2, the cut 1000 x 300, and 700 surplus rows put its
  // top at 700 * 0.8019 = 561.3. The focus is measured from the bottom and the rectangle from the
  // top, hence 1 - v.
  const Case kCases[] = {
      {"lobby, taller picture", 1920, 1080, 1920, 1280, false, 1.f, CCRect(0, 200 * (1 - 0.19809069f), 1920, 1080)},
      {"table, taller picture", 1920, 1080, 1920, 1280, true, 1.f, CCRect(0, 200 * (1 - 0.74757284f), 1920, 1080)},
      {"lobby, wider picture", 1280, 720, 1920, 900, false, 1.f,
       CCRect(640 * 0.38541666f, 180 * (1 - 0.19809069f), 1280, 720)},
      {"table, wider picture", 1280, 720, 1920, 900, true, 1.f, CCRect(320, 180 * (1 - 0.74757284f), 1280, 720)},
      {"picture smaller than the frame", 2560, 1440, 1920, 1080, false, 4.f / 3, CCRect(0, 0, 1920, 1080)},
      {"picture narrower than the frame", 2000, 600, 1000, 1000, false, 2.f,
       CCRect(0, 700 * (1 - 0.19809069f), 1000, 300)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    startOver();
    writeFiles("harbour", c.texW, c.texH);
    choose(kHarbourID);
    // Selects the table's focus or the lobby's. startOver does not reset it, so each case sets it.
    LMDataManager::GetInstancePtr()->m_bIsLogicInGame = c.atTable;
    LMBackScene* scene = install(c.frameW, c.frameH);
    resize();
    ASSERT_NE(scene->getPicture(), nullptr);
    EXPECT_TRUE(scene->isShownOwn());
    EXPECT_EQ(scene->getPicture()->getTextureFile(), "bg/harbour.png");
    EXPECT_NEAR(scene->getPicture()->getScale(), c.scale, 1e-4);
    const CCRect cut = crop(scene);
    EXPECT_NEAR(cut.origin.x, c.cut.origin.x, 0.05);
    EXPECT_NEAR(cut.origin.y, c.cut.origin.y, 0.05);
    EXPECT_NEAR(cut.size.width, c.cut.size.width, 0.05);
    EXPECT_NEAR(cut.size.height, c.cut.size.height, 0.05);
    // The cut, scaled, covers the frame from its corner.
    EXPECT_NEAR(cut.size.width * c.scale, c.frameW, 0.1);
    EXPECT_NEAR(cut.size.height * c.scale, c.frameH, 0.1);
    // On screen the picture's corners are the frame's.
    cocos2d::CCNode* drawn = scene->getPicture()->getVirtualRenderer();
    // The sprite's own space is the size of the cut before scaling; the conversion applies the
    // scale of the nodes above it. A 1000 x 300 cut at scale 2 must end at 2000, 600.
    const cocos2d::CCPoint low = drawn->convertToWorldSpace(cocos2d::CCPoint(0, 0));
    const cocos2d::CCPoint high = drawn->convertToWorldSpace(cocos2d::CCPoint(cut.size.width, cut.size.height));
    EXPECT_NEAR(low.x, 0, 0.1);
    EXPECT_NEAR(low.y, 0, 0.1);
    EXPECT_NEAR(high.x, c.frameW, 0.1);
    EXPECT_NEAR(high.y, c.frameH, 0.1);
    EXPECT_EQ(scene->getRoot()->getSize().width, c.frameW);
    EXPECT_EQ(animation(scene), nullptr);
  }
}

TEST_F(BackSceneTest, LobbyCropOfTheTallPictureLeavesAboutOneHundredSixtyRowsAbove) {
  writeFiles("harbour", 1920, 1280);
  choose(kHarbourID);
  LMBackScene* scene = install(1920, 1080);
  resize();
  // 1280 - 1080 leaves 200 surplus rows: 200 * (1 - 0.19809) = 160.4 above the cut and 39.6 below.
  EXPECT_NEAR(crop(scene).origin.y, 160.4, 0.05);
}

TEST_F(BackSceneTest, AnimationSitsAtItsAnchorLessTheCutAndLoops) {
  struct Case {
    bool atTable;
    float offsetY;  // (T.h - H) * v
  };
  // Frame 2560 x 1440 over a 1920 x 1280 picture: s = 4/3, H = 1080, 200 rows cut.
  const Case kCases[] = {{true, 200 * 0.74757284f}, {false, 200 * 0.19809069f}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.atTable ? "at a table" : "in the lobby");
    startOver();
    writeFiles("forest", 1920, 1280, true);
    choose(kForestID);
    LMDataManager::GetInstancePtr()->m_bIsLogicInGame = c.atTable;
    LMBackScene* scene = install(2560, 1440);
    // Entering the scene has already drawn it once; clearing here leaves just the calls of the one
    // resize below.
    m_sprites.calls.clear();
    resize();
    cocos2d::CCNode* anim = animation(scene);
    ASSERT_NE(anim, nullptr);
    const float s = 4.f / 3;
    const float offsetX = 0;  // the picture is as wide as the cut: nothing cut at the sides
    EXPECT_NEAR(anim->getPosition().x, (960 - offsetX) * s, 0.01);
    // The anchor is a point on the whole picture, 620 / 838 of its height from the bottom, so the
    // rows cut off below are subtracted before scaling. In the lobby that is (947.0 - 39.6) * 4/3
    // = 1209.9, at a table (947.0 - 149.5) * 4/3 = 1063.3.
    EXPECT_NEAR(anim->getPosition().y, (1280.f / 838 * 620 - c.offsetY) * s, 0.01);
    EXPECT_NEAR(anim->getScale(), s, 1e-4);
    EXPECT_EQ(m_sprites.calls, (std::vector<std::string>{"create bg/ccb/forest_loop.ccbi", "run forest_loop loop"}));
    // A second drawing replaces the animation rather than adding one.
    resize();
    EXPECT_EQ(tagged(scene, LMBackScene::kAnimationTag), 1);
  }
}

// At 4/3 the 1920 x 1080 picture fills 2560 x 1440 exactly. With nothing cut, the table's focus
// shifts neither picture nor animation, which lands at 799.0 * 4/3 = 1065.4.
TEST_F(BackSceneTest, TableAnimationOfTheSmallPictureScalesByFourThirds) {
  writeFiles("forest", 1920, 1080, true);
  choose(kForestID);
  LMDataManager::GetInstancePtr()->m_bIsLogicInGame = true;
  LMBackScene* scene = install(2560, 1440);
  resize();
  const float s = 4.f / 3;
  EXPECT_NEAR(scene->getPicture()->getScale(), s, 1e-4);
  const CCRect cut = crop(scene);
  EXPECT_EQ(cut.origin.x, 0);
  EXPECT_EQ(cut.origin.y, 0);
  ASSERT_NE(animation(scene), nullptr);
  EXPECT_NEAR(animation(scene)->getPosition().x, 960 * s, 0.01);
  EXPECT_NEAR(animation(scene)->getPosition().y, 1080.f / 838 * 620 * s, 0.01);
}

TEST_F(BackSceneTest, ResizeAlwaysRedrawsWhileAnUnchangedChoiceOnlyReports) {
  writeFiles("harbour", 1920, 1280);
  choose(kHarbourID);
  LMBackScene* scene = install(1920, 1080);
  // Drawn once when the engine enters it, without a report.
  ASSERT_NE(scene->getPicture(), nullptr);
  EXPECT_EQ(scene->getShown().nID, kHarbourID);
  EXPECT_EQ(m_reports.counts[LM_EV_UI_BACKGROUND_DID_CHANGED], 0);
  resize();
  cocos2d::ui::ImageView* first = scene->getPicture();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(m_reports.counts[LM_EV_UI_BACKGROUND_DID_CHANGED], 1);

  resize();
  EXPECT_NE(scene->getPicture(), first) << "a resize draws again";
  EXPECT_EQ(m_reports.counts[LM_EV_UI_BACKGROUND_DID_CHANGED], 2);

  cocos2d::ui::ImageView* second = scene->getPicture();
  // Unlike a resize, this event keeps the picture if the chosen id is already shown with its own
  // files. The report still goes out, so listeners get an answer either way.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_BACKGROUND_INFO_RSP, nullptr);
  EXPECT_EQ(scene->getPicture(), second) << "the same choice, shown with its own files";
  EXPECT_EQ(m_reports.counts[LM_EV_UI_BACKGROUND_DID_CHANGED], 3);

  // A new choice is drawn.
  writeFiles("forest", 640, 480, true);
  choose(kForestID);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_BACKGROUND_INFO_RSP, nullptr);
  EXPECT_NE(scene->getPicture(), second);
  EXPECT_EQ(scene->getShown().nID, kForestID);
  EXPECT_EQ(scene->getPicture()->getTextureFile(), "bg/forest.png");
  EXPECT_EQ(m_reports.counts[LM_EV_UI_BACKGROUND_DID_CHANGED], 4);
}

TEST_F(BackSceneTest, MissingFilesShowTheDefaultPictureWithoutAnimation) {
  writeFiles("default", 800, 600);
  // The forest picture is there, its animation is not.
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "bg/forest.png", 800, 600));
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "bg/forest_icon.png", 4, 4));
  choose(kForestID);
  LMBackScene* scene = install(800, 600);
  resize();
  // The shown record and the shown picture are separate: the record stays the chosen forest while
  // the picture comes from the default, and isShownOwn is false to mark the difference.
  EXPECT_FALSE(scene->isShownOwn());
  EXPECT_EQ(scene->getShown().nID, kForestID);
  ASSERT_NE(scene->getPicture(), nullptr);
  EXPECT_EQ(scene->getPicture()->getTextureFile(), "bg/default.png");
  EXPECT_EQ(animation(scene), nullptr);
  EXPECT_TRUE(m_sprites.calls.empty());
}

TEST_F(BackSceneTest, WithoutAnyPictureAPlainBackdropShowsAndIsLoggedOnce) {
  // Capturing starts before the scene is installed, because the draw on entering already meets the
  // missing picture and may be the one that logs.
  lmtest::LogCapture logs;
  choose(kForestID);
  LMBackScene* scene = install(800, 600);
  resize();
  resize();
  EXPECT_EQ(scene->getPicture(), nullptr) << "a picture of size 0 is neither scaled nor cropped";
  cocos2d::CCNode* backdrop = scene->getRoot()->getChildByTag(LMBackScene::kBackgroundTags[1]);
  ASSERT_NE(backdrop, nullptr);
  EXPECT_EQ(backdrop->getContentSize().width, 800);
  EXPECT_EQ(logs.count("background picture missing"), 1u);
  // Three draws, one on entering and two on resize, leave a single backdrop: each replaces the one
  // before.
  EXPECT_EQ(tagged(scene, LMBackScene::kBackgroundTags[1]), 1);
}

TEST_F(BackSceneTest, ArrivingFilesRedrawOnceAfterTheLastReadyEvent) {
  struct Case {
    const char* what;
    const char* second;  // the picture of the second event, 0.1 s after the first
    int refreshes;
    int readyReports;
  };
  // Each ready event restarts the wait, and the last one decides whether a redraw follows. An
  // event for an unknown picture therefore drops the redraw the forest event had pending, and the
  // default picture stays up although forest's files are complete.
  const Case kCases[] = {
      {"second event also made a background ready", "bg/harbour.png", 1, 2},
      {"second event for a picture no record uses", "bg/unknown.png", 0, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    startOver();
    writeFiles("default", 800, 600);
    choose(kForestID);
    LMBackScene* scene = install(800, 600);
    resize();
    ASSERT_FALSE(scene->isShownOwn());
    const int drawn = m_reports.counts[LM_EV_UI_BACKGROUND_DID_CHANGED];

    // Written after the first draw, so the scene starts on the default picture and has something
    // to replace. Harbour's files exist in both cases, but it is reported ready only when its own
    // event comes.
    writeFiles("forest", 800, 600, true);
    writeFiles("harbour", 800, 600);
    ready("bg/forest.png");
    // Six steps make the 0.1 s between the events, so a step is 1/60 s.
    step(6);
    ready(c.second);
    // Nothing before 0.2 s after the second event.
    step(10);
    EXPECT_EQ(m_reports.counts[LM_EV_UI_BACKGROUND_DID_CHANGED], drawn);
    // Brings the time since the second event to 18 steps, 0.3 s, past the 0.2 s wait.
    step(8);
    EXPECT_EQ(m_reports.counts[LM_EV_UI_BACKGROUND_DID_CHANGED] - drawn, c.refreshes);
    EXPECT_EQ(m_reports.counts[LM_EV_LGE_RESOURCE_READY_BACKGROUND], c.readyReports);
    EXPECT_EQ(scene->isShownOwn(), c.refreshes == 1);
    step(30);
    EXPECT_EQ(m_reports.counts[LM_EV_UI_BACKGROUND_DID_CHANGED] - drawn, c.refreshes) << "once only";
    // The record is marked ready in both cases, even where no redraw followed.
    EXPECT_TRUE(SceneUIDataManager::getInstancePtr()->getSceneUIDataByID(kForestID).bResReady);
  }
}

TEST_F(BackSceneTest, ReadyEventForAnUnusedPictureChangesNothingButTheShownCopy) {
  writeFiles("default", 800, 600);
  choose(kHarbourID);
  LMBackScene* scene = install(800, 600);
  resize();
  ASSERT_EQ(scene->getShown().nID, kHarbourID);
  ASSERT_FALSE(scene->isShownOwn()) << "harbour has no files: the default picture stands in";
  // Changes the stored choice with no event of its own, so the scene still shows harbour until the
  // ready event makes it look again.
  choose(kForestID);
  ready("bg/unknown.png");
  EXPECT_EQ(scene->getShown().nID, kForestID) << "the current record is copied without drawing";
  step(30);
  EXPECT_EQ(m_reports.counts[LM_EV_LGE_RESOURCE_READY_BACKGROUND], 0);
  // The one report is from the resize above; neither the copied record nor the 30 steps add
  // another.
  EXPECT_EQ(m_reports.counts[LM_EV_UI_BACKGROUND_DID_CHANGED], 1);
  // Holds for the default record too, although its files are on disk: an event for a picture no
  // record uses marks nothing ready.
  for (const SceneUIData& entry : SceneUIDataManager::getInstancePtr()->getSceneUIData()) EXPECT_FALSE(entry.bResReady);
}

}  // namespace
