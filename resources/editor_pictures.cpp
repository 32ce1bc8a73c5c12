// Placeholder pictures until the drawn ones land.
#include "resources/editor_pictures.h"

namespace fuzelon {

const Picture16 BombPicture{0x07, 0xE0, 0x1F, 0xF8, 0x3F, 0xFC, 0x7F, 0xFE, 0x7F, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                            0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xFE, 0x7F, 0xFE, 0x3F, 0xFC, 0x1F, 0xF8, 0x07, 0xE0,
                            0x00, 0x00};
// The same pixels as the picture, which therefore lies inside it; editing BombPicture changes this
// and the marker too.
const Picture16 BombMask = BombPicture;
const Picture16 SpawnMarker = BombPicture;

const EnemyBitmap& EnemyPictureResource(EnemyKind kind) {
  static const EnemyBitmap pictures[4] = {};
  // The kind's number is the index, unchecked, so it must be 0..3.
  return pictures[static_cast<int>(kind)];
}

}  // namespace fuzelon
