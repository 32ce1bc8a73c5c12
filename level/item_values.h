// SPDX-License-Identifier: GPL-3.0-or-later
// An item's values as typed in the Properties panel: each field's name and
// range, its value now, and the change of one field through the same limits
// as the mouse and keys. A typed value on an item loaded out of range brings
// the rest of it into range too, so one value fixes it.
#pragma once

#include <span>
#include <string>

#include "image/game_image.h"
#include "level/level_editor.h"

namespace fuzelon {

enum class ItemField : uint8_t { Column, Row, Length, Orientation, FirstTile, LastTile, X, Y };

struct FieldRow {
  ItemKind kind;
  ItemField field;
  const char* name;  // as the panel labels it and a refusal names it
  int lo, hi;        // the values the editor's own moves give
  LevelAction action;  // what the step is called
};

inline constexpr FieldRow FieldTable[] = {
    {ItemKind::Bomb, ItemField::Column, "column", 0, 8, LevelAction::MoveBomb},
    {ItemKind::Bomb, ItemField::Row, "row", 0, 8, LevelAction::MoveBomb},
    {ItemKind::Platform, ItemField::Column, "column", 0, 15, LevelAction::MovePlatform},
    {ItemKind::Platform, ItemField::Row, "row", 0, 15, LevelAction::MovePlatform},
    {ItemKind::Platform, ItemField::Length, "length", 2, 15, LevelAction::ResizePlatform},
    // 0 vertical, 8 horizontal
    {ItemKind::Platform, ItemField::Orientation, "orientation", 0, 8, LevelAction::TurnPlatform},
    {ItemKind::Platform, ItemField::FirstTile, "first tile", 0, 15, LevelAction::ChangePlatformTile},
    {ItemKind::Platform, ItemField::LastTile, "last tile", 0, 15, LevelAction::ChangePlatformTile},
    {ItemKind::SpawnPoint, ItemField::X, "x", 2, 194, LevelAction::MoveSpawnPoint},
    {ItemKind::SpawnPoint, ItemField::Y, "y", 0, 166, LevelAction::MoveSpawnPoint},
};

// The rows of one kind's fields, in the panel's order.
std::span<const FieldRow> FieldsOf(ItemKind kind);
const FieldRow* FindField(ItemKind kind, ItemField field);

// The field's value now, as the game holds it (also out of range); -1 for
// an item the pattern lacks.
int ItemValue(const GameImage& game, int pattern, const LevelItem& item, ItemField field);

// "Bomb 3", "Platform 2", "Spawn point 4".
std::string ItemName(const LevelItem& item);

struct ValueResult {
  bool changed = false;
  std::string refusal;  // "" when taken; else why not, naming the item
};
// Gives the field the value; refused, changing nothing, when it is outside
// the field's range or the item would then leave the area.
ValueResult SetItemValue(GameImage& game, int pattern, const LevelItem& item, ItemField field, int value);

// Several items at once: whether every kind among them has the field (bombs
// and platforms share column and row), the value they all hold there (-1
// when they differ), and the value given to all of them, refused as a whole
// when one refuses it (the refusal names that item).
bool SharedField(const ItemSet& items, ItemField field);
int SharedValue(const GameImage& game, int pattern, const ItemSet& items, ItemField field);
ValueResult SetItemsValue(GameImage& game, int pattern, const ItemSet& items, ItemField field, int value);

}  // namespace fuzelon
