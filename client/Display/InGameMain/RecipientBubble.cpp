/*
 * Shows chat at the three seats in bubble images found in the table layout. initBubbles looks up
 * the images and labels and adds an emoji image to each bubble; a chat notification then goes
 * through TableChatConfig, which gets this object as its sink, to a text or an emoji bubble. Both
 * kinds share one bubble per seat, so showing one hides the other. playBubble starts the seat's
 * timeline, and onAnimationFinish hides the bubble when that timeline's name is reported. All
 * per-seat arrays are indexed by view chair, 0 to 2.
 */
#include "Display/InGameMain/RecipientBubble.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Display/CommonRecipient/LMAvatarSound.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/TableAccess.h"
#include "Display/InGameMain/TableChatConfig.h"
#include "Display/Logic/IProvider.h"
#include "Source/Scene/SceneBase.h"
#include "engine/core/actions/CCAnimation.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/base/CCString.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/textures/CCSpriteFrame.h"
#include "engine/core/textures/CCSpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "framework/Event/Param/LMEventParamUIChatMsgParamRsp.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace {

constexpr float kEmojiSize = 80.f;
constexpr float kEmojiScale = 0.8f;
constexpr float kMinWidth = 102.f;
constexpr float kMinHeight = 80.f;
constexpr float kMargin = 50.f;
// Indexed by view chair: own seat, right, left. The same names serve for finding the images and,
// through the constructor, as timeline names, so the order here must match the seats.
const char* const kBubbles[3] = {"Img_selfqipao_playing", "Img_rightqipao_playing", "Img_leftqipao_playing"};
const char* const kBubbleMembers[3] = {"m_pPanelBubble[0]", "m_pPanelBubble[1]", "m_pPanelBubble[2]"};
const char* const kLabelMembers[3] = {"m_TxtBubble[0]", "m_TxtBubble[1]", "m_TxtBubble[2]"};
const char* const kImageMembers[3] = {"m_ImgBubble[0]", "m_ImgBubble[1]", "m_ImgBubble[2]"};

// Cuts the fraction so that bubbles get whole sizes: 127.6 becomes 127.
float whole(float value) { return std::trunc(value); }

}  // namespace

// Each seat plays the timeline of its own bubble image, the one that fades that image in and out
// (and whose tracks report that image's name as they end): a seat playing another seat's timeline
// would leave its own bubble unfaded and the other seat's at whatever strength that timeline left.
CRecipientBubble::CRecipientBubble() : m_vecBubbleAnimNames{kBubbles[0], kBubbles[1], kBubbles[2]} {}

CRecipientBubble::~CRecipientBubble() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "NDisplay::CRecipientBubble::~CRecipientBubble");
}

void CRecipientBubble::registerEvents() {
  subscribeEvent(LM_EV_CHAT_UI_SVR_NOTIFY_UI, this, &CRecipientBubble::onChatMsgNotify);
}

void CRecipientBubble::onEnterFinish() { initBubbles(); }

// Looks the widgets up again on each call but creates an emoji image only where none is held, so a
// repeated call does not add a second child. A seat without a bubble image is logged and left out;
// one without a label still gets its emoji image, at the default position.
void CRecipientBubble::initBubbles() {
  m_pRootWidget = m_pProvider ? m_pProvider->getWidget() : nullptr;
  for (int i = 0; i < 3; ++i) {
    m_pPanelBubble[i] = dynamic_cast<cocos2d::ui::ImageView*>(FindNamedWidget(m_pRootWidget, kBubbles[i]));
    m_TxtBubble[i] = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(m_pPanelBubble[i], "Label_talk_playing"));
    if (!m_pPanelBubble[i]) LogNullMember(kBubbleMembers[i]);
    if (!m_TxtBubble[i]) LogNullMember(kLabelMembers[i]);
    if (!m_pPanelBubble[i] || m_ImgBubble[i]) continue;
    // Sized 32 x 32 until a frame shows, which then shows at its own size.
    cocos2d::ui::ImageView* image = cocos2d::ui::ImageView::create();
    image->setSize(cocos2d::CCSize(32, 32));
    if (m_TxtBubble[i]) {
      image->setPosition(m_TxtBubble[i]->getPosition());
      image->setAnchorPoint(m_TxtBubble[i]->getAnchorPoint());
      // Takes over only the sign of the label's horizontal scale: a label flipped to read
      // correctly inside a mirrored bubble needs an emoji flipped the same way.
      image->setScaleX(m_TxtBubble[i]->getScaleX() < 0 ? -1.f : 1.f);
    }
    m_ImgBubble[i] = image;
    m_pPanelBubble[i]->addChild(image);
  }
  // Nothing shows until the first chat. This second pass also covers seats the first one skipped.
  for (int i = 0; i < 3; ++i) {
    if (m_pPanelBubble[i]) m_pPanelBubble[i]->setVisible(false);
    if (m_TxtBubble[i]) m_TxtBubble[i]->setVisible(false);
    if (m_ImgBubble[i]) m_ImgBubble[i]->setVisible(false);
  }
}

// The emoji images were added by this class, so they are taken out here, and the cleared pointers
// let a later initBubbles create them anew.
void CRecipientBubble::onExit() {
  for (cocos2d::ui::ImageView*& image : m_ImgBubble) {
    if (image) image->removeFromParentAndCleanup(true);
    image = nullptr;
  }
  CRecipient::onExit();
}

// The sender carries the name of the finished timeline as a string; other senders and unknown
// names are ignored. Hiding the bubble image hides its label and emoji with it, as they are its
// children.
void CRecipientBubble::onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject*) {
  auto* name = dynamic_cast<cocos2d::CCString*>(pSender);
  if (!name) return;
  for (int i = 0; i < 3; ++i)
    if (m_vecBubbleAnimNames[static_cast<size_t>(i)] == name->getCString() && m_pPanelBubble[i])
      m_pPanelBubble[i]->setVisible(false);
}

int CRecipientBubble::onChatMsgNotify(int, LMFramework::LMEventParam* pParam) {
  TableChatConfig::dispatchChat(pParam, this);
  return 0;
}

void CRecipientBubble::onTextChat(int8_t cViewChair, const std::string& strText) {
  showTextBubble(cViewChair, strText);
}

// phraseSpeaker finds both the player and the phrase's text; without a speaker neither bubble nor
// voice follows. The voice is played for the same view chair as the bubble.
void CRecipientBubble::InsertUserChatMsgByID(int32_t nPlayerID, int nPhraseID) {
  std::string text;
  LMPlayerData* speaker =
      TableChatConfig::phraseSpeaker("NDisplay::CRecipientBubble::InsertUserChatMsgByID", nPlayerID, nPhraseID, &text);
  if (!speaker) return;
  showTextBubble(speaker->m_cViewChair, text);
  LMAvatarSoundParam voice;
  voice.enmResType = LM_EFFECT_CHAT;
  voice.cViewChair = speaker->m_cViewChair;
  voice.nValue = nPhraseID;
  voice.nCardType = 0;
  voice.nAvatarID = 0;
  voice.nMusicKind = 1;
  LMAvatarSound::getInstance()->playEffect(voice);
}

void CRecipientBubble::InsertUserEmojiMsgByID(int32_t nPlayerID, int nEmojiID) {
  LMPlayerData* speaker = store()->GetPlayerDataByID(nPlayerID);
  if (!speaker || speaker->m_uUin == 0) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "LMBubbleDialog : InsertUserEmojiMsgByID playerData == Null");
    return;
  }
  showEmojiBubble(speaker->m_cViewChair, nEmojiID);
}

// Breaks the text by measuring it in the seat's own label, which is left holding one of the
// measured lines, so the caller must set the final text afterwards. Empty text gives one empty
// line, and so does a chair without a label.
std::vector<std::string> CRecipientBubble::wrapBubbleText(const std::string& strText, int nViewChair,
                                                          float fLineWidth) {
  std::vector<std::string> lines(1);
  cocos2d::ui::Label* label = getBubbleLabel(nViewChair);
  if (!label) return lines;
  std::vector<std::string> chars;
  StringUtil::splitUtf8Chars(strText, chars);
  const float half = label->getFontSize() / 2.f;
  for (const std::string& c : chars) {
    label->setText(lines.back());
    const bool bFull = label->getContentSize().width + half > fLineWidth;
    if (bFull || c == "\n") {
      // A fourth line is allowed to start and is cut off after the loop; the text is abandoned
      // once a fifth would be needed.
      if (lines.size() >= kMaxLines + 1) break;
      lines.emplace_back();
      // A line feed only ends the line and is not added to the next one. If the line was full as
      // well, the two reasons still make a single break.
      if (c == "\n") continue;
    }
    lines.back() += c;
  }
  if (lines.size() > kMaxLines) lines.resize(kMaxLines);
  return lines;
}

// Plays only while the provider is the running scene; a null provider fails the cast and stops
// here too. The chair is used as an index unchecked, so callers must have validated it, as both do
// by first getting a bubble for it.
void CRecipientBubble::playBubble(int nViewChair) {
  auto* scene = dynamic_cast<LMSceneBase*>(m_pProvider);
  if (!scene || scene != cocos2d::CCDirector::sharedDirector()->getRunningScene()) return;
  m_pProvider->playAnimation(nullptr, cocos2d::CCString::create(m_vecBubbleAnimNames[static_cast<size_t>(nViewChair)]));
}

void CRecipientBubble::showTextBubble(int nViewChair, const std::string& strText) {
  cocos2d::ui::ImageView* bubble = getBubble(nViewChair);
  cocos2d::ui::Label* label = getBubbleLabel(nViewChair);
  if (!bubble || !label) {
    // The chair is checked again because the getters also return null for a chair out of range,
    // which must not index the name tables.
    if (valid(nViewChair)) LogNullMember(bubble ? kLabelMembers[nViewChair] : kBubbleMembers[nViewChair]);
    return;
  }
  label->setText("");
  const std::vector<std::string> lines = wrapBubbleText(strText, nViewChair, kLineWidth);
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
  label->setText(joined);
  const cocos2d::CCSize size = label->getContentSize();
  // For a 40 x 20 text, 90 x 70 with the margin is raised to the minimum 102 x 80; a 160 x 60 text
  // gives 210 x 110.
  const float width = whole(std::max(size.width + kMargin, kMinWidth));
  const float height = whole(std::max(size.height + kMargin, kMinHeight));
  // With content adaptation on, the image would take its texture's size instead of the one set
  // next.
  bubble->ignoreContentAdaptWithSize(false);
  bubble->setSize(cocos2d::CCSize(width, height));
  // Centres the text across the bubble: width 102 and text 40 give 51 - 20 = 31, or -31 for chair
  // 1. The height below follows the same idea: 80 and 20 give 15 - 10 + 32 = 37.
  float x = width / 2 - size.width / 2;
  if (nViewChair == 1) x = -x;
  // From the bubble's anchor point, where a mirrored bubble's axis lies: the right seat's bubble
  // is mirrored about an anchor on its right edge, so its content sits at a negative offset.
  label->setPosition(cocos2d::CCPoint(x, (height - kMargin) / 2 - size.height / 2 + 32));
  bubble->setVisible(true);
  label->setVisible(true);
  if (cocos2d::ui::ImageView* emoji = getEmojiImage(nViewChair)) emoji->setVisible(false);
  playBubble(nViewChair);
}

// Sizes the bubble for a fixed 80 x 80 emoji, whatever the size of its frames. An emoji without a
// configured name returns before anything on screen is changed.
void CRecipientBubble::showEmojiBubble(int nViewChair, int nEmojiID) {
  cocos2d::ui::ImageView* bubble = getBubble(nViewChair);
  cocos2d::ui::ImageView* emoji = getEmojiImage(nViewChair);
  if (!bubble || !emoji) {
    if (valid(nViewChair)) LogNullMember(bubble ? kImageMembers[nViewChair] : kBubbleMembers[nViewChair]);
    return;
  }
  std::string name;
  if (!TableChatConfig::emojiName(nEmojiID, &name)) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "didn't found emoj config. emojid:%d", nEmojiID);
    return;
  }
  cocos2d::CCNode* sprite = emoji->getVirtualRenderer();
  // An earlier emoji's animation may still be running on this sprite and would go on swapping
  // frames under the new one.
  if (sprite) sprite->stopAllActions();
  if (TableChatConfig::isPlainName(name)) {
    cocos2d::CCSpriteFrameCache* frames = cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache();
    frames->addSpriteFramesWithFile((std::string(kSheetFolder) + name + ".plist").c_str());
    cocos2d::CCArray* list = cocos2d::CCArray::create();
    // Frames are numbered from 1 with four digits, as in name0001.png, and the first gap ends the
    // list. A sheet without frame 1 therefore leaves the list empty and no animation starts.
    for (int i = 1; i < 10000; ++i) {
      char frameName[512];
      std::snprintf(frameName, sizeof frameName, "%s%s%04d.png", kSheetFolder, name.c_str(), i);
      cocos2d::CCSpriteFrame* frame = frames->spriteFrameByName(frameName);
      if (!frame) break;
      list->addObject(frame);
    }
    if (list->count() > 0) {
      // The first frame makes the image's sprite, which then runs through the frames.
      char first[512];
      std::snprintf(first, sizeof first, "%s%s%04d.png", kSheetFolder, name.c_str(), 1);
      emoji->loadTexture(first, cocos2d::ui::UI_TEX_TYPE_PLIST);
      cocos2d::CCAnimation* animation = cocos2d::CCAnimation::createWithSpriteFrames(list, kFrameDelay);
      animation->setLoops(1);
      if (cocos2d::CCNode* shown = emoji->getVirtualRenderer()) shown->runAction(cocos2d::CCAnimate::create(animation));
    }
  } else if (std::find(m_vecRefusedSheets.begin(), m_vecRefusedSheets.end(), name) == m_vecRefusedSheets.end()) {
    // The sheet's name comes from the configuration: only a plain file name becomes a path.
    m_vecRefusedSheets.push_back(name);
    LM_LOG(NOVA::LOG_ERROR, "GAME", "emoji %d: the sheet name is no plain file name; no animation", nEmojiID);
  }
  // The 80 emoji plus the 50 margin makes 130 on both sides, above both minimums. The offset is
  // then 65 - 40 = 25 across, negated for chair 1, and 40 - 40 + 32 = 32 up.
  const float side = whole(std::max(kEmojiSize + kMargin, kMinWidth));
  bubble->ignoreContentAdaptWithSize(false);
  bubble->setSize(cocos2d::CCSize(side, std::max(kEmojiSize + kMargin, kMinHeight)));
  float x = side / 2 - kEmojiSize / 2;
  if (nViewChair == 1) x = -x;
  emoji->setPosition(cocos2d::CCPoint(x, (side - kMargin) / 2 - kEmojiSize / 2 + 32));
  bubble->setVisible(true);
  if (cocos2d::ui::Label* label = getBubbleLabel(nViewChair)) label->setVisible(false);
  emoji->setVisible(true);
  // setScale overwrites both axes, so the mirroring given in initBubbles has to be read before it
  // and put back after.
  const bool bMirrored = emoji->getScaleX() < 0;
  emoji->setScale(kEmojiScale);
  if (bMirrored) emoji->setScaleX(-kEmojiScale);
  playBubble(nViewChair);
}

}  // namespace NDisplay
