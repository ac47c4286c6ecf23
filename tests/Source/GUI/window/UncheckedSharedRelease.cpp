// The browser's script engine releases its shared counts through the program's copy of the
// standard library's release routine (a program's copy wins at load time), and that engine's
// objects carry type information the sanitizer's type check cannot see. The program's copy is
// made here, in the first object of the link, without that check.
#include <memory>

void lmUncheckedSharedRelease() {
  std::shared_ptr<int> count = std::make_shared<int>(1);
  count.reset();
}
