// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's own pictures: not part of any snapshot.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace fuzelon {

// 16 x 16, one bit a pixel, two bytes a line (left, then right), bit 7 leftmost.
using Picture16 = std::array<uint8_t, 32>;
extern const Picture16 BombPicture;
extern const Picture16 BombMask;  // covers the bomb's outline; the picture lies inside it
extern const Picture16 SpawnMarker;

// The pictures of the enemy kinds shown above the main view: 32 x 32,
// 0x00RRGGBB, rows top-down.
using EnemyBitmap = std::array<uint32_t, 32 * 32>;
// Looked up by the resource names "snail", "sphere", "saucer" and "blank";
// any other name gives the blank picture.
const EnemyBitmap& EnemyPictureResource(std::string_view name);

}  // namespace fuzelon
