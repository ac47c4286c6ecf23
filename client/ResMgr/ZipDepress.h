// Resource packages (zip files) unpacked into the dynamic resource folders, every file
// recorded in the engine's path maps so that the engine finds it before the packaged one.
#pragma once

#include <cstdint>
#include <string>

struct ResourceItem;

// Entries larger than this are refused: a package's header is not trusted for an allocation.
const uint64_t kZipDepressMaxEntryBytes = 128u << 20;
// A package whose entries add up to more than this is refused whole, before any is written:
// a small download cannot fill the disk.
const uint64_t kZipDepressMaxPackageBytes = 1024u << 20;

// Unpacks the zip at `zipPath`. False when the archive cannot be opened or walked, when an
// entry was refused (a name that would leave the dynamic folders, an oversized or damaged
// entry), when a file could not be written whole (a full disk, a folder that is a file) and when
// the path maps could not be stored: such a package is not installed (none of its entries is
// recorded), and nothing is ever written outside the folders.
bool ZipDepress(const std::string& zipPath, int resVersion, int lowestVersion, int highestVersion);
// "base~begin~end.ext" becomes "base.ext" with its validity window; false (nothing changed)
// for any other name.
bool parseTimelinessName(std::string& name, int& begin, int& end);
// Creates every missing folder of `relative` ("a/b/") under `base`.
void createDirsForPath(const std::string& base, const std::string& relative);
// The dynamic resource manager's folder of that kind.
std::string getDynamicResourcePath(int kind);
// True for a non-empty name ending with "/".
bool isDirectoryEntry(const std::string& name);
// Unpacks the item's package (local folder + file name) with its version and client bounds,
// then deletes the package whatever came of it. False for a null item.
bool unzipResourcePackage(const ResourceItem* item);
