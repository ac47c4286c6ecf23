// Easing curves over progress 0..1, shared by the ease actions and the key-frame timelines.
// Each maps 0 to 0 and 1 to 1.
#pragma once

namespace cocos2d {
namespace tweenfunc {

float linear(float t);
float sineEaseIn(float t);
float sineEaseOut(float t);
float sineEaseInOut(float t);
// t^rate and its mirror images.
float easeIn(float t, float rate);
float easeOut(float t, float rate);
float easeInOut(float t, float rate);
float quadEaseIn(float t);
float quadEaseOut(float t);
float quadEaseInOut(float t);

}  // namespace tweenfunc
}  // namespace cocos2d
