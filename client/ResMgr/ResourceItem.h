// One resource package of a resource list, as the configuration check builds it and the asset
// and silent download managers work it.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

// The most bytes one resource package may come to, whichever manager fetches it.
constexpr size_t kMaxResourcePackageBytes = 128u << 20;

enum ResourceItemState {
  E_RES_ITEM_PENDING = 0,
  E_RES_ITEM_DONE = 1,
  E_RES_ITEM_FAILED = 2,
};

// The resource lists by key; a list's key is also its kind for the asset download manager.
enum ResourceListKind {
  E_RES_LIST_SILENT = 1,
  E_RES_LIST_NOTICE = 2,
  E_RES_LIST_REQUIRED = 3,
  E_RES_LIST_SPECIFY = 4,
};

struct ResourceItem {
  int state = E_RES_ITEM_PENDING;
  int reserved = 0;
  int resVersion = 0;
  std::string fileName;  // the URL's last segment
  std::string url;
  std::string localPath;  // the download folder; the zip is localPath + fileName
  int size = 0;           // "zip_size", bytes
  int failures = 0;
  int failureLimit = 1;  // 2 for required packages; failed once failures exceed it
  std::string md5;       // 32 hexadecimal digits of the whole zip
  std::string title;
  int minAppVersion = 0;  // versionToNumber of "mix_app_version"
  int maxAppVersion = 0;  // versionToNumber of "max_app_version"
};

typedef std::vector<ResourceItem> ResourceItemList;
typedef std::map<int, ResourceItemList> ResourceLists;
