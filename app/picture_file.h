// Pictures of today's tools (PNG, JPEG, GIF, BMP) read and framed for the
// conversion: the one decoder of the window and fuzelon-tool. QtGui only.
#pragma once

#include <QImage>
#include <string>
#include <vector>

#include "display/bitmap.h"
#include "image/game_image.h"
#include "image/outcome.h"
#include "picture/conversion.h"

namespace fuzelon {

// Larger pictures are refused before they are decoded. The text of
// Outcome::PictureTooLarge names this limit.
inline constexpr long long MaxPictureMegapixels = 64;
inline constexpr long long MaxPicturePixels = MaxPictureMegapixels * 1000000;

// .png, .jpg, .jpeg, .gif and .bmp in any case; every other name is taken
// for a screen file.
bool IsPictureFileName(const std::string& path);

struct SourcePicture {
  // RGB32, upright, sRGB, transparency laid over black. It may be a reduced
  // copy: frames are always worked out on the file's size below.
  QImage image;
  int width = 0, height = 0;  // of the picture in the file, upright
};

// The first frame of the file, whatever its extension says. Nothing is
// decoded before its size has passed the limit; on any failure `picture`
// is left as it was.
Report ReadPictureFile(const std::string& path, SourcePicture& picture);

// A copy of at most about `maxPixels` pixels, to frame again quickly.
SourcePicture ReducedPicture(const SourcePicture& picture, long long maxPixels);

// A bitmap as the bytes of a PNG file; empty when it cannot be encoded.
std::vector<uint8_t> EncodePng(const Bitmap32& picture);

// The frame's part of the picture smoothly scaled into its place, black around it.
void FramePixels(const SourcePicture& picture, const Frame& frame, PicturePixels& out);

// Framing and conversion for screen s, as the dialog shows it and the tool imports it.
Conversion ConvertSource(const SourcePicture& picture, const ConversionOptions& options, const GameImage& game,
                         int screen, bool ownRoomOnly);

}  // namespace fuzelon
