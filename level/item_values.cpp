// SPDX-License-Identifier: GPL-3.0-or-later
#include "level/item_values.h"

#include "level/item_range.h"
#include "level/level_tables.h"
#include "level/selection.h"

namespace fuzelon {

namespace {

// Gives a level's bombs, platforms and spawn points typed values by unpacking their packed bytes,
// changing one field and packing them again. A single change is checked against the field table,
// written into the game, brought into range if the item began outside it, then read back and
// undone if the value did not hold. A change to several items runs that same path on one after
// another and restores the pattern's saved data when one refuses.
bool Exists(const GameImage& game, int pattern, const LevelItem& item) {
  // The pattern is tested first, so ItemCount never gets an invalid one. Item numbers start at 1.
  return ValidPattern(pattern) && item.number >= 1 && item.number <= ItemCount(game, pattern, item.kind);
}

// The bytes an item occupies: a bomb's one (pattern 10 follows pattern 1
// through WriteBomb), a platform's three, a spawn point's two.
struct ItemBytes {
  // Zeroed, so the bytes a bomb or spawn point does not use compare equal when SetItemValue looks
  // for a change.
  uint8_t bytes[3] = {};
};

// Does no checking: the caller must have passed Exists. Platform 2 starts 3 bytes into its
// pattern's slot.
ItemBytes Read(const GameImage& game, int pattern, const LevelItem& item) {
  ItemBytes b;
  const int i = item.number - 1;
  switch (item.kind) {
    case ItemKind::Bomb: b.bytes[0] = game.BombTable[BombSlot(pattern) + i]; break;
    case ItemKind::Platform:
      for (int k = 0; k < 3; ++k) b.bytes[k] = game.PlatformTable[PlatformSlot(pattern) + 3 * i + k];
      break;
    case ItemKind::SpawnPoint:
      for (int k = 0; k < 2; ++k) b.bytes[k] = Peek(game.WorkImage, SpawnListAddresses[pattern] + 2 * i + k);
      break;
    case ItemKind::None: break;
  }
  return b;
}

// Must use the same offsets as Read, since SetItemValue also puts the old bytes back through it.
void Write(GameImage& game, int pattern, const LevelItem& item, const ItemBytes& b) {
  const int i = item.number - 1;
  switch (item.kind) {
    case ItemKind::Bomb: WriteBomb(game.BombTable, BombSlot(pattern) + i, b.bytes[0]); break;
    case ItemKind::Platform:
      for (int k = 0; k < 3; ++k) game.PlatformTable[PlatformSlot(pattern) + 3 * i + k] = b.bytes[k];
      break;
    case ItemKind::SpawnPoint:
      for (int k = 0; k < 2; ++k) Poke(game.WorkImage, SpawnListAddresses[pattern] + 2 * i + k, b.bytes[k]);
      break;
    case ItemKind::None: break;
  }
}

int High(uint8_t b) { return b >> 4; }
int Low(uint8_t b) { return b & 15; }
uint8_t WithHigh(uint8_t b, int v) { return static_cast<uint8_t>(v << 4 | (b & 15)); }
// The value is not masked: 16 or more would spill into the high half, so the range check must come
// before.
uint8_t WithLow(uint8_t b, int v) { return static_cast<uint8_t>((b & 0xF0) | v); }

// Platform bytes 35 84 12 in hex give column 3, row 5, orientation 8, length 4, first tile 1 and
// last tile 2.
int Value(const ItemBytes& b, ItemField field, ItemKind kind) {
  switch (field) {
    case ItemField::Column: return High(b.bytes[0]);
    case ItemField::Row: return Low(b.bytes[0]);
    case ItemField::Length: return Low(b.bytes[1]);
    case ItemField::Orientation: return High(b.bytes[1]);
    case ItemField::FirstTile: return High(b.bytes[2]);
    case ItemField::LastTile: return Low(b.bytes[2]);
    // X and Y lie in the same bytes as a platform's position and length, so the kind decides
    // whether they mean anything.
    case ItemField::X: return kind == ItemKind::SpawnPoint ? b.bytes[0] : -1;
    case ItemField::Y: return kind == ItemKind::SpawnPoint ? b.bytes[1] : -1;
  }
  return -1;
}

// Unlike Value it cannot see the kind, so the caller must know that the item has the field.
void Set(ItemBytes& b, ItemField field, int v) {
  switch (field) {
    case ItemField::Column: b.bytes[0] = WithHigh(b.bytes[0], v); break;
    case ItemField::Row: b.bytes[0] = WithLow(b.bytes[0], v); break;
    case ItemField::Length: b.bytes[1] = WithLow(b.bytes[1], v); break;
    case ItemField::Orientation: b.bytes[1] = WithHigh(b.bytes[1], v); break;
    case ItemField::FirstTile: b.bytes[2] = WithHigh(b.bytes[2], v); break;
    case ItemField::LastTile: b.bytes[2] = WithLow(b.bytes[2], v); break;
    case ItemField::X: b.bytes[0] = static_cast<uint8_t>(v); break;
    case ItemField::Y: b.bytes[1] = static_cast<uint8_t>(v); break;
  }
}

}  // namespace

// Takes one unbroken run of rows, so a kind's rows must stay together in FieldTable. A kind with
// no rows gives an empty span.
std::span<const FieldRow> FieldsOf(ItemKind kind) {
  size_t first = 0;
  while (first < std::size(FieldTable) && FieldTable[first].kind != kind) ++first;
  size_t last = first;
  while (last < std::size(FieldTable) && FieldTable[last].kind == kind) ++last;
  return {FieldTable + first, last - first};
}

const FieldRow* FindField(ItemKind kind, ItemField field) {
  for (const FieldRow& row : FieldsOf(kind))
    if (row.field == field) return &row;
  return nullptr;
}

int ItemValue(const GameImage& game, int pattern, const LevelItem& item, ItemField field) {
  // A field the kind lacks also gives -1, such as the length of a bomb.
  if (!Exists(game, pattern, item) || !FindField(item.kind, field)) return -1;
  return Value(Read(game, pattern, item), field, item.kind);
}

std::string ItemName(const LevelItem& item) {
  const char* kind = item.kind == ItemKind::Bomb       ? "Bomb"
                     : item.kind == ItemKind::Platform ? "Platform"
                     : item.kind == ItemKind::SpawnPoint ? "Spawn point"
                                                         : "Item";
  return std::string(kind) + " " + std::to_string(item.number);
}

ValueResult SetItemValue(GameImage& game, int pattern, const LevelItem& item, ItemField field, int value) {
  ValueResult result;
  const FieldRow* row = FindField(item.kind, field);
  // A missing item or field comes back unchanged with no refusal text.
  if (!Exists(game, pattern, item) || !row) return result;
  const std::string name = ItemName(item);
  // The table's range for orientation is 0 to 8, but just its two ends are valid: 4 would pass the
  // range test, so it is compared by itself.
  if (field == ItemField::Orientation ? value != Horizontal && value != Vertical : value < row->lo || value > row->hi) {
    result.refusal = field == ItemField::Orientation
                         ? name + ": orientation " + std::to_string(value) + " is neither horizontal (8) nor vertical (0)"
                         : name + ": " + row->name + " " + std::to_string(value) + " is outside " +
                               std::to_string(row->lo) + ".." + std::to_string(row->hi);
    return result;
  }
  const ItemBytes before = Read(game, pattern, item);
  // Asked before the write, because afterwards an item the typed value pushed out would look like
  // one loaded out of range and be moved instead of refused.
  const bool wasInRange = ItemInRange(game, pattern, item);
  ItemBytes typed = before;
  Set(typed, field, value);
  if (item.kind == ItemKind::Platform && EndsPlatformList(High(typed.bytes[0]), Low(typed.bytes[0]))) {
    result.refusal = name + " cannot take " + row->name + " " + std::to_string(value) +
                     ": column 15, row 15 would make its position byte FF, which ends the platform list";
    return result;
  }
  Write(game, pattern, item, typed);
  // An item in range must stay so as typed, as a drag or key keeps it; the
  // rest of one loaded out of range comes into range with the value, which
  // itself must stay as typed.
  if (!wasInRange) BringIntoRange(game, pattern, item);
  const ItemBytes after = Read(game, pattern, item);
  // The second test catches a typed value that BringIntoRange had to alter. A bomb at column 12,
  // row 4 given row 5 comes to column 8 and keeps row 5, so it is taken.
  if (!ItemInRange(game, pattern, item) || Value(after, field, item.kind) != value) {
    Write(game, pattern, item, before);
    result.refusal = name + " cannot take " + row->name + " " + std::to_string(value) + ": it would leave the area";
    return result;
  }
  for (int k = 0; k < 3; ++k) result.changed |= after.bytes[k] != before.bytes[k];
  return result;
}

bool SharedField(const ItemSet& items, ItemField field) {
  // An empty set shares no field; starting from true would say it shares them all.
  bool all = !items.Empty();
  items.ForEach([&](const LevelItem& item) { all = all && FindField(item.kind, field); });
  return all;
}

int SharedValue(const GameImage& game, int pattern, const ItemSet& items, ItemField field) {
  if (!SharedField(items, field)) return -1;
  int shared = -2;  // none seen yet
  items.ForEach([&](const LevelItem& item) {
    const int v = ItemValue(game, pattern, item, field);
    // Once values differ, -1 sticks, as no held value equals it: 3, 5, 3 goes from -2 to 3, -1 and
    // -1.
    shared = shared == -2 || shared == v ? v : -1;
  });
  return shared < 0 ? -1 : shared;
}

ValueResult SetItemsValue(GameImage& game, int pattern, const ItemSet& items, ItemField field, int value) {
  ValueResult result;
  // Must come before the pattern indexes the spawn tables below.
  if (!ValidPattern(pattern) || !SharedField(items, field)) return result;
  // Put back whole when one refuses; the spawn list is the pattern's only
  // state in WorkImage.
  const BombTableBytes bombs = game.BombTable;
  const PlatformTableBytes platforms = game.PlatformTable;
  uint8_t spawns[2 * MaxEnemies] = {};
  const int a = SpawnListAddresses[pattern];
  for (int k = 0; k < 2 * EnemyCounts[pattern]; ++k) spawns[k] = Peek(game.WorkImage, a + k);
  items.ForEach([&](const LevelItem& item) {
    // After a refusal the remaining items are passed over; items the pattern lacks are skipped
    // without refusing.
    if (!result.refusal.empty() || !Exists(game, pattern, item)) return;
    const ValueResult one = SetItemValue(game, pattern, item, field, value);
    result.changed |= one.changed;
    result.refusal = one.refusal;
  });
  if (!result.refusal.empty()) {
    // Column 12 suits a platform but not a bomb, so a platform already moved goes back too.
    // Restoring the whole bomb table also covers pattern 10, which WriteBomb changes along with
    // pattern 1.
    game.BombTable = bombs;
    game.PlatformTable = platforms;
    for (int k = 0; k < 2 * EnemyCounts[pattern]; ++k) Poke(game.WorkImage, a + k, spawns[k]);
    // Items taken before the refusal may have set this.
    result.changed = false;
  }
  return result;
}

}  // namespace fuzelon
