// SPDX-License-Identifier: GPL-3.0-or-later
// The selected pattern drawn over the current background: platforms into
// the scratch's screen memory (and plotted), bombs and spawn markers over
// the picture only. Whatever a loaded snapshot holds is drawn as far as it
// falls on the 256 x 192 screen.
#pragma once

#include "display/bitmap.h"
#include "display/screen_scratch.h"
#include "image/game_image.h"

namespace fuzelon {

// Run after DecodeScreen and RenderScreen: the platforms overwrite the
// bitmap bytes they cover in scratch.Screen (never attributes), so a redraw
// after a change must decode the background again.
void DrawPlatforms(const GameImage& game, ScreenScratch& scratch, Bitmap32& dib, int pattern);
// Masks each bomb into the background bytes under it; screen memory stays.
void DrawBombs(const GameImage& game, const ScreenScratch& scratch, Bitmap32& dib, int pattern);
// Opaque markers at the spawn points held in WorkImage, in the colours of
// the scratch's screen memory.
void DrawSpawnMarkers(const GameImage& game, const ScreenScratch& scratch, Bitmap32& dib, int pattern);

}  // namespace fuzelon
