// SPDX-License-Identifier: GPL-3.0-or-later
#include "level/enemy_kinds.h"

#include <cstdio>

#include "level/level_tables.h"

namespace fuzelon {

namespace {

// A kind is a game address; the pictures tell them apart by its low byte.
struct KindEntry {
  // Stored in the order of the entry's two bytes, low byte first: 05 D0 is address 0xD005. The
  // second byte alone could not tell a sphere from a saucer, since both have CF.
  uint8_t first;
  uint8_t second;
  EnemyKind kind;
};
constexpr KindEntry Snail{0x05, 0xD0, EnemyKind::Snail};
constexpr KindEntry Sphere{0xEE, 0xCF, EnemyKind::Sphere};
constexpr KindEntry Saucer{0xC8, 0xCF, EnemyKind::Saucer};

// Entries count from 1, so this check must come before any offset of 2 * (k - 1) is formed.
bool ValidEntry(int k) { return k >= 1 && k <= MaxEnemies; }

}  // namespace

const EnemyBitmap& EnemyPicture(EnemyKind kind) {
  switch (kind) {
    case EnemyKind::Snail: return EnemyPictureResource("snail");
    case EnemyKind::Sphere: return EnemyPictureResource("sphere");
    case EnemyKind::Saucer: return EnemyPictureResource("saucer");
    case EnemyKind::Blank: break;
  }
  return EnemyPictureResource("blank");
}

// Must run for the shown pattern before its pictures are clicked, because ClickEnemyPicture writes
// through the address kept here. An invalid pattern leaves the earlier values standing.
void ShowEnemyKinds(LevelEditor& editor, int pattern) {
  if (!ValidPattern(pattern)) return;
  editor.CurrentEnemyCount = EnemyCounts[pattern];
  editor.CurrentEnemyListAddress = EnemyListAddresses[pattern];
}

EnemyKind KindOfEntry(const GameImage& game, int pattern, int k) {
  if (!ValidPattern(pattern) || !ValidEntry(k)) return EnemyKind::Blank;
  // Two bytes per entry: k = 3 reads offset 4 of the pattern's slot.
  switch (game.EnemyTable[EnemySlot(pattern) + 2 * (k - 1)]) {
    case Snail.first: return EnemyKind::Snail;
    case Sphere.first: return EnemyKind::Sphere;
    case Saucer.first: return EnemyKind::Saucer;
    default: return EnemyKind::Blank;
  }
}

// Stricter than KindOfEntry: the bytes 05 CF are Blank here, though their first byte alone shows a
// snail.
EnemyKind KindOfBytes(uint8_t first, uint8_t second) {
  for (const KindEntry& k : {Snail, Sphere, Saucer})
    if (first == k.first && second == k.second) return k.kind;
  return EnemyKind::Blank;
}

EnemyKind NamedKindOfEntry(const GameImage& game, int pattern, int k) {
  if (!ValidPattern(pattern) || !ValidEntry(k)) return EnemyKind::Blank;
  const int entry = EnemySlot(pattern) + 2 * (k - 1);
  return KindOfBytes(game.EnemyTable[entry], game.EnemyTable[entry + 1]);
}

std::string EntryKindText(const GameImage& game, int pattern, int k) {
  const EnemyKind kind = NamedKindOfEntry(game, pattern, k);
  // An invalid pattern or entry leaves here as "none", before the table is indexed below. Only a
  // valid entry whose bytes match no kind goes on to be spelled out.
  if (kind != EnemyKind::Blank || !ValidPattern(pattern) || !ValidEntry(k)) return KindName(kind);
  const int entry = EnemySlot(pattern) + 2 * (k - 1);
  char text[16];
  std::snprintf(text, sizeof text, "bytes %02X %02X", game.EnemyTable[entry], game.EnemyTable[entry + 1]);
  return text;
}

bool ClickEnemyPicture(GameImage& game, LevelEditor& editor, int pattern, int k) {
  if (!ValidPattern(pattern) || !ValidEntry(k)) return false;
  // Images 1..4 always belong to an enemy: every pattern has at least four.
  if (k >= 5 && editor.CurrentEnemyCount < k) return false;
  const int entry = EnemySlot(pattern) + 2 * (k - 1);
  const KindEntry* next = nullptr;
  // Chosen by the first byte, as the picture is. An entry of 05 12 therefore steps to a full
  // sphere, EE CF, and its odd second byte is replaced.
  switch (game.EnemyTable[entry]) {
    case Snail.first: next = &Sphere; break;
    case Sphere.first: next = &Saucer; break;
    case Saucer.first: next = &Snail; break;
    default: return true;  // unknown kinds stay as loaded
  }
  // The table and the list in WorkImage hold the same entry, so both bytes are written to both
  // places.
  game.EnemyTable[entry] = next->first;
  game.EnemyTable[entry + 1] = next->second;
  // Only an address ShowEnemyKinds set lies in the level data.
  const int address = editor.CurrentEnemyListAddress + 2 * (k - 1);
  // Both bytes of the entry must lie inside the level data. Otherwise only EnemyTable changes and
  // the image is left alone.
  if (address >= LevelDataStart && address + 1 <= LevelDataEnd) {
    Poke(game.WorkImage, address, next->first);
    Poke(game.WorkImage, address + 1, next->second);
  }
  return true;
}

const char* KindName(EnemyKind kind) {
  switch (kind) {
    case EnemyKind::Snail: return "snail";
    case EnemyKind::Sphere: return "sphere";
    case EnemyKind::Saucer: return "saucer";
    case EnemyKind::Blank: break;
  }
  return "none";
}

}  // namespace fuzelon
