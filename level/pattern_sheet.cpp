// SPDX-License-Identifier: GPL-3.0-or-later
#include "level/pattern_sheet.h"

#include <algorithm>
#include <cstring>

#include "display/background_store.h"
#include "level/main_view.h"
#include "resources/label_font.h"

namespace fuzelon {

namespace {

// Lays the patterns out in a grid and composes their pictures into one sheet. Draw decodes the
// background once, then for each pattern restores it, has RedrawMainView make the picture in dib_
// and copies that to the place PatternPicturePlace gives. PatternAtSheet tests against the same
// places, so a hit matches what was drawn. The sheet returned is the object's own, and the next
// Draw overwrites it.
int Column(int pattern) { return (pattern - 1) % PatternSheetColumns; }
int Row(int pattern) { return (pattern - 1) / PatternSheetColumns; }
int CellTop(int pattern) { return PatternSheetMargin + Row(pattern) * (PatternCellHeight + PatternSheetGapY); }

void DrawLabel(Bitmap32& sheet, int x, int y, const std::string& text) {
  for (const char c : text) {
    const LabelGlyph& glyph = LabelGlyphOf(c);
    // The leftmost pixel is the highest of the glyph's LabelGlyphWidth bits; at scale 2, pixel i
    // fills columns x + 2i and x + 2i + 1.
    for (int line = 0; line < LabelGlyphHeight; ++line)
      for (int i = 0; i < LabelGlyphWidth; ++i)
        if (glyph[line] >> (LabelGlyphWidth - 1 - i) & 1)
          sheet.FillRect(x + i * PatternLabelScale, y + line * PatternLabelScale, x + (i + 1) * PatternLabelScale - 1,
                         y + (line + 1) * PatternLabelScale - 1, PatternSheetInk);
    x += LabelAdvance * PatternLabelScale;
  }
}

}  // namespace

PatternPlace PatternPicturePlace(int pattern) {
  pattern = std::clamp(pattern, 1, PatternCount);
  return {PatternSheetMargin + Column(pattern) * (ScreenWidth + PatternSheetGapX),
          CellTop(pattern) + PatternLabelHeight + PatternLabelGap};
}

int PatternAtSheet(int x, int y) {
  for (int p = 1; p <= PatternCount; ++p) {
    const PatternPlace place = PatternPicturePlace(p);
    // Testing from the cell's top takes in the label, the blank strip beside its text and the gap
    // under it.
    if (x >= place.x && x < place.x + ScreenWidth && y >= CellTop(p) && y < place.y + ScreenHeight) return p;
  }
  return 0;
}

std::string PatternLabel(int pattern) { return "Pattern " + std::to_string(pattern); }

PatternSheet::PatternSheet()
    : scratch_(std::make_unique<ScreenScratch>()),
      background_(std::make_unique<ScreenMemory>()),
      dib_(ScreenWidth, ScreenHeight),
      sheet_(PatternSheetWidth, PatternSheetHeight) {}

const Bitmap32& PatternSheet::Draw(const GameImage& game, int screen) {
  screen = std::clamp(screen, 1, ScreenCount);
  // A fresh scratch: where a damaged stream ends early, a decode keeps what
  // the buffer held, which must not depend on what was drawn before.
  *scratch_ = {};
  DecodeScreen(game, *scratch_, screen);
  *background_ = scratch_->Screen;
  sheet_.Fill(PatternSheetPaper);
  for (int p = 1; p <= PatternCount; ++p) {
    // The platforms are drawn into the screen memory: each pattern starts
    // from the background as decoded.
    scratch_->Screen = *background_;
    // Without a decode the redraw keeps the background restored above.
    RedrawMainView(game, *scratch_, dib_, {screen, p, false}, false);
    const PatternPlace place = PatternPicturePlace(p);
    for (int y = 0; y < ScreenHeight; ++y)
      std::memcpy(sheet_.Row(place.y + y) + place.x, dib_.Row(y), sizeof(uint32_t) * ScreenWidth);
    DrawLabel(sheet_, place.x, CellTop(p), PatternLabel(p));
  }
  return sheet_;
}

}  // namespace fuzelon
