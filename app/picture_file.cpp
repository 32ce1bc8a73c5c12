// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/picture_file.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/local_path.h"
#include "image/file_io.h"
#include "image/file_kind.h"

namespace fuzelon {

namespace {

const char* const PictureFormats[] = {"png", "jpeg", "gif", "bmp"};

std::string Grouped(long long n) {
  std::string digits = std::to_string(n), text;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

// "9,000 x 8,000 pixels (72 megapixels)"; the megapixels are rounded up, so
// a picture just over the limit never reads as the limit itself.
std::string SizeText(long long w, long long h) {
  std::string text = Grouped(w) + " x " + Grouped(h) + " pixels";
  const long long tenths = (w * h + 99999) / 100000;
  if (tenths > 0) {
    text += " (" + std::to_string(tenths / 10);
    if (tenths % 10) text += "." + std::to_string(tenths % 10);
    text += " megapixels)";
  }
  return text;
}

// The size in the file's header, for the headers Qt refuses to report, such
// as a PNG of width 0. Invalid when not known.
QSize ClaimedSize(const QByteArray& format, const QByteArray& head) {
  auto byte = [&](int i) { return static_cast<long long>(static_cast<unsigned char>(head[i])); };
  auto le16 = [&](int i) { return byte(i) | byte(i + 1) << 8; };
  auto le32 = [&](int i) { return le16(i) | le16(i + 2) << 16; };
  auto be32 = [&](int i) { return byte(i) << 24 | byte(i + 1) << 16 | byte(i + 2) << 8 | byte(i + 3); };
  auto size = [](long long w, long long h) {
    const long long most = 1 << 30;
    return QSize(static_cast<int>(std::min(w, most)), static_cast<int>(std::min(h, most)));
  };
  if (format == "png" && head.size() >= 24) return size(be32(16), be32(20));
  if (format == "gif" && head.size() >= 10) return size(le16(6), le16(8));
  if (format == "bmp" && head.size() >= 26) {
    if (le32(14) == 12) return size(le16(18), le16(20));
    const long long w = static_cast<int32_t>(static_cast<uint32_t>(le32(18)));
    const long long h = static_cast<int32_t>(static_cast<uint32_t>(le32(22)));  // negative: rows top-down
    if (w < 0) return {};
    return size(w, std::llabs(h));
  }
  return {};
}

// Checks a size before anything is decoded; Done when it may be decoded.
Report CheckSize(const QSize& size, const std::string& path) {
  const long long w = size.width(), h = size.height();
  if (w <= 0 || h <= 0) return {Outcome::PictureEmpty, path, SizeText(w, h)};
  if (w * h > MaxPicturePixels) return {Outcome::PictureTooLarge, path, SizeText(w, h)};
  return {};
}

// RGB32 in sRGB, with transparent parts laid over black.
QImage Normalised(QImage image) {
  const bool alpha = image.hasAlphaChannel();
  image.convertTo(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  const QColorSpace srgb(QColorSpace::SRgb);
  if (image.colorSpace().isValid() && image.colorSpace() != srgb) image.convertToColorSpace(srgb);
  image.setColorSpace(srgb);
  if (alpha) {
    // Premultiplied is the colour over black; then the alpha is dropped.
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
      auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) row[x] |= 0xFF000000u;
    }
    image.reinterpretAsFormat(QImage::Format_RGB32);
  }
  return image;
}

// ---- What the decoders do not check ----
// Qt's decoders hand back an image for a file cut short, the part they
// could not read grey or black; so each file's structure is walked first.

enum class Structure { Whole, CutShort, TooManyScans };

struct Walk {
  Structure structure = Structure::Whole;
  int scans = 0;  // of a JPEG
};

class Bytes {
 public:
  explicit Bytes(const QByteArray& data)
      : data_(reinterpret_cast<const uint8_t*>(data.constData())), size_(static_cast<size_t>(data.size())) {}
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

Walk WalkPicture(const QByteArray& format, const QByteArray& data) {
  const Bytes b(data);
  if (format == "png") return {WalkPng(b)};
  if (format == "jpeg") return WalkJpeg(b);
  if (format == "gif") return {WalkGif(b)};
  if (format == "bmp") return {WalkBmp(b)};
  return {};
}

}  // namespace


Report ReadPictureFile(const std::string& path, SourcePicture& picture) {
  const Report tooLarge{Outcome::PictureUnreadable, path,
                        "The file is larger than " + std::to_string(MaxPictureFileBytes >> 20) +
                            " MB, more than any picture the editor imports needs."};
  const QFileInfo info(FromLocal(path));
  if (info.isDir()) return {Outcome::PictureUnreadable, path, std::strerror(EISDIR)};
  if (info.size() > static_cast<qint64>(MaxPictureFileBytes)) return tooLarge;  // not even read
  // Through the model's one bounded opener; a byte over the limit tells a
  // file that grew past it.
  const ReadResult file = ReadFilePrefix(path, MaxPictureFileBytes + 1);
  if (!file.ok) return {Outcome::PictureUnreadable, path, file.error};
  if (file.bytes.size() > MaxPictureFileBytes) return tooLarge;
  const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(file.bytes.data()),
                                                  static_cast<qsizetype>(file.bytes.size()));
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);

  // By content, so a picture under another extension still reads and
  // nothing else passes for one.
  const QByteArray format = QImageReader::imageFormat(&buffer);
  if (std::none_of(std::begin(PictureFormats), std::end(PictureFormats),
                   [&](const char* f) { return format == f; }))
    return {Outcome::NotAPicture, path, {}};
  buffer.seek(0);
  QImageReader reader(&buffer, format);
  reader.setAutoTransform(true);
  // For a header that gives no size: the largest picture, at 8 bytes a pixel.
  reader.setAllocationLimit(static_cast<int>((MaxPicturePixels * 8 + (1 << 20) - 1) >> 20));
  const QSize headerSize = reader.size();
  QSize size = headerSize;
  if (!size.isValid()) size = ClaimedSize(format, data.left(32));
  if (size.isValid()) {
    const Report refused = CheckSize(size, path);
    if (!refused.Ok()) return refused;
  }
  const Walk walk = WalkPicture(format, data);
  if (walk.structure == Structure::CutShort) return {Outcome::PictureDamaged, path, {}};
  if (walk.structure == Structure::TooManyScans) return {Outcome::PictureTooComplex, path, Grouped(walk.scans)};

  // A large picture is decoded at the size the conversion needs: a JPEG's
  // decoder then skips most of the work. The size is the file's, before
  // its orientation is applied.
  QSize upright;
  if (headerSize.isValid()) {
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    upright = turned ? headerSize.transposed() : headerSize;
    const QSize decoded = DecodedSize(upright.width(), upright.height());
    if (decoded != upright) reader.setScaledSize(turned ? decoded.transposed() : decoded);
  }

  QImage image = reader.read();  // the first frame of an animation
  if (image.isNull()) {
    switch (reader.error()) {
      case QImageReader::UnsupportedFormatError: return {Outcome::NotAPicture, path, {}};
      case QImageReader::DeviceError:
      case QImageReader::FileNotFoundError:
        return {Outcome::PictureUnreadable, path, reader.errorString().toStdString()};
      default: return {Outcome::PictureDamaged, path, {}};
    }
  }
  const bool reduced = reader.scaledSize().isValid();
  const Report refused = CheckSize(reduced ? upright : image.size(), path);
  if (!refused.Ok()) return refused;
  picture.image = Normalised(std::move(image));
  picture.width = reduced ? upright.width() : picture.image.width();
  picture.height = reduced ? upright.height() : picture.image.height();
  return {Outcome::Done, path, {}};
}

QSize DecodedSize(int w, int h) {
  if (w <= 0 || h <= 0) return {w, h};
  const double s = 2 * std::max(static_cast<double>(PictureWidth) / w, static_cast<double>(PictureHeight) / h);
  if (s >= 1) return {w, h};
  return {std::min(w, static_cast<int>(std::ceil(w * s))), std::min(h, static_cast<int>(std::ceil(h * s)))};
}

SourcePicture ConversionPicture(const SourcePicture& picture) {
  const long long w = picture.image.width(), h = picture.image.height();
  if (w * h <= ConversionPixels) return picture;
  // Rounded down, so the copy is within the limit and never reduced again.
  const double f = std::sqrt(static_cast<double>(ConversionPixels) / static_cast<double>(w * h));
  const int rw = std::max(1, static_cast<int>(std::floor(w * f)));
  const int rh = std::max(1, static_cast<int>(std::floor(h * f)));
  SourcePicture reduced = picture;
  reduced.image = picture.image.scaled(rw, rh, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_RGB32);
  return reduced;
}

namespace {

// The frame's part of the picture smoothly scaled into its place, black around it.
void FramePixels(const SourcePicture& picture, const Frame& frame, PicturePixels& out) {
  out.fill(0);
  const QImage image = picture.image.format() == QImage::Format_RGB32
                           ? picture.image
                           : picture.image.convertToFormat(QImage::Format_RGB32);
  if (image.isNull() || picture.width <= 0 || picture.height <= 0) return;
  for (double v : {frame.srcX, frame.srcY, frame.srcW, frame.srcH})
    if (!std::isfinite(v)) return;
  const int dx0 = std::clamp(frame.dstX, 0, PictureWidth), dy0 = std::clamp(frame.dstY, 0, PictureHeight);
  const int dx1 = std::clamp(frame.dstX + frame.dstW, dx0, PictureWidth);
  const int dy1 = std::clamp(frame.dstY + frame.dstH, dy0, PictureHeight);
  if (dx1 == dx0 || dy1 == dy0) return;

  // The frame is of the file's size; the image may be a reduced copy.
  const double rx = static_cast<double>(image.width()) / picture.width;
  const double ry = static_cast<double>(image.height()) / picture.height;
  const double sx = std::clamp(frame.srcX * rx, 0.0, static_cast<double>(image.width()));
  const double sy = std::clamp(frame.srcY * ry, 0.0, static_cast<double>(image.height()));
  const double sw = std::min(frame.srcW * rx, image.width() - sx);
  const double sh = std::min(frame.srcH * ry, image.height() - sy);
  if (!(sw > 0) || !(sh > 0)) return;

  // Smooth scaling averages areas but knows only whole pixels; so the
  // enclosing whole pixels are first brought down to about two per target
  // pixel, then the exact part is drawn with bilinear filtering.
  const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
  const int x1 = std::min(image.width(), std::max(x0 + 1, static_cast<int>(std::ceil(sx + sw))));
  const int y1 = std::min(image.height(), std::max(y0 + 1, static_cast<int>(std::ceil(sy + sh))));
  const int w = x1 - x0, h = y1 - y0;
  const int tw = static_cast<int>(std::min<double>(w, std::ceil(w * 2.0 * frame.dstW / sw)));
  const int th = static_cast<int>(std::min<double>(h, std::ceil(h * 2.0 * frame.dstH / sh)));
  const QImage part(image.constScanLine(y0) + 4 * static_cast<size_t>(x0), w, h, image.bytesPerLine(),
                    QImage::Format_RGB32);
  const QImage scaled =
      tw == w && th == h ? part : part.scaled(tw, th, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  const double kx = static_cast<double>(tw) / w, ky = static_cast<double>(th) / h;

  QImage canvas(PictureWidth, PictureHeight, QImage::Format_RGB32);
  canvas.fill(Qt::black);
  {
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipRect(dx0, dy0, dx1 - dx0, dy1 - dy0);
    painter.drawImage(QRectF(frame.dstX, frame.dstY, frame.dstW, frame.dstH), scaled,
                      QRectF((sx - x0) * kx, (sy - y0) * ky, sw * kx, sh * ky));
  }
  for (int y = 0; y < PictureHeight; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(canvas.constScanLine(y));
    for (int x = 0; x < PictureWidth; ++x) out[static_cast<size_t>(y) * PictureWidth + x] = row[x] & 0xFFFFFF;
  }
}

}  // namespace

void FrameForConversion(const SourcePicture& picture, const ConversionOptions& options, PicturePixels& out) {
  FramePixels(ConversionPicture(picture), FramePicture(picture.width, picture.height, options), out);
}

Conversion ConvertSource(const SourcePicture& picture, const ConversionOptions& options, const GameImage& game,
                         int screen, bool ownRoomOnly) {
  auto pixels = std::make_unique<PicturePixels>();
  FrameForConversion(picture, options, *pixels);
  return ConvertForScreen(*pixels, options, game, screen, ownRoomOnly);
}

std::vector<uint8_t> EncodePng(const Bitmap32& picture) {
  QImage image(picture.Width(), picture.Height(), QImage::Format_RGB32);
  for (int y = 0; y < picture.Height(); ++y)
    std::memcpy(image.scanLine(y), picture.Row(y), 4 * static_cast<size_t>(picture.Width()));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return {};
  return {png.begin(), png.end()};
}

namespace {

// A PNG of the exact size and two colours; the reasons go with `refused`.
Report ReadSheetFile(const std::string& path, int width, int height, Outcome unreadable, Outcome refused,
                     Sheet& sheet) {
  const ReadResult file = ReadFilePrefix(path, MaxSheetFileBytes + 1);
  if (!file.ok) return {unreadable, path, file.error};
  return ReadSheetBytes(file.bytes, path, width, height, refused, sheet);
}

}  // namespace

Report ReadSheetBytes(std::span<const uint8_t> bytes, const std::string& path, int width, int height, Outcome refused,
                      Sheet& sheet) {
  if (bytes.size() > MaxSheetFileBytes)
    return {refused, path, "The file is larger than 4 MB; no sheet is nearly that large."};
  const QByteArray data =
      QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  if (QImageReader::imageFormat(&buffer) != "png")
    return {refused, path, "It is not a PNG picture; a sheet is a PNG (a font may also be a .ch8)."};
  buffer.seek(0);
  QImageReader reader(&buffer, "png");
  // Refused by its size before any pixel is decoded.
  const QSize size = reader.size();
  if (size.isValid() && (size.width() != width || size.height() != height))
    return SheetFromPixels({}, size.width(), size.height(), width, height, refused, path, sheet);
  if (WalkPng(Bytes(data)) != Structure::Whole)
    return {refused, path, "The picture is damaged or cut short."};
  const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
  if (image.isNull()) return {refused, path, "The picture is damaged."};
  std::vector<uint32_t> argb(static_cast<size_t>(image.width()) * image.height());
  for (int y = 0; y < image.height(); ++y)
    std::memcpy(&argb[static_cast<size_t>(y) * image.width()], image.constScanLine(y), 4 * size_t(image.width()));
  return SheetFromPixels(argb, image.width(), image.height(), width, height, refused, path, sheet);
}

Report ReadFontFile(const std::string& path, std::vector<uint8_t>& font) {
  if (KindOfName(path) == FileKind::Font) return ReadCh8File(path, font);
  Sheet sheet;
  const Report read =
      ReadSheetFile(path, FontSheetWidth, FontSheetHeight, Outcome::FontUnreadable, Outcome::FontRefused, sheet);
  if (read.Ok()) font = FontFromSheet(sheet);
  return read;
}

Report ReadGraphicsFile(const std::string& path, Sheet& sheet) {
  return ReadSheetFile(path, GraphicsSheetWidth, GraphicsSheetHeight, Outcome::GraphicsUnreadable,
                       Outcome::GraphicsRefused, sheet);
}

std::vector<uint8_t> FontFileContents(const Snapshot& work, const std::string& path) {
  if (KindOfName(path) == FileKind::Font) return FontFileBytes(work);
  return EncodePng(SheetPicture(FontSheet(work)));
}

std::vector<uint8_t> GraphicsFileContents(const Snapshot& work) { return EncodePng(SheetPicture(GraphicsSheet(work))); }

}  // namespace fuzelon
