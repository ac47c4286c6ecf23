// What a rich text shows, read from its display nodes, and a listener that records what the
// rich text tells it.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "Source/GUI/RichLabel.h"
#include "Source/GUI/RichText.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/label/CCLabelFreeType.h"
#include "engine/core/sprites/CCSprite.h"

namespace richtest {

// Each display node of the container in the order they were added:
// "tag:'text'#index@x,y" for rich labels, "tag:sprite WxH@x,y" for sprites, "tag:node@x,y".
inline std::vector<std::string> describe(cocos2d::ui::RichText* text) {
  std::vector<std::string> out;
  cocos2d::CCArray* children = text->getContainer()->getChildren();
  if (!children) return out;
  for (unsigned int i = 0; i < children->count(); ++i) {
    auto* node = static_cast<cocos2d::CCNode*>(children->objectAtIndex(i));
    char where[64];
    std::snprintf(where, sizeof where, "@%g,%g", node->getPositionX(), node->getPositionY());
    std::string item = std::to_string(node->getTag()) + ":";
    if (auto* label = dynamic_cast<cocos2d::ui::RichLabel*>(node)) {
      item += "'" + std::string(label->getTextLabel()->getString()) + "'#" + std::to_string(label->getRichIndex());
    } else if (dynamic_cast<cocos2d::CCSprite*>(node)) {
      char size[64];
      std::snprintf(size, sizeof size, "sprite %gx%g", node->getContentSize().width, node->getContentSize().height);
      item += size;
    } else {
      item += "node";
    }
    out.push_back(item + where);
  }
  return out;
}

// The rich labels of the rows, in row order.
inline std::vector<cocos2d::ui::RichLabel*> labels(cocos2d::ui::RichText* text) {
  std::vector<cocos2d::ui::RichLabel*> out;
  for (const auto& row : text->getRows())
    for (cocos2d::CCNode* node : row)
      if (auto* label = dynamic_cast<cocos2d::ui::RichLabel*>(node)) out.push_back(label);
  return out;
}

class RecordingListener : public cocos2d::ui::iRichTextCallBack {
public:
  virtual ~RecordingListener() = default;
  void onRichElementLinkClick(std::string url) override { events.push_back("click " + url); }
  void onStateChangedToHoverIn() override { events.push_back("in"); }
  void onStateChangedToHoverOut() override { events.push_back("out"); }
  void onStateChangedToPress() override { events.push_back("press"); }
  std::vector<std::string> take() {
    std::vector<std::string> out;
    out.swap(events);
    return out;
  }
  std::vector<std::string> events;
};

}  // namespace richtest
