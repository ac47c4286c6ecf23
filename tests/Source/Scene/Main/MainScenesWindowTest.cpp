// The login scene and the lobby on their shipped layouts, drawn in a real window on the tests'
// own X server. LM_WINDOW_SHOTS=<folder> keeps the frames as login_scene.png, lobby_scene.png and
// lobby_fitted.png.
#include <cstdlib>
#include <set>
#include <string>

#include "LobbySceneFixture.h"
#include "LoginSceneFixture.h"
#include "support/ResizeNotice.h"
#include "support/ViewInput.h"

namespace gamescenetest {
namespace {

void KeepShot(cocos2d::CSdlWindow* window, const char* name) {
  const char* dir = std::getenv("LM_WINDOW_SHOTS");
  if (dir && *dir) {
    EXPECT_TRUE(window->saveLastFrame(std::string(dir) + "/" + name));
  }
}

// The colour of a window point (y up) as 0xRRGGBB.
int ColourAt(const std::vector<unsigned char>& frame, int width, int height, float x, float y) {
  const int px = static_cast<int>(x), py = height - 1 - static_cast<int>(y);
  const unsigned char* p = &frame[(static_cast<size_t>(py) * width + px) * 4];
  return p[0] << 16 | p[1] << 8 | p[2];
}

class LobbyWindowTest : public LobbySceneFixture {
protected:
  LobbyWindowTest() { m_bWindowed = true; }
  // What the program's UI event centre does with the lobby's resize request (a stand-in takes
  // it here): the resize manager fits the lobby's root to the window.
  void fitToWindow() { ASSERT_TRUE(lmtest::SendResizeNotice()); }
};

TEST_F(LobbyWindowTest, TheLobbyShowsItsTitleStripOverItsRoot) {
  LMOuterMainScene* lobby = enterLobby();
  ASSERT_NE(lobby, nullptr);
  step(3);
  int width = 0, height = 0;
  const std::vector<unsigned char> frame = m_window->readFrame(&width, &height);
  ASSERT_EQ(width, static_cast<int>(kWidth));
  KeepShot(m_window.get(), "lobby_scene.png");
  cocos2d::ui::Widget* title = lobby->getRootWidget()->getOffspringByName("Panel_title");
  ASSERT_NE(title, nullptr);
  const cocos2d::CCPoint strip = title->convertToWorldSpace(cocos2d::CCPoint(20, 20));
  EXPECT_NE(ColourAt(frame, width, height, strip.x, strip.y), ColourAt(frame, width, height, 20, 200))
      << "the strip is drawn over the root";
}

// Fitted to the window, the lobby's client area fills it: the title strip runs along the top
// edge, the version line is drawn towards its right end and the window's buttons at the end.
TEST_F(LobbyWindowTest, TheFittedLobbyShowsTheVersionAtTheTitleStripsRightEnd) {
  LMOuterMainScene* lobby = enterLobby();
  ASSERT_NE(lobby, nullptr);
  fitToWindow();
  step(3);
  int width = 0, height = 0;
  const std::vector<unsigned char> frame = m_window->readFrame(&width, &height);
  ASSERT_EQ(width, static_cast<int>(kWidth));
  KeepShot(m_window.get(), "lobby_fitted.png");
  cocos2d::ui::Widget* title = lobby->getRootWidget()->getOffspringByName("Panel_title");
  ASSERT_NE(title, nullptr);
  const cocos2d::CCRect strip = viewinput::WorldBox(title);
  EXPECT_NEAR(strip.getMinX(), 0, 1);
  EXPECT_NEAR(strip.getMaxX(), width, 1);
  EXPECT_NEAR(strip.getMaxY(), height, 1);
  cocos2d::ui::Widget* version = title->getChildByName("Label_version");
  ASSERT_NE(version, nullptr);
  // The text's own extent (its content size), not the label's box.
  const cocos2d::CCPoint first = version->convertToWorldSpace(cocos2d::CCPoint(0, 0));
  const cocos2d::CCPoint last =
      version->convertToWorldSpace(cocos2d::CCPoint(version->getContentSize().width, version->getContentSize().height));
  EXPECT_GE(first.x, width / 2.f);
  EXPECT_LE(last.x, width);
  EXPECT_LE(last.y, height);
  const int ground = ColourAt(frame, width, height, first.x - 4, (first.y + last.y) / 2);
  int inked = 0;
  for (int y = static_cast<int>(first.y); y < static_cast<int>(last.y); ++y)
    for (int x = static_cast<int>(first.x); x < static_cast<int>(last.x); ++x)
      inked += ColourAt(frame, width, height, x, y) != ground;
  EXPECT_GT(inked, 0) << "the version line's text is drawn";
  // The window's own buttons stand at the strip's right end, inside it, beside the version line.
  for (const char* name : {"Btn_setting", "Btn_min", "Btn_max", "Btn_close"}) {
    cocos2d::ui::Widget* button = title->getOffspringByName(name);
    ASSERT_NE(button, nullptr) << name;
    EXPECT_TRUE(button->isVisible()) << name;
    const cocos2d::CCRect box = viewinput::WorldBox(button);
    EXPECT_GT(box.getMinX(), last.x) << name << " lies right of the version line";
    EXPECT_LE(box.getMaxX(), width + 1) << name;
    EXPECT_GE(box.getMinY(), strip.getMinY() - 1) << name << " lies inside the strip";
    EXPECT_LE(box.getMaxY(), strip.getMaxY() + 1) << name << " lies inside the strip";
  }
}

class LoginWindowTest : public LoginSceneFixture {
protected:
  LoginWindowTest() { m_bWindowed = true; }
};

TEST_F(LoginWindowTest, TheLoginSceneShowsItsPictureAndTheWaitingAnimation) {
  LMLoginSceneEx* scene = startLogin();
  ASSERT_NE(scene, nullptr);
  // Fitted to the window, as showing the window has it in the program.
  ASSERT_TRUE(lmtest::SendResizeNotice());
  step(10);
  int width = 0, height = 0;
  const std::vector<unsigned char> frame = m_window->readFrame(&width, &height);
  ASSERT_EQ(width, static_cast<int>(kWidth));
  KeepShot(m_window.get(), "login_scene.png");
  // The picture (16:9, the window 4:3) stands between two bands of the backdrop: its fill, its
  // rim at its left edge and the band below it are three colours.
  cocos2d::ui::Widget* picture = scene->getRootWidget()->getOffspringByName("Img_bg");
  ASSERT_NE(picture, nullptr);
  const cocos2d::CCRect box = viewinput::WorldBox(picture);
  ASSERT_GT(box.getMinY(), 4.f);
  const std::set<int> colours = {
      ColourAt(frame, width, height, box.getMinX() + box.size.width * 0.2f, box.getMinY() + box.size.height * 0.7f),
      ColourAt(frame, width, height, box.getMinX() + 2, box.getMidY()),
      ColourAt(frame, width, height, box.getMidX(), box.getMinY() / 2)};
  EXPECT_EQ(colours.size(), 3u) << "a picture, not a plain frame";
  cocos2d::ui::Widget* spinner = scene->getRootWidget()->getOffspringByName("Img_Loading_Login");
  ASSERT_NE(spinner, nullptr);
  EXPECT_TRUE(spinner->isVisible());
}

}  // namespace
}  // namespace gamescenetest
