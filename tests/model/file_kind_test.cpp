// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/file_kind.h"

#include <gtest/gtest.h>

namespace fuzelon {
namespace {

// The cases pin down where the extension starts: after the last dot of the last path part, with
// both kinds of slash ending the folder part, so folder.png/screen has none. game.sna.bak goes by
// bak alone and is Other, while .png is a picture though nothing stands before its dot.
TEST(FileKinds, ANameIsToldByItsLastExtensionInAnyCase) {
  const struct {
    const char* name;
    FileKind kind;
  } cases[] = {
      {"game.sna", FileKind::Snapshot},      {"GAME.Z80", FileKind::Snapshot},     {"a/b.c/game.szx", FileKind::Snapshot},
      {"level.new.scr", FileKind::Screen},   {"photo.JPEG", FileKind::Picture},    {"photo.jpg", FileKind::Picture},
      {"x.Bmp", FileKind::Picture},          {"tape.tzx", FileKind::Tape},         {"game.sna.bak", FileKind::Other},
      {"folder.png/screen", FileKind::Other}, {"folder.png\\screen", FileKind::Other}, {"", FileKind::Other},
      {".png", FileKind::Picture},           {"noextension", FileKind::Other},
      {"my.mod.FZMOD", FileKind::Mod},       {"game.pok", FileKind::Poke},         {"levels.json", FileKind::Levels},
  };
  for (const auto& c : cases) EXPECT_EQ(KindOfName(c.name), c.kind) << c.name;
  EXPECT_EQ(FormatOfName("x.SZX"), SnapshotFormat::Szx);
  // png names no snapshot format, so the fallback passed as second argument comes back.
  EXPECT_EQ(FormatOfName("x.png", SnapshotFormat::Z80), SnapshotFormat::Z80);
  // Round trip for each format; FormatExtension has to bring its own dot, as it is joined straight
  // to x.
  for (SnapshotFormat f : {SnapshotFormat::Sna, SnapshotFormat::Z80, SnapshotFormat::Szx})
    EXPECT_EQ(FormatOfName(std::string("x") + FormatExtension(f)), f);
}

TEST(FileKinds, DialogFiltersComeFromTheTable) {
  // One kind can cover several entries: they are first joined under the title, then listed singly.
  EXPECT_EQ(DialogFilter({FileKind::Snapshot}, "Snapshots"),
            "Snapshots (*.sna *.z80 *.szx);;Spectrum Snapshots (*.sna);;Z80 Snapshots (*.z80);;SZX Snapshots (*.szx)");
  EXPECT_EQ(DialogFilter({FileKind::Screen, FileKind::Picture}, "Screens and pictures", true),
            "Screens and pictures (*.scr *.png *.jpg *.jpeg *.gif *.bmp);;Files of type .scr (*.scr);;"
            "PNG pictures (*.png);;JPEG pictures (*.jpg *.jpeg);;GIF pictures (*.gif);;BMP pictures (*.bmp);;"
            "All files (*)");
  // A single entry needs no joined line, so the title is dropped.
  EXPECT_EQ(DialogFilter({FileKind::Screen}, "unused"), "Files of type .scr (*.scr)");
  EXPECT_EQ(FilterEntry("JPEG pictures"), "JPEG pictures (*.jpg *.jpeg)");
}

}  // namespace
}  // namespace fuzelon
