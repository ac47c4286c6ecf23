// The current renderer and the quad helpers the nodes draw with.
#include "engine/core/render/CCRenderer.h"

#include "engine/core/textures/CCTexture2D.h"

namespace cocos2d {

namespace {
CCRenderer* g_renderer = nullptr;
}

CCRenderer* ccCurrentRenderer() { return g_renderer; }

void ccSetCurrentRenderer(CCRenderer* renderer) { g_renderer = renderer; }

namespace render {

ccColor4B displayedColor(const ccColor3B& color, GLubyte opacity) {
  return ccColor4B{color.r, color.g, color.b, opacity};
}

void appendQuad(std::vector<ccVertex>* out, const CCAffineTransform& toWorld, const CCRect& rect, const CCRect& uv,
                ccColor4B color, bool rotated) {
  const float x0 = rect.origin.x, y0 = rect.origin.y;
  const float x1 = x0 + rect.size.width, y1 = y0 + rect.size.height;
  const float u0 = uv.origin.x, v0 = uv.origin.y;
  const float u1 = u0 + uv.size.width, v1 = v0 + uv.size.height;
  // Corners bottom-left, bottom-right, top-left, top-right. The texture's rows run down, so
  // the node's bottom takes v1. A rotated frame lies a quarter turn clockwise in its sheet:
  // the node's left edge runs along the region's top row.
  struct Corner {
    float x, y, u, v;
  };
  Corner c[4];
  if (!rotated) {
    c[0] = {x0, y0, u0, v1};
    c[1] = {x1, y0, u1, v1};
    c[2] = {x0, y1, u0, v0};
    c[3] = {x1, y1, u1, v0};
  } else {
    c[0] = {x0, y0, u0, v0};
    c[1] = {x1, y0, u0, v1};
    c[2] = {x0, y1, u1, v0};
    c[3] = {x1, y1, u1, v1};
  }
  ccVertex v[4];
  for (int i = 0; i < 4; ++i) {
    const CCPoint p = CCPointApplyAffineTransform(CCPoint(c[i].x, c[i].y), toWorld);
    v[i] = ccVertex{p.x, p.y, color, c[i].u, c[i].v};
  }
  const int order[6] = {0, 1, 2, 2, 1, 3};
  for (int i : order) out->push_back(v[i]);
}

CCRect textureRectToUV(const CCTexture2D* texture, const CCRect& pixels, bool rotated) {
  if (!texture || texture->getPixelsWide() == 0 || texture->getPixelsHigh() == 0) return CCRect(0, 0, 1, 1);
  const float w = static_cast<float>(texture->getPixelsWide());
  const float h = static_cast<float>(texture->getPixelsHigh());
  // A rotated frame's rectangle gives the upright size; in the sheet it is turned.
  const float pw = rotated ? pixels.size.height : pixels.size.width;
  const float ph = rotated ? pixels.size.width : pixels.size.height;
  return CCRect(pixels.origin.x / w, pixels.origin.y / h, pw / w, ph / h);
}

void drawPlaceholder(CCRenderer* renderer, const CCAffineTransform& toWorld, const CCSize& size) {
  if (!renderer || size.width <= 0 || size.height <= 0) return;
  std::vector<ccVertex> quad;
  appendQuad(&quad, toWorld, CCRect(0, 0, size.width, size.height), CCRect(0, 0, 1, 1), ccColor4B{255, 0, 255, 255});
  renderer->drawTriangles(nullptr, kCCBlendFuncDefault, quad.data(), quad.size());
}

}  // namespace render
}  // namespace cocos2d
