// Small layout and text helpers the recipients, panels and views share: centred rows, rows of
// clones, labels that wrap at their width, clock texts, the competitive league markup, UI
// action key frames, bottom-card marks in the card panel and short-lived tips dialogs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {
class CCArray;
class CCPoint;
namespace ui {
class Label;
class LMCardPanel;
class Widget;
}  // namespace ui
}  // namespace cocos2d

class LMUIUtility {
public:
  // The avatar id of the player whose bottom cards are marked.
  static constexpr int32_t kMarkingAvatarID = 10240000;
  static constexpr int kLeagueDescStringID = 392;

  LMUIUtility() = delete;

  // Lays the container's child widgets side by side, left to right in child order, the row
  // centred on the container's centre and each child centred vertically on it.
  static void centeringChildren(cocos2d::ui::Widget* pContainer);
  // The same, setting only the x coordinates.
  static void centeringChildrenInHorizontal(cocos2d::ui::Widget* pContainer);
  // Replaces the container's children by `nCount` clones of the template in a row, `nSpacing`
  // apart from x 0; the container takes the row's width, the template is hidden.
  static std::vector<cocos2d::ui::Widget*> cloneItemsInRow(cocos2d::ui::Widget* pContainer,
                                                           cocos2d::ui::Widget* pTemplate, int nCount, int nSpacing);
  // The label keeps its width as wrap width and takes the height of the wrapped text (never
  // less than before with `bKeepHeight`).
  static void setLabelWrapWidth(cocos2d::ui::Label* pLabel, const std::string& text, bool bKeepHeight,
                                bool bBreakWithoutSpace);
  // "hh:mm:ss"; hours have no upper bound.
  static std::string getTimeStringHMS(int64_t nSeconds);
  // Values below 10 (negative ones too) get a leading "0".
  static std::string getTwoDigitString(int nValue);

  // UI action key frames appended to a frame list (which keeps them).
  static void addFadeFrame(int nFrameIndex, int nOpacity, cocos2d::CCArray* pFrames, int nEasing);
  static void addMoveFrame(int nFrameIndex, const cocos2d::CCPoint& position, cocos2d::CCArray* pFrames, int nEasing);
  static void addScaleFrame(int nFrameIndex, float fScale, cocos2d::CCArray* pFrames, int nEasing);

  // Rich-text markup of the league's icon, name, star picture and star count; for an unknown
  // league the text of string 392.
  static std::string getFightLeagueAndStarsDesc(int nLeagueID, int nStar, const std::string& colour,
                                                const std::string& fontSize);

  // Marks the bottom cards in the panel, for the one avatar that shows them, in competitive
  // scenes only.
  static void markListedCardsInPanel(cocos2d::ui::LMCardPanel* pPanel);

  // A timer tips dialog with the text over the running scene's second body panel, closing
  // itself after the seconds (layouts Tips_3 and Tips_5).
  static void showTimerTips(const std::string& text, int nSeconds);
  static void showTimerTips2(const std::string& text, int nSeconds);

private:
  static void centerChildren(cocos2d::ui::Widget* pContainer, bool bVertical, const char* szCaller);
  static void showTimerTipsWithLayout(const std::string& layout, const std::string& text, int nSeconds);
};
