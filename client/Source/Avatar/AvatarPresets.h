// What both skeletal back ends share: the display presets as step lists (each back end has its
// own table), the node scale and mirroring, and the lookup of an avatar's resource files.
#pragma once

#include <string>

class CAvatarAnimBase;

namespace cocos2d {
class CCNode;
namespace ui {
class Widget;
}
}  // namespace cocos2d

namespace avatarpresets {

// One setting of a preset, applied in the order listed.
struct Step {
  enum Kind { kEnd, kScale, kTable, kPosition, kRotationY, kArmCopies, kFit, kShadowsCity };
  Kind kind;
  float x;
  float y;
};

constexpr int kPresetCount = 10;
constexpr int kMaxSteps = 5;
// Row n - 1 is preset n; a row ends at its first kEnd.
using Table = Step[kPresetCount][kMaxSteps];

extern const Table kDragonBones;
extern const Table kSpine;

// Applies preset 1 to 10 of the table; other presets do nothing. A fitted step needs the
// widget: scale = widget height / H, position = (width / 2 - anchor x * width, 0).
void Apply(CAvatarAnimBase& anim, const Table& table, int preset, cocos2d::ui::Widget* widget);

// The node's scale with its mirroring kept (a mirrored figure has a negative x scale).
void SetScaleKeepingMirror(cocos2d::CCNode* node, float scale);
// Rotation about the vertical axis: this engine draws in the plane, so a turn past 90 degrees
// shows the figure mirrored.
void SetRotationY(cocos2d::CCNode* node, float degrees);

// The full path of a resource when the file exists, else empty.
std::string ExistingResource(const std::string& relativePath);

}  // namespace avatarpresets
