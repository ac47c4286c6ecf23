// The process-wide UI scale: horizontal, vertical and uniform, 1.0 until the first resize. The
// resize manager writes all three on every resize; dialogs and tips read them. The aspect ratio
// is the window's when the first scene root was fitted (the toolkit's UI layer writes it).
#pragma once

struct LMUIScale {
  static float scaleX;
  static float scaleY;
  static float scale;
  static float aspect;
};
