// SPDX-License-Identifier: GPL-3.0-or-later
#include "level/main_view.h"

#include <algorithm>

#include "display/background_store.h"
#include "display/screen_renderer.h"
#include "level/overlay.h"

namespace fuzelon {

// Builds the main view's picture by putting a background into the scratch's screen memory,
// rendering that into the dib and plotting the pattern on top. RunRedraw turns a request into
// these steps. Platforms stay behind in scratch.Screen, so a redraw without a decode starts from a
// background that already holds them.
void RedrawMainView(const GameImage& game, ScreenScratch& scratch, Bitmap32& displayDib, const ViewSelection& view,
                    bool decode) {
  if (displayDib.Width() != ScreenWidth || displayDib.Height() != ScreenHeight)
    displayDib.SetSize(ScreenWidth, ScreenHeight);
  // A canvas takes the place of the decode whether or not one was asked for. It is copied, so the
  // platforms mark the copy only.
  if (view.canvas)
    scratch.Screen = *view.canvas;
  else if (decode)
    DecodeScreen(game, scratch, std::clamp(view.screen, 1, ScreenCount));
  RenderScreen(scratch.Screen, displayDib);
  if (!view.overlay) return;
  DrawPlatforms(game, scratch, displayDib, view.pattern);
  // Bombs mask themselves into the bytes of scratch.Screen, so the platforms must already be there
  // to show around them.
  DrawBombs(game, scratch, displayDib, view.pattern);
  if (view.spawnMarkers) DrawSpawnMarkers(game, scratch, displayDib, view.pattern);
}

void DrawTilePreview(const GameImage& game, ScreenScratch& scratch, Bitmap32& displayDib, const ViewSelection& view) {
  if (displayDib.Width() != ScreenWidth || displayDib.Height() != ScreenHeight)
    displayDib.SetSize(ScreenWidth, ScreenHeight);
  DecodeScreen(game, scratch, std::clamp(view.screen, 1, ScreenCount));
  RenderScreen(scratch.Screen, displayDib);
  DrawPlatforms(game, scratch, displayDib, view.pattern);
}

void RunRedraw(const GameImage& game, ScreenScratch& scratch, Bitmap32& displayDib,
               const std::array<Bitmap32*, ScreenCount>& thumbnails, const ViewSelection& view, ViewRedraw redraw) {
  // Thumbnails share this scratch and dib, so they go first; their request also runs Decode, which
  // brings back the view's own background.
  if (redraw.Runs(RedrawStep::Thumbnails)) RedrawThumbnails(game, scratch, displayDib, thumbnails);
  if (redraw.Runs(RedrawStep::Overlay))
    RedrawMainView(game, scratch, displayDib, view, redraw.Runs(RedrawStep::Decode));
}

}  // namespace fuzelon
