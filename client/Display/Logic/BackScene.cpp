// The background scene below the running scene.
#include "Display/Logic/BackScene.h"

#include "Data/Sub/DataManager.h"
#include "Display/Logic/BackGroundFiles.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/ResizeManager.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/nodes/CCLayerColor.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

using cocos2d::CCPoint;
using cocos2d::CCRect;
using cocos2d::CCSize;

// Redraws one cover-scaled, cropped background from the store's current record. onEnter makes the
// root and an off-tree template picture, and refreshBackground then loads the file into the
// template, clones it, crops the clone and hangs it under the root. Resizes, background info
// events and the delayed call after a resource event lead back to refreshBackground. m_shown and
// m_bShownIsOwn remember the last draw, so an unforced refresh can stop early. Loading and drawing
// need the template and root, so onEnter must have run first.
LMBackScene* LMBackScene::s_pInstance = nullptr;
IBackSceneBase* LMBackScene::s_pSceneBase = nullptr;

namespace {

// Drawn when not even the default picture is there.
const cocos2d::ccColor4B kDarkBackdrop = {16, 20, 28, 255};

// Without a data store the lobby's focus point is used.
bool AtTable() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  return store != nullptr && store->m_bIsLogicInGame;
}

void SendChanged() { CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_BACKGROUND_DID_CHANGED, nullptr); }

}  // namespace

// s_pInstance is set only after init succeeds, so a failed scene is released and the next call
// tries again.
LMBackScene* LMBackScene::getInstance() {
  if (s_pInstance) return s_pInstance;
  auto* scene = new LMBackScene();
  if (!scene->init()) {
    scene->release();
    return nullptr;
  }
  // The program keeps its own reference to the end; the engine takes one more when it draws it.
  s_pInstance = scene;
  return s_pInstance;
}

// The pointer is cleared before the release, so code running during destruction finds no
// half-destroyed instance. The scene itself lives on while the engine still holds a reference.
void LMBackScene::purgeInstance() {
  if (!s_pInstance) return;
  LMBackScene* scene = s_pInstance;
  s_pInstance = nullptr;
  scene->release();
}

LMBackScene::LMBackScene() {
  subscribeEvent(LM_EV_UI_BACKGROUND_INFO_RSP, this, &LMBackScene::onBackgroundInfo);
  subscribeEvent(LM_EV_LGE_RESOURCE_READY, this, &LMBackScene::onResourceReady);
}

LMBackScene::~LMBackScene() {
  if (m_pPictureTemplate) m_pPictureTemplate->release();
  // After a purge s_pInstance may already hold a newer scene, which the old one's destruction must
  // not clear.
  if (s_pInstance == this) s_pInstance = nullptr;
}

bool LMBackScene::init() {
  const bool ok = cocos2d::CCScene::init();
  NDisplay::CResizeManager::getInstance()->addResizable(this);
  return ok;
}

void LMBackScene::onEnter() {
  cocos2d::CCScene::onEnter();
  if (!m_pRoot) {
    m_pRoot = cocos2d::ui::Widget::create();
    // Widgets are centred on their position; the background's root starts at the frame's corner.
    m_pRoot->setAnchorPoint(CCPoint(0, 0));
    addChild(m_pRoot);
  }
  if (!m_pPictureTemplate) {
    m_pPictureTemplate = cocos2d::ui::ImageView::create();
    // The template is never added to a node, so this retain alone keeps it alive past the
    // autorelease; the destructor gives it back.
    m_pPictureTemplate->retain();
  }
  // The first window drawn is the background: nothing else draws it before the first resize.
  refreshBackground(false);
}

void LMBackScene::onExit() { cocos2d::CCScene::onExit(); }

bool LMBackScene::onWindowResize(LMFramework::LMEventParam*) {
  // Forced, because the record is the same after a resize but scale and crop depend on the frame
  // size.
  refreshBackground(true);
  SendChanged();
  return true;
}

bool LMBackScene::EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                            LMFramework::LMEventHandle sender) {
  if (!s_pSceneBase) return false;
  return s_pSceneBase->EventProc(this, nType, nEventID, pParam, sender);
}

void LMBackScene::loadBackgroundTexture(const std::string& path) {
  if (!m_pPictureTemplate) return;
  // A missing picture would stand as the engine's placeholder box: the dark backdrop shows instead.
  if (!path.empty() && cocos2d::CCFileUtils::sharedFileUtils()->isFileExist(path)) {
    m_pPictureTemplate->loadTexture(path.c_str());
  } else if (!m_bMissingLogged) {
    // An empty path counts as missing too. The flag is not reset here, so one scene logs this
    // once, however many refreshes follow.
    m_bMissingLogged = true;
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[LMBackScene]: background picture missing, plain backdrop shown: %s",
           path.c_str());
  }
  if (s_pSceneBase && s_pSceneBase->isSnapshotShown(this)) {
    s_pSceneBase->removeSnapshot(this);
    s_pSceneBase->takeSnapshot(this);
  }
}

void LMBackScene::refreshBackground(bool bForce) {
  SceneUIDataManager* backgrounds = SceneUIDataManager::getInstancePtr();
  const SceneUIData cur = backgrounds->getCurSceneUIData();
  // While a fallback is on screen m_bShownIsOwn is false, so each unforced call tries the record's
  // own files again.
  if (!bForce && cur.nID == m_shown.nID && cur.sName == m_shown.sName && m_bShownIsOwn) return;
  if (!m_pRoot) return;
  // The picture carries no background tag, so the tag loop below would miss it. Clearing the
  // pointer also makes getPicture return null if only the backdrop gets drawn.
  if (m_pPicture && m_pPicture->getParent()) m_pPicture->removeFromParent();
  m_pPicture = nullptr;

  m_shown = cur;
  // All the named files must be there: a record whose animation is named but not on disk falls
  // back to the default picture, without animation.
  m_bShownIsOwn = NDisplay::backGroundFilesReady(cur.sPicUrl, cur.sIconUrl, cur.sAnimUrl);
  if (m_bShownIsOwn) {
    loadBackgroundTexture(cur.sPicUrl);
  } else {
    std::string fallback = backgrounds->getDefaultSceneUIData().sPicUrl;
    if (fallback.empty()) fallback = kShippedPicture;
    loadBackgroundTexture(fallback);
  }
  std::string anim = m_bShownIsOwn ? cur.sAnimUrl : std::string();

  const bool atTable = AtTable();
  const float h = atTable ? kFocusXAtTable : kFocusXElsewhere;
  const float v = atTable ? kFocusYAtTable : kFocusYElsewhere;
  const CCSize frame = cocos2d::CCEGLView::sharedOpenGLView()->getFrameSize();
  // A template that never loaded a file gives a zero size, which leads to the backdrop below.
  const CCSize texture = m_pPictureTemplate->getTextureFile().empty() ? CCSize() : m_pPictureTemplate->getSize();

  for (int tag : kBackgroundTags) {
    while (cocos2d::CCNode* node = m_pRoot->getChildByTag(tag)) m_pRoot->removeChild(node, true);
  }
  m_pRoot->setSize(frame);
  m_pRoot->setPosition(CCPoint(0, 0));

  // A picture without size cannot be scaled or cropped: the backdrop stands alone.
  if (texture.width <= 0 || texture.height <= 0) {
    showDarkBackdrop();
    return;
  }
  m_pPicture = static_cast<cocos2d::ui::ImageView*>(m_pPictureTemplate->clone());

  // Cover the frame: the larger of the two enlargements, never a reduction.
  const float sY = frame.height > texture.height ? frame.height / texture.height : 1.f;
  const float sX = frame.width > texture.width ? frame.width / texture.width : 1.f;
  const float s = sY > sX ? sY : sX;
  m_pPicture->setScale(s);

  const float w = frame.width / s;
  const float hgt = frame.height / s;
  float x = (texture.width - w) * h;
  // The texture rectangle counts y from the top while v is the share cut at the bottom, hence 1 -
  // v. In the example at a table, 180 rows overflow and about 45 are skipped at the top.
  float y = (texture.height - hgt) * (1 - v);
  // The cut never exceeds the picture except by float rounding, which could make these slightly
  // negative.
  if (x <= 0) x = 0;
  if (y <= 0) y = 0;
  m_pPicture->setTextureRect(CCRect(x, y, w, hgt));
  // The widget takes the cut's size, so the cut sits at the widget's corner.
  m_pPicture->ignoreContentAdaptWithSize(false);
  m_pPicture->setSize(CCSize(w, hgt));
  m_pPicture->setAnchorPoint(CCPoint(0, 0));
  m_pPicture->setPosition(CCPoint(0, 0));
  m_pRoot->addChild(m_pPicture);

  // The same overflow measured from the lower left corner, as node positions are, so the vertical
  // share is v here and not 1 - v.
  float offsetX = (texture.width - w) * h;
  float offsetY = (texture.height - hgt) * v;
  if (offsetX <= 0) offsetX = 0;
  if (offsetY <= 0) offsetY = 0;

  NDisplay::IEffectSprites* sprites = NDisplay::DisplayServices::effectSprites;
  if (anim.empty() || !sprites) return;
  const std::string timeline = cocos2d::CCFileUtils::extractFileName(anim);
  cocos2d::CCNode* sprite = sprites->createByCcbi(anim);
  if (!sprite) return;
  m_pRoot->addChild(sprite);
  sprite->setTag(kAnimationTag);
  // Subtracting the cut and multiplying by s ties the sprite to one point of the picture whatever
  // the window size. In the example at a table, offsetX is 0 and offsetY about 135, which puts it
  // near (1280, 886).
  sprite->setPosition(CCPoint((texture.width / 2 - offsetX) * s, (texture.height / 838 * 620 - offsetY) * s));
  sprite->setScale(s);
  sprites->runAnimation(sprite, timeline, false, true);
}

void LMBackScene::showDarkBackdrop() {
  const CCSize frame = cocos2d::CCEGLView::sharedOpenGLView()->getFrameSize();
  cocos2d::CCLayerColor* backdrop = cocos2d::CCLayerColor::create(kDarkBackdrop, frame.width, frame.height);
  if (!backdrop) return;
  // The tag lets the next refresh find and remove the backdrop, which has no member pointing at
  // it.
  backdrop->setTag(kBackgroundTags[1]);
  m_pRoot->addChild(backdrop, -1);
}

int LMBackScene::onBackgroundInfo(int, LMFramework::LMEventParam*) {
  // The change is reported afterwards even when the refresh found nothing to redraw.
  refreshBackground(false);
  SendChanged();
  return 0;
}

int LMBackScene::onResourceReady(int, LMFramework::LMEventParam* pParam) {
  unschedule(schedule_selector(LMBackScene::delayedRefresh));
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  SceneUIDataManager* backgrounds = SceneUIDataManager::getInstancePtr();
  bool becameReady = false;
  if (param) {
    // Taken by reference, so bResReady is set in the manager's own list. Several records may share
    // the arrived picture, so the loop goes on after a match.
    for (SceneUIData& entry : backgrounds->getSceneUIData()) {
      if (entry.bResReady || entry.sPicUrl != param->strParam1) continue;
      // The event names just the picture; the record becomes ready only when its icon and any
      // named animation are on disk as well.
      if (!NDisplay::backGroundFilesReady(entry.sPicUrl, entry.sIconUrl, entry.sAnimUrl)) continue;
      entry.bResReady = true;
      becameReady = true;
    }
  }
  m_shown = backgrounds->getCurSceneUIData();
  if (becameReady) {
    scheduleOnce(schedule_selector(LMBackScene::delayedRefresh), kRefreshDelay);
    LMFramework::LMEventParamBase ready;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_RESOURCE_READY_BACKGROUND, &ready);
  }
  return 0;
}

void LMBackScene::delayedRefresh(float) {
  unschedule(schedule_selector(LMBackScene::delayedRefresh));
  // Unforced is enough to replace a fallback, since m_bShownIsOwn is then false; a current
  // background already drawn from its own files stays untouched.
  refreshBackground(false);
  SendChanged();
}
