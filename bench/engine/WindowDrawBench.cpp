// Drawing a busy frame in the real window on llvmpipe: 2,000 sprites over 8 textures and 200
// labels. Reports the frame time and the draw calls per frame, which the batching bounds by
// texture and state changes rather than by node count. Beside it, the anchor: the same 2,000
// sprites drawn straight through SDL2 and GLES2 with the least shader there is, the floor the
// engine's frame is read against in the same run. Needs a display: run under xvfb-run.
#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/base/CCArray.h"
#include "engine/core/base/CCPoolManager.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/label/CCLabelFreeType.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/core/textures/CCImage.h"
#include "engine/core/textures/CCTexture2D.h"
#include "engine/core/tree/CCScene.h"
#include "engine/core/window/GLRenderer.h"
#include "engine/core/window/SdlWindow.h"
#include "ProcessCpu.h"

using namespace cocos2d;

namespace {

CCTexture2D* solidTexture(unsigned char r, unsigned char g, unsigned char b) {
  std::vector<unsigned char> pixels(32 * 32 * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = r;
    pixels[i + 1] = g;
    pixels[i + 2] = b;
    pixels[i + 3] = 255;
  }
  CCImage image;
  CCTexture2D* texture = new CCTexture2D();
  if (!image.initWithRawData(pixels.data(), pixels.size(), 32, 32, true) || !texture->initWithImage(&image)) {
    texture->release();
    return nullptr;
  }
  return texture;
}

// The engine's window of 1280 x 720 for the director; null (the benchmark skipped) without one.
std::unique_ptr<CSdlWindow> openWindow(benchmark::State& state) {
  CCEGLView* view = CCEGLView::sharedOpenGLView();
  view->setFrameSize(1280, 720);
  CCDirector::sharedDirector()->setOpenGLView(view);
  std::string error;
  std::unique_ptr<CSdlWindow> window = CSdlWindow::create(view, &error);
  if (!window) state.SkipWithError(("no window: " + error).c_str());
  return window;
}

// Arg 1: sprites grouped by texture, 0: mixed; both drawn whole every frame. Arg 2: grouped, with
// only the moving sprite's part drawn again.
void BM_WindowFrame(benchmark::State& state) {
  const bool grouped = state.range(0) != 0;
  const bool whole = state.range(0) != 2;
  std::unique_ptr<CSdlWindow> window = openWindow(state);
  if (!window) return;
  CCDirector* director = CCDirector::sharedDirector();
  CCScene* scene = CCScene::create();
  std::vector<CCTexture2D*> textures;
  for (int i = 0; i < 8; ++i)
    textures.push_back(solidTexture(static_cast<unsigned char>(30 * i), 128, static_cast<unsigned char>(255 - 30 * i)));
  // Grouped: each texture's sprites follow one another (z-order by texture); mixed: every
  // neighbour changes texture, the worst case for batching.
  for (int i = 0; i < 2000; ++i) {
    const int t = grouped ? i / 250 : i % 8;
    CCSprite* sprite = CCSprite::createWithTexture(textures[static_cast<size_t>(t)]);
    sprite->setPosition(ccp(static_cast<float>((i * 37) % 1280), static_cast<float>((i * 53) % 720)));
    scene->addChild(sprite, grouped ? t : 0);
  }
  for (int i = 0; i < 200; ++i) {
    CCLabelFreeType* label = CCLabelFreeType::createWithTTF(("Label " + std::to_string(i)).c_str(), "", 16);
    label->setPosition(ccp(static_cast<float>((i * 97) % 1200) + 40, static_cast<float>((i * 31) % 700) + 10));
    scene->addChild(label, 100);
  }
  director->runWithScene(scene);
  director->mainLoop(1.f / 60);
  // One sprite moves every frame, so every frame is drawn (an unchanged one is not); whole, as
  // after an expose, unless only its part is asked for.
  CCNode* mover = static_cast<CCNode*>(scene->getChildren()->objectAtIndex(0));
  float x = 0;
  for (auto _ : state) {
    x = x > 1200 ? 0 : x + 1;
    mover->setPositionX(x);
    if (whole) window->renderer()->invalidateFrame();
    director->mainLoop(1.f / 60);
  }
  state.counters["draw_calls"] = window->renderer()->lastFrameDrawCalls();
  state.counters["frames_drawn"] = window->renderer()->framesDrawn();
  state.counters["frames_drawn_partly"] = window->renderer()->framesDrawnPartly();
  state.counters["nodes"] = 2200;
  for (CCTexture2D* texture : textures) texture->release();
  CCDirector::purgeSharedDirector();
  window.reset();
  CCEGLView::purgeSharedOpenGLView();
}
BENCHMARK(BM_WindowFrame)->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(60);

// An idle start screen: a window-sized backdrop, a panel and a dialog over it and some text,
// unchanged for 600 frames. Reports the process CPU time per frame, the GL driver's threads
// included, with unchanged frames skipped (1) and drawn (0).
void BM_IdleWindowFrame(benchmark::State& state) {
  const bool skip = state.range(0) != 0;
  constexpr int kFrames = 600;
  std::unique_ptr<CSdlWindow> window = openWindow(state);
  if (!window) return;
  CCDirector* director = CCDirector::sharedDirector();
  window->skipUnchangedFrames(skip);
  CCScene* scene = CCScene::create();
  CCTexture2D* backdrop = solidTexture(40, 90, 60);
  CCTexture2D* panel = solidTexture(200, 180, 150);
  CCTexture2D* dialog = solidTexture(240, 240, 230);
  struct Layer {
    CCTexture2D* texture;
    float width, height;
  } layers[] = {{backdrop, 1280, 720}, {panel, 1100, 620}, {dialog, 700, 420}};
  for (const Layer& l : layers) {
    CCSprite* sprite = CCSprite::createWithTexture(l.texture);
    sprite->setScaleX(l.width / 32);
    sprite->setScaleY(l.height / 32);
    sprite->setPosition(ccp(640, 360));
    scene->addChild(sprite);
  }
  for (int i = 0; i < 30; ++i) {
    CCLabelFreeType* label = CCLabelFreeType::createWithTTF(("Item " + std::to_string(i)).c_str(), "", 18);
    label->setPosition(ccp(static_cast<float>(340 + (i % 5) * 150), static_cast<float>(200 + (i / 5) * 60)));
    scene->addChild(label);
  }
  director->runWithScene(scene);
  director->mainLoop(1.f / 60);
  double cpu = 0;
  unsigned int drawn = 0;
  for (auto _ : state) {
    const unsigned int drawnBefore = window->renderer()->framesDrawn();
    const double before = lmbench::ProcessCpuSeconds();
    for (int i = 0; i < kFrames; ++i) director->mainLoop(1.f / 60);
    cpu = lmbench::ProcessCpuSeconds() - before;
    drawn = window->renderer()->framesDrawn() - drawnBefore;
  }
  state.counters["cpu_ms_per_frame"] = cpu * 1e3 / kFrames;
  state.counters["frames_drawn"] = drawn;
  for (CCTexture2D* texture : {backdrop, panel, dialog})
    if (texture) texture->release();
  CCDirector::purgeSharedDirector();
  window.reset();
  CCEGLView::purgeSharedOpenGLView();
}
BENCHMARK(BM_IdleWindowFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

GLuint compileShader(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

// The engine's sprites as the hand-written program would draw them: the same window, the same
// 32 x 32 pictures at the same places grouped by texture, the vertices rebuilt and uploaded
// every frame, one draw per texture, then the swap.
void BM_WindowFrameAnchor(benchmark::State& state) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no display");
    return;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Window* window = SDL_CreateWindow("anchor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    if (window) SDL_DestroyWindow(window);
    state.SkipWithError("no GL context");
    return;
  }
  SDL_GL_SetSwapInterval(0);
  const GLuint vs = compileShader(GL_VERTEX_SHADER,
                                  "attribute vec2 a_position;\n"
                                  "attribute vec4 a_color;\n"
                                  "attribute vec2 a_uv;\n"
                                  "varying vec4 v_color;\n"
                                  "varying vec2 v_uv;\n"
                                  "void main() {\n"
                                  "  gl_Position = vec4(a_position / vec2(640.0, 360.0) - 1.0, 0.0, 1.0);\n"
                                  "  v_color = a_color;\n"
                                  "  v_uv = a_uv;\n"
                                  "}\n");
  const GLuint fs = compileShader(GL_FRAGMENT_SHADER,
                                  "precision mediump float;\n"
                                  "uniform sampler2D u_texture;\n"
                                  "varying vec4 v_color;\n"
                                  "varying vec2 v_uv;\n"
                                  "void main() { gl_FragColor = texture2D(u_texture, v_uv) * v_color; }\n");
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glBindAttribLocation(program, 0, "a_position");
  glBindAttribLocation(program, 1, "a_color");
  glBindAttribLocation(program, 2, "a_uv");
  glLinkProgram(program);
  glUseProgram(program);
  glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
  GLuint textures[8];
  glGenTextures(8, textures);
  for (int t = 0; t < 8; ++t) {
    std::vector<unsigned char> pixels(32 * 32 * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
      pixels[i] = static_cast<unsigned char>(30 * t);
      pixels[i + 1] = 128;
      pixels[i + 2] = static_cast<unsigned char>(255 - 30 * t);
      pixels[i + 3] = 255;
    }
    glBindTexture(GL_TEXTURE_2D, textures[t]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 32, 32, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }
  struct Vertex {
    float x, y;
    unsigned char color[4];
    float u, v;
  };
  std::vector<Vertex> vertices;
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, 1280, 720);
  glClearColor(0.f, 0.f, 0.f, 1.f);
  for (auto _ : state) {
    vertices.clear();
    for (int i = 0; i < 2000; ++i) {
      const float x = static_cast<float>((i * 37) % 1280) - 16.f, y = static_cast<float>((i * 53) % 720) - 16.f;
      const Vertex c[4] = {{x, y, {255, 255, 255, 255}, 0.f, 1.f},
                           {x + 32.f, y, {255, 255, 255, 255}, 1.f, 1.f},
                           {x, y + 32.f, {255, 255, 255, 255}, 0.f, 0.f},
                           {x + 32.f, y + 32.f, {255, 255, 255, 255}, 1.f, 0.f}};
      for (int k : {0, 1, 2, 2, 1, 3}) vertices.push_back(c[k]);
    }
    glClear(GL_COLOR_BUFFER_BIT);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, u)));
    // Each texture's 250 sprites follow one another, as in the grouped engine frame.
    for (int t = 0; t < 8; ++t) {
      glBindTexture(GL_TEXTURE_2D, textures[t]);
      glDrawArrays(GL_TRIANGLES, t * 250 * 6, 250 * 6);
    }
    SDL_GL_SwapWindow(window);
  }
  state.counters["draw_calls"] = 8;
  glDeleteBuffers(1, &buffer);
  glDeleteTextures(8, textures);
  glDeleteProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
}
BENCHMARK(BM_WindowFrameAnchor)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
