// SPDX-License-Identifier: GPL-3.0-or-later
// fuzelon-conversion-sheet OUT.png [PICTURE...]: the pictures the quality
// test converts, or else the picture files named (read and framed as the
// Import Picture dialog does, Fill at its defaults), each as the source,
// the usual method's result and ours side by side at twice their size, so
// the conversion can be judged by eye. All of them are measured. Prints for each the error (mean
// OKLab distance after a slight blur), the colour error at the scale the
// eye sees colour and the colourfulness kept, for the usual method and ours.
#include <QFileInfo>
#include <QImage>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/picture_file.h"
#include "display/screen_renderer.h"
#include "picture/conversion.h"
#include "tests/model/picture_samples.h"

using namespace fuzelon;
using namespace fuzelon::picture_samples;

namespace {

constexpr int Scale = 2;
constexpr int Gap = 8;

// Columns 0..25 of a screen as the editor draws them.
void PutScreen(QImage& sheet, int left, int top, const ScreenMemory& screen) {
  Snapshot image{};
  std::copy(screen.begin(), screen.end(), At(image, ScreenAddress));
  Bitmap32 dib(ScreenWidth, ScreenHeight);
  RenderScreen(image, dib);
  for (int y = 0; y < Scale * PictureHeight; ++y)
    for (int x = 0; x < Scale * PictureWidth; ++x) sheet.setPixel(left + x, top + y, dib.Pixel(x / Scale, y / Scale));
}

void PutPicture(QImage& sheet, int left, int top, const PicturePixels& picture) {
  for (int y = 0; y < Scale * PictureHeight; ++y)
    for (int x = 0; x < Scale * PictureWidth; ++x)
      sheet.setPixel(left + x, top + y, picture[(y / Scale) * PictureWidth + x / Scale]);
}

std::string Figure(double v) {
  char text[16];
  if (std::isnan(v)) return "     -";
  std::snprintf(text, sizeof text, "%6.3f", v);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: fuzelon-conversion-sheet OUT.png [PICTURE...]\n");
    return 2;
  }
  struct Entry {
    std::string name;
    std::unique_ptr<PicturePixels> picture;
  };
  std::vector<Entry> entries;
  for (const NamedPicture& p : Pictures) entries.push_back({p.name, p.make()});
  const int made = static_cast<int>(entries.size());
  for (int i = 2; i < argc; ++i) {
    SourcePicture source;
    const Report read = ReadPictureFile(argv[i], source);
    if (!read.Ok()) {
      std::fprintf(stderr, "cannot read %s\n", argv[i]);
      return 1;
    }
    auto pixels = std::make_unique<PicturePixels>();
    FrameForConversion(source, ConversionOptions{}, *pixels);
    entries.push_back({QFileInfo(QString::fromLocal8Bit(argv[i])).completeBaseName().toStdString(), std::move(pixels)});
  }

  const int cell = Scale * PictureWidth + Gap, row = Scale * PictureHeight + Gap;
  const int count = static_cast<int>(entries.size());
  const int first = count > made ? made : 0;  // the rows drawn: the files named, else the pictures made here
  QImage sheet(3 * cell + Gap, (count - first) * row + Gap, QImage::Format_RGB32);
  sheet.fill(0x808080);
  std::printf("%-22s %20s   %20s   %s\n", "", "error", "colour error", "colourfulness");
  std::printf("%-22s %6s %6s %6s   %6s %6s %6s   %6s %6s\n", "picture", "usual", "ours", "ratio", "usual", "ours",
              "ratio", "usual", "ours");
  double usualSum = 0, oursSum = 0;
  for (int i = 0; i < count; ++i) {
    const PicturePixels& picture = *entries[i].picture;
    const ScreenMemory usual = UsualConversion(picture);
    ScreenMemory ours{};
    ConvertPicture(picture, ConversionOptions{}, ours);
    if (i >= first) {
      const int top = Gap + (i - first) * row;
      PutPicture(sheet, Gap, top, picture);
      PutScreen(sheet, Gap + cell, top, usual);
      PutScreen(sheet, Gap + 2 * cell, top, ours);
    }
    const ColourMeasures u = MeasureColour(picture, usual), o = MeasureColour(picture, ours);
    usualSum += u.overall;
    oursSum += o.overall;
    std::printf("%-22.22s %s %s %s   %s %s %s   %s %s\n", entries[i].name.c_str(), Figure(u.overall).c_str(),
                Figure(o.overall).c_str(), Figure(o.overall / u.overall).c_str(), Figure(u.colourError).c_str(),
                Figure(o.colourError).c_str(), Figure(o.colourError / u.colourError).c_str(),
                Figure(u.colourfulness).c_str(), Figure(o.colourfulness).c_str());
  }
  std::printf("%-22s %s %s %s\n", "mean", Figure(usualSum / count).c_str(), Figure(oursSum / count).c_str(),
              Figure(oursSum / usualSum).c_str());
  if (!sheet.save(argv[1], "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
