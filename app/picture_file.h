// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of today's tools (PNG, JPEG, GIF, BMP) read and framed for the
// conversion: the one decoder of the window and fuzelon-tool. QtGui only.
#pragma once

#include <QImage>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "display/bitmap.h"
#include "gfx/graphics_files.h"
#include "image/game_image.h"
#include "image/outcome.h"
#include "picture/conversion.h"
#include "picture/picture_bytes.h"

namespace fuzelon {

// No picture within MaxPicturePixels needs a larger file, so a larger one is not
// read into memory at all.
inline constexpr size_t MaxPictureFileBytes = size_t{512} << 20;
// Every conversion starts from at most this many pixels of the picture:
// room enough for a 4,000 x 1,000 crop of a large photo, and few enough
// that framing takes milliseconds, so a drag of the crop keeps up.
inline constexpr long long ConversionPixels = 4'000'000;

struct SourcePicture {
  // RGB32, upright, sRGB, transparency laid over black. It may be a reduced
  // copy (see DecodedSize): frames are always worked out on the file's size below.
  QImage image;
  int width = 0, height = 0;  // of the picture in the file, upright
};

// The size a picture of w x h pixels (upright) is decoded at: two pixels
// to each of the screen's across the part Fill shows (the framing brings
// every picture down to that anyway), the whole picture kept so that the
// crop can still be dragged across it. Never larger than the picture.
QSize DecodedSize(int w, int h);

// The first frame of the file, whatever its extension says, decoded at
// DecodedSize when its header gives its size. The file is
// read whole through ReadFilePrefix (at most MaxPictureFileBytes) and
// nothing is decoded before its size has passed the limit and its
// structure has been walked: a file cut short or missing pixel data is
// refused as damaged (the decoders would fill the gap with grey), a JPEG of
// more than MaxJpegScans scans as too complex. On any failure `picture` is
// left as it was. Safe to call on any thread.
Report ReadPictureFile(const std::string& path, SourcePicture& picture);

// The picture as every conversion sees it: smoothly reduced to at most
// ConversionPixels. A picture that small already, so also one this
// returned, comes back as it is; the dialog keeps this copy to frame again
// quickly and still converts what the tool converts.
SourcePicture ConversionPicture(const SourcePicture& picture);

// A bitmap as the bytes of a PNG file; empty when it cannot be encoded.
std::vector<uint8_t> EncodePng(const Bitmap32& picture);

// The font and the graphics as files, for the window and fuzelon-tool alike.
// A .ch8 is the font's 768 bytes; any other name is read as a PNG sheet of
// the exact size, two colours, ink dark. A refusal says why and leaves the
// output as it was.
inline constexpr size_t MaxSheetFileBytes = size_t{4} << 20;  // far above any sheet's PNG
Report ReadFontFile(const std::string& path, std::vector<uint8_t>& font);
Report ReadGraphicsFile(const std::string& path, Sheet& sheet);
// A PNG sheet's bytes as those read it: the file's `path` names it in a
// refusal (`refused`), the sheet is width x height.
Report ReadSheetBytes(std::span<const uint8_t> bytes, const std::string& path, int width, int height, Outcome refused,
                      Sheet& sheet);
// What an export writes: a .ch8's bytes for a name ending so, else a PNG
// sheet's; empty when the PNG cannot be encoded.
std::vector<uint8_t> FontFileContents(const Snapshot& work, const std::string& path);
std::vector<uint8_t> GraphicsFileContents(const Snapshot& work);

// The one framing of a picture for a conversion, which the dialog, the tool
// and ConvertSource all call: the frame the options give, on the picture's
// size in the file, cut from ConversionPicture(picture) and smoothly scaled
// into its place, black around it.
void FrameForConversion(const SourcePicture& picture, const ConversionOptions& options, PicturePixels& out);

// FrameForConversion, then the conversion for screen s: the screen the
// dialog's OK gives for the same options, and what fuzelon-tool imports.
Conversion ConvertSource(const SourcePicture& picture, const ConversionOptions& options, const GameImage& game,
                         int screen, bool ownRoomOnly);

}  // namespace fuzelon
