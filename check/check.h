// SPDX-License-Identifier: GPL-3.0-or-later
// Check: what in a game the game itself may not cope with, found before the
// game is saved or shared. Every finding names its place in words.
#pragma once

#include <string>
#include <vector>

#include "image/game_image.h"

namespace fuzelon {

struct Warning {
  enum class Item { None, Bomb, Platform, SpawnPoint, Enemy };
  std::string text;  // "pattern 3 bomb 7: on the same place as bomb 2"
  int pattern = 0;   // the pattern a level warning is about; 0 for others
  Item item = Item::None;
  int index = 0;     // the item, from 1
};

// Every warning, in a fixed order: levels by pattern, then screens,
// messages, high scores and the identity bytes. The built-in game gives none.
std::vector<Warning> CheckGame(const GameImage& game);

}  // namespace fuzelon
