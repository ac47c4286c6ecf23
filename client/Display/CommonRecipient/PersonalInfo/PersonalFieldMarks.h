// The right and wrong marks beside a field of the personal-information forms ("Img_Right",
// "Img_Wrong", "Img_Circle_wrong", found under the field's holder) and the blink of the wrong
// circle when a form is sent with a wrong field.
#pragma once

namespace cocos2d {
namespace ui {
class Widget;
}  // namespace ui
}  // namespace cocos2d

namespace personalfields {

enum FieldMark { kMarkNone = 0, kMarkRight = 1, kMarkWrong = 2 };

constexpr const char* kMarkRightName = "Img_Right";
constexpr const char* kMarkWrongName = "Img_Wrong";
constexpr const char* kMarkCircleName = "Img_Circle_wrong";
// Each blink step lasts this long; the whole blink 0.8 s, ending visible.
constexpr float kBlinkStepSeconds = 0.1f;

// None hides the three marks; right shows only the right mark; wrong shows the wrong mark and
// its circle. Nothing for a null holder; a missing mark is logged and skipped.
void ShowFieldMarks(cocos2d::ui::Widget* pHolder, int nMark);
// Makes the mark visible and runs fade in, delay, fade out, fade in, delay, fade out, delay,
// fade in. Nothing for a null mark.
void BlinkWrongMark(cocos2d::ui::Widget* pMark);

}  // namespace personalfields
