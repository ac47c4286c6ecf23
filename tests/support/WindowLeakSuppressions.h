// What the leak checker of the sanitizer build leaves out of a run that opens windows: the
// desktop bus library that SDL's input methods use keeps a buffer to the exit, and so do GTK,
// its type system and fonts, and the browser's libraries behind the web view. The window tests
// hand it to the checker themselves; the local-servers tool writes it for the client it starts.
#pragma once

namespace lmtest {

constexpr char kWindowLeakSuppressions[] =
    "leak:libdbus-1.so\n"
    "leak:libglib-2.0.so\nleak:libgobject-2.0.so\nleak:libgio-2.0.so\nleak:libgtk-3.so\nleak:libgdk-3.so\n"
    "leak:libfontconfig.so\nleak:libwebkit2gtk-4.1.so\nleak:libjavascriptcoregtk-4.1.so\n";

}  // namespace lmtest
