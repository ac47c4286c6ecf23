// Small helpers of the lobby's and the table's panels: amounts with the units of ten thousand and
// a hundred million, the VIP icons of a player, head-frame paths, a rich text in place of a
// label, and placing a widget by a reference node.
#pragma once

#include <cstdint>
#include <string>

namespace cocos2d {
class CCNode;
namespace ui {
class ImageView;
class RichText;
class Widget;
}  // namespace ui
}  // namespace cocos2d

namespace LMUIUtils {

// The amount's display text into `out`; the unit level (0 none, 1 ten thousand, 2 a hundred
// million). With the unit flag the unit text of the configuration table is appended, and the
// text is empty when the configuration is not there.
int formatNumberWithUnits(std::string& out, int64_t amount, bool bWithUnit);

// The VIP flag word's fields on the game-platform lobby (bits 14 to 20) and on the social
// platform (bits 22 to 28).
bool isLumoraVip(int32_t flags);
bool isLumoraYearVip(int32_t flags);
bool isLumoraLuxuryVip(int32_t flags);
int getLumoraVipLevel(int32_t flags);
bool isPavilionVip(int32_t flags);
bool isPavilionYearVip(int32_t flags);
bool isPavilionLuxuryVip(int32_t flags);
int getPavilionVipLevel(int32_t flags);

// Shows the VIP and yearly icons of the flag word for the platform the game was launched from.
void SetVipIcon(cocos2d::ui::ImageView* pVipIcon, cocos2d::ui::ImageView* pYearIcon, int32_t flags);

// "image/Icon/HeadFrame/<id>.png" when the id is above 0 and the file exists; else head frame
// 32010000's path.
std::string getHeadFrameImagePath(int nHeadFrameId);
// The file name between the last "/" and the last ".ccbi"; "" when either is missing or out of
// order, or either is the last character.
std::string getCcbiBaseName(const std::string& path);

// The rich text `richTextName` under the parent, made in place of the label `labelName` (hidden,
// the rich text at its lower-left corner) when it does not exist yet; null without the label.
cocos2d::ui::RichText* GetOrCreateRichTextWithLabel(cocos2d::ui::Widget* pParent, const char* labelName,
                                                    const char* richTextName);

// With the same parent: the widget's position becomes the reference's minus the reference's
// anchor point times the widget's size.
void alignToReference(cocos2d::ui::Widget* pWidget, cocos2d::CCNode* pReference);

}  // namespace LMUIUtils
