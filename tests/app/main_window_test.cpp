// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>

#include "app/check_window.h"
#include "display/background_store.h"
#include "formats/snapshot_formats.h"
#include "image/file_kind.h"
#include "resources/builtin_image.h"
#include "app/view_zoom.h"
#include "window_fixture.h"

using namespace fuzelon;

namespace {

// A snapshot of the game that differs from the built-in one everywhere the
// editor looks, with the store's layout kept.
Snapshot ChangedGame() {
  Snapshot image = BuiltInImage();
  for (int i = 0; i < HeaderSize; ++i) image[i] = static_cast<uint8_t>(i * 7);
  for (int p = 1; p <= PatternCount; ++p)
    for (int b = 0; b < BombsPerPattern; ++b) Poke(image, BombListAddresses[p] + b, 0x44);
  for (int i = 0; i < 2 * EnemyCounts[2]; ++i) Poke(image, SpawnListAddresses[2] + i, 0x30);
  std::fill_n(At(image, ScreenAddress), ScreenSize, 0x5A);
  return image;
}

TEST_F(WindowTest, StartsOnTheBuiltInGame) {
  TForm1& f = *form_;
  EXPECT_EQ(ShownTitle(), "Fuzelon Editor");
  EXPECT_EQ(f.centralWidget()->size(), QSize(519, 556));
  EXPECT_EQ(f.Button5->text(), "Spawn : OFF");
  EXPECT_EQ(f.ComboBox1->currentText(), "Screen 1");
  EXPECT_EQ(f.ComboBox2->currentText(), "Pattern 1");
  EXPECT_EQ(f.ComboBox2->count(), 12);
  EXPECT_EQ(f.Action(CommandId::LoadSnapshot)->shortcuts(), QList<QKeySequence>({QKeySequence("Ctrl+J"), QKeySequence("Ctrl+O")}));
  EXPECT_EQ(f.Action(CommandId::SaveSnapshot)->shortcut(), QKeySequence("Ctrl+S"));
  EXPECT_EQ(f.Action(CommandId::SaveSnapshotAs)->shortcut(), QKeySequence("Ctrl+Shift+S"));

  struct Place {
    QWidget* control;
    QRect geometry;
  } places[] = {
      {f.ComboBox1, {4, 1, 120, 21}},     {f.ComboBox2, {136, 1, 120, 21}},   {f.Button6, {4, 23, 85, 20}},
      {f.Button2, {92, 23, 85, 20}},      {f.Button5, {180, 23, 85, 20}},     {f.Image[1], {268, 6, 32, 32}},
      {f.Image[7], {484, 6, 32, 32}},     {f.Thumbnail[1], {4, 44, 100, 100}}, {f.Thumbnail[2], {107, 44, 100, 100}},
      {f.Thumbnail[3], {210, 44, 100, 101}}, {f.Thumbnail[5], {416, 44, 100, 100}}, {MainViewArea(f), {4, 148, 512, 384}}, {f.FastIMG1, {0, 0, 512, 384}},
      {f.Panel1, {4, 148, 418, 384}},     {f.StatusBar1, {0, 532, 519, 24}},  {f.FastIMG15, {344, 181, 56, 195}},
      {f.EditorControl(PixelEditorId::FastIMG20), {208, 101, 192, 32}}, {f.ScrollBar1, {208, 133, 192, 17}},
  };
  for (const Place& p : places) EXPECT_EQ(p.control->geometry(), p.geometry) << p.control->objectName().toStdString();
  EXPECT_EQ(f.Thumbnail[3]->Bitmap.Height(), 101);
  EXPECT_EQ(f.FastIMG1->Bitmap.Width(), 512);
  EXPECT_TRUE(f.Panel1->isHidden());
  EXPECT_TRUE(f.EditorControl(PixelEditorId::FastIMG14)->isHidden());
  EXPECT_TRUE(f.Button2->isEnabled());

  // Screen 1 in Spectrum colours: the pixel's bit in the screen memory the
  // view was drawn from picks the ink or paper of its cell's attribute. Bit
  // 0 is blue, 1 red, 2 green, each at 0xCA, or 0xFF when BRIGHT.
  auto spectrumPixel = [&f](int x, int y) -> uint32_t {
    const int line = ((y & 7) << 8) | ((y & 0x38) << 2) | ((y & 0xC0) << 5);
    const bool ink = f.Scratch.Screen[line + x / 8] & (0x80 >> (x % 8));
    const uint8_t attribute = f.Scratch.Screen[0x1800 + 32 * (y / 8) + x / 8];
    const int colour = ink ? attribute & 7 : (attribute >> 3) & 7;
    const uint32_t level = (attribute & 0x40) ? 0xFF : 0xCA;
    return ((colour & 2) ? level << 16 : 0) | ((colour & 4) ? level << 8 : 0) | ((colour & 1) ? level : 0);
  };
  // Where the point lies amid flat colour, the doubled view shows that
  // colour at twice the coordinates.
  struct Point {
    int x, y;
    uint32_t colour;
    bool flat;
  } points[] = {
      {4, 4, 0x0000CA, true},     // play area: blue paper
      {100, 84, 0xFF0000, true},  // bright red paper
      {148, 84, 0xFFFF00, true},  // bright yellow ink
      {250, 5, 0x000000, false},  // side panel, which no overlay covers: black paper
      {251, 5, 0x00FFFF, false},  // and bright cyan ink in the same cell
      {252, 44, 0x0000FF, true},  // bright blue paper
  };
  for (const Point& p : points) {
    SCOPED_TRACE(::testing::Message() << p.x << "," << p.y);
    EXPECT_EQ(spectrumPixel(p.x, p.y), p.colour);
    EXPECT_EQ(f.DisplayDib.Pixel(p.x, p.y), p.colour);
    if (p.flat) {
      EXPECT_EQ(f.FastIMG1->Bitmap.Pixel(2 * p.x, 2 * p.y), p.colour);
    }
  }
  // The thumbnails show five different screens.
  for (int s = 1; s < ScreenCount; ++s)
    EXPECT_FALSE(std::equal(f.Thumbnail[s]->Bitmap.Data(), f.Thumbnail[s]->Bitmap.Data() + 100 * 100,
                            f.Thumbnail[s + 1]->Bitmap.Data()))
        << s;
}

TEST_F(WindowTest, BadFilesChangeNothing) {
  const Snapshot good = ChangedGame();
  WriteFile("good.sna", Bytes(good));
  std::vector<uint8_t> shortFile(good.begin(), good.end() - 1), longFile(good.begin(), good.end());
  longFile.push_back(0);
  std::vector<uint8_t> other(SnapshotSize, 0);
  WriteFile("short.sna", shortFile);
  WriteFile("long.sna", longFile);
  WriteFile("other.sna", other);
  dialogs_->files = {Path("good.sna")};
  form_->LoadSnapshot1Click();
  ASSERT_TRUE(dialogs_->Messages().isEmpty());
  const Snapshot work = form_->Game.WorkImage;

  struct Case {
    QString file, message;
  } cases[] = {{"short.sna", "Invalid Size"},
               {"long.sna", "Invalid Size"},
               {"other.sna", "Not a Fuzelon Snapshot!"},
               {"missing.sna", "Could not read"}};
  for (const Case& c : cases) {
    dialogs_->shown.clear();
    dialogs_->files = {Path(c.file)};
    form_->LoadSnapshot1Click();
    ASSERT_EQ(dialogs_->Messages().size(), 1);
    EXPECT_TRUE(dialogs_->Messages()[0].startsWith(c.message)) << c.file.toStdString();
    EXPECT_EQ(dialogs_->shown.back().icon, Dialogs::Icon::Error);
    EXPECT_EQ(form_->Game.WorkImage, work);
  }
  EXPECT_EQ(dialogs_->shown.back().title, "Error Loading Snapshot");
  // Restore still brings back the good snapshot's spawns.
  Choose(form_->ComboBox2, 1);
  Poke(form_->Game.WorkImage, SpawnListAddresses[2], 0x99);
  form_->Button2Click();
  EXPECT_EQ(Peek(form_->Game.WorkImage, SpawnListAddresses[2]), 0x30);
}

TEST_F(WindowTest, AGoodLoadResetsTheScreenListButNotThePatternList) {
  WriteFile("good.sna", Bytes(ChangedGame()));
  Choose(form_->ComboBox1, 2);
  Choose(form_->ComboBox2, 6);
  form_->Button5Click();
  EXPECT_EQ(form_->Button5->text(), "Spawn: ON");
  dialogs_->files = {Path("good.sna")};
  form_->LoadSnapshot1Click();
  EXPECT_EQ(dialogs_->shown[0].title, "Load Fuzelon Snapshot");
  EXPECT_EQ(dialogs_->shown[0].text,
            "Snapshots (*.sna *.z80 *.szx);;Spectrum Snapshots (*.sna);;Z80 Snapshots (*.z80);;SZX Snapshots (*.szx)");
  EXPECT_EQ(form_->ComboBox1->currentIndex(), 0);
  EXPECT_EQ(form_->ComboBox2->currentIndex(), 6);
  EXPECT_EQ(form_->Button5->text(), "Spawn: OFF");
  EXPECT_EQ(form_->Game.BombTable[BombSlot(7)], 0x44);
  EXPECT_EQ(QDir::currentPath(), QDir(folder_.path()).absolutePath());
}

TEST_F(WindowTest, LoadThenSaveWritesTheSameFile) {
  const Snapshot game = ChangedGame();
  WriteFile("in.sna", Bytes(game));
  dialogs_->files = {Path("in.sna"), Path("out")};
  form_->LoadSnapshot1Click();
  form_->SaveSnapshotAs1Click();
  EXPECT_EQ(dialogs_->shown[1].title, "Save Fuzelon Snapshot");
  EXPECT_EQ(ReadFile("out.sna"), Bytes(game));
}

// A name is saved exactly as typed, with the filter's extension only when it
// names no snapshot format; no other file is written or touched, also when
// files of the names a cut at a dot would give are there.
TEST_F(WindowTest, SaveNamesAndOverwrites) {
  ASSERT_TRUE(QDir(folder_.path()).mkpath("dir.x"));
  const std::vector<uint8_t> bystander{9, 8, 7};
  for (const char* other : {"a.sna", "v1.sna", "x.sna", "dir.sna", "dir.x/three.sna"}) WriteFile(other, bystander);
  struct Case {
    QString chosen;
    const char* filter;  // the extension of the filter chosen
    QString written;
    size_t size;  // of the file in its format
  } cases[] = {
      {"a.b.c", ".sna", "a.b.c.sna", SnapshotSize},
      {"v1.2.sna", ".z80", "v1.2.sna", SnapshotSize},
      {"x.z80", ".sna", "x.z80", 0},
      {"plain", ".sna", "plain.sna", SnapshotSize},
      {"dir.x/three.v2", ".sna", "dir.x/three.v2.sna", SnapshotSize},
      {"szx.v3", ".szx", "szx.v3.szx", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen.toStdString());
    // Hidden files too: a temporary left behind is a file touched.
    const auto files = [&] {
      return QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden) +
             QDir(Path("dir.x")).entryList(QDir::Files | QDir::Hidden);
    };
    const QStringList before = files();
    dialogs_->shown.clear();
    dialogs_->files = {Path(c.chosen)};
    dialogs_->filters = {QString::fromStdString(FilterEntry(TypeOfName(std::string("x") + c.filter)->filterName))};
    form_->SaveSnapshotAs1Click();
    EXPECT_EQ(dialogs_->shown.size(), 1u) << "asked more than the name";
    ASSERT_TRUE(QFile::exists(Path(c.written)));
    std::vector<uint8_t> image;
    EXPECT_TRUE(ReadAnySnapshotFile(Path(c.written).toStdString(), image).Ok());
    EXPECT_EQ(image, Bytes(form_->Doc.SaveBytes()));
    if (c.size) {
      EXPECT_EQ(ReadFile(c.written).size(), c.size);
    }
    QStringList added = files();
    for (const QString& name : before) added.removeOne(name);
    EXPECT_EQ(added, QStringList{QFileInfo(c.written).fileName()}) << "wrote another file";
    EXPECT_EQ(form_->Doc.File(), Path(c.written).toStdString());
  }
  for (const char* other : {"a.sna", "v1.sna", "x.sna", "dir.sna", "dir.x/three.sna"})
    EXPECT_EQ(ReadFile(other), bystander) << other;

  // The overwrite question names the file it would replace, which is not
  // always the name typed; declining it leaves the file as it was.
  WriteFile("keep.sna", {1, 2, 3});
  WriteFile("keep.v2.z80", {4, 5, 6});
  struct Question {
    QString typed, replaced;
  } questions[] = {{"keep.sna", "keep.sna"}, {"keep", "keep.sna"}, {"keep.v2.z80", "keep.v2.z80"}};
  for (const Question& q : questions) {
    SCOPED_TRACE(q.typed.toStdString());
    dialogs_->shown.clear();
    dialogs_->files = {Path(q.typed)};
    dialogs_->filters = {QString::fromStdString(FilterEntry(TypeOfName("x.sna")->filterName))};
    dialogs_->confirms = {false};
    form_->SaveSnapshotAs1Click();
    ASSERT_EQ(dialogs_->shown.size(), 2u);
    EXPECT_EQ(dialogs_->shown.back().kind, "confirm");
    EXPECT_EQ(dialogs_->shown.back().text, "Snapshot already exists. Overwrite?");
    EXPECT_EQ(dialogs_->detailShown, Path(q.replaced));
    EXPECT_EQ(dialogs_->shown.back().title, "Overwrite?");
    EXPECT_EQ(dialogs_->shown.back().icon, Dialogs::Icon::Information);
  }
  EXPECT_EQ(ReadFile("keep.sna"), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(ReadFile("keep.v2.z80"), (std::vector<uint8_t>{4, 5, 6}));

  // A write that fails part way keeps the old file and says so.
  SetWriteChunkFunction([](const void* data, size_t size, std::FILE* file) {
    return std::fwrite(data, 1, size / 3, file);
  });
  dialogs_->shown.clear();
  dialogs_->files = {Path("keep.sna")};
  dialogs_->confirms = {true};
  const QStringList files = QDir(folder_.path()).entryList(QDir::Files);
  form_->SaveSnapshotAs1Click();
  EXPECT_EQ(ReadFile("keep.sna"), (std::vector<uint8_t>{1, 2, 3}));
  ASSERT_EQ(dialogs_->Messages().size(), 1);
  EXPECT_EQ(dialogs_->shown.back().title, "Error Saving Snapshot");
  EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), files);  // nothing half-written left

  // A bare extension is refused.
  dialogs_->shown.clear();
  dialogs_->files = {Path(".sna")};
  form_->SaveSnapshotAs1Click();
  EXPECT_EQ(dialogs_->Messages(), QStringList{"Could not overwrite your file."});
}

// Only a written file moves the restore points: a cancelled or failed save
// keeps the way back to what was loaded.
TEST_F(WindowTest, ACancelledOrFailedSaveKeepsBothRestorePoints) {
  const int loadedSpawn = Peek(form_->Game.WorkImage, SpawnListAddresses[2]);
  const int pointer2 = PeekWord(form_->Game.WorkImage, ScreenPointerTable + 2);
  WriteFile("flat.scr", std::vector<uint8_t>(ScreenSize, 0));
  dialogs_->files = {Path("flat.scr")};
  form_->ThumbnailClick(1);  // screen 2's block moves down after the smaller one
  ASSERT_NE(PeekWord(form_->Game.WorkImage, ScreenPointerTable + 2), pointer2);
  Choose(form_->ComboBox2, 1);
  Poke(form_->Game.WorkImage, SpawnListAddresses[2], 0x77);

  dialogs_->files = {QString(), Path("no-such-folder/x")};
  form_->SaveSnapshotAs1Click();  // cancelled
  form_->SaveSnapshotAs1Click();  // fails
  ASSERT_EQ(dialogs_->Messages().size(), 1);
  form_->Button2Click();
  EXPECT_EQ(Peek(form_->Game.WorkImage, SpawnListAddresses[2]), loadedSpawn);
  form_->Button6Click();
  EXPECT_EQ(PeekWord(form_->Game.WorkImage, ScreenPointerTable + 2), pointer2);

  // A written save moves them.
  Poke(form_->Game.WorkImage, SpawnListAddresses[2], 0x77);
  dialogs_->files = {Path("saved")};
  form_->SaveSnapshotAs1Click();
  Poke(form_->Game.WorkImage, SpawnListAddresses[2], 0x11);
  form_->Button2Click();
  EXPECT_EQ(Peek(form_->Game.WorkImage, SpawnListAddresses[2]), 0x77);
}

TEST_F(WindowTest, ImportsABackgroundWhenItFits) {
  // Screen 2's own picture, saved as a .scr, fits in its own room.
  auto scratch = std::make_unique<ScreenScratch>();
  DecodeScreen(form_->Game, *scratch, 2);
  std::vector<uint8_t> screen(scratch->Screen.begin(), scratch->Screen.end());
  std::fill(screen.begin(), screen.begin() + 2000, 0);  // a plainer picture packs smaller
  WriteFile("pic.scr", screen);
  const int pointer3 = PeekWord(form_->Game.WorkImage, ScreenPointerTable + 4);
  dialogs_->files = {Path("pic.scr")};
  form_->ThumbnailClick(2);
  EXPECT_EQ(dialogs_->shown[0].title, "Load a new Speccy screen");
  EXPECT_TRUE(dialogs_->shown[0].text.split(";;").contains("Files of type .scr (*.scr)"));
  EXPECT_TRUE(dialogs_->Messages().isEmpty());
  EXPECT_LT(PeekWord(form_->Game.WorkImage, ScreenPointerTable + 4), pointer3);
  DecodeScreen(form_->Game, *scratch, 2);
  EXPECT_EQ(scratch->Screen[0], 0);

  // Restore Screens brings the stored backgrounds back.
  form_->Button6Click();
  EXPECT_EQ(PeekWord(form_->Game.WorkImage, ScreenPointerTable + 4), pointer3);
  EXPECT_EQ(LastSlotCapacity(form_->Game), 2022);
}

TEST_F(WindowTest, RefusesABackgroundThatDoesNotFit) {
  std::vector<uint8_t> noise(ScreenSize);
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
  WriteFile("noise.scr", noise);
  const Snapshot before = form_->Game.WorkImage;
  dialogs_->files = {Path("noise.scr")};
  form_->ThumbnailClick(4);
  EXPECT_EQ(dialogs_->Messages(), QStringList{"Screen Will Not Fit!"});
  EXPECT_EQ(form_->Game.WorkImage, before);

  dialogs_->shown.clear();
  dialogs_->files = {QString()};
  form_->Button5Click();
  form_->ThumbnailClick(4);  // cancelled: only the spawn display goes off
  EXPECT_EQ(form_->Button5->text(), "Spawn: OFF");
  EXPECT_EQ(form_->Game.WorkImage, before);
}

TEST_F(WindowTest, ThumbnailsTellWhereTheirBlocksLie) {
  form_->ThumbnailMouseMove(1);
  EXPECT_EQ(form_->StatusBar1->Text(), "Screen 1 Occupies Memory 39354 - 41928 ($99BA - $A3C8) 2575 bytes");
  EXPECT_EQ(form_->StatusBar1->FontSize(), 10);
  EXPECT_TRUE(form_->StatusBar1->ThumbnailText());
  // Screen 4's text also tells the room its block has.
  form_->ThumbnailMouseMove(4);
  EXPECT_EQ(form_->StatusBar1->Text(), "Screen 4 47461 - 49482 ($B965 - $C14A) 2022 bytes. Available: 2022 bytes");
  form_->FormMouseMove();
  EXPECT_EQ(form_->StatusBar1->Text(), "");
}

TEST_F(WindowTest, MenuCaptionsShowGameTextsLiterally) {
  Snapshot game = BuiltInImage();
  const char name[] = "R&D  &&x";
  std::copy_n(name, 8, At(game, HighScoreName(3)));
  WriteFile("amp.sna", Bytes(game));
  dialogs_->files = {Path("amp.sna")};
  form_->LoadSnapshot1Click();
  EXPECT_EQ(TForm1::ShownText(form_->Action(CommandId::HighScoreName, 3)->text()), "R&D  &&x");
}

}  // namespace

namespace {

// Restore Level goes back to the user's snapshot as last loaded or saved,
// never to the built-in game's level: bombs, platforms, kinds and spawns.
TEST_F(WindowTest, RestoreLevelBringsBackTheLoadedSnapshotsLevel) {
  Snapshot changed = ChangedGame();
  const int platform = PlatformListAddresses[3];
  Poke(changed, platform, Peek(changed, platform) ^ 0x11);  // another place for platform 1
  Poke(changed, EnemyListAddresses[3], 0x05);                // enemy 1 a snail
  Poke(changed, EnemyListAddresses[3] + 1, 0xD0);
  WriteFile("mine.sna", Bytes(changed));
  dialogs_->files = {Path("mine.sna")};
  form_->LoadSnapshot1Click();
  ASSERT_EQ(form_->Doc.File(), Path("mine.sna").toStdString());
  Choose(form_->ComboBox2, 2);  // pattern 3

  GameImage& game = form_->Game;
  const BombTableBytes bombs = game.BombTable;
  const PlatformTableBytes platforms = game.PlatformTable;
  const EnemyTableBytes enemies = game.EnemyTable;
  game.BombTable[BombSlot(3)] = 0x12;
  game.PlatformTable[PlatformSlot(3)] = 0x33;
  form_->ImageClick(1);
  form_->Button2Click();
  EXPECT_EQ(game.BombTable, bombs);
  EXPECT_EQ(game.PlatformTable, platforms);
  EXPECT_EQ(game.EnemyTable, enemies);
  EXPECT_EQ(game.BombTable[BombSlot(3)], 0x44);
  EXPECT_NE(game.BombTable[BombSlot(3)], game.DefaultBombTable[BombSlot(3)]);

  // A save moves the restore point with it.
  game.BombTable[BombSlot(3)] = 0x21;
  dialogs_->files = {Path("saved.sna")};
  form_->SaveSnapshotAs1Click();
  game.BombTable[BombSlot(3)] = 0x65;
  form_->Button2Click();
  EXPECT_EQ(game.BombTable[BombSlot(3)], 0x21);
}

}  // namespace

namespace {

// File > Check... on the built-in game finds nothing; on a loaded snapshot
// with warnings it lists them, a double-click on a level warning shows that
// pattern with the list still open beside, and a save first counts them in
// the status bar.
TEST_F(WindowTest, CheckListsWarningsAndASaveCountsThem) {
  form_->Check1Click();
  CheckWindow* check = CheckWindowOf(*form_);
  ASSERT_NE(check, nullptr);
  EXPECT_TRUE(check->isVisible());
  EXPECT_FALSE(check->isModal());
  EXPECT_EQ(check->windowTitle(), "Check");
  EXPECT_EQ(check->Summary->text(), "Nothing found: the game holds nothing it may not cope with.");
  EXPECT_TRUE(check->Rows().isEmpty());
  EXPECT_TRUE(dialogs_->shown.empty()) << "no box of its own";

  Snapshot odd = BuiltInImage();
  Poke(odd, Messages[0].address, 0xC9);                                  // message 1
  Poke(odd, BombListAddresses[7] + 1, Peek(odd, BombListAddresses[7]));  // pattern 7 bomb 2 on bomb 1
  Poke(odd, HighScoreScore(3), 0xAB);                                    // high score 3
  WriteFile("odd.sna", Bytes(odd));
  ASSERT_TRUE(form_->OpenSnapshot(Path("odd.sna")));
  dialogs_->shown.clear();
  // The load is shown in the window left open, without asking again.
  EXPECT_EQ(check->Summary->text(), "3 warnings; double-click one of a pattern to show it:");
  EXPECT_EQ(check->Rows(), QStringList({"pattern 7 bomb 2: on the same place as bomb 1",
                                        "message 1: a character the game's font does not have",
                                        "high score 3: a score digit that is not 0..9"}));
  emit check->List->itemActivated(check->List->item(0));  // as a double-click does
  EXPECT_EQ(form_->ComboBox2->currentIndex(), 6);
  EXPECT_EQ(form_->CurrentPattern(), 7);
  EXPECT_TRUE(check->isVisible());
  // A warning of no pattern goes nowhere.
  emit check->List->itemActivated(check->List->item(2));
  EXPECT_EQ(form_->CurrentPattern(), 7);
  EXPECT_TRUE(dialogs_->shown.empty());

  dialogs_->files = {QString()};  // the save dialog cancelled
  form_->SaveSnapshotAs1Click();
  EXPECT_EQ(form_->StatusBar1->Text(), "3 warnings: File > Check... lists them");
  EXPECT_EQ(dialogs_->shown.back().kind, "save");  // no window of its own

  // A written save and a mod export keep the count after their own word.
  dialogs_->files = {Path("odd2")};
  form_->SaveSnapshotAs1Click();
  EXPECT_EQ(form_->StatusBar1->Text(), "Saved odd2.sna; 3 warnings: File > Check... lists them");
  form_->ImageClick(1);
  dialogs_->files = {Path("odd.fzmod")};
  form_->Action(CommandId::ExportMod)->trigger();
  EXPECT_EQ(form_->StatusBar1->Text(), "Exported odd.fzmod; 3 warnings: File > Check... lists them");
}

}  // namespace
