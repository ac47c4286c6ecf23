// UI utilities.
#include "Source/GUI/UIUtils.h"

#include <cstdio>
#include <cstring>

#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "Source/GUI/RichText.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/textures/CCSpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "sdk/Log/LMLog.h"

namespace LMUIUtils {

namespace {

// Turns amounts, flag words, ids and paths into what panels display, and places widgets relative
// to labels or other nodes. Amounts are cut to about four significant digits and then get an
// optional unit text from the configuration. The VIP getters read bits of one flag word, and
// SetVipIcon chooses the set of getters by platform. The functions keep no state of their own;
// what they change is the output string and the widgets passed in.
int digitsOf(int64_t value) {
  // Negating in unsigned arithmetic keeps the smallest int64_t value defined, where a plain minus
  // would overflow.
  uint64_t v = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
  int digits = 1;
  while (v >= 10) {
    v /= 10;
    ++digits;
  }
  return digits;
}

// The significant fractional digits of a remainder below 10000 (its digits less its trailing
// zeros, as four decimal places).
int fractionDigits(int64_t remainder) {
  if (remainder < 0) remainder = -remainder;
  // Zero has to leave here, because the loop below would divide it by ten forever. A remainder of
  // 500 stands for 0.0500 and gives 2.
  if (remainder == 0) return 0;
  int digits = 4;
  while (remainder % 10 == 0) {
    remainder /= 10;
    --digits;
  }
  return digits;
}

void trimZeros(char* text) {
  // Text without a point is left alone; otherwise "1200" would shrink to "12". "1.500" becomes
  // "1.5", and "1.000" loses its point as well and becomes "1".
  if (!strchr(text, '.')) return;
  size_t n = strlen(text);
  while (n > 0 && text[n - 1] == '0') text[--n] = '\0';
  if (n > 0 && text[n - 1] == '.') text[--n] = '\0';
}

// The cast to unsigned keeps the shift from dragging the sign bit into the result.
bool bit(int32_t flags, int shift) { return ((static_cast<uint32_t>(flags) >> shift) & 1u) != 0; }
int nibble(int32_t flags, int shift) { return static_cast<int>((static_cast<uint32_t>(flags) >> shift) & 0xFu); }

}  // namespace

// Below ten thousand in size the amount is printed whole. Above that, `head` is the whole number
// of units and `body` the amount counted in ten-thousandths of the unit, so 12345 gives head 1 and
// body 12345, while 123456789 gives head 1 and body 12345 at level 2.
int formatNumberWithUnits(std::string& out, int64_t amount, bool bWithUnit) {
  char text[32];
  const int64_t t = amount / 10000;
  int level = 0;
  if (t == 0) {
    snprintf(text, sizeof text, "%lld", static_cast<long long>(amount));
  } else {
    const int64_t u = amount / 100000000;
    int64_t head, body;
    if (u == 0) {
      level = 1;
      head = t;
      body = amount;
    } else {
      level = 2;
      head = u;
      body = t;
    }
    const int k = digitsOf(head);
    int decimals;
    // Positive amounts with a unit take this branch and fill up to four digits: head 12 leaves two
    // decimals. Negative ones take the other branch, which counts the decimals needed first:
    // -15000 needs one and prints "-1.5".
    if (body >= 10000) {
      decimals = 4 - k;
    } else {
      decimals = fractionDigits(body % 10000);
      if (decimals + k > 4) decimals = 4 - k;
    }
    // Each case drops the surplus digits by integer division before printing, since printf would
    // round up: 19999 becomes 19990 and prints "1.999", not "2.000". A head of five or more digits
    // makes the count negative and lands in the default, which prints whole units.
    switch (decimals) {
      case 0: {
        const int64_t q = body / 10000;
        snprintf(text, sizeof text, "%lld", static_cast<long long>(q != 0 ? q : body));
        break;
      }
      case 1: snprintf(text, sizeof text, "%.1f", static_cast<float>(body / 1000 * 1000) / 10000.f); break;
      case 2: snprintf(text, sizeof text, "%.2f", static_cast<float>(body / 100 * 100) / 10000.f); break;
      case 3: snprintf(text, sizeof text, "%.3f", static_cast<float>(body / 10 * 10) / 10000.f); break;
      case 4: snprintf(text, sizeof text, "%.4f", static_cast<float>(body) / 10000.f); break;
      default: snprintf(text, sizeof text, "%lld", static_cast<long long>(body / 10000)); break;
    }
    trimZeros(text);
  }
  out = text;
  // Level 0 never asks for the configuration, so small amounts keep their text even when it is
  // unavailable.
  if (bWithUnit && level > 0) {
    NLogic::IChineseNumbers* config = nullptr;
    if (getBehavior(&config))
      out += config->getChineseNumer(level == 1 ? 10000 : 100000000);
    else
      out.clear();
  }
  return level;
}

bool isLumoraVip(int32_t flags) { return bit(flags, 14); }
bool isLumoraYearVip(int32_t flags) { return bit(flags, 15); }
bool isLumoraLuxuryVip(int32_t flags) { return bit(flags, 16); }
// The level takes four bits, 17 to 20. A word of 671744 has bit 14 set and 5 in this field: a
// member of level 5.
int getLumoraVipLevel(int32_t flags) { return nibble(flags, 17); }
bool isPavilionVip(int32_t flags) { return bit(flags, 22); }
bool isPavilionYearVip(int32_t flags) { return bit(flags, 23); }
bool isPavilionLuxuryVip(int32_t flags) { return bit(flags, 24); }
int getPavilionVipLevel(int32_t flags) { return nibble(flags, 25); }

void SetVipIcon(cocos2d::ui::ImageView* pVipIcon, cocos2d::ui::ImageView* pYearIcon, int32_t flags) {
  if (!pVipIcon || !pYearIcon) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "SetVipIcon NULL");
    return;
  }
  // Both icons are hidden first, so a reused cell does not keep the previous player's icons when
  // this one has no membership or neither platform applies.
  pVipIcon->setVisible(false);
  pYearIcon->setVisible(false);
  NovaGameService* service = NovaGameService::GetInstancePtr();
  const bool lumora = service && service->isLumoraPlatform();
  // Lumora wins if the service reports both platforms.
  const bool pavilion = !lumora && service && service->isPavilionPlatform();
  bool member = false, yearly = false, luxury = false;
  int level = 0;
  if (lumora) {
    member = isLumoraVip(flags);
    yearly = isLumoraYearVip(flags);
    luxury = isLumoraLuxuryVip(flags);
    level = getLumoraVipLevel(flags);
  } else if (pavilion) {
    member = isPavilionVip(flags);
    yearly = isPavilionYearVip(flags);
    luxury = isPavilionLuxuryVip(flags);
    level = getPavilionVipLevel(flags);
  }
  cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("image/Icon/Vip/vipicon.plist");
  pVipIcon->setVisible(member);
  if (!member && !luxury) return;
  // Levels above 8 leave the number out of the file name. A luxury member of level 3 gets
  // "viphh3.png", or "yviphh3.png" on the pavilion platform.
  const std::string levelText = level >= 0 && level <= 8 ? std::to_string(level) : std::string();
  std::string name = std::string(luxury ? "viphh" : "vippt") + levelText + ".png";
  if (pavilion) name = "y" + name;
  pVipIcon->loadTexture(("image/Icon/Vip/" + name).c_str());
  pYearIcon->setVisible(yearly);
  pYearIcon->loadTexture(pavilion ? "image/Icon/Vip/yyearVip_main.png" : "image/Icon/Vip/yearVip_main.png");
}

std::string getHeadFrameImagePath(int nHeadFrameId) {
  const auto pathOf = [](int id) { return "image/Icon/HeadFrame/" + std::to_string(id) + ".png"; };
  if (nHeadFrameId > 0) {
    const std::string path = pathOf(nHeadFrameId);
    if (cocos2d::CCFileUtils::sharedFileUtils()->isFileExist(path)) return path;
  }
  // The fallback path is returned without a check that its file exists.
  return pathOf(32010000);
}

std::string getCcbiBaseName(const std::string& path) {
  if (path.empty()) return std::string();
  const size_t slash = path.rfind('/');
  const size_t ext = path.rfind(".ccbi");
  // "ui/Main.ccbi" gives "Main", but a bare "Main.ccbi" gives "" because a slash is required. In
  // "a.ccbi/b" the slash comes after the extension, which also gives "".
  if (slash == std::string::npos || ext == std::string::npos || slash >= ext) return std::string();
  if (slash == path.size() - 1 || ext == path.size() - 1) return std::string();
  return path.substr(slash + 1, ext - slash - 1);
}

cocos2d::ui::RichText* GetOrCreateRichTextWithLabel(cocos2d::ui::Widget* pParent, const char* labelName,
                                                    const char* richTextName) {
  // The label is required even if the rich text was made by an earlier call, so it must stay in
  // the tree after it is hidden.
  cocos2d::ui::Label* label =
      pParent && labelName ? dynamic_cast<cocos2d::ui::Label*>(pParent->getOffspringByName(labelName)) : nullptr;
  if (!label) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s pLabel NULL", "GetOrCreateRichTextWithLabel");
    return nullptr;
  }
  const char* name = richTextName ? richTextName : "";
  if (cocos2d::ui::RichText* existing = dynamic_cast<cocos2d::ui::RichText*>(pParent->getOffspringByName(name)))
    return existing;
  cocos2d::ui::RichText* rich = cocos2d::ui::RichText::create();
  if (!rich) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s RichText create NULL", "GetOrCreateRichTextWithLabel");
    return nullptr;
  }
  // The rich text joins the label's own parent, so the label's position can be used in the same
  // coordinates.
  cocos2d::CCNode* holder = label->getParent() ? label->getParent() : pParent;
  holder->addChild(rich);
  label->setVisible(false);
  const cocos2d::CCPoint anchor = label->getAnchorPoint();
  const cocos2d::CCSize size = label->getContentSize();
  const cocos2d::CCPoint at = label->getPosition();
  // A label at (100, 50) with anchor (0.5, 0.5) and size 80x20 puts the rich text at (60, 40).
  rich->setPosition(cocos2d::CCPoint(at.x - anchor.x * size.width, at.y - anchor.y * size.height));
  // The name is what lets the next call find this rich text instead of adding another.
  rich->setName(name);
  return rich;
}

void alignToReference(cocos2d::ui::Widget* pWidget, cocos2d::CCNode* pReference) {
  // Positions are relative to the parent, so nodes under different parents are left untouched.
  if (!pWidget || !pReference || pWidget->getParent() != pReference->getParent()) return;
  const cocos2d::CCPoint anchor = pReference->getAnchorPoint();
  const cocos2d::CCSize size = pWidget->getSize();
  const cocos2d::CCPoint at = pReference->getPosition();
  // A reference at (200, 100) with anchor (0.5, 1) and a widget of 60x40 give (170, 60). The
  // widget's own anchor is not taken into account.
  pWidget->setPosition(cocos2d::CCPoint(at.x - anchor.x * size.width, at.y - anchor.y * size.height));
}

}  // namespace LMUIUtils
