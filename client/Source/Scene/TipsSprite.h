// The one large text box in the middle of the screen (the table shows it while it reconnects):
// a 740 x 100 box of 38-point text over the running scene. Its box and scene are not held: a
// scene that exits takes the box with it and the sprite forgets both.
#pragma once

#include <string>

namespace cocos2d {
class CCScene;
namespace ui {
class ImageView;
class Label;
}  // namespace ui
}  // namespace cocos2d

class TipsSprite {
public:
  static constexpr const char* kFrame = "zhongxinTip.png";
  static constexpr float kWidth = 740.f;
  static constexpr float kHeight = 100.f;
  static constexpr float kFontSize = 38.f;
  static constexpr int kZOrder = 1000;
  static constexpr int kTag = 1000;

  static TipsSprite* getInstance();
  // The scene base tells it of every exit, without making the instance.
  static void onSceneExit(cocos2d::CCScene* pScene);

  // Stores the text; shown in the running scene, the label changes at once.
  void setText(const std::string& text);
  void showTips();
  void hideTips();
  bool isShowing() const { return m_pBox != nullptr && m_pLabel != nullptr; }

  const std::string& getText() const { return m_strText; }
  cocos2d::ui::ImageView* getBox() const { return m_pBox; }
  cocos2d::ui::Label* getLabel() const { return m_pLabel; }
  cocos2d::CCScene* getShownScene() const { return m_pShownScene; }

  // For callers that spell it so.
  void show() { showTips(); }
  void hide() { hideTips(); }

private:
  cocos2d::ui::ImageView* m_pBox = nullptr;  // a child of the shown scene
  cocos2d::ui::Label* m_pLabel = nullptr;
  std::string m_strText;
  cocos2d::CCScene* m_pShownScene = nullptr;  // not retained
};
