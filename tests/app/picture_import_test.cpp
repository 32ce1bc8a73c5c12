// SPDX-License-Identifier: GPL-3.0-or-later
// Importing pictures through a thumbnail: the open dialog's filters, the
// way a file goes by its name, the conversion dialog (answered by script)
// and the one undoable step it makes.
#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QImage>

#include "app/picture_file.h"
#include "display/background_store.h"
#include "display/screen_renderer.h"
#include "window_fixture.h"

using namespace fuzelon;

namespace {

// What an import changes: the store, its pointers and what they give.
struct StoreState {
  // The raw bytes of the store, so that two states match only if the packed data agrees byte for
  // byte, not merely the pictures it decodes to.
  std::array<uint8_t, StoreSize> store;
  // Indexed by screen number from 1. Slot 0 keeps the zero StoreOf starts it with, so it can't
  // make two states differ.
  std::array<int, ScreenCount + 1> offsets;
  int lastSlotCapacity;
  std::vector<uint8_t> pointers;
  bool operator==(const StoreState&) const = default;
};

// Copies everything out of the game, so a state taken before an import still holds the old values
// once the form has changed its own game.
StoreState StoreOf(const GameImage& game) {
  const uint8_t* table = At(game.WorkImage, ScreenPointerTable);
  // Two bytes for each screen, copied raw from WorkImage. ScreenOffset is recorded separately
  // below, so a change in either view of the pointers shows up.
  StoreState state{{}, {}, LastSlotCapacity(game), std::vector<uint8_t>(table, table + 2 * ScreenCount)};
  std::ranges::copy(ScreenStore(game), state.store.begin());
  for (int s = 1; s <= ScreenCount; ++s) state.offsets[s] = ScreenOffset(game, s);
  return state;
}

// A photo-like picture: smooth colour changes with some texture, too
// detailed for screen 4's room at all its detail.
QImage Photo(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  // Red and green stop just short of 255: at w = 400 the last column gives 255 * 399 / 400 = 254.
  // Blue wraps round and makes the texture: at x = y = 50 it is 2500 / 7 = 357, then 357 % 256 =
  // 101.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.setPixel(x, y, qRgb(255 * x / w, 255 * y / h, (x * y / 7) % 256));
  return image;
}

// Decodes into its own scratch and returns the screen by value, so the result can serve as the
// "before" picture when the game changes later.
ScreenMemory ScreenOf(const GameImage& game, int screen) {
  auto scratch = std::make_unique<ScreenScratch>();
  DecodeScreen(game, *scratch, screen);
  return scratch->Screen;
}

class PictureImportTest : public WindowTest {
 protected:
  // ASSERT_TRUE leaves only this helper, so a failed open is recorded but the calling test goes
  // on. The file is closed on return, which puts the bytes on disk before the form reads them.
  void WriteBytes(const QString& name, const QByteArray& bytes) const {
    QFile file(Path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // Looks through every dialog recorded since `shown` was last cleared, so a test with several
  // cases must clear it before each one.
  bool PictureDialogShown() const {
    return std::any_of(dialogs_->shown.begin(), dialogs_->shown.end(),
                       [](const ScriptedDialogs::Shown& s) { return s.kind == "picture"; });
  }
};

TEST_F(PictureImportTest, TheOpenDialogOffersScreensAndPictures) {
  // An empty name answers the open dialog as if it had been cancelled, so the filters can be
  // checked without an import.
  dialogs_->files = {QString()};
  const StoreState before = StoreOf(form_->Game);
  form_->ThumbnailClick(3);
  ASSERT_EQ(dialogs_->shown.size(), 1u);
  EXPECT_EQ(dialogs_->shown[0].title, "Load a new Speccy screen");
  EXPECT_EQ(dialogs_->shown[0].text.split(";;"),
            (QStringList{"Screens and pictures (*.scr *.png *.jpg *.jpeg *.gif *.bmp)", "Files of type .scr (*.scr)",
                         "PNG pictures (*.png)", "JPEG pictures (*.jpg *.jpeg)", "GIF pictures (*.gif)",
                         "BMP pictures (*.bmp)", "All files (*)"}));
  EXPECT_TRUE(StoreOf(form_->Game) == before);
  EXPECT_FALSE(form_->Doc.CanUndo());
}

// Any name but a picture's is a screen file, read byte for byte as before,
// even when it holds a picture.
TEST_F(PictureImportTest, OtherNamesGoTheScreenFilesWay) {
  std::vector<uint8_t> flat(ScreenSize, 0);
  std::fill(flat.begin(), flat.begin() + 32, 0xF0);  // the first line of the first cell row
  QByteArray png;
  {
    // The block closes the buffer before `png` is used.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    Photo(64, 48).save(&buffer, "PNG");
  }
  // The upper-case name checks that case doesn't matter, and png.scr that the name decides even
  // when the content is a real PNG.
  for (const QString& name : {QString("flat.scr"), QString("FLAT.SCR"), QString("flat.dat"), QString("png.scr")}) {
    SCOPED_TRACE(name.toStdString());
    if (name == "png.scr")
      WriteBytes(name, png);
    else
      WriteFile(name, flat);
    dialogs_->shown.clear();
    dialogs_->files = {Path(name)};
    form_->ThumbnailClick(2);
    EXPECT_FALSE(PictureDialogShown());
    EXPECT_TRUE(dialogs_->Messages().isEmpty());
    EXPECT_EQ(TForm1::ShownText(form_->Action(CommandId::Undo)->text()), "Undo Import Screen 2");
    const ScreenMemory shown = ScreenOf(form_->Game, 2);
    const uint8_t* expected = name == "png.scr" ? reinterpret_cast<const uint8_t*>(png.constData()) : flat.data();
    // Only the first PackedColumns bytes of the top line are compared, because the columns to
    // their right belong to the side panel, which an import doesn't replace.
    EXPECT_TRUE(std::equal(expected, expected + PackedColumns, shown.begin()));
    // Without this, the previous name's step could supply the "Undo Import Screen 2" label the
    // next one is checked for.
    form_->Undo1Click();
  }
}

// Through the conversion dialog: one step "Import Screen N" that undo
// takes back whole and redo brings again, whether the picture kept to its
// screen's own room or took another's.
TEST_F(PictureImportTest, APictureImportsAsOneUndoableStep) {
  ASSERT_TRUE(Photo(400, 300).save(Path("photo.png")));
  ASSERT_TRUE(Photo(300, 400).save(Path("PHOTO.JPG"), "JPEG"));
  ASSERT_TRUE(Photo(120, 90).save(Path("photo.bmp")));
  struct Case {
    QString file;
    int screen;
    bool ownRoomOnly;
    bool takesRoom;  // another screen is left blank
  } cases[] = {
      {"photo.png", 4, true, false},
      {"PHOTO.JPG", 2, true, false},
      {"photo.bmp", 3, true, false},
      {"photo.png", 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString() + " into screen " + std::to_string(c.screen));
    SourcePicture picture;
    ASSERT_TRUE(ReadPictureFile(Path(c.file).toStdString(), picture).Ok());
    const ScreenMemory panel = ScreenOf(form_->Game, c.screen);
    const StoreState before = StoreOf(form_->Game);
    // The expected result is worked out on a copy, so the form's own game is still as it was when
    // the import starts.
    GameImage untouched = form_->Game;
    std::array<ScreenMemory, ScreenCount + 1> others{};
    for (int s = 1; s <= ScreenCount; ++s) others[s] = ScreenOf(untouched, s);
    // Uses the same default settings and room choice as the scripted dialog answer below, so both
    // conversions should give the same screen.
    const Conversion expected = ConvertSource(picture, {}, untouched, c.screen, c.ownRoomOnly);
    ASSERT_TRUE(expected.fit.Fits(c.ownRoomOnly));
    EXPECT_EQ(expected.fit.KeepsOtherScreens(), !c.takesRoom);

    dialogs_->shown.clear();
    dialogs_->files = {Path(c.file)};
    dialogs_->pictures = {ScriptedDialogs::PictureAnswer{{}, c.ownRoomOnly}};
    // No yes/no answer is queued for this first run, and the checks expect it to end as a No.
    if (c.takesRoom) {
      // Blanking another screen is asked first; No leaves everything as it was.
      form_->ThumbnailClick(c.screen);
      ASSERT_EQ(dialogs_->shown.size(), 3u);
      EXPECT_EQ(dialogs_->shown[2].kind, "yes/no");
      EXPECT_EQ(dialogs_->shown[2].text.toStdString(),
                TakeRoomQuestion(c.screen, expected.fit.plan.x, expected.fit.plan.z));
      EXPECT_TRUE(dialogs_->Messages().isEmpty());
      EXPECT_TRUE(StoreOf(form_->Game) == before);
      EXPECT_FALSE(form_->Doc.CanUndo());
      // The script is set up afresh for the second run, and the record cleared so that the count
      // below is 3 rather than 6.
      dialogs_->shown.clear();
      dialogs_->files = {Path(c.file)};
      dialogs_->pictures = {ScriptedDialogs::PictureAnswer{{}, c.ownRoomOnly}};
      dialogs_->yesNos = {true};
    }
    form_->ThumbnailClick(c.screen);
    ASSERT_EQ(dialogs_->shown.size(), c.takesRoom ? 3u : 2u);
    EXPECT_EQ(dialogs_->shown[1].kind, "picture");
    EXPECT_EQ(dialogs_->shown[1].title, "Import Picture");
    EXPECT_TRUE(dialogs_->Messages().isEmpty());
    EXPECT_EQ(TForm1::ShownText(form_->Action(CommandId::Undo)->text()), QString("Undo Import Screen %1").arg(c.screen));
    EXPECT_TRUE(form_->isWindowModified());

    // Columns 0..25 are the dialog's result; the side panel stays the game's.
    const ScreenMemory imported = ScreenOf(form_->Game, c.screen);
    EXPECT_TRUE(PackScreen(imported) == PackScreen(expected.screen));
    for (int y = 0; y < 192; ++y)
      EXPECT_TRUE(std::equal(imported.begin() + LineTable[y] + PackedColumns, imported.begin() + LineTable[y] + 32,
                             panel.begin() + LineTable[y] + PackedColumns))
          << "line " << y;
    // Screens are compared decoded, so one that only moved within the store would not count as
    // changed.
    int othersChanged = 0;
    for (int s = 1; s <= ScreenCount; ++s)
      if (s != c.screen && ScreenOf(form_->Game, s) != others[s]) ++othersChanged;
    EXPECT_EQ(othersChanged > 0, c.takesRoom);
    // Kept so that redo can be held to the same bytes, not just to the same picture.
    const StoreState after = StoreOf(form_->Game);

    form_->Undo1Click();
    EXPECT_TRUE(StoreOf(form_->Game) == before);
    // One undo must empty the history: a second step left behind would show here.
    EXPECT_FALSE(form_->Doc.CanUndo());
    EXPECT_FALSE(form_->isWindowModified());
    form_->Redo1Click();
    EXPECT_TRUE(StoreOf(form_->Game) == after);
    // Puts the game back for the next case, which expects a single undo to leave the window
    // unmodified.
    form_->Undo1Click();
  }
}

TEST_F(PictureImportTest, CancelInTheConversionDialogChangesNothing) {
  ASSERT_TRUE(Photo(200, 150).save(Path("photo.png")));
  const StoreState before = StoreOf(form_->Game);
  // The whole work image is kept too, since StoreState covers only the store and its pointers.
  const Snapshot work = form_->Game.WorkImage;
  dialogs_->files = {Path("photo.png")};
  // An empty optional is the script's Cancel; a PictureAnswer would accept the conversion.
  dialogs_->pictures = {std::nullopt};
  form_->ThumbnailClick(2);
  EXPECT_TRUE(PictureDialogShown());
  EXPECT_TRUE(dialogs_->Messages().isEmpty());
  EXPECT_TRUE(StoreOf(form_->Game) == before);
  EXPECT_EQ(form_->Game.WorkImage, work);
  EXPECT_FALSE(form_->Doc.CanUndo());
  EXPECT_FALSE(form_->isWindowModified());
}

TEST_F(PictureImportTest, ABadPictureShowsItsMessageAndChangesNothing) {
  QByteArray png;
  {
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    Photo(200, 150).save(&buffer, "PNG");
  }
  // A few dozen bytes are enough, as the refusal concerns the size the picture claims: 9,000 x
  // 8,000 is 72 million pixels, over the limit of 64 million.
  const QByteArray huge = QByteArray::fromHex(
      "89504e470d0a1a0a0000000d494844520000232800001f40080200000069d3a7fc000000004944415435af061e0000000049454e44ae42"
      "6082");
  const QByteArray empty = QByteArray::fromHex("474946383961000000000000002c00000000000000000002024401003b");
  struct Case {
    QString file;
    // Tested with isNull, not isEmpty: a default-constructed array means no file, while an empty
    // but non-null one would still be written.
    QByteArray bytes;  // none: the file is not there
    QString text;
  } cases[] = {
      {"words.png", "just some words", "\"%1\" is not a PNG, JPEG, GIF or BMP picture."},
      {"screen.gif", QByteArray(ScreenSize, 0x55), "\"%1\" is not a PNG, JPEG, GIF or BMP picture."},
      {"cut.png", png.left(png.size() / 2), "\"%1\" is damaged or cut short."},
      {"empty.gif", empty, "\"%1\" is 0 x 0 pixels: it has no pixels to import."},
      {"huge.png", huge,
       "\"%1\" is 9,000 x 8,000 pixels (72 megapixels). Pictures of at most 64 megapixels can be imported."},
      {"gone.jpg", {}, "Could not read \"%1\".\nNo such file or directory"},
  };
  // Taken once for all the cases, so a change made by any of them would also fail the ones after
  // it.
  const StoreState before = StoreOf(form_->Game);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    if (!c.bytes.isNull()) WriteBytes(c.file, c.bytes);
    dialogs_->shown.clear();
    dialogs_->files = {Path(c.file)};
    // An answer is ready although the dialog must not open: if it did, the import could go ahead
    // and the checks below would catch it.
    dialogs_->pictures = {ScriptedDialogs::PictureAnswer{}};
    form_->ThumbnailClick(1);
    // The list must match whole, so a second message would fail as well.
    EXPECT_EQ(dialogs_->Messages(), QStringList{c.text.arg(Path(c.file))});
    EXPECT_EQ(dialogs_->shown.back().title, "Error Loading Picture");
    EXPECT_EQ(dialogs_->shown.back().icon, Dialogs::Icon::Error);
    EXPECT_FALSE(PictureDialogShown());
    EXPECT_TRUE(StoreOf(form_->Game) == before);
    EXPECT_FALSE(form_->Doc.CanUndo());
  }
}

}  // namespace
