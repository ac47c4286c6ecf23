// The picture blur: premultiplied floats at half size, one 1-D Gaussian pass at a time.
#include "engine/core/render/PictureBlur.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace cocos2d {
namespace render {

namespace {

// Pictures smaller than this either way are blurred at their own size; larger ones at half
// size, or smaller still until the longer side is no more than kLongestSide.
const int kHalveFrom = 16;
const int kLongestSide = 512;

// A 2000 x 1000 picture gets factor 4, leaving 500 x 250. The second condition keeps the shorter
// side at 16 or more after a doubling, so a 4000 x 40 strip stops at factor 2 although its longer
// side is still 2000.
int reduction(int width, int height) {
  if (width < kHalveFrom || height < kHalveFrom) return 1;
  int factor = 2;
  while (std::max(width, height) / factor > kLongestSide && std::min(width, height) / factor >= 2 * kHalveFrom)
    factor *= 2;
  return factor;
}

struct Plane {
  int w = 0, h = 0;
  // Colours run from 0 to 255 times alpha, and alpha from 0 to 1, so the two are scaled
  // differently on the way back to bytes.
  std::vector<float> px;  // premultiplied RGBA
  float* at(int x, int y) {
    return &px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
  }
};

// Reaches three sigmas to either side, and at least one pixel: sigma 2 gives radius 6 and 13
// weights. Dividing by the sum keeps flat areas at their brightness. Sigma must be above 0, which
// blurPass() checks first.
std::vector<float> kernel(float sigma) {
  const int radius = std::max(1, static_cast<int>(std::ceil(sigma * 3.f)));
  std::vector<float> k(static_cast<size_t>(radius) * 2 + 1);
  float sum = 0;
  for (int i = -radius; i <= radius; ++i) {
    const float v = std::exp(-static_cast<float>(i * i) / (2.f * sigma * sigma));
    k[static_cast<size_t>(i + radius)] = v;
    sum += v;
  }
  for (float& v : k) v /= sum;
  return k;
}

// One pass, the picture's edges repeated outwards.
void blurPass(Plane* plane, bool horizontal, float sigma) {
  if (sigma <= 0.f) return;
  const std::vector<float> k = kernel(sigma);
  const int radius = static_cast<int>(k.size() / 2);
  const int length = horizontal ? plane->w : plane->h;
  const int lines = horizontal ? plane->h : plane->w;
  // The line is copied out before it is written back; blurring in place would feed finished pixels
  // into the sums of later ones.
  std::vector<float> line(static_cast<size_t>(length) * 4);
  for (int l = 0; l < lines; ++l) {
    for (int i = 0; i < length; ++i) {
      float* src = horizontal ? plane->at(i, l) : plane->at(l, i);
      std::copy(src, src + 4, line.begin() + static_cast<std::ptrdiff_t>(i) * 4);
    }
    for (int i = 0; i < length; ++i) {
      float sum[4] = {0, 0, 0, 0};
      for (int j = -radius; j <= radius; ++j) {
        // Positions beyond the ends read the end pixel, so the weights still add up to 1 and
        // borders do not darken.
        const int s = std::min(std::max(i + j, 0), length - 1);
        const float weight = k[static_cast<size_t>(j + radius)];
        const float* p = &line[static_cast<size_t>(s) * 4];
        for (int c = 0; c < 4; ++c) sum[c] += p[c] * weight;
      }
      float* dst = horizontal ? plane->at(i, l) : plane->at(l, i);
      std::copy(sum, sum + 4, dst);
    }
  }
}

}  // namespace

std::vector<unsigned char> blurPicture(const unsigned char* rgba, int width, int height,
                                       const std::vector<BlurPass>& passes) {
  const size_t bytes = width > 0 && height > 0 ? static_cast<size_t>(width) * static_cast<size_t>(height) * 4 : 0;
  if (!rgba || bytes == 0) return {};
  if (passes.empty()) return std::vector<unsigned char>(rgba, rgba + bytes);
  const int factor = reduction(width, height);
  Plane plane;
  // Rounded up so the last columns are covered: width 5 at factor 2 gives 3 small pixels.
  plane.w = (width + factor - 1) / factor;
  plane.h = (height + factor - 1) / factor;
  plane.px.assign(static_cast<size_t>(plane.w) * static_cast<size_t>(plane.h) * 4, 0.f);
  // Down: each small pixel the mean of the (premultiplied) pixels it covers.
  for (int y = 0; y < plane.h; ++y)
    for (int x = 0; x < plane.w; ++x) {
      float sum[4] = {0, 0, 0, 0};
      int n = 0;
      for (int dy = 0; dy < factor; ++dy)
        for (int dx = 0; dx < factor; ++dx) {
          const int sx = x * factor + dx, sy = y * factor + dy;
          // The last small pixel may reach past the picture, so the mean divides by the pixels
          // really inside. Rounding up guarantees at least one, so n is never 0.
          if (sx >= width || sy >= height) continue;
          const unsigned char* p = rgba + (static_cast<size_t>(sy) * static_cast<size_t>(width) + sx) * 4;
          const float a = p[3] / 255.f;
          // Weighting by alpha keeps the colour of fully transparent pixels from bleeding into
          // their neighbours.
          sum[0] += p[0] * a;
          sum[1] += p[1] * a;
          sum[2] += p[2] * a;
          sum[3] += a;
          ++n;
        }
      float* d = plane.at(x, y);
      for (int c = 0; c < 4; ++c) d[c] = sum[c] / static_cast<float>(n);
    }
  // Sigma is given in pixels of the full picture, so it shrinks with it: 8 at factor 2 is 4 small
  // pixels. The passes run in order, each on the result of the one before.
  for (const BlurPass& pass : passes) blurPass(&plane, pass.horizontal, pass.sigma / static_cast<float>(factor));
  // Up: bilinear between the small pixels' centres, back to straight alpha. Where a column
  // reads from is the same on every row: worked out once.
  std::vector<int> left(static_cast<size_t>(width)), right(static_cast<size_t>(width));
  std::vector<float> across(static_cast<size_t>(width));
  for (int x = 0; x < width; ++x) {
    // Maps pixel centres, not corners, to avoid shifting the picture. At factor 2, x = 3 gives 3.5
    // / 2 - 0.5 = 1.25: small pixel 1 with a quarter of pixel 2. At factor 1 it gives x itself.
    const float fx = std::min(std::max((static_cast<float>(x) + 0.5f) / factor - 0.5f, 0.f), plane.w - 1.f);
    left[static_cast<size_t>(x)] = static_cast<int>(fx);
    right[static_cast<size_t>(x)] = std::min(left[static_cast<size_t>(x)] + 1, plane.w - 1);
    across[static_cast<size_t>(x)] = fx - static_cast<float>(left[static_cast<size_t>(x)]);
  }
  std::vector<unsigned char> out(bytes);
  unsigned char* o = out.data();
  for (int y = 0; y < height; ++y) {
    const float fy = std::min(std::max((static_cast<float>(y) + 0.5f) / factor - 0.5f, 0.f), plane.h - 1.f);
    const int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, plane.h - 1);
    const float ty = fy - static_cast<float>(y0);
    const float* upper = plane.at(0, y0);
    const float* lower = plane.at(0, y1);
    for (int x = 0; x < width; ++x, o += 4) {
      const size_t i0 = static_cast<size_t>(left[static_cast<size_t>(x)]) * 4;
      const size_t i1 = static_cast<size_t>(right[static_cast<size_t>(x)]) * 4;
      const float tx = across[static_cast<size_t>(x)];
      float v[4];
      for (int c = 0; c < 4; ++c) {
        const float top = upper[i0 + c] + (upper[i1 + c] - upper[i0 + c]) * tx;
        const float bottom = lower[i0 + c] + (lower[i1 + c] - lower[i0 + c]) * tx;
        v[c] = top + (bottom - top) * ty;
      }
      const float alpha = v[3];
      // Fully transparent results become black with alpha 0 rather than dividing by zero.
      const float unmultiply = alpha > 0.f ? 1.f / alpha : 0.f;
      // Every weight is positive, so nothing is below 0.
      for (int c = 0; c < 3; ++c) o[c] = static_cast<unsigned char>(std::min(v[c] * unmultiply + 0.5f, 255.f));
      o[3] = static_cast<unsigned char>(std::min(alpha * 255.f + 0.5f, 255.f));
    }
  }
  return out;
}

}  // namespace render
}  // namespace cocos2d
