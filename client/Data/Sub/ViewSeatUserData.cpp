// Per-view-seat user data of the table.
#include "Data/Sub/ViewSeatUserData.h"

LMViewSeatUserData::~LMViewSeatUserData() { m_bWatching = 0; }
