// fuzelon-conversion-sheet OUT.png: the pictures the quality test converts,
// each as the source, the usual method's result and ours side by side at
// twice their size, so the conversion can be judged by eye. Prints each
// picture's error (mean OKLab distance after a slight blur).
#include <QImage>
#include <cstdio>
#include <memory>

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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzelon-conversion-sheet OUT.png\n");
    return 2;
  }
  const int cell = Scale * PictureWidth + Gap, row = Scale * PictureHeight + Gap;
  const int count = static_cast<int>(std::size(Pictures));
  QImage sheet(3 * cell + Gap, count * row + Gap, QImage::Format_RGB32);
  sheet.fill(0x808080);
  std::printf("%-10s %8s %8s %6s\n", "picture", "usual", "ours", "ratio");
  for (int i = 0; i < count; ++i) {
    const std::unique_ptr<PicturePixels> picture = Pictures[i].make();
    const ScreenMemory usual = UsualConversion(*picture);
    ScreenMemory ours{};
    ConvertPicture(*picture, ConversionOptions{}, ours);
    const int top = Gap + i * row;
    PutPicture(sheet, Gap, top, *picture);
    PutScreen(sheet, Gap + cell, top, usual);
    PutScreen(sheet, Gap + 2 * cell, top, ours);
    const double u = ConversionError(*picture, usual), o = ConversionError(*picture, ours);
    std::printf("%-10s %8.4f %8.4f %6.2f\n", Pictures[i].name, u, o, o / u);
  }
  if (!sheet.save(argv[1], "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
