// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/picture_bytes.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace fuzelon {

std::string Grouped(long long n) {
  std::string digits = std::to_string(n), text;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

std::string PictureSizeText(long long w, long long h) {
  std::string text = Grouped(w) + " x " + Grouped(h) + " pixels";
  const long long tenths = (w * h + 99999) / 100000;
  if (tenths > 0) {
    text += " (";
    text += std::to_string(tenths / 10);
    if (tenths % 10) {
      text += '.';
      text += static_cast<char>('0' + tenths % 10);
    }
    text += " megapixels)";
  }
  return text;
}

Report CheckPictureSize(long long w, long long h, const std::string& path) {
  if (w <= 0 || h <= 0) return {Outcome::PictureEmpty, path, PictureSizeText(w, h)};
  if (w > MaxPicturePixels / h) return {Outcome::PictureTooLarge, path, PictureSizeText(w, h)};
  return {};
}

std::optional<PictureSize> ClaimedPictureSize(PictureFormat format, std::span<const uint8_t> head) {
  auto byte = [&](size_t i) { return static_cast<long long>(head[i]); };
  auto le16 = [&](size_t i) { return byte(i) | byte(i + 1) << 8; };
  auto le32 = [&](size_t i) { return le16(i) | le16(i + 2) << 16; };
  auto be32 = [&](size_t i) { return byte(i) << 24 | byte(i + 1) << 16 | byte(i + 2) << 8 | byte(i + 3); };
  auto size = [](long long w, long long h) {
    const long long most = 1 << 30;
    return PictureSize{std::min(w, most), std::min(h, most)};
  };
  if (format == PictureFormat::Png && head.size() >= 24) return size(be32(16), be32(20));
  if (format == PictureFormat::Gif && head.size() >= 10) return size(le16(6), le16(8));
  if (format == PictureFormat::Bmp && head.size() >= 26) {
    if (le32(14) == 12) return size(le16(18), le16(20));
    const long long w = static_cast<int32_t>(static_cast<uint32_t>(le32(18)));
    const long long h = static_cast<int32_t>(static_cast<uint32_t>(le32(22)));  // negative: rows top-down
    if (w < 0) return std::nullopt;
    return size(w, std::llabs(h));
  }
  return std::nullopt;
}

namespace {

using Structure = PictureStructure;
using Walk = PictureWalk;

class Bytes {
 public:
  explicit Bytes(std::span<const uint8_t> data) : data_(data.data()), size_(data.size()) {}
  size_t Size() const { return size_; }
  bool Has(size_t at, size_t count) const { return at <= size_ && count <= size_ - at; }
  uint8_t operator[](size_t at) const { return data_[at]; }
  uint32_t Le16(size_t at) const { return data_[at] | data_[at + 1] << 8; }
  uint32_t Le32(size_t at) const { return Le16(at) | Le16(at + 2) << 16; }
  uint32_t Be16(size_t at) const { return data_[at] << 8 | data_[at + 1]; }
  uint32_t Be32(size_t at) const { return Be16(at) << 16 | Be16(at + 2); }
  // The first `byte` from `at` on, or Size().
  size_t Find(size_t at, uint8_t byte) const {
    if (at >= size_) return size_;
    const void* found = std::memchr(data_ + at, byte, size_ - at);
    return found ? static_cast<size_t>(static_cast<const uint8_t*>(found) - data_) : size_;
  }

 private:
  const uint8_t* data_;
  size_t size_;
};

// Chunks up to IEND, each with its length, type and check.
Structure WalkPng(const Bytes& b) {
  for (size_t at = 8; b.Has(at, 12);) {
    const size_t length = b.Be32(at);
    if (length > b.Size() || !b.Has(at, 12 + length)) return Structure::CutShort;
    if (b.Be32(at + 4) == 0x49454E44) return Structure::Whole;  // IEND
    at += 12 + length;
  }
  return Structure::CutShort;
}

// Segments up to EOI; a scan's entropy-coded data runs to the next marker
// that is neither a stuffed 0xFF nor a restart.
Walk WalkJpeg(const Bytes& b) {
  Walk walk;
  size_t at = 2;  // after SOI
  while (true) {
    at = b.Find(at, 0xFF);  // bytes between segments are skipped, as libjpeg does
    while (at < b.Size() && b[at] == 0xFF) ++at;
    if (at >= b.Size()) break;
    const uint8_t marker = b[at++];
    if (marker == 0xD9) {  // EOI
      if (walk.scans > MaxJpegScans) walk.structure = Structure::TooManyScans;
      return walk;
    }
    if (marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    if (!b.Has(at, 2) || !b.Has(at, b.Be16(at))) break;
    at += b.Be16(at);
    if (marker != 0xDA) continue;
    ++walk.scans;
    while (true) {  // SOS: the entropy-coded data
      at = b.Find(at, 0xFF);
      if (!b.Has(at, 2)) {
        walk.structure = Structure::CutShort;
        return walk;
      }
      const uint8_t next = b[at + 1];
      if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
        at += 2;
      } else if (next == 0xFF) {
        ++at;
      } else {
        break;
      }
    }
  }
  walk.structure = Structure::CutShort;
  return walk;
}

// Counts the pixels an image's LZW codes give, without keeping them: a
// code's string is one longer than the string of the code before it.
class LzwCount {
 public:
  static bool Valid(int minCodeSize) { return minCodeSize >= 1 && minCodeSize <= 11; }
  explicit LzwCount(int minCodeSize) : min_(minCodeSize) { Clear(); }
  long long Pixels() const { return pixels_; }
  bool Ended() const { return ended_; }
  void Feed(uint8_t byte) {
    bits_ |= static_cast<uint32_t>(byte) << count_;
    count_ += 8;
    while (!ended_ && count_ >= width_) {
      const int code = static_cast<int>(bits_ & ((1u << width_) - 1));
      bits_ >>= width_;
      count_ -= width_;
      Code(code);
    }
  }

 private:
  void Clear() {
    next_ = (1 << min_) + 2;
    width_ = min_ + 1;
    previous_ = -1;
  }
  void Code(int code) {
    const int clear = 1 << min_;
    if (code == clear) return Clear();
    if (code == clear + 1) {
      ended_ = true;
      return;
    }
    if (previous_ < 0) {
      if (code >= clear) {
        ended_ = true;  // not a pixel: what follows cannot be read
        return;
      }
      pixels_ += 1;
      previous_ = code;
      return;
    }
    const int before = previous_ < clear ? 1 : length_[previous_];
    int added;
    if (code < clear) {
      pixels_ += 1;
      added = before + 1;
    } else if (code < next_) {
      pixels_ += length_[code];
      added = before + 1;
    } else if (code == next_) {
      added = before + 1;
      pixels_ += added;
    } else {
      ended_ = true;
      return;
    }
    if (next_ < 4096) {
      length_[next_++] = added;
      if (next_ == 1 << width_ && width_ < 12) ++width_;
    }
    previous_ = code;
  }

  int min_;
  int next_ = 0, width_ = 0, previous_ = -1;
  uint32_t bits_ = 0;
  int count_ = 0;
  long long pixels_ = 0;
  bool ended_ = false;
  std::array<int, 4096> length_{};
};

// Blocks up to the trailer; the first image's codes must give all its pixels.
Structure WalkGif(const Bytes& b) {
  if (!b.Has(0, 13)) return Structure::CutShort;
  size_t at = 13;
  if (b[10] & 0x80) at += 3 * (size_t{2} << (b[10] & 7));  // the global colour table
  bool first = true;
  while (b.Has(at, 1)) {
    const uint8_t kind = b[at++];
    if (kind == 0x3B) return Structure::Whole;
    std::unique_ptr<LzwCount> counter;
    long long wanted = 0;
    if (kind == 0x2C) {  // an image: its descriptor, colour table and codes
      if (!b.Has(at, 10)) return Structure::CutShort;
      wanted = static_cast<long long>(b.Le16(at + 4)) * b.Le16(at + 6);
      if (b[at + 8] & 0x80) at += 3 * (size_t{2} << (b[at + 8] & 7));
      at += 9;
      if (!b.Has(at, 1)) return Structure::CutShort;
      if (first) {
        if (!LzwCount::Valid(b[at])) return Structure::CutShort;
        counter = std::make_unique<LzwCount>(b[at]);
      }
      ++at;
    } else if (kind == 0x21) {  // an extension: its label, then data blocks
      ++at;
    } else {
      return Structure::CutShort;  // what follows is not a GIF's
    }
    while (true) {  // data blocks up to an empty one
      if (!b.Has(at, 1)) return Structure::CutShort;
      const size_t length = b[at++];
      if (length == 0) break;
      if (!b.Has(at, length)) return Structure::CutShort;
      if (counter)
        for (size_t i = 0; i < length && !counter->Ended(); ++i) counter->Feed(b[at + i]);
      at += length;
    }
    if (counter) {
      if (counter->Pixels() < wanted) return Structure::CutShort;
      first = false;
    }
  }
  return Structure::CutShort;
}

// The pixel bytes the header asks for lie within the file; run-length
// coded pixels reach their end.
Structure WalkBmp(const Bytes& b) {
  if (!b.Has(0, 18)) return Structure::CutShort;
  const uint32_t header = b.Le32(14);
  long long width, height;
  uint32_t bits, compression = 0;
  if (header == 12) {
    if (!b.Has(14, 12)) return Structure::CutShort;
    width = b.Le16(18);
    height = b.Le16(20);
    bits = b.Le16(24);
  } else {
    if (!b.Has(14, 20)) return Structure::CutShort;
    width = static_cast<int32_t>(b.Le32(18));
    height = std::llabs(static_cast<int32_t>(b.Le32(22)));
    bits = b.Le16(28);
    compression = b.Le32(30);
  }
  const size_t offset = b.Le32(10);
  if (width <= 0 || height <= 0) return Structure::Whole;  // refused for its size
  if (!b.Has(offset, 1)) return Structure::CutShort;
  if (compression == 0 || compression == 3 || compression == 6) {  // plain rows, padded to 4 bytes
    const unsigned long long row = (static_cast<unsigned long long>(width) * bits + 31) / 32 * 4;
    const unsigned long long rows = static_cast<unsigned long long>(height);
    return row <= (b.Size() - offset) / rows ? Structure::Whole : Structure::CutShort;
  }
  if ((compression == 1 && bits == 8) || (compression == 2 && bits == 4)) {
    // Pairs: a run of one value, or 0 then end of line, end of picture,
    // a move, or a count of literal pixels padded to two bytes.
    long long line = 0;
    for (size_t at = offset; b.Has(at, 2); at += 2) {
      if (b[at] != 0) continue;
      const uint8_t what = b[at + 1];
      if (what == 1) return Structure::Whole;
      if (what == 0) {
        ++line;
      } else if (what == 2) {
        if (!b.Has(at, 4)) return Structure::CutShort;
        line += b[at + 3];
        at += 2;
      } else {
        const size_t bytes = compression == 1 ? what : (what + 1u) / 2;
        at += (bytes + 1) / 2 * 2;
      }
      if (line >= height) return Structure::Whole;  // every line given, the end left out
    }
    return Structure::CutShort;
  }
  return Structure::Whole;  // what Qt does not read, it refuses itself
}

}  // namespace

PictureWalk WalkPicture(PictureFormat format, std::span<const uint8_t> data) {
  const Bytes b(data);
  switch (format) {
    case PictureFormat::Png: return {WalkPng(b)};
    case PictureFormat::Jpeg: return WalkJpeg(b);
    case PictureFormat::Gif: return {WalkGif(b)};
    case PictureFormat::Bmp: return {WalkBmp(b)};
  }
  return {};
}

}  // namespace fuzelon
