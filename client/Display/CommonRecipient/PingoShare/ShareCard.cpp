// Share cards: the player's part of a card and saving a card as a picture.
#include "Display/CommonRecipient/PingoShare/ShareCard.h"

#include <ctime>
#include <random>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/PlayerHeaderView.h"
#include "Source/GUI/TimerTipsDialog.h"
#include "engine/core/textures/CCImage.h"
#include "engine/core/textures/CCRenderTexture.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay::sharecard {

namespace {

// Puts the local player's head and name on a share card, finds the scene for it, and saves the
// card as a picture. A save runs one way: the player chooses a file, the card's background is
// drawn into an off-screen texture and written, then the result is logged and shown as a tip. A
// cancel returns before anything is drawn. Between calls only the number source for default names
// is kept; player and scene are looked up afresh each time.
constexpr const char* kHeadMask = "image/HeadMskBig.png";

// The setter and the draw share this one object through the reference. An empty function in it
// means that the private generator is used.
NameRandom& InstalledRandom() {
  static NameRandom source;
  return source;
}

// Its own generator: the shared one's sequence is left alone.
int PrivateRandom() {
  // Seeded once, on the first draw. Later draws continue the same sequence, so two names made
  // within one second do not start it over.
  static std::mt19937 engine(static_cast<std::mt19937::result_type>(std::time(nullptr)));
  return std::uniform_int_distribution<int>(0, 32767)(engine);
}

int DrawNameNumber() {
  const NameRandom& source = InstalledRandom();
  return source ? source() : PrivateRandom();
}

void ShowTip(IProvider* pProvider, const std::string& text) {
  // A missing provider, root, manager or dialog ends in a quiet return, so the result of a save
  // never depends on whether its tip could be shown.
  cocos2d::ui::Widget* root = pProvider ? pProvider->getWidget() : nullptr;
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  cocos2d::ui::LMTimerTipsDialog* dialog =
      root && dialogs ? dialogs->createTimerTipsDialog(root, kTipsLayout) : nullptr;
  if (!dialog) return;
  dialog->setTextLabelName(kTipsLabel);
  dialog->setTipsText(text, false);
  dialog->setShowSeconds(kTipsSeconds);
  dialog->show();
}

// Draws the background into a picture of the centre's size and writes it; false when nothing
// could be drawn or written.
bool RenderAndWrite(cocos2d::ui::Widget* pPanel, const std::string& path) {
  // The background is what gets drawn; the centre only gives the size of the picture.
  cocos2d::ui::Widget* background = FindNamedWidget(pPanel, "Pnl_BackGround");
  cocos2d::ui::Widget* centre = FindNamedWidget(pPanel, "Img_Center");
  if (!background || !centre) return false;
  cocos2d::CCRenderTexture* target = cocos2d::CCRenderTexture::create(static_cast<int>(centre->getSize().width),
                                                                      static_cast<int>(centre->getSize().height));
  if (!target) return false;
  background->setAnchorPoint(cocos2d::CCPoint(0, 0));
  // The card is drawn at its own place, without the panels above it (and the window's scale):
  // taken out of the tree for the draw and put back where it was.
  cocos2d::CCNode* parent = background->getParent();
  const int zOrder = background->getZOrder();
  const int tag = background->getTag();
  // Removing the child drops the parent's reference, so this one keeps the background alive until
  // it is added again. Passing false to removeChild keeps its running actions.
  background->retain();
  if (parent) parent->removeChild(background, false);
  target->begin();
  background->visit();
  target->end();
  if (parent) parent->addChild(background, zOrder, tag);
  background->release();
  cocos2d::CCImage* image = target->newCCImage(true);
  // newCCImage hands over a reference that belongs to this function, so the image is released
  // whether or not the write succeeded.
  const bool written = image && image->saveToFile(path.c_str(), false);
  if (image) image->release();
  return written;
}

}  // namespace

void SetNameRandom(NameRandom source) { InstalledRandom() = std::move(source); }

std::string DefaultFileName(uint32_t uin) {
  // Drawn in separate statements because the order of calls inside one expression is not fixed. A
  // source giving 1 and then 2 yields BigShare_1_2_, followed by the uin.
  const int first = DrawNameNumber();
  const int second = DrawNameNumber();
  return "BigShare_" + std::to_string(first) + "_" + std::to_string(second) + "_" + std::to_string(uin) + ".jpg";
}

lm::SaveFileRequest SaveRequest(uint32_t uin) {
  lm::SaveFileRequest request;
  request.folder = lm::PicturesDir();
  request.defaultName = DefaultFileName(uin);
  request.filters = {{"JPEG picture (*.jpg)", "*.jpg"}, {"PNG picture (*.png)", "*.png"}, {"All files (*.*)", "*"}};
  request.defaultExtension = "png";
  return request;
}

SaveResult SaveCardPicture(cocos2d::ui::Widget* pPanel, IProvider* pProvider, const char* szCaller) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMPlayerData* self = store ? store->GetPlayerDataByViewChair(0) : nullptr;
  std::string path;
  // Without a local player the dialog still opens, with 0 as the uin in the offered name.
  if (!lm::ChooseSaveFile(lm::GetSaveFileDialog(), SaveRequest(self ? self->GetPlayerUin() : 0), &path))
    return SaveResult::Cancelled;
  const bool written = RenderAndWrite(pPanel, path);
  LM_LOG(NOVA::LOG_EVENT, "GAME", "%s,savePath = %s", szCaller, path.c_str());
  if (!written) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "%s: the picture was not written", szCaller);
    ShowTip(pProvider, kSaveFailedText);
    return SaveResult::Failed;
  }
  ShowTip(pProvider, store ? store->getOuterGameData()->getStringByID(kStrSaved) : std::string());
  return SaveResult::Saved;
}

void FillPlayer(cocos2d::ui::Widget* pBackground) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMPlayerData* self = store ? store->GetPlayerDataByViewChair(0) : nullptr;
  if (!self || !pBackground) return;
  const std::string url = self->GetPlayerHeadUrl();
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[SET_HEAD_IMAGE]: Head strContent=%s", url.c_str());
  // Each cast also tests for presence: a card without a head or a nickname widget just skips that
  // part.
  if (auto* head = dynamic_cast<cocos2d::ui::ImageView*>(FindNamedWidget(pBackground, "Img_Head")))
    LMPlayerHeaderView::createWithUrl(head, self->GetPlayerUin(), url, kHeadMask, 0);
  if (auto* name = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(pBackground, "Lab_Nickname")))
    name->setText(self->GetNickname());
}

LMOneSceneData* CurrentScene() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  if (!store) return nullptr;
  LMOuterGameData* outer = store->getOuterGameData();
  // The table's scene id is tried first; the lobby's choice counts only when that id has no scene
  // record.
  LMOneSceneData* scene = outer->getSceneDataBySceneID(store->getInGameUserData()->getSceneID());
  return scene ? scene : outer->getSceneDataBySceneID(outer->m_nCurSelectSceneID);
}

}  // namespace NDisplay::sharecard
