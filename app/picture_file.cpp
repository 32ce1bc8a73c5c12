#include "app/picture_file.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/local_path.h"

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

}  // namespace

bool IsPictureFileName(const std::string& path) {
  const QString suffix = QFileInfo(FromLocal(path)).suffix().toLower();
  return suffix == "png" || suffix == "jpg" || suffix == "jpeg" || suffix == "gif" || suffix == "bmp";
}

Report ReadPictureFile(const std::string& path, SourcePicture& picture) {
  const QString name = FromLocal(path);
  if (QFileInfo(name).isDir()) return {Outcome::PictureUnreadable, path, std::strerror(EISDIR)};
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) return {Outcome::PictureUnreadable, path, file.errorString().toStdString()};

  // By content, so a picture under another extension still reads and
  // nothing else passes for one.
  const QByteArray head = file.peek(32);
  const QByteArray format = QImageReader::imageFormat(&file);
  if (std::none_of(std::begin(PictureFormats), std::end(PictureFormats),
                   [&](const char* f) { return format == f; }))
    return {Outcome::NotAPicture, path, {}};
  file.seek(0);
  QImageReader reader(&file, format);
  reader.setAutoTransform(true);
  // For a header that gives no size: the largest picture, at 8 bytes a pixel.
  reader.setAllocationLimit(static_cast<int>((MaxPicturePixels * 8 + (1 << 20) - 1) >> 20));
  QSize size = reader.size();
  if (!size.isValid()) size = ClaimedSize(format, head);
  if (size.isValid()) {
    const Report refused = CheckSize(size, path);
    if (!refused.Ok()) return refused;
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
  const Report refused = CheckSize(image.size(), path);
  if (!refused.Ok()) return refused;
  picture.image = Normalised(std::move(image));
  picture.width = picture.image.width();
  picture.height = picture.image.height();
  return {Outcome::Done, path, {}};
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

}  // namespace fuzelon
