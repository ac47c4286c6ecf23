/*
 * Holds the numbers of the ten display presets for both back ends and plays a chosen row onto a
 * figure. Apply walks the row in order and turns each step into one or two calls on the figure.
 * The node helpers below carry mirroring in the sign of the x scale, so scaling and turning can
 * follow each other in either order.
 */
#include "Source/Avatar/AvatarPresets.h"

#include <cmath>

#include "Source/Avatar/AvatarAnimBase.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/ui/Widget.h"

namespace avatarpresets {

namespace {
constexpr Step kNone{Step::kEnd, 0, 0};
}

// Rows 4 and 9 need no extra care at five columns: row 4 fills all of them, and row 9 lists four,
// leaving a zero-initialised fifth whose kind is kEnd.
const Table kDragonBones = {
    {{Step::kScale, 0.65f, 0}, kNone},
    {{Step::kScale, 0.6f, 0}, kNone},
    {{Step::kTable, 3, 0}, {Step::kFit, 443, 0}, kNone},
    {{Step::kScale, 1.1f, 0}, {Step::kTable, 3, 0}, {Step::kPosition, -10, 0}, {Step::kRotationY, 180, 0}, kNone},
    {{Step::kScale, 0.9f, 0}, {Step::kTable, 3, 0}, {Step::kPosition, -5, -10}, kNone},
    {{Step::kTable, 3, 0}, {Step::kScale, 0.8f, 0}, kNone},
    {{Step::kPosition, -50, -110}, {Step::kTable, 0, 0}, {Step::kArmCopies, 1, 0}, kNone},
    {{Step::kPosition, -1, -36}, {Step::kTable, 1, 0}, {Step::kArmCopies, 0, 0}, kNone},
    {{Step::kPosition, 2, -102}, {Step::kRotationY, 180, 0}, {Step::kTable, 2, 0}, {Step::kArmCopies, 0, 0}},
    {{Step::kScale, 0.75f, 0}, kNone},
};

// Same row numbers as kDragonBones but with its own values, so a change to one preset usually has
// to be weighed in both tables.
const Table kSpine = {
    {{Step::kScale, 0.61f, 0}, kNone},
    {{Step::kScale, 0.56f, 0}, kNone},
    {{Step::kTable, 3, 0}, {Step::kFit, 456, 0}, kNone},
    {{Step::kScale, 1.08f, 0}, {Step::kTable, 3, 0}, {Step::kPosition, -10, 0}, {Step::kRotationY, 180, 0}, kNone},
    {{Step::kScale, 0.9f, 0}, {Step::kTable, 3, 0}, {Step::kPosition, -5, -10}, kNone},
    {{Step::kScale, 0.72f, 0}, {Step::kTable, 3, 0}, {Step::kShadowsCity, 0, 0}, kNone},
    {{Step::kTable, 0, 0}, {Step::kPosition, -50, -110}, {Step::kArmCopies, 1, 0}, kNone},
    {{Step::kTable, 1, 0}, {Step::kPosition, -26, -36}, {Step::kArmCopies, 0, 0}, kNone},
    {{Step::kTable, 2, 0}, {Step::kPosition, 25, -102}, {Step::kRotationY, 180, 0}, {Step::kArmCopies, 0, 0}},
    {{Step::kScale, 0.73f, 0}, kNone},
};

void Apply(CAvatarAnimBase& anim, const Table& table, int preset, cocos2d::ui::Widget* widget) {
  if (preset < 1 || preset > kPresetCount) return;
  for (const Step& step : table[preset - 1]) {
    switch (step.kind) {
      case Step::kEnd: return;
      case Step::kScale: anim.setNodeScale(step.x); break;
      case Step::kTable: anim.showTable(static_cast<int>(step.x)); break;
      case Step::kPosition: anim.setNodePosition(cocos2d::CCPoint(step.x, step.y)); break;
      case Step::kRotationY: anim.setNodeRotationY(step.x); break;
      case Step::kArmCopies: anim.showArmCopies(step.x != 0); break;
      case Step::kShadowsCity: anim.showShadow(false, true, false); break;
      case Step::kFit:
        // A row of height 456 fitted to a widget 228 high gives scale 0.5. With width 200 the x
        // position is 0 for anchor 0.5 and 100 for anchor 0. Without a widget the step is skipped.
        if (widget && step.x > 0) {
          const cocos2d::CCSize size = widget->getSize();
          anim.setNodeScale(size.height / step.x);
          anim.setNodePosition(cocos2d::CCPoint(size.width / 2 - widget->getAnchorPoint().x * size.width, 0));
        }
        break;
    }
  }
}

void SetScaleKeepingMirror(cocos2d::CCNode* node, float scale) {
  if (!node) return;
  // The sign is read before it is overwritten. A scale of 0 loses the mirroring, as zero is not
  // below zero.
  node->setScaleX(node->getScaleX() < 0 ? -scale : scale);
  node->setScaleY(scale);
}

void SetRotationY(cocos2d::CCNode* node, float degrees) {
  if (!node) return;
  const bool mirrored = std::cos(degrees * static_cast<float>(M_PI) / 180.0f) < 0;
  // The size comes from the y scale, which is never mirrored here: at 1.1, a turn of 180 gives x
  // -1.1 and a turn back to 0 gives 1.1.
  const float magnitude = std::fabs(node->getScaleY());
  node->setScaleX(mirrored ? -magnitude : magnitude);
}

std::string ExistingResource(const std::string& relativePath) {
  cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
  const std::string full = files->fullPathForFilename(relativePath);
  // Covers both forms of a miss: an empty path, and a path at which no file exists.
  return !full.empty() && files->isFileExist(full) ? full : std::string();
}

}  // namespace avatarpresets
