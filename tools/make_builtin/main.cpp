// SPDX-License-Identifier: GPL-3.0-or-later
// fuzelon-make-builtin: builds the editor's built-in game snapshot and its
// own pictures from the drawings and level designs in this folder. The
// output is the same on every run.
//
//   fuzelon-make-builtin --out-dir DIR [--png DIR] [--preview DIR]
//
//   --out-dir DIR  writes DIR/builtin.sna and DIR/editor_pictures.cpp
//                  (normally the repository's resources/ folder)
//   --png DIR      writes DIR/screen1.png .. screen5.png, the five
//                  backgrounds with their side panel (normally docs/)
//   --preview DIR  writes DIR/patterns.png, the twelve patterns over the
//                  five backgrounds, and DIR/pictures.png, the editor's
//                  pictures, for checking them by eye
//   --sketch DIR   writes DIR/sketch1.png .. sketch5.png, the drawings
//                  before tuning, and reports their sizes
//
// Rebuild the editor after regenerating: resources/builtin.sna is embedded.
#include <QImage>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "display/background_store.h"
#include "display/screen_renderer.h"
#include "image/game_image.h"
#include "level/main_view.h"
#include "resources/editor_pictures.h"
#include "tools/make_builtin/builtin.h"

using namespace fuzelon;

namespace {

bool WriteFile(const std::string& path, const void* data, size_t size) {
  std::ofstream out(path, std::ios::binary);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  if (!out) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
}

QImage ToImage(const Bitmap32& dib) {
  QImage image(dib.Width(), dib.Height(), QImage::Format_RGB32);
  for (int y = 0; y < dib.Height(); ++y) std::memcpy(image.scanLine(y), dib.Row(y), 4 * dib.Width());
  return image;
}

bool WriteScreens(const Snapshot& image, const std::string& dir) {
  auto game = std::make_unique<GameImage>();
  StartUp(*game, image);
  auto scratch = std::make_unique<ScreenScratch>();
  Bitmap32 dib(ScreenWidth, ScreenHeight);
  for (int s = 1; s <= ScreenCount; ++s) {
    DecodeScreen(*game, *scratch, s);
    RenderScreen(scratch->Screen, dib);
    const std::string path = dir + "/screen" + std::to_string(s) + ".png";
    if (!ToImage(dib).save(QString::fromStdString(path), "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return false;
    }
  }
  return true;
}

// Each pattern as the editor's main view shows it with the spawn display
// on, over the backgrounds in turn.
bool WritePreview(const Snapshot& image, const std::string& dir) {
  auto game = std::make_unique<GameImage>();
  StartUp(*game, image);
  auto scratch = std::make_unique<ScreenScratch>();
  Bitmap32 sheet(4 * ScreenWidth, 3 * ScreenHeight), dib(ScreenWidth, ScreenHeight);
  for (int p = 1; p <= PatternCount; ++p) {
    RedrawMainView(*game, *scratch, dib, {1 + (p - 1) % ScreenCount, p, true});
    const int ox = ScreenWidth * ((p - 1) % 4), oy = ScreenHeight * ((p - 1) / 4);
    for (int y = 0; y < ScreenHeight; ++y) std::memcpy(sheet.Row(oy + y) + ox, dib.Row(y), 4 * ScreenWidth);
  }
  // The editor's pictures beside each other: the enemies, then the bomb over
  // grey (mask-only pixels black) and the spawn marker.
  Bitmap32 pictures(6 * 32, 32);
  pictures.Fill(0x808080);
  const char* const names[] = {"snail", "sphere", "saucer", "blank"};
  for (int k = 0; k < 4; ++k) {
    const EnemyBitmap& enemy = EnemyPictureResource(names[k]);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) pictures.SetPixel(32 * k + x, y, enemy[32 * y + x]);
  }
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
      const int k = 2 * y + x / 8;
      if (BombMask[k] & bit) pictures.SetPixel(128 + 8 + x, 8 + y, (BombPicture[k] & bit) ? 0xFFFFFF : 0x000000);
      pictures.SetPixel(160 + 8 + x, 8 + y, (SpawnMarker[k] & bit) ? 0xFFFFFF : 0x000000);
    }
  const std::string sheetPath = dir + "/patterns.png", picturesPath = dir + "/pictures.png";
  if (!ToImage(sheet).save(QString::fromStdString(sheetPath), "PNG") ||
      !ToImage(pictures).save(QString::fromStdString(picturesPath), "PNG")) {
    std::fprintf(stderr, "cannot write into %s\n", dir.c_str());
    return false;
  }
  return true;
}

// The drawings alone, untuned, straight into screen memory.
bool WriteSketches(const std::string& dir) {
  builtin::SketchOnly = true;
  auto image = std::make_unique<Snapshot>();
  Bitmap32 dib(ScreenWidth, ScreenHeight);
  for (int s = 1; s <= ScreenCount; ++s) {
    const ScreenMemory picture = builtin::MakeBackground(s);
    std::memcpy(At(*image, ScreenAddress), picture.data(), ScreenSize);
    RenderScreen(*image, dib);
    const std::string path = dir + "/sketch" + std::to_string(s) + ".png";
    if (!ToImage(dib).save(QString::fromStdString(path), "PNG")) return false;
  }
  return true;
}

int Usage() {
  std::fprintf(stderr, "usage: fuzelon-make-builtin --out-dir DIR [--png DIR] [--preview DIR]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string outDir, pngDir, previewDir, sketchDir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage();
    if (arg == "--out-dir")
      outDir = argv[++i];
    else if (arg == "--png")
      pngDir = argv[++i];
    else if (arg == "--sketch")
      sketchDir = argv[++i];
    else if (arg == "--preview")
      previewDir = argv[++i];
    else
      return Usage();
  }
  if (!sketchDir.empty()) return WriteSketches(sketchDir) ? 0 : 1;
  if (outDir.empty() && pngDir.empty() && previewDir.empty()) return Usage();

  const Snapshot image = builtin::BuildImage();
  if (!outDir.empty()) {
    const std::string pictures = builtin::EditorPicturesSource();
    if (!WriteFile(outDir + "/builtin.sna", image.data(), image.size()) ||
        !WriteFile(outDir + "/editor_pictures.cpp", pictures.data(), pictures.size()))
      return 1;
  }
  if (!pngDir.empty() && !WriteScreens(image, pngDir)) return 1;
  if (!previewDir.empty() && !WritePreview(image, previewDir)) return 1;
  return 0;
}
