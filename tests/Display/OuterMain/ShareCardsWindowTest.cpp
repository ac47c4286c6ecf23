// The share cards drawn in a real window over the fitted lobby: the event card with its hand, the
// picture the save writes from it (the card's own pixels, not a blank), and the new-role dialog.
// LM_WINDOW_SHOTS=<folder> keeps the frames as share_event_card.png and share_new_role.png, and
// the saved picture as share_saved_card.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "Data/Sub/PingoShareData.h"
#include "Display/CommonRecipient/PingoShare/RecipientCommonShare.h"
#include "Display/CommonRecipient/PingoShare/RecipientPingoShare.h"
#include "GameLogic/Logic/BehaviorPingoShare.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/core/textures/CCImage.h"
#include "engine/core/textures/CCTexture2D.h"
#include "engine/ui/ImageView.h"
#include "gen/GameLogic/MRReactRtiMsgPara/MRReactRtiMsgPara.h"
#include "support/LobbyScreen.h"
#include "support/ScriptedSaveDialog.h"
#include "support/TempDir.h"
#include "support/ViewInput.h"
#include "support/WindowFrame.h"

namespace lobbyscreen {
namespace {

class ShareCardsWindowTest : public LobbyScreenFixture {
protected:
  ShareCardsWindowTest() { m_bWindowed = true; }
  void TearDown() override {
    LMDataManager::GetInstancePtr()->getPingoShareData()->reset();
    LobbyScreenFixture::TearDown();
  }
  static bool fits(cocos2d::ui::Widget* widget) {
    const cocos2d::CCSize win = cocos2d::CCDirector::sharedDirector()->getWinSize();
    const cocos2d::CCRect box = viewinput::WorldBox(widget);
    return box.getMinX() >= 0 && box.getMinY() >= 0 && box.getMaxX() <= win.width && box.getMaxY() <= win.height;
  }

  lmtest::TempDir pictures;
  lmtest::ScopedSaveDialog saveDialog;
};

// The box (pixels, y from the top) of a shipped picture's pixels that pass keep(pixel, the first
// pixel of its row, its row); empty when none does.
template <typename Keep>
cocos2d::CCRect pixelBox(const std::string& file, Keep keep) {
  cocos2d::CCImage image;
  const std::string path = cocos2d::CCFileUtils::sharedFileUtils()->fullPathForFilename(file);
  if (!image.initWithImageFile(path.c_str()) || !image.hasAlpha()) {
    ADD_FAILURE() << "no picture with clear pixels: " << file;
    return cocos2d::CCRect();
  }
  const int w = image.getWidth(), h = image.getHeight();
  const unsigned char* data = image.getData();
  int left = w, top = h, right = -1, bottom = -1;
  for (int y = 0; y < h; ++y) {
    const unsigned char* row = data + static_cast<size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x)
      if (keep(row + static_cast<size_t>(x) * 4, row, y)) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  }
  if (right < 0) return cocos2d::CCRect();
  return cocos2d::CCRect(left, top, right + 1 - left, bottom + 1 - top);
}

// What a picture draws: its pixels that are not clear.
cocos2d::CCRect drawnPixels(const std::string& file) {
  return pixelBox(file, [](const unsigned char* p, const unsigned char*, int) { return p[3] != 0; });
}

cocos2d::ui::ImageView* imageOf(cocos2d::ui::Widget* parent, const char* name) {
  return dynamic_cast<cocos2d::ui::ImageView*>(parent->getOffspringByName(name));
}

cocos2d::CCSprite* spriteOf(cocos2d::ui::ImageView* image) {
  return image ? dynamic_cast<cocos2d::CCSprite*>(image->getVirtualRenderer()) : nullptr;
}

// A box of a sprite's picture (pixels, y from the top) where the sprite draws it in the world:
// its texture window maps onto its quad.
cocos2d::CCRect worldBoxOfPixels(cocos2d::CCSprite* sprite, const cocos2d::CCRect& pixels) {
  const cocos2d::CCRect window = sprite->getTextureRect();
  const cocos2d::CCPoint offset = sprite->getOffsetPosition();
  const cocos2d::CCPoint low = sprite->convertToWorldSpace(
      cocos2d::CCPoint(offset.x + pixels.getMinX() - window.getMinX(), offset.y + window.getMaxY() - pixels.getMaxY()));
  const cocos2d::CCPoint high = sprite->convertToWorldSpace(
      cocos2d::CCPoint(offset.x + pixels.getMaxX() - window.getMinX(), offset.y + window.getMaxY() - pixels.getMinY()));
  return cocos2d::CCRect(low.x, low.y, high.x - low.x, high.y - low.y);
}

// The part of a drawing (pixels, y from the top) that a sprite's texture window shows.
cocos2d::CCRect shownPixels(cocos2d::CCSprite* sprite, const cocos2d::CCRect& drawn) {
  const cocos2d::CCRect window = sprite->getTextureRect();
  const float left = std::max(window.getMinX(), drawn.getMinX());
  const float top = std::max(window.getMinY(), drawn.getMinY());
  const float right = std::min(window.getMaxX(), drawn.getMaxX());
  const float bottom = std::min(window.getMaxY(), drawn.getMaxY());
  return cocos2d::CCRect(left, top, std::max(0.f, right - left), std::max(0.f, bottom - top));
}

std::string text(const cocos2d::CCRect& box) {
  return std::to_string(box.getMinX()) + "," + std::to_string(box.getMinY()) + " " + std::to_string(box.size.width) +
         "x" + std::to_string(box.size.height);
}

TEST_F(ShareCardsWindowTest, TheEventCardItsSavedPictureAndTheNewRoleDialogAreDrawn) {
  LMDataManager::GetInstancePtr()->GetPlayerDataByViewChair(0)->SetNickname("安妮");
  openFitted();
  MRReactRtiMsgPara::CNotifyShareInfo offer;
  offer.iTemplateId = 2000;
  offer.nTransparentParamLen = 2;
  offer.TransparentparamList[0] = 1;
  offer.TransparentparamList[1] = 2000;
  const unsigned char hand[] = {3, 16, 29, 42, 53, 54};
  offer.set_szCardSet(hand, sizeof hand);
  const std::string title = "王炸加春天";
  offer.set_szShareToLanYardTitle(title.data(), title.size());
  NLogic::CBehaviorPingoShare unit;
  unit.onShareInfoNotify(offer);
  CEventManager::GetInstancePtr()->PostEvent(LM_EV_LOCAL_UI_NEXT_SAHRE, nullptr);
  step(30);
  auto* card = panel<CRecipientCommonShare>();
  ASSERT_NE(card, nullptr);
  cocos2d::ui::Widget* shown = card->getCurrentPanel();
  ASSERT_NE(shown, nullptr);
  ASSERT_TRUE(shown->isVisible());
  {
    windowtest::Frame frame(m_window.get(), "share_event_card.png");
    for (const char* name : {"Img_Center", "CBtn_Save", "Btn_Close", "Panel_Card"}) {
      cocos2d::ui::Widget* widget = shown->getOffspringByName(name);
      ASSERT_NE(widget, nullptr) << name;
      EXPECT_TRUE(fits(widget)) << name;
      EXPECT_GE(frame.colourAt(widget, 0.5f, 0.5f), 0) << name;
    }
    // The role picture is shown through a window of its texture: all it draws lies in that
    // window, and on the card the saved picture holds.
    cocos2d::ui::ImageView* rolePicture = imageOf(shown, "Img_Role");
    cocos2d::CCSprite* role = spriteOf(rolePicture);
    ASSERT_NE(role, nullptr);
    const cocos2d::CCRect drawn = drawnPixels(rolePicture->getTextureFile());
    ASSERT_GT(drawn.size.width, 0.f) << rolePicture->getTextureFile();
    const cocos2d::CCRect seen = shownPixels(role, drawn);
    EXPECT_TRUE(seen.equals(drawn)) << "drawn " << text(drawn) << ", shown " << text(seen);
    // Where the window reaches past the picture its edge pixels repeat: those edges are clear.
    const cocos2d::CCRect window = role->getTextureRect();
    const cocos2d::CCSize picture = role->getTexture()->getContentSizeInPixels();
    EXPECT_TRUE(window.getMinX() >= 0 || drawn.getMinX() > 0) << text(drawn);
    EXPECT_TRUE(window.getMinY() >= 0 || drawn.getMinY() > 0) << text(drawn);
    EXPECT_TRUE(window.getMaxX() <= picture.width || drawn.getMaxX() < picture.width) << text(drawn);
    EXPECT_TRUE(window.getMaxY() <= picture.height || drawn.getMaxY() < picture.height) << text(drawn);
    EXPECT_TRUE(viewinput::Within(worldBoxOfPixels(role, drawn),
                                  viewinput::WorldBox(shown->getOffspringByName("Pnl_BackGround"))));
  }
  // The saved picture holds the card as drawn: more than one colour.
  saveDialog.script.path = pictures.file("card.png");
  clickOn(shown->getOffspringByName("CBtn_Save"));
  step(2);
  cocos2d::CCImage saved;
  ASSERT_TRUE(saved.initWithImageFile(pictures.file("card.png").c_str()));
  EXPECT_EQ(saved.getWidth(), 600);
  EXPECT_EQ(saved.getHeight(), 380);
  const unsigned char* p = saved.getData();
  const int channels = saved.hasAlpha() ? 4 : 3;
  int differing = 0;
  for (size_t i = channels; i + 2 < saved.getDataLen(); i += static_cast<size_t>(channels) * 97)
    if (p[i] != p[0] || p[i + 1] != p[1] || p[i + 2] != p[2]) ++differing;
  EXPECT_GT(differing, 10) << "a blank picture";
  if (const char* dir = std::getenv("LM_WINDOW_SHOTS"))
    saved.saveToFile((std::string(dir) + "/share_saved_card.png").c_str(), false);
  step(200);
  clickOn(shown->getOffspringByName("Btn_Close"));

  LMFramework::LMEventParamBase grant;
  grant.nParam1 = 10180000;
  CEventManager::GetInstancePtr()->PostEvent(LM_EV_UI_ROLE_SHARE, &grant);
  step(40);
  auto* queue = panel<CRecipientPingoShare>();
  ASSERT_NE(queue->getRoleDialog(), nullptr);
  {
    windowtest::Frame frame(m_window.get(), "share_new_role.png");
    for (const char* name : {"Img_Role", "Btn_Share", "Btn_OK", "Btn_Close", "Img_Name"}) {
      cocos2d::ui::Widget* widget = queue->getRoleDialog()->getOffspringByName(name);
      ASSERT_NE(widget, nullptr) << name;
      EXPECT_TRUE(fits(widget)) << name;
      EXPECT_GE(frame.colourAt(widget, 0.5f, 0.5f), 0) << name;
    }
    // The scenery's subtitle (the marks over its upper part, where each row is of one colour
    // but for them) is whole in the dialog and clear of the role picture's drawing and the title.
    cocos2d::ui::Widget* dialog = queue->getRoleDialog();
    cocos2d::ui::ImageView* sceneryPicture = imageOf(dialog, "Img_Background_Scenery");
    cocos2d::ui::ImageView* rolePicture = imageOf(dialog, "Img_Role");
    cocos2d::CCSprite* scenery = spriteOf(sceneryPicture);
    cocos2d::CCSprite* role = spriteOf(rolePicture);
    ASSERT_TRUE(scenery && role);
    const int band = static_cast<int>(scenery->getTextureRect().size.height * 0.4f);
    const cocos2d::CCRect marks =
        pixelBox(sceneryPicture->getTextureFile(), [band](const unsigned char* p, const unsigned char* row, int y) {
          return y < band && (p[0] != row[0] || p[1] != row[1] || p[2] != row[2]);
        });
    ASSERT_GT(marks.size.width, 0.f) << sceneryPicture->getTextureFile();
    const cocos2d::CCRect subtitle = worldBoxOfPixels(scenery, marks);
    EXPECT_TRUE(
        viewinput::Within(subtitle, viewinput::WorldBox(dialog->getOffspringByName("Img_RewardDialog_Content"))))
        << text(subtitle);
    const cocos2d::CCRect figure = worldBoxOfPixels(role, drawnPixels(rolePicture->getTextureFile()));
    EXPECT_FALSE(figure.intersectsRect(subtitle)) << "figure " << text(figure) << ", subtitle " << text(subtitle);
    const cocos2d::CCRect title = viewinput::WorldBox(dialog->getOffspringByName("Lab_Title"));
    EXPECT_FALSE(title.intersectsRect(subtitle)) << "title " << text(title) << ", subtitle " << text(subtitle);
  }
}

}  // namespace
}  // namespace lobbyscreen
