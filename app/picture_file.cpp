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

// Turns picture files into pixels a screen can be made from, and sheets into fonts and graphics
// and back. A picture passes checks of its byte count, format, dimensions and structure before it
// is decoded and brought to opaque sRGB. Framing then scales the part the options ask for into
// PicturePixels, working on a copy reduced to about ConversionPixels, and ConvertForScreen takes
// it from there. Sheets go a stricter way: a PNG of one exact size, judged by SheetFromPixels.
// Reading reports failure in a Report, encoding by an empty vector.
const char* const PictureFormats[] = {"png", "jpeg", "gif", "bmp"};  // in the order of PictureFormat

// A view, not a copy: it lasts as long as the array's data.
std::span<const uint8_t> Span(const QByteArray& data) {
  return {reinterpret_cast<const uint8_t*>(data.constData()), static_cast<size_t>(data.size())};
}

Report CheckSize(const QSize& size, const std::string& path) {
  return CheckPictureSize(size.width(), size.height(), path);
}

// RGB32 in sRGB, with transparent parts laid over black.
QImage Normalised(QImage image) {
  const bool alpha = image.hasAlphaChannel();
  image.convertTo(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  const QColorSpace srgb(QColorSpace::SRgb);
  // A picture that names no colour space is taken as sRGB and just labelled so. The conversion
  // comes before the alpha is merged in, since afterwards the darkened pixels would be converted
  // as if they were the picture's colours.
  if (image.colorSpace().isValid() && image.colorSpace() != srgb) image.convertToColorSpace(srgb);
  image.setColorSpace(srgb);
  if (alpha) {
    // Premultiplied is the colour over black; then the alpha is dropped.
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
      auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
      // Red 255 at alpha 128 is 0x80800000 once premultiplied and 0xFF800000 here; RGB32 expects
      // its top byte to be FF.
      for (int x = 0; x < image.width(); ++x) row[x] |= 0xFF000000u;
    }
    // The bytes are already right for RGB32, so the format is relabelled without touching a pixel.
    image.reinterpretAsFormat(QImage::Format_RGB32);
  }
  return image;
}

}  // namespace

// The caller's picture is written after the last check, so a refusal leaves it as it was.
Report ReadPictureFile(const std::string& path, SourcePicture& picture) {
  const Report tooLarge{Outcome::PictureUnreadable, path,
                        "The file is larger than " + std::to_string(MaxPictureFileBytes >> 20) +
                            " MB, more than any picture the editor imports needs."};
  const QFileInfo info(FromLocal(path));
  // A directory is refused with the system's own wording before a read is tried.
  if (info.isDir()) return {Outcome::PictureUnreadable, path, std::strerror(EISDIR)};
  if (info.size() > static_cast<qint64>(MaxPictureFileBytes)) return tooLarge;  // not even read
  // Through the model's one bounded opener; a byte over the limit tells a
  // file that grew past it.
  const ReadResult file = ReadFilePrefix(path, MaxPictureFileBytes + 1);
  if (!file.ok) return {Outcome::PictureUnreadable, path, file.error};
  if (file.bytes.size() > MaxPictureFileBytes) return tooLarge;
  // Shares the bytes of `file` without copying them, so `file` has to outlive the buffer and the
  // reader.
  const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(file.bytes.data()),
                                                  static_cast<qsizetype>(file.bytes.size()));
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);

  // By content, so a picture under another extension still reads and
  // nothing else passes for one.
  const QByteArray format = QImageReader::imageFormat(&buffer);
  const auto known = std::find_if(std::begin(PictureFormats), std::end(PictureFormats),
                                  [&](const char* f) { return format == f; });
  if (known == std::end(PictureFormats)) return {Outcome::NotAPicture, path, {}};
  // The place in PictureFormats is the enum's value, so the two lists have to keep the same order.
  const auto kind = static_cast<PictureFormat>(known - std::begin(PictureFormats));
  buffer.seek(0);
  QImageReader reader(&buffer, format);
  reader.setAutoTransform(true);
  // For a header that gives no size: the largest picture, at 8 bytes a pixel.
  reader.setAllocationLimit(static_cast<int>((MaxPicturePixels * 8 + (1 << 20) - 1) >> 20));
  const QSize headerSize = reader.size();
  QSize size = headerSize;
  // Where the reader cannot tell the size, the one the file's own header claims is checked
  // instead. If neither is known, the allocation limit holds during decoding and the size is
  // checked afterwards.
  if (!size.isValid())
    if (const std::optional<PictureSize> claimed = ClaimedPictureSize(kind, Span(data)))
      size = QSize(static_cast<int>(claimed->width), static_cast<int>(claimed->height));
  if (size.isValid()) {
    const Report refused = CheckSize(size, path);
    if (!refused.Ok()) return refused;
  }
  // A decoder may fill in what a cut file lacks and still report success, so the structure is
  // walked before decoding.
  const PictureWalk walk = WalkPicture(kind, Span(data));
  if (walk.structure == PictureStructure::CutShort) return {Outcome::PictureDamaged, path, {}};
  if (walk.structure == PictureStructure::TooManyScans) return {Outcome::PictureTooComplex, path, Grouped(walk.scans)};

  // A large picture is decoded at the size the conversion needs: a JPEG's
  // decoder then skips most of the work. The size is the file's, before
  // its orientation is applied.
  QSize upright;
  if (headerSize.isValid()) {
    // The quarter turn is one bit of the transformation, set for 90 and 270 degrees and for their
    // mirrored forms, so this one test finds each case where width and height change places.
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    upright = turned ? headerSize.transposed() : headerSize;
    const QSize decoded = DecodedSize(upright.width(), upright.height());
    // Scaling happens before the turn, so the size goes back to the file's own orientation. A 4000
    // by 3000 header with a quarter turn is upright 3000 by 4000; DecodedSize works on that, and
    // its answer is transposed again.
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
  // After scaled decoding the image no longer has the file's size, so the check and the recorded
  // width and height use the upright size from the header.
  const bool reduced = reader.scaledSize().isValid();
  const Report refused = CheckSize(reduced ? upright : image.size(), path);
  if (!refused.Ok()) return refused;
  picture.image = Normalised(std::move(image));
  // Width and height give the file's size, while the image may hold fewer pixels; frames are
  // computed in the former, and FramePixels converts.
  picture.width = reduced ? upright.width() : picture.image.width();
  picture.height = reduced ? upright.height() : picture.image.height();
  return {Outcome::Done, path, {}};
}

// Keeps at least twice the target's pixels in both directions, so Fill still has enough after its
// crop. A picture 10 times the target's width and 8 times its height gets s = 2 * max(0.1, 0.125)
// = 0.25 and is decoded at 2.5 and 2 times the target. One less than twice the target in either
// direction is decoded whole.
QSize DecodedSize(int w, int h) {
  if (w <= 0 || h <= 0) return {w, h};
  const double s = 2 * std::max(static_cast<double>(PictureWidth) / w, static_cast<double>(PictureHeight) / h);
  if (s >= 1) return {w, h};
  return {std::min(w, static_cast<int>(std::ceil(w * s))), std::min(h, static_cast<int>(std::ceil(h * s)))};
}

SourcePicture ConversionPicture(const SourcePicture& picture) {
  // In long long, so that the product of the sides cannot overflow an int.
  const long long w = picture.image.width(), h = picture.image.height();
  if (w * h <= ConversionPixels) return picture;
  // Rounded down, so the copy is within the limit and never reduced again.
  const double f = std::sqrt(static_cast<double>(ConversionPixels) / static_cast<double>(w * h));
  const int rw = std::max(1, static_cast<int>(std::floor(w * f)));
  const int rh = std::max(1, static_cast<int>(std::floor(h * f)));
  // Just the image is replaced; the copy keeps the file's width and height.
  SourcePicture reduced = picture;
  reduced.image = picture.image.scaled(rw, rh, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_RGB32);
  return reduced;
}

namespace {

// The frame's part of the picture smoothly scaled into its place, black around it.
void FramePixels(const SourcePicture& picture, const Frame& frame, PicturePixels& out) {
  // Black first, so the early returns below leave a defined result.
  out.fill(0);
  // The pointer arithmetic below counts on 4 bytes a pixel.
  const QImage image = picture.image.format() == QImage::Format_RGB32
                           ? picture.image
                           : picture.image.convertToFormat(QImage::Format_RGB32);
  if (image.isNull() || picture.width <= 0 || picture.height <= 0) return;
  // Converting a NaN or an infinity to int is undefined, and the sizes below are such conversions.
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
  // At least one pixel wide and within the image; x0 lies inside it because sw is above zero.
  const int x1 = std::min(image.width(), std::max(x0 + 1, static_cast<int>(std::ceil(sx + sw))));
  const int y1 = std::min(image.height(), std::max(y0 + 1, static_cast<int>(std::ceil(sy + sh))));
  const int w = x1 - x0, h = y1 - y0;
  // A part 1000 pixels wide meant for 200 is first brought down to 400. The min keeps a small part
  // from being enlarged here, which is left to the painter.
  const int tw = static_cast<int>(std::min<double>(w, std::ceil(w * 2.0 * frame.dstW / sw)));
  const int th = static_cast<int>(std::min<double>(h, std::ceil(h * 2.0 * frame.dstH / sh)));
  // A window into the rows of `image`, not a copy: it steps by the full image's line length, and
  // `image` has to stay alive while it is used.
  const QImage part(image.constScanLine(y0) + 4 * static_cast<size_t>(x0), w, h, image.bytesPerLine(),
                    QImage::Format_RGB32);
  const QImage scaled =
      tw == w && th == h ? part : part.scaled(tw, th, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // The ratios reached after rounding to whole pixels. With sx 10.5, x0 10 and kx 0.5, the exact
  // part starts at 0.25 in the scaled image.
  const double kx = static_cast<double>(tw) / w, ky = static_cast<double>(th) / h;

  QImage canvas(PictureWidth, PictureHeight, QImage::Format_RGB32);
  canvas.fill(Qt::black);
  {
    // The painter lives in its own block so that it has finished before the canvas is read.
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The clip cuts off what lies outside the target, while the full frame is still given to
    // drawImage; drawing into the cut rectangle would change the scale.
    painter.setClipRect(dx0, dy0, dx1 - dx0, dy1 - dy0);
    painter.drawImage(QRectF(frame.dstX, frame.dstY, frame.dstW, frame.dstH), scaled,
                      QRectF((sx - x0) * kx, (sy - y0) * ky, sw * kx, sh * ky));
  }
  for (int y = 0; y < PictureHeight; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(canvas.constScanLine(y));
    // Drops the FF on top, leaving 0xRRGGBB.
    for (int x = 0; x < PictureWidth; ++x) out[static_cast<size_t>(y) * PictureWidth + x] = row[x] & 0xFFFFFF;
  }
}

}  // namespace

// The frame is computed in the file's size and the pixels come from the reduced copy. A picture
// already within the limit, such as the dialog's working copy, is not scaled again.
void FrameForConversion(const SourcePicture& picture, const ConversionOptions& options, PicturePixels& out) {
  FramePixels(ConversionPicture(picture), FramePicture(picture.width, picture.height, options), out);
}

// Frames and converts in one go, without the cache the dialog keeps between changes.
Conversion ConvertSource(const SourcePicture& picture, const ConversionOptions& options, const GameImage& game,
                         int screen, bool ownRoomOnly) {
  auto pixels = std::make_unique<PicturePixels>();
  FrameForConversion(picture, options, *pixels);
  return ConvertForScreen(*pixels, options, game, screen, ownRoomOnly);
}

std::vector<uint8_t> EncodePng(const Bitmap32& picture) {
  QImage image(picture.Width(), picture.Height(), QImage::Format_RGB32);
  // Row by row, as QImage may pad its lines differently from the bitmap.
  for (int y = 0; y < picture.Height(); ++y)
    std::memcpy(image.scanLine(y), picture.Row(y), 4 * static_cast<size_t>(picture.Width()));
  // QImage takes its pixel density from the screen, which the tool has
  // none of: a fixed 96 dpi, so the window's file and the tool's are the same bytes.
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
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
  // One byte over the limit is enough for ReadSheetBytes to tell a file that is too large.
  const ReadResult file = ReadFilePrefix(path, MaxSheetFileBytes + 1);
  if (!file.ok) return {unreadable, path, file.error};
  return ReadSheetBytes(file.bytes, path, width, height, refused, sheet);
}

}  // namespace

// Works on bytes already in memory, with `path` used for the reports; ReadSheetFile adds the
// reading.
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
  // The wrong size goes on without pixels, so SheetFromPixels is the one place that judges the
  // size, here as after decoding.
  if (size.isValid() && (size.width() != width || size.height() != height))
    return SheetFromPixels({}, size.width(), size.height(), width, height, refused, path, sheet);
  if (WalkPicture(PictureFormat::Png, Span(data)).structure != PictureStructure::Whole)
    return {refused, path, "The picture is damaged or cut short."};
  // A failed read gives a null image, which stays null through the conversion, so one check after
  // both is enough.
  const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
  if (image.isNull()) return {refused, path, "The picture is damaged."};
  // The cast comes first, so the product is computed in size_t and not in int.
  std::vector<uint32_t> argb(static_cast<size_t>(image.width()) * image.height());
  for (int y = 0; y < image.height(); ++y)
    std::memcpy(&argb[static_cast<size_t>(y) * image.width()], image.constScanLine(y), 4 * size_t(image.width()));
  return SheetFromPixels(argb, image.width(), image.height(), width, height, refused, path, sheet);
}

// The name decides between the .ch8 reader and a sheet. With a sheet, the font is replaced just
// when the reading succeeded.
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

// Uses the same test of the name as ReadFontFile, so a font saved under a name is read back in the
// same format.
std::vector<uint8_t> FontFileContents(const Snapshot& work, const std::string& path) {
  if (KindOfName(path) == FileKind::Font) return FontFileBytes(work);
  return EncodePng(SheetPicture(FontSheet(work)));
}

std::vector<uint8_t> GraphicsFileContents(const Snapshot& work) { return EncodePng(SheetPicture(GraphicsSheet(work))); }

}  // namespace fuzelon
