// How each node kind draws through the current renderer. Without one (headless) every draw
// returns at once. Positions come from the node-to-world transform, the one the hit tests use.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/base/ccUTF8.h"
#include "engine/core/label/CCLabelAtlas.h"
#include "engine/core/label/CCLabelBMFont.h"
#include "engine/core/label/CCLabelFreeType.h"
#include "engine/core/nodes/CCDrawNode.h"
#include "engine/core/nodes/CCLayerColor.h"
#include "engine/core/nodes/CCProgressTimer.h"
#include "engine/core/render/CCRenderer.h"
#include "engine/core/render/GlyphAtlas.h"
#include "engine/core/sprites/CCScale9Sprite.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/core/textures/CCTexture2D.h"

namespace cocos2d {

namespace {

// One scratch buffer for the vertices of the node being drawn (drawing is main-thread only).
std::vector<ccVertex>& scratch() {
  // The buffer keeps its capacity between nodes, which saves allocations. A second call empties
  // what the first returned, so a draw must submit its vertices before anything else asks for the
  // buffer.
  static std::vector<ccVertex> vertices;
  vertices.clear();
  return vertices;
}

void submit(CCRenderer* renderer, CCTexture2D* texture, const std::vector<ccVertex>& vertices) {
  if (!vertices.empty()) renderer->drawTriangles(texture, kCCBlendFuncDefault, vertices.data(), vertices.size());
}

ccColor4B toColor4B(const ccColor4F& c, GLubyte opacity = 255) {
  ccColor4B out = ccc4BFromccc4F(c);
  out.a = static_cast<GLubyte>(out.a * opacity / 255);
  return out;
}

// A coloured node's transform, moved to the whole-point position when it asks for one.
CCAffineTransform drawTransform(CCNodeRGBA* node) {
  CCAffineTransform t = node->nodeToWorldTransform();
  if (!node->isEnableCeilPosition()) return t;
  const CCPoint shift = node->getPositionForDraw() - node->getPosition();
  // The shift is in the parent's space: through the parent's linear part.
  const CCAffineTransform parent =
      node->getParent() ? node->getParent()->nodeToWorldTransform() : CCAffineTransformIdentity;
  // Only the linear part is used because the shift is a difference, not a place. With a shift of
  // (0.6, 0) under a parent scaled by 2, tx grows by 1.2; adding the parent's translation too
  // would move the node twice.
  t.tx += parent.a * shift.x + parent.c * shift.y;
  t.ty += parent.b * shift.x + parent.d * shift.y;
  return t;
}

// Joins the first point to each following pair, so n points give n - 2 triangles: four corners
// become (0, 1, 2) and (0, 2, 3). This fills the outline exactly when it is convex. The texture
// coordinates stay 0 because these shapes are submitted without a texture.
void appendFan(std::vector<ccVertex>* out, const CCAffineTransform& t, const std::vector<CCPoint>& points,
               ccColor4B color) {
  if (points.size() < 3) return;
  auto corner = [&](const CCPoint& p) {
    const CCPoint w = CCPointApplyAffineTransform(p, t);
    return ccVertex{w.x, w.y, color, 0.f, 0.f};
  };
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    out->push_back(corner(points[0]));
    out->push_back(corner(points[i]));
    out->push_back(corner(points[i + 1]));
  }
}

void appendSegment(std::vector<ccVertex>* out, const CCAffineTransform& t, const CCPoint& a, const CCPoint& b,
                   float halfWidth, ccColor4B color) {
  const CCPoint d = b - a;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  // A zero length has no direction, and the division below would give invalid corners.
  if (length <= 0.f || halfWidth <= 0.f) return;
  // The perpendicular, scaled to half the width. From (0, 0) to (10, 0) with half width 2 it is
  // (0, 2), so the corners are (0, 2), (10, 2), (10, -2) and (0, -2). The widening happens before
  // the transform, so a scaled node also scales its line thickness.
  const CCPoint n(-d.y / length * halfWidth, d.x / length * halfWidth);
  appendFan(out, t, {a + n, b + n, b - n, a - n}, color);
}

void appendDisc(std::vector<ccVertex>* out, const CCAffineTransform& t, const CCPoint& centre, float radius,
                ccColor4B color) {
  if (radius <= 0.f) return;
  // One rim point every 15 degrees, which the fan turns into 22 triangles whatever the radius.
  const int kSegments = 24;
  std::vector<CCPoint> points;
  points.reserve(kSegments);
  for (int i = 0; i < kSegments; ++i) {
    const float a = 2.f * static_cast<float>(M_PI) * static_cast<float>(i) / kSegments;
    points.push_back(CCPoint(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)));
  }
  appendFan(out, t, points, color);
}

}  // namespace

namespace render {
// Gives the sprite's quad in its own space and the matching texture area, for both the sprite and
// the progress timer. With content 100 wide, offset 10 and a rect 30 wide, the plain quad covers
// 10 to 40. Flipped, it starts at 90 with width -30 and covers 60 to 90, mirrored about the
// content's middle. Callers must therefore accept negative sizes.
void spriteQuad(const CCSprite* sprite, CCRect* where, CCRect* uv) {
  const CCRect& rect = sprite->getTextureRect();
  const CCPoint& offset = sprite->getOffsetPosition();
  const CCSize& content = sprite->getContentSize();
  *where = CCRect(offset.x, offset.y, rect.size.width, rect.size.height);
  // A flip mirrors the picture inside the content: the quad's sides swap.
  if (sprite->isFlipX()) {
    where->origin.x = content.width - offset.x;
    where->size.width = -rect.size.width;
  }
  if (sprite->isFlipY()) {
    where->origin.y = content.height - offset.y;
    where->size.height = -rect.size.height;
  }
  *uv = render::textureRectToUV(sprite->getTexture(), rect, sprite->isTextureRectRotated());
}
}  // namespace render

void CCSprite::draw() {
  CCRenderer* renderer = ccCurrentRenderer();
  // A sprite without a texture still draws when m_bEmptyTex is set; its quad is then submitted
  // with a null texture.
  if (!renderer || (!m_pobTexture && !m_bEmptyTex)) return;
  std::vector<ccVertex>& v = scratch();
  CCRect where, uv;
  render::spriteQuad(this, &where, &uv);
  render::appendQuad(&v, drawTransform(this), where, uv, render::displayedColor(m_tDisplayedColor, m_cDisplayedOpacity),
                     m_bRectRotated);
  submit(renderer, m_pobTexture, v);
}

void CCLayerColor::draw() {
  CCRenderer* renderer = ccCurrentRenderer();
  if (!renderer) return;
  std::vector<ccVertex>& v = scratch();
  render::appendQuad(&v, nodeToWorldTransform(), CCRect(0, 0, m_obContentSize.width, m_obContentSize.height),
                     CCRect(0, 0, 1, 1), render::displayedColor(m_displayedColor, m_displayedOpacity));
  submit(renderer, nullptr, v);
}

namespace extension {
void CCScale9Sprite::draw() {
  CCRenderer* renderer = ccCurrentRenderer();
  if (!renderer || !m_pTexture) return;
  std::vector<ccVertex>& v = scratch();
  const CCAffineTransform t = drawTransform(this);
  const ccColor4B color = render::displayedColor(m_tDisplayedColor, m_cDisplayedOpacity);
  for (const Patch& patch : m_patches) {
    // A patch squeezed to nothing, or to a negative size, would draw nothing useful or come out
    // mirrored, so it is left out. The others go to the renderer in one call.
    if (patch.destination.size.width <= 0 || patch.destination.size.height <= 0) continue;
    render::appendQuad(&v, t, patch.destination, render::textureRectToUV(m_pTexture, patch.source, false), color);
  }
  submit(renderer, m_pTexture, v);
}
}  // namespace extension

void CCDrawNode::draw() {
  CCRenderer* renderer = ccCurrentRenderer();
  if (!renderer || m_shapes.empty()) return;
  std::vector<ccVertex>& v = scratch();
  const CCAffineTransform t = nodeToWorldTransform();
  // Shapes are appended in list order into a single batch. The radius has a meaning per kind: the
  // dot's radius, half the segment's thickness, or half the polygon's border thickness. A dot must
  // hold at least one point and a segment two, as they are read without a check.
  for (const Shape& shape : m_shapes) {
    switch (shape.kind) {
      case Shape::kDot: appendDisc(&v, t, shape.points[0], shape.radius, toColor4B(shape.fill)); break;
      case Shape::kSegment: {
        const ccColor4B c = toColor4B(shape.fill);
        appendSegment(&v, t, shape.points[0], shape.points[1], shape.radius, c);
        // Round ends.
        appendDisc(&v, t, shape.points[0], shape.radius, c);
        appendDisc(&v, t, shape.points[1], shape.radius, c);
        break;
      }
      case Shape::kPolygon: {
        appendFan(&v, t, shape.points, toColor4B(shape.fill));
        if (shape.radius > 0.f) {
          const ccColor4B c = toColor4B(shape.border);
          // The modulo joins the last point back to the first, closing the border. It is appended
          // after the fill, so it lies over the fill's edge, half its thickness on either side.
          for (size_t i = 0; i < shape.points.size(); ++i)
            appendSegment(&v, t, shape.points[i], shape.points[(i + 1) % shape.points.size()], shape.radius, c);
        }
        break;
      }
    }
  }
  submit(renderer, nullptr, v);
}

namespace render {
void drawLine(const CCPoint& origin, const CCPoint& destination, const ccColor4F& color, float width) {
  CCRenderer* renderer = ccCurrentRenderer();
  if (!renderer) return;
  std::vector<ccVertex>& v = scratch();
  // The points are taken as world coordinates, hence the identity transform. Widths below 1 are
  // raised to 1: a width of 0.5 gives a half width of 0.5, and a width of 4 gives 2.
  appendSegment(&v, CCAffineTransformIdentity, origin, destination, std::max(width, 1.f) / 2.f, toColor4B(color));
  submit(renderer, nullptr, v);
}
}  // namespace render

namespace {

// The point where a ray from `m` (inside the unit square) at `angle` (radians, clockwise from
// straight up, or anticlockwise when `reverse`) leaves the square.
CCPoint squareExit(const CCPoint& m, float angle, bool reverse) {
  const float dx = (reverse ? -1.f : 1.f) * std::sin(angle), dy = std::cos(angle);
  // Finds the distance to each side the ray faces and keeps the nearest. Sides it runs parallel to
  // are passed over, which avoids dividing by almost zero; sine and cosine are never both that
  // small, so the starting value gets replaced. From (0.5, 0.5) at angle 0, t is 0.5 and the exit
  // is (0.5, 1).
  float t = 1e9f;
  if (dx > 1e-6f) t = std::min(t, (1.f - m.x) / dx);
  if (dx < -1e-6f) t = std::min(t, -m.x / dx);
  if (dy > 1e-6f) t = std::min(t, (1.f - m.y) / dy);
  if (dy < -1e-6f) t = std::min(t, -m.y / dy);
  return CCPoint(m.x + t * dx, m.y + t * dy);
}

// The shown part of a progress timer, as triangles in the sprite's unit square.
std::vector<CCPoint> progressShape(const CCProgressTimer* timer) {
  const float alpha = timer->getPercentage() / 100.f;
  std::vector<CCPoint> fan;
  if (alpha <= 0.f) return fan;
  const CCPoint m = timer->getMidpoint();
  if (timer->getType() == kCCProgressTimerTypeBar) {
    // Along each axis with a change rate the bar grows from the midpoint to both sides.
    const CCPoint rate = timer->getBarChangeRate();
    // A rate of 0 keeps an axis at full length; a rate of 1 makes it follow the percentage. At 25%
    // with rate (1, 0), w is 0.25 and h is 1. A midpoint x of 0 then shows 0 to 0.25, and one of
    // 0.5 shows 0.375 to 0.625.
    const float w = 1.f - rate.x * (1.f - alpha), h = 1.f - rate.y * (1.f - alpha);
    const float x = m.x * (1.f - w), y = m.y * (1.f - h);
    return {CCPoint(x, y), CCPoint(x + w, y), CCPoint(x + w, y + h), CCPoint(x, y + h)};
  }
  // Radial: a sweep from straight up, through the corners it passes.
  const bool reverse = timer->isReverseDirection();
  const float sweep = alpha * 2.f * static_cast<float>(M_PI);
  // The sweep's two ends, plus the corners strictly between them. Without the corners a triangle
  // would cut straight across them. At 25% from the centre the outline is the midpoint, (0.5, 1),
  // (1, 1) and (1, 0.5): two triangles.
  std::vector<float> angles = {0.f, sweep};
  const CCPoint corners[4] = {CCPoint(1, 1), CCPoint(1, 0), CCPoint(0, 0), CCPoint(0, 1)};
  for (const CCPoint& c : corners) {
    // Passing x before y measures the angle from straight up, growing clockwise, to match
    // squareExit(); negating x does the same for the reverse direction. Results below zero are
    // moved up a full turn, so the top-left corner seen from the centre becomes 315 degrees
    // instead of -45.
    float a = std::atan2((reverse ? -1.f : 1.f) * (c.x - m.x), c.y - m.y);
    if (a < 0) a += 2.f * static_cast<float>(M_PI);
    if (a > 0.f && a < sweep) angles.push_back(a);
  }
  // The fan joins neighbours in the list, so the angles must rise; the corners were added in a
  // fixed order after both ends.
  std::sort(angles.begin(), angles.end());
  fan.push_back(m);
  for (float a : angles) fan.push_back(squareExit(m, a, reverse));
  return fan;
}

}  // namespace

void CCProgressTimer::draw() {
  CCRenderer* renderer = ccCurrentRenderer();
  if (!renderer || !m_pSprite || !m_pSprite->getTexture()) return;
  const std::vector<CCPoint> shape = progressShape(this);
  // At 0% the shape is empty, and nothing is submitted.
  if (shape.size() < 3) return;
  CCRect where, uv;
  render::spriteQuad(m_pSprite, &where, &uv);
  const bool rotated = m_pSprite->isTextureRectRotated();
  const ccColor3B spriteColor = m_pSprite->getColor();
  // The sprite is drawn here on the timer's behalf, so its own tint and opacity are multiplied in:
  // 200 with 128 gives 200 * 128 / 255 = 100.
  const ccColor4B color{static_cast<GLubyte>(m_tDisplayedColor.r * spriteColor.r / 255),
                        static_cast<GLubyte>(m_tDisplayedColor.g * spriteColor.g / 255),
                        static_cast<GLubyte>(m_tDisplayedColor.b * spriteColor.b / 255),
                        static_cast<GLubyte>(m_cDisplayedOpacity * m_pSprite->getOpacity() / 255)};
  const CCAffineTransform t = drawTransform(this);
  auto corner = [&](const CCPoint& s) {
    const CCPoint p = CCPointApplyAffineTransform(
        CCPoint(where.origin.x + s.x * where.size.width, where.origin.y + s.y * where.size.height), t);
    // The unit square's (s, t) in the texture; rotated frames lie a quarter turn clockwise.
    const float u = rotated ? uv.origin.x + s.y * uv.size.width : uv.origin.x + s.x * uv.size.width;
    const float vv = rotated ? uv.origin.y + s.x * uv.size.height : uv.origin.y + (1.f - s.y) * uv.size.height;
    return ccVertex{p.x, p.y, color, u, vv};
  };
  std::vector<ccVertex>& v = scratch();
  for (size_t i = 1; i + 1 < shape.size(); ++i) {
    v.push_back(corner(shape[0]));
    v.push_back(corner(shape[i]));
    v.push_back(corner(shape[i + 1]));
  }
  submit(renderer, m_pSprite->getTexture(), v);
}

void CCLabelAtlas::draw() {
  CCRenderer* renderer = ccCurrentRenderer();
  if (!renderer || !m_pobTexture) return;
  std::vector<ccVertex>& v = scratch();
  const CCAffineTransform t = drawTransform(this);
  const ccColor4B color = render::displayedColor(m_tDisplayedColor, m_cDisplayedOpacity);
  for (size_t i = 0; i < m_string.size(); ++i) {
    CCRect cell;
    // Each byte of the string is one cell. A byte without a cell is skipped but still leaves its
    // gap, because positions come from the index. The cast keeps bytes above 127 from turning
    // negative.
    if (!cellFor(static_cast<unsigned char>(m_string[i]), &cell)) continue;
    const CCRect where(static_cast<float>(i * m_itemWidth), 0.f, static_cast<float>(m_itemWidth),
                       static_cast<float>(m_itemHeight));
    render::appendQuad(&v, t, where, render::textureRectToUV(m_pobTexture, cell, false), color);
  }
  submit(renderer, m_pobTexture, v);
}

void CCLabelBMFont::draw() {
  CCRenderer* renderer = ccCurrentRenderer();
  if (!renderer || !m_pobTexture || !m_pConfiguration) return;
  std::vector<ccVertex>& v = scratch();
  const CCAffineTransform t = drawTransform(this);
  const ccColor4B color = render::displayedColor(m_tDisplayedColor, m_cDisplayedOpacity);
  const float lineHeight = static_cast<float>(m_pConfiguration->getCommonHeight());
  // The same walk as the layout: lines from the top, kerning between neighbours.
  float penX = 0.f, lineTop = m_obContentSize.height;
  uint32_t previous = 0;
  for (uint32_t c : utf8::decode(m_string)) {
    if (c == '\n') {
      penX = 0.f;
      lineTop -= lineHeight;
      previous = 0;
      continue;
    }
    const CCBMFontConfiguration::Glyph* g = m_pConfiguration->glyph(c);
    // A character missing from the font takes no width and leaves `previous` alone, so its two
    // neighbours are kerned as if they touched.
    if (!g) continue;
    if (previous) penX += static_cast<float>(m_pConfiguration->kerning(previous, c));
    // Font offsets run down from the line's top while y runs up here. With the line top at 40, a
    // yOffset of 5 and a height of 20, the quad spans 15 to 35.
    const CCRect where(penX + g->xOffset, lineTop - g->yOffset - g->rect.size.height, g->rect.size.width,
                       g->rect.size.height);
    render::appendQuad(&v, t, where, render::textureRectToUV(m_pobTexture, g->rect, false), color);
    penX += static_cast<float>(g->xAdvance);
    previous = c;
  }
  submit(renderer, m_pobTexture, v);
}

void CCLabelFreeType::draw() {
  CCRenderer* renderer = ccCurrentRenderer();
  if (!renderer || m_lines.empty()) return;
  CCGlyphAtlas* atlas = CCGlyphAtlas::shared();
  if (!atlas) return;
  const int pixelSize = static_cast<int>(std::lround(m_fontSize));
  const float lineHeight = getLineHeight();
  const float textHeight = lineHeight * static_cast<float>(m_lines.size());
  float top = m_obContentSize.height;
  // With content 100 high and text 60 high, centred text starts at 80 and bottom text at 60. Text
  // taller than the content sticks out evenly when centred, and past the top when aligned to the
  // bottom.
  if (m_vAlignment == kCCVerticalTextAlignmentCenter) top -= (m_obContentSize.height - textHeight) / 2;
  if (m_vAlignment == kCCVerticalTextAlignmentBottom) top = textHeight;
  // The base line sits the font's ascender below the line's top, the line's spare height
  // shared above and below.
  const float ascender = atlas->ascender(pixelSize);
  const float spare = (lineHeight - static_cast<float>(pixelSize)) / 2;
  const CCAffineTransform t = drawTransform(this);
  const ccColor4B color = render::displayedColor(m_tDisplayedColor, m_cDisplayedOpacity);
  ccColor4B outline = m_outlineColor;
  // The outline has its own colour, so the node's opacity must be applied separately for both to
  // fade together.
  outline.a = static_cast<GLubyte>(outline.a * m_cDisplayedOpacity / 255);
  const float o = m_outlineSize;
  // The outline: the text drawn shifted around its place, under the text itself.
  const CCPoint outlineShifts[8] = {CCPoint(-o, 0),  CCPoint(o, 0), CCPoint(0, -o), CCPoint(0, o),
                                    CCPoint(-o, -o), CCPoint(o, o), CCPoint(-o, o), CCPoint(o, -o)};
  // Eight shifted copies and then the text, or the text alone without an outline. The text must be
  // the last pass, so that its triangles follow the outline's in the batch.
  const int passes = o > 0.f ? 9 : 1;
  std::vector<ccVertex>& v = scratch();
  for (int pass = 0; pass < passes; ++pass) {
    const bool text = pass == passes - 1;
    const CCPoint shift = text ? CCPoint() : outlineShifts[pass];
    for (size_t li = 0; li < m_lines.size(); ++li) {
      const textlayout::Line& line = m_lines[li];
      float penX = 0.f;
      if (m_hAlignment == kCCTextAlignmentCenter) penX = (m_obContentSize.width - line.width) / 2;
      if (m_hAlignment == kCCTextAlignmentRight) penX = m_obContentSize.width - line.width;
      // With top 80, line height 40, font size 32 and ascender 30, the spare is 4 and the second
      // line's base line lies at 80 - 40 - 4 - 30 = 6.
      const float baseLine = top - lineHeight * static_cast<float>(li) - spare - ascender;
      for (size_t i = line.begin; i < line.end && i < m_chars.size(); ++i) {
        const CCGlyphAtlas::Glyph* g = atlas->glyph(m_chars[i], pixelSize);
        // Blanks and characters without a glyph add no quad, but the pen still moves by their
        // advance below. m_advances is read with the same index as m_chars, so it must be at least
        // as long.
        if (g && g->rect.size.width > 0) {
          const CCRect where(penX + g->left + shift.x, baseLine + g->top - g->rect.size.height + shift.y,
                             g->rect.size.width, g->rect.size.height);
          render::appendQuad(&v, t, where, render::textureRectToUV(atlas->texture(), g->rect, false),
                             text ? color : outline);
        }
        penX += m_advances[i];
      }
    }
  }
  submit(renderer, atlas->texture(), v);
}

}  // namespace cocos2d
