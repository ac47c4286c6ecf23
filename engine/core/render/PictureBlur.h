// Gaussian blur of a picture on the CPU, for the filtered sprites: done once when a sprite's
// filters or picture change, so it costs nothing per frame and reads the same headless. The
// blur runs at half the picture's resolution or less (a window-sized copy at a quarter, its
// longer side at most 512 pixels), where a blur of some pixels loses nothing the eye would see,
// and the result is scaled back up to the full size.
#pragma once

#include <vector>

namespace cocos2d {
namespace render {

// One pass along the rows (horizontal) or the columns, with a standard deviation in pixels of
// the full-size picture.
struct BlurPass {
  bool horizontal;
  float sigma;
};

// Blurs a `width` x `height` RGBA picture (rows top first) through the passes in order and
// returns it at its own size. Colours are blurred weighted by their alpha, so transparent pixels
// do not darken the edges. An empty picture or no pass gives a copy.
std::vector<unsigned char> blurPicture(const unsigned char* rgba, int width, int height,
                                       const std::vector<BlurPass>& passes);

}  // namespace render
}  // namespace cocos2d
