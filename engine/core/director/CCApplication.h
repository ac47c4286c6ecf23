// The application: the engine reports the life of the window through its callbacks, and
// `run` is the real run loop, which steps the director at the animation interval.
#pragma once

#include <functional>
#include <map>

namespace cocos2d {

enum ccLanguageType {
  kLanguageEnglish = 0,
  kLanguageChinese,
  kLanguageFrench,
  kLanguageItalian,
  kLanguageGerman,
  kLanguageSpanish,
  kLanguageRussian,
  kLanguageKorean,
  kLanguageJapanese,
  kLanguageHungarian,
  kLanguagePortuguese,
  kLanguageArabic,
};

enum TargetPlatform {
  kTargetWindows,
  kTargetLinux,
  kTargetMacOS,
  kTargetAndroid,
  kTargetIphone,
  kTargetIpad,
};

class CCApplication {
public:
  // A hook that sees each native window message the loop passes; true when it consumed it.
  typedef std::function<bool(void* message)> WebFunction;

  CCApplication();
  virtual ~CCApplication();

  // The application object (the one constructed last and still alive), or null.
  static CCApplication* sharedApplication();

  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;
  // Sets the director's animation interval (seconds per frame).
  virtual void setAnimationInterval(double interval);
  virtual ccLanguageType getCurrentLanguage();
  virtual TargetPlatform getTargetPlatform();
  // Window callbacks of this engine build; by default they do nothing.
  virtual void applicationDidMinimize() {}
  virtual void applicationWillRestore() {}
  virtual void applicationDidMaximize() {}
  virtual bool applicationDidResize() { return true; }
  virtual void applicationDidAskToQuit() {}

  // The run loop: `applicationDidFinishLaunching`, then one director frame step per
  // animation interval (dt measured on the program clock) until the view's `endApp`, the
  // director's end, or the frame limit; then `applicationDidAskToQuit` and the director's
  // end. Returns 0, or 1 when the launch failed.
  int run();
  // Ends the loop after this many frames (0: no limit), so the client runs headless in CI.
  void setFrameLimit(unsigned int frames) { m_uFrameLimit = frames; }
  unsigned int getFrameLimit() const { return m_uFrameLimit; }
  unsigned int getFramesRun() const { return m_uFramesRun; }

  // Registry of message hooks (the embedded web view's), by the number its owner chose.
  // Adding under a number in use replaces that hook.
  void addWebFunction(int id, WebFunction function);
  void removeWebFunction(int id);
  bool hasWebFunction(int id) const { return m_webFunctions.count(id) != 0; }
  // Offers a message to the hooks in ascending number order until one consumes it.
  bool dispatchWebMessage(void* message);

private:
  unsigned int m_uFrameLimit = 0;
  unsigned int m_uFramesRun = 0;
  std::map<int, WebFunction> m_webFunctions;
};

}  // namespace cocos2d
