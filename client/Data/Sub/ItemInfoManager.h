// The player's own items as the client knows them: copies of the items table completed with
// the player's count and validity, one entry per (item id, sequence number). Replies of the
// item, purchase and welfare behaviours update it; the bag, shop and table panels read it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class ItemInfo;

class ItemInfoManager {
public:
  // Sequence number that matches every copy of an item.
  static constexpr int32_t kAnySeq = -1;
  // The welfare card.
  static constexpr uint32_t kFukaItemID = 33000000;

  // The one package, created empty on first use and destroyed at exit.
  static ItemInfoManager* getInstance();

  ItemInfoManager();
  ~ItemInfoManager();
  ItemInfoManager(const ItemInfoManager&) = delete;
  ItemInfoManager& operator=(const ItemInfoManager&) = delete;

  // The first entry of that id and sequence number (kAnySeq: any); null when none.
  ItemInfo* getItemInfoById(uint32_t id, int32_t seq) const;
  // Every welfare card, in list order (the entries themselves, not copies).
  std::vector<ItemInfo*> getFukaItems() const;
  // Takes the first entry of that id and sequence number out of the list, or with kAnySeq
  // every entry of that id. Panels may still hold them: they stay alive until the package ends.
  void deltItemInfoByID(uint32_t id, int32_t seq);
  // Adds to the plain stock (sequence 0) of an item, creating it from the items table.
  void addItemCount(uint32_t id, int32_t count);
  // Stores count and times of the entry with the item's id and sequence number, creating it
  // from the items table when needed.
  void updateItem(const ItemInfo& item);
  void setItemCount(uint32_t id, int32_t count);
  // The count of that copy, or with kAnySeq the sum over every copy; 0 when none.
  int32_t getItemCount(uint32_t id, int32_t seq) const;

  // The held entries in list order (owned by the package).
  std::vector<ItemInfo*> m_vecUserItemPackage;

private:
  // Appends a copy of the configured item with that sequence number; null for an unknown id.
  ItemInfo* appendFromConfig(uint32_t id, int32_t seq);

  std::vector<std::unique_ptr<ItemInfo>> m_owned;
};
