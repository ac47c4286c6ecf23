// The renderer of a real window, over OpenGL ES 2: textures are uploaded from the engine's
// textures on first use (again when their pixels change), triangles are batched while texture
// and blend state stay the same, clipping uses the stencil buffer and render targets are
// framebuffer objects. Every call comes from the thread that made it (the main thread); calls
// from any other are dropped and logged.
// A frame may be begun as a recorded one: its calls are kept instead of drawn, and the frame is
// drawn from the record only when something needs its pixels (a read inside the frame, a render
// target's pixels, a read of the finished frame, drawing outside the frame), with the same
// result as if it had been drawn as it went. A frame nobody looks at costs no GL drawing.
// A frame that would draw what the window shows already is not drawn again: the frame's calls
// are recorded and set against those of the frame on screen (every triangle, texture, state and
// target, the window's size); when nothing differs and no texture's pixels changed, no GL call
// is made and the window keeps showing the last frame. The window system's requests to redraw
// (expose, resize) draw the next frame whatever it holds.
// A frame that differs from the one on screen only in a small part (a glow pulsing on an
// otherwise still screen) is drawn into a picture of the window kept by the renderer, with GL's
// scissor round the part that changed (the old and new places of the triangles that differ), and
// that picture is copied to the window: a few pixels are drawn again instead of every layer.
#pragma once

#include <array>
#include <functional>
#include <cstdint>
#include <memory>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/render/CCRenderer.h"

namespace cocos2d {

class CGLRenderer : public CCRenderer {
public:
  CGLRenderer();
  ~CGLRenderer() override;
  CGLRenderer(const CGLRenderer&) = delete;
  CGLRenderer& operator=(const CGLRenderer&) = delete;

  // Compiles the shaders; needs a current GL context. False (logged) when it fails.
  bool init();

  // Starts a frame on the window's framebuffer of `frameWidth` x `frameHeight` pixels: clears
  // it, and maps the world rectangle (0, 0, worldSize) onto the viewport (pixels, origin
  // bottom-left). `recorded`: the frame's calls are recorded, and drawn only when needed. A
  // recorded frame not drawn yet is dropped.
  void beginFrame(int frameWidth, int frameHeight, const CCRect& viewport, const CCSize& worldSize,
                  bool recorded = false);
  // Draws what is still batched. False when the frame was recorded and is not drawn (yet),
  // or was the same as the frame on screen and is not drawn at all (nothing to show).
  bool endFrame();
  // Whether a frame the same as the one on screen is skipped (on by default). Frames begun as
  // recorded ones are drawn on demand instead, and not compared.
  void setSkipUnchangedFrames(bool skip) { m_bSkipUnchanged = skip; }
  bool skipsUnchangedFrames() const { return m_bSkipUnchanged; }
  // The picture on screen is lost (exposed, resized): the next frame is drawn.
  void invalidateFrame() { m_bForceRedraw = true; }
  // Frames drawn and frames skipped as unchanged so far, and every GL draw call issued.
  unsigned int framesDrawn() const { return m_uFramesDrawn; }
  unsigned int framesSkipped() const { return m_uFramesSkipped; }
  // Frames drawn again only where they changed, and the window pixels the last frame drawn
  // drew again (all of them when it was drawn whole).
  unsigned int framesDrawnPartly() const { return m_uFramesPartly; }
  unsigned long long lastFrameRedrawnPixels() const { return m_uLastFramePixels; }
  unsigned long long totalDrawCalls() const { return m_uTotalDrawCalls; }
  // Draws the last frame from its record if it is not drawn yet. True when the framebuffer
  // holds a recorded frame drawn since its end (now or by a call that needed it) that nobody has
  // taken yet: the caller reads it back or shows it; false otherwise.
  bool drawRecordedFrame();
  // RGBA pixels of the window's framebuffer, bottom row first, into `pixels` (emptied when
  // nothing can be read); a frame kept every frame reuses the same block.
  void readFramePixels(int width, int height, std::vector<unsigned char>* pixels);
  // What is drawn so far into the current framebuffer (the frame's, or the innermost target's)
  // at pixels (x, y), `width` x `height`: copied into `rgba`, which holds that block already
  // (RGBA, bottom row first); pixels outside the framebuffer are left as they are.
  bool readDrawnPixels(int x, int y, int width, int height, std::vector<unsigned char>* rgba);

  // Draw calls of the current frame so far, and of the last whole frame (the copy of a partly
  // drawn frame to the window is not one of them).
  unsigned int drawCalls() const { return m_uDrawCalls; }
  unsigned int lastFrameDrawCalls() const { return m_uLastFrameDrawCalls; }
  // Calls of the last frame drawn from its record that were left out, covered by an opaque
  // picture over the whole frame drawn after them (a full-screen panel or snapshot).
  unsigned int lastFrameCoveredCalls() const { return m_uLastFrameCovered; }
  // Program changes of the last whole frame (a batch of another kind of draw than the one
  // before it: plain colour, texture, stencil mark with a threshold, masked).
  unsigned int lastFrameProgramSwitches() const { return m_uLastFrameSwitches; }

  void drawTriangles(CCTexture2D* texture, const ccBlendFunc& blend, const ccVertex* vertices, size_t count) override;
  void drawMaskedTriangles(CCTexture2D* texture, CCTexture2D* mask, float alpha, const ccVertex* vertices,
                           size_t count) override;
  void beginStencil(float alphaThreshold, bool inverted) override;
  void useStencil() override;
  void endStencil() override;
  void beginTarget(int width, int height, const std::vector<unsigned char>& pixels) override;
  void clearTarget(const ccColor4F& color) override;
  void endTarget(std::vector<unsigned char>* pixels) override;

private:
  struct TextureCopy {
    unsigned int name = 0;
    unsigned int version = 0;
    bool failed = false;
    bool opaque = false;  // every pixel's alpha is full
  };
  struct Target {
    unsigned int framebuffer = 0, texture = 0, stencil = 0;
    int width = 0, height = 0;
  };
  struct Stencil {
    bool inverted;
  };
  struct View {
    unsigned int framebuffer;
    int viewport[4];
    float projection[4];
    float worldWidth, worldHeight;
    std::vector<Stencil> stencils;
  };

  // A call of a recorded frame, its vertices at `first` in the record's vertex list.
  struct Call {
    enum Kind { kTriangles, kMasked, kBeginStencil, kUseStencil, kEndStencil, kBeginTarget, kClearTarget } kind;
    unsigned int name, mask;  // GL texture names, resolved when recorded
    uint64_t id;              // the batch key of the texture (0: plain colour or placeholder)
    ccBlendFunc blend;
    float value;  // masked alpha or stencil threshold
    bool flag;    // inverted stencil; placeholder triangles
    bool opaque;  // triangles: the texture (or plain colour) has no see-through pixel
    size_t first, count;
    int width, height;
    ccColor4F color;
  };
  enum class Record { kNone, kRecording, kPending, kDrawnUnread };

  bool onOwnThread();
  bool recording() const { return m_record == Record::kRecording; }
  // In a recorded frame, a new recorded call of the kind with a copy of the vertices (its
  // other fields zero, for the caller to fill); null when the frame is drawn as it goes.
  Call* record(Call::Kind kind, const ccVertex* vertices = nullptr, size_t count = 0);
  // Draws the recorded calls so far and goes on drawing as calls come; the calls drawn become
  // the shown record (whole only when the frame ends without further calls).
  void drawRecord();
  // Whether the finished record makes the same calls as the frame on screen (every field but
  // the vertices and their number), and whether it draws just what that frame drew.
  bool sameShapeAsShown() const;
  bool sameAsShown() const;
  // Window pixels: corners (x0, y0, x1, y1) or a rectangle (x, y, width, height), origin
  // bottom-left.
  using Box = std::array<int, 4>;
  // The corners of the pixels that the triangles cover, with a margin for filtering.
  Box pixelBox(const ccVertex* vertices, size_t count) const;
  // Cuts the corners `box` back by what `cover` hides of it: emptied when it hides all, cut on
  // one side when it hides that side's whole edge, left otherwise.
  static void trimBox(Box* box, const Box& cover);
  // Calls `visit` (the call's index, the world corners left, bottom, right, top) for each quad
  // of full alpha and upright that replaces what lies under it (an opaque picture or colour
  // with a blend that replaces, outside any clipping and render target), in order, until it
  // answers false.
  void opaqueQuads(const std::vector<Call>& calls, const std::vector<ccVertex>& vertices,
                   const std::function<bool(size_t, const float*)>& visit) const;
  // Into m_damage, the rectangles that a record of the same shape as the frame on screen
  // changes: where the triangles that differ lay and lie now, a few boxes apart. False when the
  // record differs otherwise or the parts cover over half the frame: the frame is drawn whole.
  bool damagedRects();
  // The window's kept picture at the frame's size; false (logged once) when GL cannot make it.
  bool ensureCanvas();
  // A framebuffer of a texture (starting with `pixels`, or undefined when null) and a stencil;
  // false when GL finds it incomplete. Deleting leaves the target empty.
  bool makeTarget(int width, int height, const unsigned char* pixels, Target* target);
  void deleteTarget(Target* target);
  // Copies the kept picture to the window's framebuffer.
  void present();
  // One GL draw of the vertices from the shared buffer, with the current program and state.
  void drawArrays(const ccVertex* vertices, size_t count);
  // The index of the last recorded call that covers the whole frame with opaque pixels,
  // outside any clipping and render target: what the calls before it draw cannot show, and
  // they are left out. 0 when none does.
  size_t coveringCall(const std::vector<Call>& calls, const std::vector<ccVertex>& vertices) const;
  // A frame recorded and ended but not drawn is drawn before the renderer is used otherwise.
  void drawPendingFrame();
  void clearFrame(bool resetCounts = true);
  // Draws the calls of a record from the one that covers all before it (`covered`); `count`
  // counts the calls left out.
  void replay(const std::vector<Call>& calls, const std::vector<ccVertex>& vertices,
              const std::vector<std::vector<unsigned char>>& pixels, size_t covered, bool count);
  void emitTriangles(unsigned int name, uint64_t id, const ccBlendFunc& blend, bool placeholder,
                     const ccVertex* vertices, size_t count);
  void emitMasked(unsigned int name, unsigned int maskName, uint64_t id, float alpha, const ccVertex* vertices,
                  size_t count);
  void liveBeginStencil(float alphaThreshold, bool inverted);
  void liveUseStencil();
  void liveEndStencil();
  void liveBeginTarget(int width, int height, const unsigned char* pixels, size_t size);
  void liveClearTarget(const ccColor4F& color);
  void flush();
  // The GL name of the texture's copy (uploaded now when needed); 0 when it cannot be had.
  unsigned int textureName(CCTexture2D* texture);
  void deleteQueuedTextures();
  void applyView();
  void applyStencilFunc();

  // The shader variants; a batch draws with the least one that serves it.
  enum ProgramKind { kColourProgram, kTextureProgram, kAlphaTestProgram, kMaskedProgram, kProgramKinds };
  struct Program {
    unsigned int name = 0;
    int projection = -1, alphaTest = -1, maskAlpha = -1;
    unsigned int viewSerial = 0;  // the view whose projection it holds
  };
  bool buildProgram(ProgramKind kind, unsigned int vertexShader);
  // Makes the program current, with the current view's projection.
  Program& useProgram(ProgramKind kind);

  // The window's picture kept between frames, and the part of it the open frame draws again.
  struct Canvas {
    Target picture;
    bool fresh = false;  // holds the frame on screen
    bool failed = false;
  };
  Canvas m_canvas;
  bool m_bToCanvas = false;
  std::vector<Box> m_damage;
  int m_scissor[4] = {0, 0, 0, 0};

  std::thread::id m_owner;
  bool m_bReady = false;
  Program m_programs[kProgramKinds];
  int m_currentProgram = -1;
  unsigned int m_viewSerial = 1;
  unsigned int m_buffer = 0, m_white = 0;
  bool m_bBatchMasked = false;  // the batch is one masked draw
  bool m_bBlending = true;      // GL_BLEND is on
  unsigned int m_batchMask = 0;
  float m_batchMaskAlpha = 1.f;

  std::unordered_map<uint64_t, TextureCopy> m_textures;
  std::vector<ccVertex> m_batch;
  uint64_t m_batchTexture = 0;
  unsigned int m_batchName = 0;
  ccBlendFunc m_batchBlend = kCCBlendFuncDefault;
  float m_alphaTest = -1.f;
  bool m_bMarking = false;  // drawing a stencil mark

  View m_view{};
  std::vector<View> m_savedViews;
  std::vector<Target> m_targets;
  int m_frameWidth = 0, m_frameHeight = 0;
  CCRect m_frameViewport;
  CCSize m_frameWorld;
  Record m_record = Record::kNone;
  std::vector<Call> m_calls;
  std::vector<ccVertex> m_recordedVertices;
  std::vector<std::vector<unsigned char>> m_recordedPixels;  // the targets' starting contents
  std::unordered_set<unsigned int> m_recordedNames;          // textures the recorded calls use
  // The frame on screen, as recorded, while it is known whole.
  bool m_bSkipUnchanged = true;
  bool m_bComparing = false;  // the open frame is recorded to be set against the shown one
  bool m_bUploaded = false;   // a texture's pixels went to GL during the open frame
  bool m_bForceRedraw = false;
  bool m_bHaveShown = false;
  std::vector<Call> m_shownCalls;
  std::vector<ccVertex> m_shownVertices;
  std::vector<std::vector<unsigned char>> m_shownPixels;
  int m_shownWidth = 0, m_shownHeight = 0;
  CCRect m_shownViewport;
  CCSize m_shownWorld;
  unsigned int m_uFramesDrawn = 0, m_uFramesSkipped = 0, m_uFramesPartly = 0;
  unsigned long long m_uLastFramePixels = 0;
  unsigned long long m_uTotalDrawCalls = 0;
  unsigned int m_uDrawCalls = 0, m_uLastFrameDrawCalls = 0;
  unsigned int m_uSwitches = 0, m_uLastFrameSwitches = 0;
  unsigned int m_uCovered = 0, m_uLastFrameCovered = 0;
};

}  // namespace cocos2d
