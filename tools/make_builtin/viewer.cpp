// SPDX-License-Identifier: GPL-3.0-or-later
// Puts the viewer program (viewer.asm, assembled at build time) into the free
// RAM below the side-panel graphics, gives it the editor's pictures and makes
// the snapshot resume in it.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "image/game_image.h"
#include "resources/editor_pictures.h"
#include "tools/make_builtin/builtin.h"

namespace fuzelon {
extern const uint8_t ViewerBytes[];
extern const size_t ViewerByteCount;
}  // namespace fuzelon

namespace fuzelon::builtin {
namespace {

// The program's directory, at a fixed place after its variables.
inline constexpr int Directory = ViewerStart + 0x10;
inline constexpr int ResumeEntry = Directory;  // the snapshot's SP; the entry point lies there
inline constexpr int BombEntry = Directory + 2;     // the bomb's code: 16 lines of BombLine bytes
inline constexpr int EnemiesEntry = Directory + 4;  // 3 x 32 bytes: snail, sphere, saucer
inline constexpr int VectorEntry = Directory + 6;   // the I register for interrupt mode 2
// In each line of the bomb's code the immediates of AND NOT mask, OR
// picture for the left byte, then for the right.
inline constexpr int BombLine = 21;
inline constexpr int BombImmediates[4] = {2, 4, 9, 11};

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "the viewer program %s\n", what);
  std::exit(1);
}

void PokeBytes(Snapshot& image, int address, const uint8_t* bytes, int count) {
  if (address < ViewerStart || address + count - 1 > ViewerEnd) Fail("names a picture area outside its room");
  std::memcpy(At(image, address), bytes, count);
}

}  // namespace

// One kind's 16 x 16 picture, one bit a pixel: every other pixel of the
// editor's 32 x 32 picture, set where it is not black.
Picture16 EnemyBits(std::string_view kind) {
  const EnemyBitmap& picture = EnemyPictureResource(kind);
  Picture16 bits{};
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (picture[32 * (2 * y) + 2 * x] != 0) bits[2 * y + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
  return bits;
}

void WriteViewer(Snapshot& image) {
  if (ViewerByteCount > static_cast<size_t>(ViewerEnd - ViewerStart + 1)) Fail("does not fit below 0x7800");
  std::memcpy(At(image, ViewerStart), ViewerBytes, ViewerByteCount);
  const int bomb = PeekWord(image, BombEntry);
  for (int line = 0; line < 16; ++line)
    for (int h = 0; h < 2; ++h) {
      const uint8_t notMask = static_cast<uint8_t>(~BombMask[2 * line + h]), picture = BombPicture[2 * line + h];
      const int at = bomb + BombLine * line;
      if (Peek(image, at + BombImmediates[2 * h] - 1) != 0xE6 || Peek(image, at + BombImmediates[2 * h + 1] - 1) != 0xF6)
        Fail("has no AND n, OR n where the bomb's pictures go");
      PokeBytes(image, at + BombImmediates[2 * h], &notMask, 1);
      PokeBytes(image, at + BombImmediates[2 * h + 1], &picture, 1);
    }
  const int enemies = PeekWord(image, EnemiesEntry);
  const char* const kinds[] = {"snail", "sphere", "saucer"};
  for (int k = 0; k < 3; ++k) PokeBytes(image, enemies + 32 * k, EnemyBits(kinds[k]).data(), 32);

  const int sp = PeekWord(image, ResumeEntry);
  if (sp < ViewerStackBottom || sp + 1 >= ViewerStackTop) Fail("resumes outside its stack");
  image[0] = Peek(image, VectorEntry);  // I
  image[15] = 0x3A, image[16] = 0x5C;   // IY as the ROM leaves it; the program does not use the ROM
  image[19] = 0x04;                     // IFF2: interrupts on
  image[23] = sp & 0xFF, image[24] = static_cast<uint8_t>(sp >> 8);
  image[25] = 2;  // interrupt mode 2, through the program's own table
  image[26] = 0;  // black border
}

}  // namespace fuzelon::builtin
