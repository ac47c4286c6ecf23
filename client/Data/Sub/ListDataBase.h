// Base of every entry shown in a scrolling list of the lobby: where the entry sits in its data.
#pragma once

#include <cstdint>

class ListDataBase {
public:
  virtual ~ListDataBase() = default;

  // Position of the entry in its data list.
  int32_t nListIndex = 0;
};
