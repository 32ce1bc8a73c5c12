// SPDX-License-Identifier: GPL-3.0-or-later
// Puts the pieces together into the 48K snapshot.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "display/background_store.h"
#include "image/game_image.h"
#include "tools/make_builtin/builtin.h"

namespace fuzelon::builtin {
namespace {

// The game's pointer table as it must come out of the packing below.
inline constexpr int ExpectedPointers[6] = {0, 0x99BA, 0xA3C9, 0xA9BA, 0xB965, 0xB33B};

constexpr std::string_view MessageTexts[4] = {
    "DEFUSE ALL THE BOMBS !",
    "GET READY PLAYER ONE",
    "  GAME  OVER  ",
    "WELL DONE! LEVEL UP",
};
// WriteTexts copies Messages[m].length bytes rather than each text's own size, so a reworded text
// has to keep its exact length; the spaces around and inside GAME OVER count towards its 14.
static_assert(MessageTexts[0].size() == 22 && MessageTexts[1].size() == 20 && MessageTexts[2].size() == 14 &&
              MessageTexts[3].size() == 19);

struct HighScore {
  // At most 8 characters, because the pattern byte sits at offset 8 from the start of the name.
  const char* name;
  uint8_t pattern;  // the game's byte: how far the player got
  int score;
};
constexpr HighScore HighScores[10] = {
    {"FUZELON", 12, 50000}, {"BOMBER", 11, 42500}, {"ZAPPER", 10, 35000}, {"ACE", 9, 30000},
    {"MAXIMUS", 8, 25000},  {"PIXIE", 7, 20000},   {"ROCKET", 6, 15000},  {"NOVA", 5, 10000},
    {"DUSTY", 4, 5000},     {"ROOKIE", 3, 1000},
};

// Screen 1's side-panel colours: graphics 1..5.
constexpr uint8_t PanelColours[5] = {0x46, 0x45, 0x56, 0x4F, 0x5F};

// Packs the blocks end to end in MemoryOrder, so each address follows from the sizes before it.
// Screen 1 at 0x99BA takes 2572 stream bytes plus 3 more, which puts screen 2 at 0xA3C9. By
// address the order is 1, 2, 3, 5, 4.
void WriteStore(Snapshot& image) {
  int address = StoreStart;
  for (int screen : MemoryOrder) {
    const ScreenMemory picture = MakeBackground(screen);
    const PackedPicture packed = PackScreen(picture);
    Stream stream;
    const int n = EncodeScreen(packed, stream);
    // Stops the tool before the block is written, and before main has written its output files, if
    // a drawing has changed size.
    if (address != ExpectedPointers[screen] || n != StreamTargets[screen]) {
      std::fprintf(stderr, "screen %d: block at 0x%04X with %d bytes does not fit the layout\n", screen, address, n);
      std::exit(1);
    }
    // Screens count from 1 but the table from 0, two bytes an entry: screen 3's pointer lies at
    // offset 4.
    PokeWord(image, ScreenPointerTable + 2 * (screen - 1), address);
    address += WritePictureBlock(image, address, packed);
  }
  // The last block must end exactly on StoreEnd, with neither a gap nor an overrun.
  if (address != StoreEnd + 1) {
    std::fprintf(stderr, "the store ends at 0x%04X\n", address - 1);
    std::exit(1);
  }
}

void WriteSidePanel(Snapshot& image, const Font& font) {
  const auto graphics = MakePanelGraphics(font);
  std::memcpy(At(image, SidePanelGraphics), graphics.data(), graphics.size());
  const auto tiles = MakePlatformTiles();
  std::memcpy(At(image, PlatformTiles), tiles.data(), tiles.size());
  struct Record {
    int graphic, line, height, colour;
  };
  // Graphic, first line on screen, height, colour index (graphic 1..5).
  const Record records[SidePanelRecordCount] = {
      {SidePanelGraphic1, 104, 8, 1}, {SidePanelGraphic2, 0, 8, 2},   {SidePanelGraphic3, 8, 32, 3},
      {SidePanelGraphic4, 40, 32, 4}, {SidePanelGraphic5, 72, 32, 5}, {SidePanelGraphic1, 184, 8, 1},
      {SidePanelGraphic2, 112, 8, 2},
  };
  for (int k = 0; k < SidePanelRecordCount; ++k) {
    const int a = SidePanelTable + SidePanelRecordSize * k;
    PokeWord(image, a, records[k].graphic);
    // The first column right of the play area's 0..25; with the width of 6 below, the panel
    // reaches column 31, the screen's edge.
    Poke(image, a + 2, 26);
    Poke(image, a + 3, static_cast<uint8_t>(records[k].line));
    Poke(image, a + 4, 6);
    Poke(image, a + 5, static_cast<uint8_t>(records[k].height));
    Poke(image, a + 6, PanelColours[records[k].colour - 1]);
  }
}

void WriteTexts(Snapshot& image) {
  for (int m = 0; m < 4; ++m)
    std::memcpy(At(image, Messages[m].address), MessageTexts[m].data(), Messages[m].length);
  for (int k = 1; k <= HighScoreCount; ++k) {
    const HighScore& h = HighScores[k - 1];
    // Blanks the whole field first, since the names are shorter than it and are copied without
    // their terminator.
    std::memset(At(image, HighScoreName(k)), ' ', HighScoreNameLength);
    std::memcpy(At(image, HighScoreName(k)), h.name, std::strlen(h.name));
    Poke(image, HighScoreName(k) + 8, h.pattern);
    int value = h.score;
    // Packed decimal, two digits a byte, filled from the last byte back: 42500 puts 0x00 in the
    // last byte and 0x25 in the one before.
    for (int i = HighScoreScoreBytes - 1; i >= 0; --i) {
      Poke(image, HighScoreScore(k) + i, static_cast<uint8_t>((value / 10 % 10) << 4 | value % 10));
      value /= 100;
    }
  }
}

}  // namespace

Snapshot BuildImage() {
  Snapshot image{};
  WriteViewer(image);
  const Font font = MakeFont();
  std::memcpy(At(image, FontAddress), font.data(), font.size());
  WriteSidePanel(image, font);
  WriteStore(image);
  Poke(image, IdentityAddress1, IdentityValue1);
  Poke(image, IdentityAddress2, IdentityValue2);
  WriteTexts(image);
  WriteLevels(image);

  // The screen shows background 1 with its side panel, as the game leaves it.
  auto game = std::make_unique<GameImage>();
  // Has to follow WriteStore, as the picture shown is decoded from the packed store rather than
  // taken from the drawing.
  StartUp(*game, image);
  auto scratch = std::make_unique<ScreenScratch>();
  DecodeScreen(*game, *scratch, 1);
  std::memcpy(At(image, ScreenAddress), scratch->Screen.data(), ScreenSize);
  return image;
}

}  // namespace fuzelon::builtin
