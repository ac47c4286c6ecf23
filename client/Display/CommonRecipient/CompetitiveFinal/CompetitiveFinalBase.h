// The base of the boards the ranked final display shows after a ranked game: tied to its owner,
// shown above its siblings, hidden, closed, told of the owner's layout animations; the root
// widget lives in the owner's widget tree, never owned by the board.
#pragma once

#include <string>

#include "engine/core/base/CCObject.h"

namespace cocos2d {
namespace ui {
class Widget;
}
}  // namespace cocos2d

namespace NDisplay {

class CRecipientCompetitiveFinal;

class CCompetitiveFinalBase : public cocos2d::CCObject {
public:
  CCompetitiveFinalBase() = default;
  ~CCompetitiveFinalBase() override = default;

  virtual void setOwner(CRecipientCompetitiveFinal* pOwner, int nUnused);
  // onBeforeShow, then the root (when set) goes last among its parent's children and shows.
  virtual void show();
  virtual void hide();
  // Called by the owner just before it deletes the board.
  virtual void onClose() {}
  // The owner's layout-animation notification: the widget's and the animation's names.
  virtual void onAnimationFinish(const std::string& widgetName, const std::string& animationName) {
    (void)widgetName;
    (void)animationName;
  }
  virtual void onBeforeShow() {}
  virtual cocos2d::ui::Widget* getRoot() const { return m_pRoot; }
  CRecipientCompetitiveFinal* getOwner() const { return m_pOwner; }

protected:
  CRecipientCompetitiveFinal* m_pOwner = nullptr;  // not owned
  cocos2d::ui::Widget* m_pRoot = nullptr;          // lives in the owner's widget tree
};

}  // namespace NDisplay
