#include "level/main_view.h"

#include <algorithm>

#include "display/background_store.h"
#include "display/screen_renderer.h"
#include "level/overlay.h"

namespace fuzelon {

void RedrawMainView(GameImage& game, Bitmap32& displayDib, const ViewSelection& view, bool decode) {
  if (displayDib.Width() != ScreenWidth || displayDib.Height() != ScreenHeight)
    displayDib.SetSize(ScreenWidth, ScreenHeight);
  if (decode) DecodeScreen(game, std::clamp(view.screen, 1, ScreenCount));
  RenderScreen(game.WorkImage, displayDib);
  DrawPlatforms(game, displayDib, view.pattern);
  DrawBombs(game, displayDib, view.pattern);
  if (view.spawnMarkers) DrawSpawnMarkers(game, displayDib, view.pattern);
}

void RunRedraw(GameImage& game, Bitmap32& displayDib, const std::array<Bitmap32*, ScreenCount>& thumbnails,
               const ViewSelection& view, ViewRedraw redraw) {
  if (redraw.Runs(RedrawStep::Thumbnails)) RedrawThumbnails(game, displayDib, thumbnails);
  if (redraw.Runs(RedrawStep::Overlay)) RedrawMainView(game, displayDib, view, redraw.Runs(RedrawStep::Decode));
}

}  // namespace fuzelon
