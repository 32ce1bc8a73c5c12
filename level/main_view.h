// SPDX-License-Identifier: GPL-3.0-or-later
// The redraw of the main view and thumbnails: which steps an event asks
// for, and the one sequence that runs them for the window, fuzelon-tool and
// the fuzzers alike.
#pragma once

#include <array>
#include <cstdint>

#include "display/bitmap.h"
#include "display/screen_scratch.h"
#include "image/game_image.h"

namespace fuzelon {

// The steps of a redraw, in the order they run.
enum class RedrawStep : uint8_t {
  Thumbnails = 1,     // every screen decoded and drawn into its thumbnail
  Decode = 2,         // the current background decoded into the scratch's screen memory
  Overlay = 4,        // rendered into DisplayDib with the pattern over it, then shown
  EnemyPictures = 8,  // the pattern's enemy pictures shown above the view
};

// A redraw request. Requests combine with `|` and never lose a step either
// one needed; a step also runs the steps after it that it leaves work for
// (thumbnails leave screen 5 decoded, and a decode must be rendered).
class ViewRedraw {
 public:
  constexpr ViewRedraw() = default;
  constexpr ViewRedraw(RedrawStep step) : bits_(static_cast<uint8_t>(step)) {}  // NOLINT: a step is a request

  static const ViewRedraw None;
  static const ViewRedraw Overlay;       // a bomb moved: the picture again over the same background
  static const ViewRedraw Full;          // the background changed under the overlay, or the platforms moved
  static const ViewRedraw SpawnOverlay;  // a spawn point moved

  constexpr ViewRedraw operator|(ViewRedraw other) const { return FromBits(bits_ | other.bits_); }
  constexpr ViewRedraw& operator|=(ViewRedraw other) { return *this = *this | other; }
  constexpr bool Runs(RedrawStep step) const { return (Closed() & static_cast<uint8_t>(step)) != 0; }
  constexpr bool Any() const { return bits_ != 0; }
  friend constexpr bool operator==(ViewRedraw, ViewRedraw) = default;

 private:
  static constexpr ViewRedraw FromBits(int bits) {
    ViewRedraw r;
    r.bits_ = static_cast<uint8_t>(bits);
    return r;
  }
  constexpr uint8_t Closed() const {
    uint8_t bits = bits_;
    if (bits & static_cast<uint8_t>(RedrawStep::Thumbnails)) bits |= static_cast<uint8_t>(RedrawStep::Decode);
    if (bits & static_cast<uint8_t>(RedrawStep::Decode)) bits |= static_cast<uint8_t>(RedrawStep::Overlay);
    return bits;
  }
  uint8_t bits_ = 0;
};

inline constexpr ViewRedraw ViewRedraw::None{};
inline constexpr ViewRedraw ViewRedraw::Overlay{RedrawStep::Overlay};
inline constexpr ViewRedraw ViewRedraw::Full = ViewRedraw(RedrawStep::Decode) | RedrawStep::Overlay;
inline constexpr ViewRedraw ViewRedraw::SpawnOverlay = ViewRedraw(RedrawStep::Overlay) | RedrawStep::EnemyPictures;

// What the main view shows.
struct ViewSelection {
  int screen = 1;
  int pattern = 1;
  bool spawnMarkers = false;  // the spawn display is on
  // A background being painted: shown instead of the decoded screen.
  const ScreenMemory* canvas = nullptr;
  bool overlay = true;  // the pattern drawn over the background
};

// The main view's picture in `displayDib`: the background decoded into the
// scratch (when asked), rendered, the pattern's platforms and bombs over it,
// then the spawn markers while they are shown. The game is only read.
void RedrawMainView(const GameImage& game, ScreenScratch& scratch, Bitmap32& displayDib, const ViewSelection& view,
                    bool decode = true);

// The tile preview: background `view.screen` with the platforms of
// `view.pattern` alone, drawn from the tiles in WorkImage as they are now.
// Given a scratch of its own, the main view's stays as it was.
void DrawTilePreview(const GameImage& game, ScreenScratch& scratch, Bitmap32& displayDib, const ViewSelection& view);

// The model's part of a redraw: the thumbnails (null ones skipped), then
// the main view's picture. The window then shows what the request Runs.
void RunRedraw(const GameImage& game, ScreenScratch& scratch, Bitmap32& displayDib,
               const std::array<Bitmap32*, ScreenCount>& thumbnails, const ViewSelection& view, ViewRedraw redraw);

}  // namespace fuzelon
