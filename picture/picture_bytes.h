// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes of a picture file (PNG, JPEG, GIF, BMP) checked before any
// decoder sees them: the size its header claims, and whether its structure
// is whole. The decoders hand back an image for a file cut short, the part
// they could not read grey or black, and decode a JPEG of thousands of scans
// for minutes; these checks read untrusted input, so they stay plain C++.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "image/outcome.h"

namespace fuzelon {

// Larger pictures are refused before they are decoded. The text of
// Outcome::PictureTooLarge names this limit.
inline constexpr long long MaxPictureMegapixels = 64;
inline constexpr long long MaxPicturePixels = MaxPictureMegapixels * 1000000;
// Real progressive JPEGs use about ten scans; each scan decodes the whole
// picture again, so thousands take minutes. Outcome::PictureTooComplex
// names this limit.
inline constexpr int MaxJpegScans = 100;

enum class PictureFormat : uint8_t { Png, Jpeg, Gif, Bmp };

enum class PictureStructure : uint8_t { Whole, CutShort, TooManyScans };
struct PictureWalk {
  PictureStructure structure = PictureStructure::Whole;
  int scans = 0;  // of a JPEG
};

// Walks the file's chunks, segments or blocks up to its end marker: a GIF's
// first image must give all its pixels, a BMP's pixel bytes lie in the file.
PictureWalk WalkPicture(PictureFormat format, std::span<const uint8_t> bytes);

struct PictureSize {
  long long width = 0, height = 0;
};
// The size in the file's header, for the headers the decoders refuse to
// report (a PNG of width 0); none for a JPEG, whose size is in a segment.
// Each side at most 2^30.
std::optional<PictureSize> ClaimedPictureSize(PictureFormat format, std::span<const uint8_t> bytes);

// Done when a picture of this size may be decoded, else PictureEmpty or
// PictureTooLarge with its size in words.
Report CheckPictureSize(long long width, long long height, const std::string& path);

// 9000 as "9,000".
std::string Grouped(long long n);
// "9,000 x 8,000 pixels (72 megapixels)"; the megapixels are rounded up, so
// a picture just over the limit never reads as the limit itself.
std::string PictureSizeText(long long width, long long height);

}  // namespace fuzelon
