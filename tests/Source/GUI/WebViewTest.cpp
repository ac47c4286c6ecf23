// The web view over the headless web host: the host window follows its placeholder widget in
// every frame, navigation and silent mode reach the browser, a covered modal view gives way to
// its snapshot and comes back, each view keeps its own message hook and snapshot, and page
// script reaches the client only from operator pages.
#include <gtest/gtest.h>

#include <filesystem>

#include "Source/GUI/DialogManager.h"
#include "Source/GUI/JsCallCppDispatch.h"
#include "Source/GUI/LMWebView.h"
#include "Source/GUI/OperatorPages.h"
#include "ToolkitFixture.h"
#include "engine/core/director/CCApplication.h"
#include "engine/core/textures/CCImage.h"
#include "engine/core/textures/CCTextureCache.h"
#include "engine/ui/ImageView.h"
#include "platform/Web/RecordingWebHost.h"
#include "support/LogCapture.h"

using namespace cocos2d;

namespace toolkittest {
namespace {

namespace fs = std::filesystem;
using Rect = lm::RecordingWebHost::Rect;

// These tests drive ModalWebView against a RecordingWebHost, which notes rectangles, navigations
// and shown state instead of running a browser. The fixture puts the placeholder m_place in
// m_frame, and makeView adds a view there, binds it and holds a reference in m_views. Changes to
// widgets reach the host when step() runs a frame, so a test changes something, steps, then reads
// host(v). The host factory and the operator host list are global and are reset in TearDown.
// TestApp is the bare application that the message hooks register with.
class TestApp : public CCApplication {
public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

class WebViewTest : public ToolkitFixture {
protected:
  void SetUp() override {
    ToolkitFixture::SetUp();
    addProgramLayer();
    // The frame: a panel at (100, 50) holding the placeholder at (20, 30), 300 x 200.
    m_frame = ui::Layout::create();
    m_frame->setSize(CCSize(500, 400));
    m_frame->setPosition(CCPoint(100, 50));
    m_body->addChild(m_frame);
    m_place = ui::ImageView::create();
    // Without this the image view would take its size from its texture and ignore the 300 x 200
    // set next.
    m_place->ignoreContentAdaptWithSize(false);
    m_place->setSize(CCSize(300, 200));
    m_place->setAnchorPoint(CCPoint(0, 0));
    m_place->setPosition(CCPoint(20, 30));
    m_frame->addChild(m_place);
  }
  // Views go first, while the fixture under them still stands. Those a test destroyed itself were
  // already taken out of m_views, so they are not released twice.
  void TearDown() override {
    for (ModalWebView* v : m_views) v->release();
    m_views.clear();
    lm::SetWebHostFactory(nullptr);
    LMOperatorPages::resetHosts();
    ToolkitFixture::TearDown();
  }
  // create() returns an autoreleased view, so the extra reference keeps the pointer good across
  // frames even when the view gets no parent. With false the view is neither added nor bound.
  ModalWebView* makeView(bool addToFrame = true) {
    ModalWebView* v = ModalWebView::create();
    EXPECT_NE(v, nullptr);
    v->retain();
    m_views.push_back(v);
    if (addToFrame) {
      m_frame->addChild(v);
      v->bindToWidget(m_place);
    }
    return v;
  }
  // Gives null if the view's host is of another type, so a test that sets its own factory must
  // still hand out RecordingWebHost objects.
  static lm::RecordingWebHost* host(CCWebView* v) { return dynamic_cast<lm::RecordingWebHost*>(v->getWebHost()); }
  // The view must be in m_views, since erasing the end iterator is undefined. The parent's
  // reference, the list's reference and the pending autorelease all have to go before the
  // destructor runs, so callers can check its effects right after this returns.
  void destroy(ModalWebView* v) {
    v->removeFromParent();
    m_views.erase(std::find(m_views.begin(), m_views.end(), v));
    v->release();
    step();  // the creation's autorelease reference goes at the frame's end
  }

  ui::Layout* m_frame = nullptr;
  ui::ImageView* m_place = nullptr;
  std::vector<ModalWebView*> m_views;
};

TEST_F(WebViewTest, TheHostWindowFollowsThePlaceholderOnTheNextFrame) {
  ModalWebView* v = makeView();
  step();
  // Left 100 + 20, bottom 50 + 30, so the top is 600 - 80 - 200 in window pixels.
  EXPECT_EQ(host(v)->rect(), (Rect{120, 320, 300, 200}));

  struct Move {
    CCPoint position;
    CCSize size;
    CCPoint anchor;
    Rect expected;
  };
  // The engine counts y from the bottom, the window from the top: the second row gives 600 - (50 +
  // 30) - 100 = 420. The third reaches the same rectangle through a centred anchor: left 100 + 240
  // - 200 = 140, bottom 50 + 80 - 50 = 80. The last shows that fractions are cut: the top is 600 -
  // 50.5 - 10.7 = 538.8, so 538.
  const Move moves[] = {
      {CCPoint(40, 30), CCSize(300, 200), CCPoint(0, 0), Rect{140, 320, 300, 200}},
      {CCPoint(40, 30), CCSize(400, 100), CCPoint(0, 0), Rect{140, 420, 400, 100}},
      {CCPoint(240, 80), CCSize(400, 100), CCPoint(0.5f, 0.5f), Rect{140, 420, 400, 100}},
      {CCPoint(0.5f, 0.5f), CCSize(10.7f, 10.7f), CCPoint(0, 0), Rect{100, 538, 10, 10}},
  };
  for (const Move& m : moves) {
    m_place->setSize(m.size);
    m_place->setAnchorPoint(m.anchor);
    m_place->setPosition(m.position);
    const Rect before = host(v)->rect();
    step();
    EXPECT_EQ(host(v)->rect(), m.expected);
    // The third row leaves the rectangle as it was, so a change is demanded only where the
    // expected one differs from the one before.
    if (!(before == m.expected)) {
      EXPECT_FALSE(before == host(v)->rect());
    }
  }
  // The frame moving moves the page too, also while the view is hidden.
  EXPECT_FALSE(v->isVisible());
  m_frame->setPosition(CCPoint(0, 0));
  const int moves_before = host(v)->moves();
  step();
  // With the frame at the origin the top is 600 - 0.5 - 10.7 = 588.8, cut to 588.
  EXPECT_EQ(host(v)->rect(), (Rect{0, 588, 10, 10}));
  EXPECT_GT(host(v)->moves(), moves_before);
}

// Binding, moving and resizing the view all have no effect on the host here, because without a
// parent there is no place in the window to work out.
TEST_F(WebViewTest, AViewWithoutParentNeverMovesItsWindow) {
  ModalWebView* v = makeView(false);
  v->bindToWidget(m_place);
  v->setPosition(CCPoint(300, 300));
  v->setContentSize(CCSize(50, 50));
  step(2);
  EXPECT_EQ(host(v)->rect(), (Rect{0, 0, 0, 0}));
  EXPECT_EQ(host(v)->moves(), 1);  // the creation's empty rectangle
}

TEST_F(WebViewTest, CreatedHiddenAndSilentThenNavigatesWithoutTheCache) {
  ModalWebView* v = makeView();
  lm::RecordingWebHost* h = host(v);
  EXPECT_FALSE(v->isVisible());
  EXPECT_FALSE(h->shown());
  EXPECT_FALSE(h->isPopup());
  // A view starts silent, so sound has to be switched on explicitly.
  EXPECT_TRUE(h->silent());
  EXPECT_NE(h->external(), nullptr);
  EXPECT_NE(h->eventSink(), nullptr);
  v->setSilent(false);
  EXPECT_FALSE(h->silent());

  v->openUrl("https://act.landlord-game.net/a?x=\xC3\xA9");
  ASSERT_EQ(h->navigations().size(), 1u);
  EXPECT_EQ(h->navigations()[0].flags, 12);
  // Widened byte by byte: the two bytes of é stay two units.
  std::u16string expected = u"https://act.landlord-game.net/a?x=";
  // The bytes must be widened as unsigned values: a signed char holding 0xC3 would become 0xFFC3
  // instead of 0x00C3.
  expected += char16_t(0xC3);
  expected += char16_t(0xA9);
  EXPECT_EQ(h->navigations()[0].url, expected);

  // Local files and script addresses are not opened.
  lmtest::LogCapture log;
  // Each address is refused with a log line of its own, hence the count of six. "https" fails
  // because a bare scheme name is no address.
  for (const char* other : {"file:///etc/passwd", "javascript:alert(1)", "FILE:/x", "about:blank", "https", ""})
    v->openUrl(other);
  EXPECT_EQ(h->navigations().size(), 1u);
  EXPECT_EQ(log.count("not a web address"), 6u);
  // The scheme is compared without regard to case, so capitals are accepted here.
  v->openUrl("HTTP://act.landlord-game.net/");
  EXPECT_EQ(h->navigations().size(), 2u);

  v->setVisible(true);
  EXPECT_TRUE(h->shown());
  v->setVisible(false);
  EXPECT_FALSE(h->shown());
}

TEST_F(WebViewTest, ACoveredModalViewShowsItsSnapshotAndComesBack) {
  ModalWebView* v = makeView();
  v->setModalLevel(3);
  v->setVisible(true);
  step();
  lm::RecordingWebHost* h = host(v);
  ASSERT_TRUE(h->shown());
  EXPECT_EQ(v->getShownSnapshot(), nullptr);

  // The dialog is retained because the test still uses it after hide().
  TestDialog* dialog = TestDialog::create(m_root, writeDialogLayout("ui/cover.json"), false);
  dialog->retain();
  dialog->show();
  step();
  // The page's picture, the size of the window, in the window's place; the window hidden.
  ui::ImageView* shot = v->getShownSnapshot();
  ASSERT_NE(shot, nullptr);
  // The picture is a child of the view, so the view itself must stay visible while only its host
  // window is hidden.
  EXPECT_EQ(shot->getParent(), v);
  EXPECT_FALSE(h->shown());
  EXPECT_TRUE(v->isVisible());
  EXPECT_EQ(shot->getSize().width, 300);
  EXPECT_EQ(shot->getSize().height, 200);

  dialog->hide(false);
  step(2);
  EXPECT_TRUE(h->shown());
  EXPECT_EQ(v->getShownSnapshot(), nullptr);
  // The picture is removed, not just hidden, so covering the view again and again does not pile up
  // children.
  EXPECT_EQ(v->getChildrenCount(), 0u);
  dialog->release();
}

TEST_F(WebViewTest, PointingAtTheSnapshotBringsThePageBack) {
  ModalWebView* v = makeView();
  v->setModalLevel(3);
  v->setVisible(true);
  step();
  v->showSnapshot();  // as when covered; the picture lies where the page was
  ASSERT_NE(v->getShownSnapshot(), nullptr);
  ASSERT_FALSE(host(v)->shown());
  lmtest::LogCapture log;
  // The picture spans 120 to 420 across and 80 to 280 up in engine coordinates. (5, 5) lies
  // outside it and must change nothing, while (200, 150) lies inside and brings the page back.
  moveTo(5, 5);
  step();
  EXPECT_FALSE(host(v)->shown());
  moveTo(200, 150);
  step();
  EXPECT_TRUE(host(v)->shown());
  EXPECT_EQ(v->getShownSnapshot(), nullptr);
  EXPECT_TRUE(log.contains("LMWebView::onTouchImg"));
  // Pointing again at the empty place changes nothing.
  moveTo(210, 150);
  step();
  EXPECT_TRUE(host(v)->shown());
}

TEST_F(WebViewTest, AnEmptyWindowGivesNoSnapshotAndIsHiddenAllTheSame) {
  ModalWebView* v = makeView();
  // A width of 0 leaves no pixels to capture, though the height is normal.
  m_place->setSize(CCSize(0, 200));
  v->setVisible(true);
  step();
  EXPECT_EQ(v->takeSnapshot(), nullptr);
  // Hiding the window must not depend on having a picture, or an uncaptured page would stay on top
  // of whatever covers the view.
  v->showSnapshot();
  EXPECT_EQ(v->getShownSnapshot(), nullptr);
  EXPECT_FALSE(host(v)->shown());
  EXPECT_FALSE(v->saveSnapshot((m_dir.path() + "/shot.png").c_str()));
}

TEST_F(WebViewTest, SnapshotsStayInMemoryUnderEachViewsOwnKey) {
  ModalWebView* a = makeView();
  ModalWebView* b = makeView();
  step();
  // Different fill values make the two pages distinguishable; the 200 is read back at the end as
  // the first byte of the saved file.
  host(a)->fill[0] = 200;
  host(b)->fill[0] = 10;
  // Files are counted before and after in both the fixture's directory and the working directory,
  // where a snapshot passed through a temporary file would show up.
  const auto filesBefore = std::distance(fs::recursive_directory_iterator(m_dir.path()), {});
  const auto cwdBefore = std::distance(fs::directory_iterator(fs::current_path()), {});
  ui::ImageView* shotA = a->takeSnapshot();
  ui::ImageView* shotB = b->takeSnapshot();
  ASSERT_NE(shotA, nullptr);
  ASSERT_NE(shotB, nullptr);
  EXPECT_NE(a->getSnapshotKey(), b->getSnapshotKey());
  CCTextureCache* cache = CCTextureCache::sharedTextureCache();
  EXPECT_NE(cache->textureForKey(a->getSnapshotKey().c_str()), cache->textureForKey(b->getSnapshotKey().c_str()));
  // Nothing reached the disk.
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(m_dir.path()), {}), filesBefore);
  EXPECT_EQ(std::distance(fs::directory_iterator(fs::current_path()), {}), cwdBefore);

  // A new picture replaces the view's last one; a view that goes takes its picture along.
  CCTexture2D* first = cache->textureForKey(a->getSnapshotKey().c_str());
  ASSERT_NE(a->takeSnapshot(), nullptr);
  EXPECT_NE(cache->textureForKey(a->getSnapshotKey().c_str()), first);
  // The key is copied because the view that owns it is destroyed on the next line.
  const std::string keyB = b->getSnapshotKey();
  destroy(b);
  EXPECT_EQ(cache->textureForKey(keyB.c_str()), nullptr);

  // Asked for, a PNG file is written.
  const std::string path = m_dir.path() + "/page.png";
  ASSERT_TRUE(a->saveSnapshot(path));
  CCImage image;
  ASSERT_TRUE(image.initWithImageFile(path.c_str()));
  EXPECT_EQ(image.getWidth(), 300);
  EXPECT_EQ(image.getHeight(), 200);
  EXPECT_EQ(image.getData()[0], 200);
}

TEST_F(WebViewTest, TwoViewsEachRemoveTheirOwnMessageHook) {
  // The application must exist before the views are made, since creating a view registers its
  // hook, and it must outlive them, since destroying a view removes it.
  TestApp app;
  // Both orders of destruction are run. Code that removed the newest hook, or the oldest, instead
  // of the view's own would pass one order and fail the other.
  for (int order = 0; order < 2; ++order) {
    ModalWebView* a = makeView();
    ModalWebView* b = makeView();
    const int idA = a->getHookId(), idB = b->getHookId();
    EXPECT_NE(idA, idB);
    EXPECT_TRUE(app.hasWebFunction(idA));
    EXPECT_TRUE(app.hasWebFunction(idB));
    // Taken before the other view is destroyed, and valid afterwards because it belongs to the
    // view that stays.
    lm::RecordingWebHost* kept = host(order == 0 ? b : a);
    destroy(order == 0 ? a : b);
    EXPECT_FALSE(app.hasWebFunction(order == 0 ? idA : idB));
    EXPECT_TRUE(app.hasWebFunction(order == 0 ? idB : idA));
    // The other view's page still gets the loop's messages.
    const int offered = kept->offeredMessages();
    // The content does not matter; the dispatch needs an address to pass on, and the host counts
    // each offer.
    int message = 0;
    app.dispatchWebMessage(&message);
    EXPECT_EQ(kept->offeredMessages(), offered + 1);
    // The second view goes too, so the next pass starts without hooks left over from this one.
    destroy(order == 0 ? b : a);
    EXPECT_FALSE(app.hasWebFunction(order == 0 ? idB : idA));
  }
}

TEST_F(WebViewTest, WithoutABrowserTheViewStillWorksAsAWidget) {
  // The factory has to be in place before makeView, because a view gets its host when it is
  // created. The false makes a host that has a window but no browser.
  lm::SetWebHostFactory(
      [](void*, bool popup) { return std::unique_ptr<lm::IWebHost>(new lm::RecordingWebHost(false, popup)); });
  ModalWebView* v = makeView();
  lm::RecordingWebHost* h = host(v);
  v->openUrl("https://act.landlord-game.net/");
  v->setSilent(true);
  v->setVisible(true);
  step();
  EXPECT_TRUE(h->navigations().empty());
  // No setting of silence reaches the host, neither the explicit call above nor the one made at
  // creation. Position and visibility belong to the window and still work.
  EXPECT_EQ(h->silentSets(), 0);
  EXPECT_FALSE(v->translateAccelerator(nullptr));
  EXPECT_EQ(h->rect(), (Rect{120, 320, 300, 200}));
  EXPECT_TRUE(h->shown());
}

TEST_F(WebViewTest, PageScriptReachesTheClientOnlyFromOperatorPages) {
  ModalWebView* v = makeView();
  std::vector<std::string> got;
  // Registered in mixed case but called in lower case below: script names are matched without
  // regard to case.
  v->addJsFunction("WebViewResult", [&got](std::vector<std::string> args) { got = std::move(args); });
  lm::RecordingWebHost* h = host(v);
  struct Case {
    const char* page;
    bool reaches;
  };
  // A page passes when it uses https, its host is an operator name or ends in a dot followed by
  // one, and its address has no user part. Host case does not matter. A port may be other than 443
  // but must be digits, so 8443 passes and 84x3 does not. A backslash cannot be used to make a
  // foreign host end in an operator name.
  const Case cases[] = {
      {"https://act.landlord-game.net/pay", true},
      {"https://LANDLORD-GAME.NET:443/pay", true},
      {"https://lumora-games.net/", true},
      {"http://act.landlord-game.net/pay", false},
      {"https://evil.example/landlord-game.net", false},
      {"https://landlord-game.net.evil.example/", false},
      {"https://xlandlord-game.net/", false},
      // Longer than the trusted name by more than one character: only the dot rule refuses it.
      {"https://evillandlord-game.net/", false},
      {"https://pay.evillandlord-game.net/", false},
      {"https://landlord-game.net.evil.com/", false},
      {"https://act.landlord-game.net:8443/pay", true},
      {"https://act.landlord-game.net:84x3/pay", false},
      {"https://127.0.0.1/pay", false},
      {"https://[::1]/pay", false},
      {"https://act.landlord-game.net@evil.example/", false},
      {"https://player@act.landlord-game.net/", false},
      {"https://landlord-game.net@evil.example/", false},
      {"https://evil.example\\.landlord-game.net/", false},
      {"about:blank", false},
  };
  lmtest::LogCapture log;
  for (const Case& c : cases) {
    // Cleared for each case, so arguments from an earlier accepted page cannot count for this one.
    got.clear();
    v->openUrl(c.page);
    // Looks the name up and calls it in one go; for a refused page the script sees E_NOTIMPL and
    // the handler never runs.
    const HRESULT hr = h->playScript(u"webviewresult", {VARIANT::String(u"ok")});
    EXPECT_EQ(hr, c.reaches ? S_OK : E_NOTIMPL) << c.page;
    EXPECT_EQ(got, c.reaches ? std::vector<std::string>{"ok"} : std::vector<std::string>{}) << c.page;
  }
  EXPECT_TRUE(log.contains("call of webviewresult refused"));
  // A page that moves on after the name was looked up is refused at the call.
  v->openUrl("https://act.landlord-game.net/");
  const char16_t* names[1] = {u"WebViewResult"};
  DISPID id = -1;
  // The id is obtained while an operator page is open, so the look-up succeeds.
  ASSERT_EQ(v->getScriptObject()->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
  // Changes the page without going through openUrl, as when a page navigates by itself.
  h->setCurrentUrl("https://elsewhere.example/");
  DISPPARAMS params;
  params.rgvarg.push_back(VARIANT::String(u"late"));
  got.clear();
  // The current page is checked again at the call, so an id obtained earlier carries no
  // permission. The answer is S_FALSE and the handler receives nothing.
  EXPECT_EQ(v->getScriptObject()->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr),
            S_FALSE);
  EXPECT_TRUE(got.empty());
}

}  // namespace
}  // namespace toolkittest
