// Where the nodes draw. Headless there is no renderer and every draw returns at once; a window
// back end installs one for the frames it shows. Nodes hand over triangles in world points
// (their node-to-world transform, the one the hit tests use); the renderer batches runs that
// share texture and blend state into one draw call.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/base/CCAffineTransform.h"
#include "engine/core/base/CCGeometry.h"
#include "engine/core/base/ccTypes.h"

namespace cocos2d {

class CCNode;
class CCSprite;
class CCTexture2D;

// Source and destination factors with GL's numbering (0x0302 is GL_SRC_ALPHA).
struct ccBlendFunc {
  unsigned int src;
  unsigned int dst;
  bool operator==(const ccBlendFunc& o) const { return src == o.src && dst == o.dst; }
};
// Straight alpha over what is drawn already.
static const ccBlendFunc kCCBlendFuncDefault = {0x0302, 0x0303};

// A corner of a triangle: position in world points, colour, texture coordinates (0..1, v down
// the texture's rows).
struct ccVertex {
  float x, y;
  ccColor4B color;
  float u, v;
};

class CCRenderer {
public:
  virtual ~CCRenderer() = default;

  // Triangles, three corners each. A null texture draws plain colour.
  virtual void drawTriangles(CCTexture2D* texture, const ccBlendFunc& blend, const ccVertex* vertices,
                             size_t count) = 0;

  // Triangles whose picture is cut by the mask's alpha, sampled at the same texture
  // coordinates, and faded by `alpha` (0..1); straight alpha blending. A renderer that cannot
  // mask draws nothing rather than the whole picture.
  virtual void drawMaskedTriangles(CCTexture2D* texture, CCTexture2D* mask, float alpha, const ccVertex* vertices,
                                   size_t count) {
    (void)texture, (void)mask, (void)alpha, (void)vertices, (void)count;
  }

  // Clipping: what is drawn between `beginStencil` and `useStencil` marks the stencil (pixels
  // with alpha at or below the threshold do not count when it is below 1); what is drawn from
  // `useStencil` to `endStencil` shows only inside the mark (outside when inverted). Nests.
  virtual void beginStencil(float alphaThreshold, bool inverted) = 0;
  virtual void useStencil() = 0;
  virtual void endStencil() = 0;

  // Off-screen targets of a pixel size: world points map one to one onto the target's pixels
  // (origin bottom-left) from `beginTarget` to `endTarget`, which hands back the pixels (RGBA,
  // bottom row first). `pixels` holds the target's contents before the drawing. Nests.
  virtual void beginTarget(int width, int height, const std::vector<unsigned char>& pixels) = 0;
  virtual void clearTarget(const ccColor4F& color) = 0;
  virtual void endTarget(std::vector<unsigned char>* pixels) = 0;
};

// The renderer of the frame being drawn; null headless.
CCRenderer* ccCurrentRenderer();
void ccSetCurrentRenderer(CCRenderer* renderer);

// Helpers for the nodes' draw functions.
namespace render {

// A node's displayed colour and opacity as a vertex colour.
ccColor4B displayedColor(const ccColor3B& color, GLubyte opacity);
// Two triangles for the node-space rectangle `rect` under `toWorld`, with texture coordinates
// `uv` (origin: the texture's top-left; size may be negative for flips). `rotated` reads the
// picture turned a quarter clockwise, as packed sheets store rotated frames.
void appendQuad(std::vector<ccVertex>* out, const CCAffineTransform& toWorld, const CCRect& rect, const CCRect& uv,
                ccColor4B color, bool rotated = false);
// Where a sprite's picture lies in its own node space (offset and flips applied), and the
// texture coordinates that go with it.
void spriteQuad(const CCSprite* sprite, CCRect* where, CCRect* uv);
// Texture coordinates of a pixel rectangle of the texture (top-left origin).
CCRect textureRectToUV(const CCTexture2D* texture, const CCRect& pixels, bool rotated);
// A line of the immediate drawing helpers, in world points.
void drawLine(const CCPoint& origin, const CCPoint& destination, const ccColor4F& color, float width);
// Draws a node-sized stand-in for a picture that could not be shown: a magenta box.
void drawPlaceholder(CCRenderer* renderer, const CCAffineTransform& toWorld, const CCSize& size);

}  // namespace render
}  // namespace cocos2d
