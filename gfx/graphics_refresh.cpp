// SPDX-License-Identifier: GPL-3.0-or-later
// The redraw after a graphics edit: the side panel is built from the
// graphics in WorkImage at every decode, so decoding all screens again is
// what makes an edit show in the thumbnails and the main view.
#include <algorithm>

#include "display/background_store.h"
#include "display/screen_renderer.h"
#include "gfx/graphics_editor.h"

namespace fuzelon {

void GraphicsRefreshModel(const GameImage& game, ScreenScratch& scratch, int currentScreen, Bitmap32& displayDib,
                          const std::array<Bitmap32*, ScreenCount>& thumbnails, Bitmap32& mainView) {
  RedrawThumbnails(game, scratch, displayDib, thumbnails);
  DecodeScreen(game, scratch, std::clamp(currentScreen, 1, ScreenCount));
  RenderScreen(scratch.Screen, displayDib);
  BilinearCopy(displayDib, mainView);
}

}  // namespace fuzelon
