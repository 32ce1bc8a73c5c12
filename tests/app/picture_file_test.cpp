// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a picture file: what the decoders would let through is refused
// first. Files cut short or missing pixel data are damaged, a JPEG of
// thousands of scans is too complex, a file larger than any picture needs
// is not read; the read goes through the model's one file opener.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <functional>

#include "app/picture_file.h"
#include "image/file_io.h"

using namespace fuzelon;

namespace {

// 60 x 40: smooth colours and some texture, so every encoder has work.
QImage Sample() {
  QImage image(60, 40, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(4 * x, 6 * y, (x * y * 7) % 256));
  return image;
}

QByteArray Encoded(const QImage& image, const char* format, bool progressive = false) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setProgressiveScanWrite(progressive);
  EXPECT_TRUE(writer.write(image)) << format;
  return bytes;
}

void Le16(QByteArray& out, int v) {
  out.append(static_cast<char>(v & 0xFF));
  out.append(static_cast<char>(v >> 8 & 0xFF));
}
void Le32(QByteArray& out, uint32_t v) {
  Le16(out, static_cast<int>(v & 0xFFFF));
  Le16(out, static_cast<int>(v >> 16));
}

// The four colours of the GIFs: black, red, blue, white.
constexpr QRgb GifColours[] = {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};

// A GIF of w x h whose frames hold indices into GifColours. Each frame's
// codes are written uncompressed: two literals after each clear code keep
// every code 3 bits wide. Only `given` pixels of the first frame are coded
// when given is not -1; its data blocks are still whole.
QByteArray Gif(int w, int h, const std::vector<std::vector<uint8_t>>& frames, int given = -1) {
  QByteArray out("GIF89a");
  Le16(out, w);
  Le16(out, h);
  out.append("\xF1\x00\x00", 3);  // a global table of 4 colours
  for (QRgb c : GifColours) {
    out.append(static_cast<char>(qRed(c)));
    out.append(static_cast<char>(qGreen(c)));
    out.append(static_cast<char>(qBlue(c)));
  }
  for (size_t f = 0; f < frames.size(); ++f) {
    out.append("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8);  // a graphic control extension: 0.1 s
    out.append('\x2C');
    Le16(out, 0);
    Le16(out, 0);
    Le16(out, w);
    Le16(out, h);
    out.append('\x00');
    out.append('\x02');  // the codes start at 2 bits, plus one
    QByteArray codes;
    uint32_t bits = 0;
    int count = 0;
    auto put = [&](int code) {
      bits |= static_cast<uint32_t>(code) << count;
      for (count += 3; count >= 8; count -= 8, bits >>= 8) codes.append(static_cast<char>(bits & 0xFF));
    };
    const int pixels = f == 0 && given >= 0 ? given : w * h;
    for (int i = 0; i < pixels; ++i) {
      if (i % 2 == 0) put(4);  // clear
      put(frames[f][i]);
    }
    put(5);  // end of information
    if (count > 0) codes.append(static_cast<char>(bits & 0xFF));
    for (qsizetype at = 0; at < codes.size(); at += 255) {
      const QByteArray block = codes.mid(at, 255);
      out.append(static_cast<char>(block.size()));
      out.append(block);
    }
    out.append('\x00');
  }
  out.append('\x3B');
  return out;
}

std::vector<uint8_t> Indices(int w, int h, int shift) {
  std::vector<uint8_t> indices(static_cast<size_t>(w) * h);
  for (int i = 0; i < w * h; ++i) indices[i] = static_cast<uint8_t>((i % w / 4 + i / w / 4 + shift) % 4);
  return indices;
}

// An 8 x 4 BMP of run-length coded 8-bit pixels: white rows with a black
// run and a literal run, each row ended; then the picture's end.
QByteArray Rle8Bmp(bool withEnd) {
  QByteArray pixels;
  for (int row = 0; row < 4; ++row) {
    pixels.append("\x03\x01", 2);                  // three white
    pixels.append("\x00\x03\x00\x01\x00\x00", 6);  // literals: black, white, black; padded
    pixels.append("\x02\x01", 2);                  // two white
    pixels.append("\x00\x00", 2);                  // end of the row
  }
  if (withEnd) pixels.append("\x00\x01", 2);
  QByteArray out("BM");
  Le32(out, static_cast<uint32_t>(14 + 40 + 8 + pixels.size()));
  Le32(out, 0);
  Le32(out, 14 + 40 + 8);
  for (uint32_t v : {40u, 8u, 4u}) Le32(out, v);
  Le16(out, 1);
  Le16(out, 8);
  Le32(out, 1);  // RLE8
  for (uint32_t v : {static_cast<uint32_t>(pixels.size()), 2835u, 2835u, 2u, 0u}) Le32(out, v);
  out.append("\x00\x00\x00\x00\xFF\xFF\xFF\x00", 8);  // black, white
  return out + pixels;
}

// A BMP header of w x h at 24 bits and nothing after it.
QByteArray BmpHeader(int w, int h) {
  QByteArray out("BM");
  Le32(out, 54);
  Le32(out, 0);
  Le32(out, 54);
  Le32(out, 40);
  Le32(out, static_cast<uint32_t>(w));
  Le32(out, static_cast<uint32_t>(h));
  Le16(out, 1);
  Le16(out, 24);
  for (int i = 0; i < 6; ++i) Le32(out, 0);
  return out;
}

// The JPEG with its last scan given again until it has `scans` more.
QByteArray RepeatLastScan(const QByteArray& jpeg, int scans) {
  const qsizetype last = jpeg.lastIndexOf(QByteArray("\xFF\xDA", 2));
  EXPECT_GT(last, 0);
  const QByteArray scan = jpeg.mid(last, jpeg.size() - 2 - last);
  return jpeg.left(jpeg.size() - 2) + scan.repeated(scans) + QByteArray("\xFF\xD9", 2);
}

class PictureFileTest : public ::testing::Test {
 protected:
  void TearDown() override { SetSizeTakenFunction(nullptr); }
  std::string Write(const QString& name, const QByteArray& bytes) {
    QFile file(folder_.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName().toStdString();
  }
  QTemporaryDir folder_;
};

// Whole files read; each cut short, or missing pixels its blocks do not
// show, is damaged. The decoders alone would fill the gap with grey or
// black and return a picture.
TEST_F(PictureFileTest, DamagedOrCutShortPicturesAreRefused) {
  const QImage sample = Sample();
  const QByteArray png = Encoded(sample, "PNG"), jpeg = Encoded(sample, "JPEG"), bmp = Encoded(sample, "BMP");
  const QByteArray progressive = Encoded(sample, "JPEG", true);
  const QByteArray gif = Gif(24, 16, {Indices(24, 16, 0)});
  const QByteArray animated = Gif(24, 16, {Indices(24, 16, 1), Indices(24, 16, 2)});
  const QByteArray rle = Rle8Bmp(true);
  QByteArray offsetPastEnd = bmp;
  offsetPastEnd[10] = '\xFF';  // the pixels said to start 255 bytes on
  offsetPastEnd[11] = '\x7F';

  struct Case {
    const char* what;
    QByteArray bytes;
    Outcome outcome;
  } cases[] = {
      {"whole PNG", png, Outcome::Done},
      {"PNG cut in half", png.left(png.size() / 2), Outcome::PictureDamaged},
      {"PNG without its end chunk", png.left(png.size() - 12), Outcome::PictureDamaged},
      {"PNG cut in its last check", png.left(png.size() - 1), Outcome::PictureDamaged},
      {"whole JPEG", jpeg, Outcome::Done},
      {"progressive JPEG", progressive, Outcome::Done},
      {"JPEG cut in half", jpeg.left(jpeg.size() / 2), Outcome::PictureDamaged},
      {"JPEG cut near its end", jpeg.left(jpeg.size() * 9 / 10), Outcome::PictureDamaged},
      {"JPEG without its end marker", jpeg.left(jpeg.size() - 2), Outcome::PictureDamaged},
      {"progressive JPEG cut after a few scans", progressive.left(progressive.size() / 3), Outcome::PictureDamaged},
      {"whole GIF", gif, Outcome::Done},
      {"animated GIF", animated, Outcome::Done},
      {"GIF cut in its pixels", gif.left(gif.size() / 2), Outcome::PictureDamaged},
      {"GIF without its trailer", gif.left(gif.size() - 1), Outcome::PictureDamaged},
      {"GIF whose second frame is cut", animated.left(animated.size() - 30), Outcome::PictureDamaged},
      {"GIF with half the pixels coded", Gif(24, 16, {Indices(24, 16, 0)}, 24 * 8), Outcome::PictureDamaged},
      {"whole BMP", bmp, Outcome::Done},
      {"BMP cut in half", bmp.left(bmp.size() / 2), Outcome::PictureDamaged},
      {"BMP missing its last byte", bmp.left(bmp.size() - 1), Outcome::PictureDamaged},
      {"BMP with its pixels past the end", offsetPastEnd, Outcome::PictureDamaged},
      {"BMP of 8,000 x 8,000 with no pixels", BmpHeader(8000, 8000), Outcome::PictureDamaged},
      {"run-length BMP", rle, Outcome::Done},
      {"run-length BMP with every row but no end", Rle8Bmp(false), Outcome::Done},
      {"run-length BMP cut in its second row", rle.left(62 + 15), Outcome::PictureDamaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Write("picture", c.bytes);
    SourcePicture picture;
    picture.width = 7;
    const Report report = ReadPictureFile(path, picture);
    EXPECT_EQ(report.outcome, c.outcome) << MessageLine(report);
    if (c.outcome == Outcome::Done) {
      EXPECT_FALSE(picture.image.isNull());
    } else {
      EXPECT_EQ(picture.width, 7);  // left as it was
      EXPECT_EQ(MessageFor(report).text, "\"" + path + "\" is damaged or cut short.");
    }
  }

  // The fixtures are what they claim: the GIFs' first frames and the
  // run-length rows come out as coded.
  SourcePicture picture;
  ASSERT_TRUE(ReadPictureFile(Write("animated.gif", animated), picture).Ok());
  const std::vector<uint8_t> first = Indices(24, 16, 1);
  for (int i = 0; i < 24 * 16; i += 7)
    EXPECT_EQ(picture.image.pixel(i % 24, i / 24), GifColours[first[i]]) << i;
  ASSERT_TRUE(ReadPictureFile(Write("rle.bmp", rle), picture).Ok());
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(picture.image.pixel(x, y), x == 3 || x == 5 ? qRgb(0, 0, 0) : qRgb(255, 255, 255)) << x << "," << y;
}

// Each scan of a progressive JPEG decodes the whole picture again: one of
// thousands is refused before decoding, with the count, while a real
// progressive JPEG of about ten scans reads.
TEST_F(PictureFileTest, AJpegOfTooManyScansIsRefused) {
  const QByteArray progressive = Encoded(Sample(), "JPEG", true);
  SourcePicture picture;
  for (int extra : {MaxJpegScans, 20000}) {
    SCOPED_TRACE(extra);
    const std::string path = Write("scans.jpg", RepeatLastScan(progressive, extra));
    const Report report = ReadPictureFile(path, picture);
    ASSERT_EQ(report.outcome, Outcome::PictureTooComplex) << MessageLine(report);
    EXPECT_GT(QString::fromStdString(report.reason).remove(',').toInt(), extra);
    EXPECT_EQ(MessageFor(report).text, "\"" + path + "\" is a JPEG of " + report.reason +
                                           " scans, far more than any real picture uses. JPEGs of at most 100 "
                                           "scans can be imported.");
    EXPECT_EQ(MessageFor(report).title, "Error Loading Picture");
  }
  EXPECT_TRUE(picture.image.isNull());
  // Scans hidden in other segments (here a comment) are not counted.
  QByteArray comment("\xFF\xFE", 2);
  const QByteArray body = QByteArray("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10).repeated(MaxJpegScans + 1);
  comment.append(static_cast<char>((body.size() + 2) >> 8));
  comment.append(static_cast<char>((body.size() + 2) & 0xFF));
  const QByteArray commented = progressive.left(2) + comment + body + progressive.mid(2);
  EXPECT_EQ(ReadPictureFile(Write("commented.jpg", commented), picture).outcome, Outcome::Done);
}

// The read is the model's bounded one: a file larger than any picture
// needs is refused unread, and one that changes while it is read is not
// decoded half old and half new.
TEST_F(PictureFileTest, TheFileIsReadThroughTheModelsOpener) {
  SourcePicture picture;
  const std::string big = folder_.filePath("big.png").toStdString();
  {
    QFile file(QString::fromStdString(big));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Encoded(Sample(), "PNG"));
    ASSERT_TRUE(file.resize(static_cast<qint64>(MaxPictureFileBytes) + 1));  // sparse: nothing is written
  }
  const Report tooLarge = ReadPictureFile(big, picture);
  EXPECT_EQ(tooLarge.outcome, Outcome::PictureUnreadable);
  EXPECT_EQ(MessageFor(tooLarge).text, "Could not read \"" + big +
                                           "\".\nThe file is larger than 512 MB, more than any picture the editor "
                                           "imports needs.");

  static std::string changing;
  changing = Write("changing.png", Encoded(Sample(), "PNG"));
  SetSizeTakenFunction([](const std::string& path) {
    if (path != changing) return;
    QFile file(QString::fromStdString(path));
    if (file.open(QIODevice::Append)) file.write("more");
  });
  const Report changed = ReadPictureFile(changing, picture);
  EXPECT_EQ(changed.outcome, Outcome::PictureUnreadable);
  EXPECT_EQ(changed.reason, FileChangedReason);
  EXPECT_TRUE(picture.image.isNull());
}

}  // namespace

namespace {

// A large picture is decoded at the size the conversion needs, its
// orientation applied and its frame still worked out on the file's size:
// here a 1,600 x 1,000 JPEG, red on the left and blue on the right, as it
// is and with EXIF saying to turn it a quarter right (red on top then).
TEST(PictureFileSize, ALargePictureIsDecodedAtTheSizeTheConversionNeeds) {
  EXPECT_EQ(DecodedSize(416, 384), QSize(416, 384));  // two pixels to the screen's: as it is
  EXPECT_EQ(DecodedSize(300, 100), QSize(300, 100));  // smaller: as it is
  EXPECT_EQ(DecodedSize(4160, 3840), QSize(416, 384));
  EXPECT_EQ(DecodedSize(6000, 4000), QSize(576, 384));  // Fill's crop is 384 high; the width kept for a drag
  EXPECT_EQ(DecodedSize(4000, 6000), QSize(416, 624));

  QImage halves(1600, 1000, QImage::Format_RGB32);
  for (int y = 0; y < halves.height(); ++y)
    for (int x = 0; x < halves.width(); ++x) halves.setPixel(x, y, x < 800 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
  const QByteArray plain = Encoded(halves, "JPEG");
  // EXIF orientation 6 before the rest of the file.
  const QByteArray turned = QByteArray::fromHex("ffd8ffe100224578696600004d4d002a00000008000101120003000000010006000000000000") +
                            plain.mid(2);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  struct Case {
    const QByteArray& bytes;
    int w, h;
    QPoint red, blue;  // in the decoded picture, as fractions of it x 4
  } cases[] = {{plain, 1600, 1000, {1, 2}, {3, 2}}, {turned, 1000, 1600, {2, 1}, {2, 3}}};
  for (const Case& c : cases) {
    const QString path = folder.filePath("large.jpg");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.bytes);
    file.close();
    SourcePicture picture;
    ASSERT_TRUE(ReadPictureFile(path.toStdString(), picture).Ok());
    EXPECT_EQ(picture.width, c.w);
    EXPECT_EQ(picture.height, c.h);
    EXPECT_EQ(picture.image.size(), DecodedSize(c.w, c.h));
    const QSize s = picture.image.size();
    const QRgb red = picture.image.pixel(c.red.x() * s.width() / 4, c.red.y() * s.height() / 4);
    const QRgb blue = picture.image.pixel(c.blue.x() * s.width() / 4, c.blue.y() * s.height() / 4);
    EXPECT_GT(qRed(red), 200);
    EXPECT_LT(qBlue(red), 60);
    EXPECT_GT(qBlue(blue), 200);
    EXPECT_LT(qRed(blue), 60);
  }
}

}  // namespace
