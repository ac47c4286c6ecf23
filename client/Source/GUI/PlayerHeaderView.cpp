/*
 * Puts a masked head picture, and on request a frame, on a panel's image widget. createWithUrl
 * attaches the view and shows the default picture, then initWithPicData shows a cached file if
 * there is one and queues a download when that file is missing or too old. The view keeps a
 * reference to its request, and the request points back at the view, so the task is taken off the
 * download manager when the view leaves the scene or is destroyed. Picture and frame are sized
 * from the parent widget, which is why the view is attached before anything is loaded into it.
 */
#include "Source/GUI/PlayerHeaderView.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/HeadFrameData.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/PlayerInfoManager.h"
#include "Data/Sub/PlayerRankInfo.h"
#include "Data/Sub/ServersTime.h"
#include "Source/GUI/HeaderDownloadManger.h"
#include "Source/GUI/MaskedSprite.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/sprites/CCSprite.h"
#include "sdk/Log/LMLog.h"

namespace {

constexpr size_t kHeaderPathBufferSize = 512;
constexpr int kMobileSize = 96;
constexpr int kDesktopSize = 100;
constexpr size_t kShortestUrl = 5;

// Both markers start empty and are shared by all head views; initWithPicData skips an empty one.
std::string& mobileMarker() {
  static std::string marker;
  return marker;
}
std::string& desktopMarker() {
  static std::string marker;
  return marker;
}

LMLoginInfoData* loginInfo() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  return store ? store->getLoginInfoData() : nullptr;
}

// The whole file when it exists and is no larger than a picture the manager would accept.
bool readCachedPicture(const std::string& path, std::string& out) {
  // Opened at the end so that tellg gives the size; the limit is checked before anything is read,
  // and a file of exactly kMaxPictureBytes still passes.
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return false;
  const std::streamoff size = file.tellg();
  if (size < 0 || size > HeaderDownloadManger::kMaxPictureBytes) return false;
  file.seekg(0);
  out.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

void LMPlayerHeaderView::setSizeHostMarkers(const std::string& mobile, const std::string& desktop) {
  mobileMarker() = mobile;
  desktopMarker() = desktop;
}

LMPlayerHeaderView* LMPlayerHeaderView::create() {
  LMPlayerHeaderView* view = new LMPlayerHeaderView();
  if (!view->init()) {
    delete view;
    return nullptr;
  }
  view->autorelease();
  return view;
}

bool LMPlayerHeaderView::init() {
  if (!ImageView::init()) return false;
  // Only the masked picture and the frame draw, never the image view's own picture.
  if (auto* renderer = dynamic_cast<cocos2d::CCSprite*>(getVirtualRenderer())) {
    renderer->setVisible(false);
    renderer->setEmptyTex(false);
  }
  return true;
}

cocos2d::ui::Widget* LMPlayerHeaderView::createCloneInstance() { return LMPlayerHeaderView::create(); }

LMPlayerHeaderView::~LMPlayerHeaderView() {
  // Must come before the release, since the cancel reads the player's number from the request.
  cancelHeadRequest();
  if (m_pRequest) m_pRequest->release();
}

// The widget holds the returned view as its child; the caller gets a pointer it does not own. The
// view is returned even when no picture address was found, and then keeps the default picture.
LMPlayerHeaderView* LMPlayerHeaderView::createWithUrl(cocos2d::ui::ImageView* widget, uint32_t uin,
                                                      const std::string& url, const std::string& maskFile,
                                                      int borderWidth) {
  if (!widget) return nullptr;
  if (cocos2d::CCNode* old = widget->getChildByTag(kViewTag)) {
    widget->removeChild(old, true);
  } else {
    // The child widgets go; the image's own picture node stays (the widget draws and sizes it).
    std::vector<cocos2d::CCNode*> widgets;
    // Collected first and removed afterwards, because removing a child changes the array being
    // walked.
    if (cocos2d::CCArray* children = widget->getChildren())
      for (unsigned i = 0; i < children->count(); ++i)
        if (auto* child = dynamic_cast<cocos2d::ui::Widget*>(children->objectAtIndex(i))) widgets.push_back(child);
    for (cocos2d::CCNode* child : widgets) widget->removeChild(child, true);
  }

  cocos2d::CCSize size = widget->getSize();
  if (auto* renderer = dynamic_cast<cocos2d::CCSprite*>(widget->getVirtualRenderer()))
    size = renderer->getTextureRect().size;
  // The border is taken off both sides: a 100 by 100 picture with a border of 4 gives a view of 92
  // by 92.
  if (borderWidth > 0) {
    size.width -= 2.0f * borderWidth;
    size.height -= 2.0f * borderWidth;
  }
  LMPlayerHeaderView* view = new LMPlayerHeaderView();
  if (!view->init()) {
    view->release();
    return nullptr;
  }
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[createWithUrl]: New a Head!");
  view->setSize(size);
  view->ignoreContentAdaptWithSize(false);
  // Over the widget's own picture, which the widget draws about its middle.
  const cocos2d::CCSize host = widget->getSize();
  view->setAnchorPoint(cocos2d::CCPoint(0.5f, 0.5f));
  view->setPosition(widget->getChildSpaceCorner() + cocos2d::CCPoint(host.width / 2, host.height / 2));
  view->setTag(kViewTag);
  // Has to precede loadTexture, whose fillSize asks for the parent and would fall back to the
  // view's own size without one.
  widget->addChild(view);

  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[createWithUrl]: not pic, load default!");
  view->loadTexture(kDefaultPicture, maskFile.c_str());

  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMLoginInfoData* login = loginInfo();
  // Hides everybody but the local player during an anonymous match. Without login data nobody can
  // be recognised as the local player, so all are hidden.
  const bool hidden = store && store->m_bIsLogicInGame && LMMatchDataManager::getInstance()->getIsAnonymousMatch() &&
                      (!login || uin != login->m_uUin);
  if (!hidden) view->initWithPicData(uin, url, maskFile);
  view->autorelease();
  view->setTouchEnabled(false);
  return view;
}

LMPlayerHeaderView* LMPlayerHeaderView::createWithUin(cocos2d::ui::ImageView* widget, uint32_t uin, int borderWidth,
                                                      const std::string& maskFile) {
  // The empty address makes initWithPicData look it up in the rank information.
  return createWithUrl(widget, uin, "", maskFile, borderWidth);
}

// Shows the cached picture before looking at its age, so an old one stays visible while its
// replacement is fetched. An address passed in wins over the one in the rank information.
bool LMPlayerHeaderView::initWithPicData(uint32_t uin, const std::string& url, const std::string& maskFile) {
  HeaderDownloadManger* downloads = HeaderDownloadManger::getInstance();
  LMLoginInfoData* login = loginInfo();
  const int loginType = login ? login->getLoginType() : 0;
  char path[kHeaderPathBufferSize] = {};
  std::string cached;
  // The array starts zeroed and the size passed leaves out its last byte, which keeps room for the
  // terminator.
  if (HeaderDownloadManger::getHeaderCachePath(uin, loginType, path, sizeof(path) - 1) &&
      readCachedPicture(path, cached)) {
    downloads->refreshHeaderByImgData(this, cached.data(), static_cast<int>(cached.size()), path, maskFile.c_str());
    const int stamp = downloads->getReqTime(std::to_string(uin), HeaderDownloadManger::kStampKey, 0);
    // Without a recorded stamp the default 0 makes the age the whole server time, so the picture
    // is fetched again. An age of 86399 seconds still counts as fresh, 86400 does not.
    const int64_t age = static_cast<int64_t>(LMServersTime::getInstance()->getCurServersTime()) - stamp;
    if (age < kFreshSeconds) return true;
  }

  std::string address = url;
  const CPlayerRankInfo& rank = PlayerInfoManager::GetInstancePtr()->GetPlayerRankInfoByUin(uin);
  if (rank.dwUin != 0 && address.empty()) {
    address = rank.strFaceUrl;
    if (address.empty()) return false;
  }

  if (m_pRequest) m_pRequest->release();
  m_pRequest = new HeadRequestInfo();
  // Also catches the empty address left when the player has no rank entry.
  if (address.size() < kShortestUrl) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "initWithPicData, playerHeaderUrl:%s", address.c_str());
    return false;
  }
  int size = kDesktopSize;
  // The first match decides: mobile marker, desktop marker, then login type, else 100. The empty
  // test is needed because find with an empty marker succeeds on any address, which would give 96
  // to all of them.
  if (!mobileMarker().empty() && address.find(mobileMarker()) != std::string::npos)
    size = kMobileSize;
  else if (!desktopMarker().empty() && address.find(desktopMarker()) != std::string::npos)
    size = kDesktopSize;
  else if (loginType == E_LOGIN_TYPE_CHIRP || loginType == E_LOGIN_TYPE_GUEST)
    size = kMobileSize;

  m_pRequest->m_dwUin = uin;
  m_pRequest->m_strUrl = appendHeadSize(address, size);
  m_pRequest->m_pHeaderView = this;
  // This field carries the mask file's name, not a picture's.
  m_pRequest->m_strDefaultPic = maskFile;
  downloads->addTask(m_pRequest);
  return true;
}

// With size 96, "pic/a/40" becomes "pic/a/96", while "pic/a/1234" becomes "pic/a/1234/96" because
// 1234 is taken as part of the path. "pic/a/" simply gets the size appended.
std::string LMPlayerHeaderView::appendHeadSize(const std::string& url, int size) {
  std::string out = url;
  const size_t slash = out.rfind('/');
  if (slash != std::string::npos) {
    const std::string last = out.substr(slash + 1);
    const bool digits = !last.empty() && last.find_first_not_of("0123456789") == std::string::npos;
    // Counts digits without leading zeros, so "0040" counts as 2 and is replaced. For "000" the
    // search finds nothing and min caps the result at the length, giving 0.
    const size_t significant = digits ? last.size() - std::min(last.find_first_not_of('0'), last.size()) : 0;
    if (digits && significant <= 3)  // a value below 1000
      out.erase(slash + 1);
  }
  if (!out.empty() && out.back() != '/') out += '/';
  return out + std::to_string(size);
}

cocos2d::CCSize LMPlayerHeaderView::fillSize() const {
  auto* parent = dynamic_cast<cocos2d::ui::Widget*>(getParent());
  return parent ? parent->getSize() : getSize();
}

// Reuses the sprite found under kPictureTag and swaps its file; maskFile is read only when the
// sprite is first made.
void LMPlayerHeaderView::loadTexture(const char* file, const char* maskFile) {
  if (!file) return;
  auto* sprite = dynamic_cast<cocos2d::CCMaskedSprite*>(getNodeByTag(kPictureTag));
  if (sprite) {
    sprite->initWithFile(file);
  } else {
    sprite = cocos2d::CCMaskedSprite::createWithFile(file);
    if (!sprite) {
      LM_LOG(NOVA::LOG_EVENT, "GAME", "[loadTexture]: pSprite NULL!");
      return;
    }
    sprite->setMaskFile(maskFile);
    addNode(sprite, 0, kPictureTag);
  }
  // On the view's anchor point, the origin of its extra nodes: its middle, as an image view
  // draws its own picture.
  sprite->setPosition(cocos2d::CCPoint(0, 0));
  const cocos2d::CCSize target = fillSize();
  const cocos2d::CCSize& content = sprite->getContentSize();
  // Each axis is scaled on its own, so a 200 by 100 picture on a 100 by 100 widget gets 0.5 and 1.
  // The tests avoid dividing by zero for an empty picture.
  if (content.width > 0) sprite->setScaleX(target.width / content.width);
  if (content.height > 0) sprite->setScaleY(target.height / content.height);
}

// The frame widget is made once and found again by its tag. An unknown frame, or one without an
// icon, shows the default frame if asked for and otherwise hides the widget.
void LMPlayerHeaderView::updateAndShowHeadFrame(int frameId, bool showDefault) {
  auto* frame = dynamic_cast<cocos2d::ui::ImageView*>(getChildByTag(kFrameTag));
  if (!frame) {
    frame = cocos2d::ui::ImageView::create();
    if (!frame) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "LMPlayerHeaderView::updateAndShowHeadFrame");
      return;
    }
    addChild(frame, 1, kFrameTag);
  }
  const LMHeadFrameInfo& info = LMHeadFrameData::getInstance()->findHeadFrame(frameId);
  if (info.nFrameID != -1 && !info.sFrameIcon.empty()) {
    frame->loadTexture(info.sFrameIcon.c_str());
    frame->setVisible(true);
  } else if (showDefault) {
    frame->loadTexture(kDefaultFrame);
    frame->setVisible(true);
  } else {
    frame->setVisible(false);
  }
  frame->ignoreContentAdaptWithSize(false);
  const cocos2d::CCSize target = fillSize();
  // A quarter larger than the picture so that it surrounds it: 80 becomes 100.
  frame->setSize(cocos2d::CCSize(target.width * 1.25f, target.height * 1.25f));
  const float contentWidth = frame->getContentSize().width;
  // About the view's anchor point (its middle), a little to the left.
  frame->setPosition(cocos2d::CCPoint(0, 0));
  // The shift of 2 grows with the frame's scale: a frame 100 wide with content 50 wide moves 4 to
  // the left.
  if (contentWidth > 0) frame->setPositionX(frame->getPositionX() - 2.0f * (frame->getSize().width / contentWidth));
}

void LMPlayerHeaderView::cancelHeadRequest() {
  // Tasks are removed by player number, and 0 means there is none to remove. m_pRequest is kept,
  // so a second call from the destructor after onExit still works.
  if (m_pRequest && m_pRequest->m_dwUin != 0) HeaderDownloadManger::getInstance()->removeTask(m_pRequest->m_dwUin);
}

void LMPlayerHeaderView::onExit() {
  cancelHeadRequest();
  ImageView::onExit();
}
