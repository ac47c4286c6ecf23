// Fuzz target: any bytes unpacked as a 7z archive (the download component's resource packages
// come from the network) by both forms of the unpacker into a fresh folder two levels down this
// target's own scratch folder (other targets of a replay share the process's). Nothing may
// appear outside the target folder, and no link inside it.
#include <filesystem>
#include <string>
#include <system_error>

#include "Download/Source/Decompress/C7zipFolderCompress.h"
#include "framework/PathFunctions.h"
#include "FuzzScratch.h"
#include "FuzzTarget.h"

namespace {

namespace fs = std::filesystem;

// This target's folder in the process's scratch folder.
std::string OwnScratch() { return lmfuzz::ScratchDir() + "/decompress_7z"; }

// Traps on anything below the run folder but the input and the target's own tree, and on
// anything in this target's scratch folder but the run folder.
void CheckNothingOutside(const std::string& run) {
  std::error_code ec;
  for (fs::recursive_directory_iterator it(run, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string rel = fs::relative(it->path(), run).string();
    const bool inTarget = rel.compare(0, 13, "above/target/") == 0;
    if (rel != "in.7z" && rel != "above" && rel != "above/target" && !inTarget) __builtin_trap();
    if (it->is_symlink()) __builtin_trap();
  }
  if (ec) __builtin_trap();
  for (const fs::directory_entry& e : fs::directory_iterator(OwnScratch())) {
    if (e.path().filename() != "run") __builtin_trap();
  }
}

}  // namespace

#ifdef LM_LIBFUZZER
// libarchive sizes its buffers by the archive's stated sizes and takes an allocation that fails
// as a damaged archive (the unpacker then refuses it). Here a C allocation beyond what the
// sanitizer serves fails too, as it does in the program, rather than end the run; operator new
// still reports one.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
#endif

LM_FUZZ_TARGET(decompress_7z) {
  const std::string run = OwnScratch() + "/run";
  const std::string archive = run + "/in.7z";
  const std::string target = run + "/above/target";
  for (const bool wide : {true, false}) {
    std::error_code ec;
    fs::remove_all(run, ec);
    if (!fs::create_directories(target, ec)) __builtin_trap();
    lmfuzz::WriteInput(archive, data, size);
    C7zipFolderCompress unpacker;
    if (wide)
      unpacker.DeCompressFileToFolder(PathToUtf16(archive), PathToUtf16(target));
    else
      unpacker.DeCompressFileToFolder(archive, target);
    CheckNothingOutside(run);
  }
  return 0;
}
