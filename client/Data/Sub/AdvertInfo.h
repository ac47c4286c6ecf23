// One lobby advertisement of the "Advert" configuration: its picture and the in-app command
// its click runs.
#pragma once

#include <string>
#include <vector>

struct LMAdvertInfo {
  std::string strResUrl;
  std::string strActionURL;
};

using LMAdvertList = std::vector<LMAdvertInfo>;
