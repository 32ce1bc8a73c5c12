// The selected pattern drawn over the current background: platforms into
// the screen memory of WorkImage (and plotted), bombs and spawn markers over
// the picture only. Whatever a loaded snapshot holds is drawn as far as it
// falls on the 256 x 192 screen.
#pragma once

#include "display/bitmap.h"
#include "image/game_image.h"

namespace fuzelon {

// Run after DecodeScreen and RenderScreen: the platforms overwrite the
// bitmap bytes they cover (never attributes), so a redraw after a change
// must decode the background again.
void DrawPlatforms(GameImage& game, Bitmap32& dib, int pattern);
// Masks each bomb into the background bytes under it; screen memory stays.
void DrawBombs(const GameImage& game, Bitmap32& dib, int pattern);
// Opaque markers at the spawn points held in WorkImage.
void DrawSpawnMarkers(const GameImage& game, Bitmap32& dib, int pattern);

}  // namespace fuzelon
