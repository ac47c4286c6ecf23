// Base of a list entry that also knows its cell in the list view, so that a list adapter can
// place real entries and its own placeholder cells (loading, invitation, before and after the
// loaded range) through one interface.
#pragma once

#include <cstdint>

#include "Data/Sub/ListDataBase.h"

class ListViewDataBase : public ListDataBase {
public:
  ~ListViewDataBase() override = default;

  // Position of the cell in the list view; -1 while the entry is not placed.
  int32_t nViewIndex = -1;
  // 0 for a real data entry (owned by its data manager); other values are the adapter's own
  // placeholder kinds, which the adapter creates and deletes itself.
  int32_t nViewType = 0;
};
