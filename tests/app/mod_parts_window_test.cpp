// SPDX-License-Identifier: GPL-3.0-or-later
// Mods through the window: Export Mod's title, author and description,
// remembered for the document; a mod's face before it applies; a copy it
// does not wholly fit, applied in part; File > Changes... and its Revert.
#include <QLabel>
#include <QPushButton>
#include <string>

#include "actions/mod_actions.h"
#include "mods/mod_parts.h"
#include "resources/builtin_image.h"
#include "tests/model/mod_fixture.h"
#include "window_fixture.h"

using namespace fuzelon;

namespace {

using test::Flip;
using test::SameIn;

// Fixture for the mod tests: WindowTest supplies the window, the scripted dialogs and the test
// folder, and this adds a way to put a mod file there. The tests edit a copy of the snapshot's
// bytes, let MakeMod turn the difference into a mod, run it through the window, then compare
// dialog texts, undo labels and saved bytes.
class ModPartsWindowTest : public WindowTest {
 protected:
  // Writes the mod in its text form, the one ReadModText takes back, so the window reads it as it
  // would a file of its own export.
  void WriteMod(const QString& name, const Mod& mod) {
    const std::string text = WriteModText(mod);
    WriteFile(name, {text.begin(), text.end()});
  }
  // A reference, not a copy: a call after a load, an undo or a redo sees the document as it is
  // then.
  Document& Doc() { return form_->Doc; }
};

TEST_F(ModPartsWindowTest, ExportModAsksForItsDetailsAndKeepsThemForTheDocument) {
  // The change is brought in as a mod of one font edit, so the document differs from what it was
  // loaded from and the export has something to carry.
  Snapshot edited = Doc().SaveBytes();
  Flip(edited, FontAddress + 3);
  form_->Show(actions::ApplyMod(form_->Editor, MakeMod(Doc().SaveBytes(), edited), "edit"));

  dialogs_->files = {Path("first")};
  // The line break in the description is there to show that it survives the way through the file's
  // text and back.
  dialogs_->modDetails = {Dialogs::ModDetails{"Bold font", "Ann Example", "The letters thicker.\nNothing else."}};
  form_->ExportMod1Click();
  ASSERT_EQ(dialogs_->shown.back().kind, "details");
  EXPECT_EQ(dialogs_->detailsShown.title, "first") << "a first export offers the file's name";
  const ModRead read = ReadModText(ReadFile("first.fzmod"));
  ASSERT_TRUE(read.Ok()) << read.Message();
  EXPECT_EQ(read.mod.title, "Bold font");
  EXPECT_EQ(read.mod.author, "Ann Example");
  EXPECT_EQ(read.mod.description, "The letters thicker.\nNothing else.");
  EXPECT_EQ(form_->StatusBar1->Text(), "Exported first.fzmod");

  // The next export of the same document offers what was given; Cancel writes nothing.
  dialogs_->files = {Path("second")};
  // An empty optional stands for Cancel in the details dialog. The file name is asked for before
  // it, so a name is queued here too.
  dialogs_->modDetails = {std::nullopt};
  form_->ExportMod1Click();
  EXPECT_EQ(dialogs_->detailsShown.title, "Bold font");
  EXPECT_EQ(dialogs_->detailsShown.author, "Ann Example");
  EXPECT_EQ(dialogs_->detailsShown.description, "The letters thicker.\nNothing else.");
  EXPECT_FALSE(QFile::exists(Path("second.fzmod")));

  // Another document starts afresh.
  WriteFile("other.sna", Bytes(edited));
  dialogs_->files = {Path("other.sna")};
  // The applied edit was never saved, so loading another snapshot asks about it first; Discard
  // lets the load go on.
  dialogs_->saveAnswers = {Dialogs::Answer::Discard};
  form_->LoadSnapshot1Click();
  ASSERT_EQ(Doc().File(), Path("other.sna").toStdString());
  // The new document already holds the edit, so a mod leading from it back to the built-in game
  // gives it a change to export.
  form_->Show(actions::ApplyMod(form_->Editor, MakeMod(edited, BuiltInImage()), "back"));
  dialogs_->files = {Path("third")};
  form_->ExportMod1Click();
  EXPECT_EQ(dialogs_->detailsShown.title, "third");
  EXPECT_EQ(dialogs_->detailsShown.author, "");
}

// Apply Mod... shows the mod's face before it applies, and says its title after.
TEST_F(ModPartsWindowTest, ApplyModShowsTitleAuthorDescriptionAndChangesFirst) {
  Snapshot edited = Doc().SaveBytes();
  // Each edit has its place in the face expected below: the two bomb lists give patterns 2 and 9,
  // the font byte gives "font", and the two message bytes are counted as "2 messages".
  Flip(edited, BombListAddresses[2], 0x10);
  Flip(edited, BombListAddresses[9] + 1, 0x10);
  Flip(edited, FontAddress + 9);
  Flip(edited, Messages[0].address, 0x01);
  Flip(edited, Messages[1].address, 0x01);
  Mod mod = MakeMod(Doc().SaveBytes(), edited);
  mod.title = "Tweaks";
  mod.author = "Bo";
  mod.description = "Two bombs, a letter\nand two messages.";
  WriteMod("tweaks.fzmod", mod);

  dialogs_->files = {Path("tweaks.fzmod")};
  dialogs_->confirms = {false};
  form_->Action(CommandId::ApplyMod)->trigger();
  ASSERT_EQ(dialogs_->shown.back().kind, "confirm");
  const QString face = dialogs_->shown.back().text;
  EXPECT_EQ(face, "Tweaks by Bo\n\nTwo bombs, a letter\nand two messages.\n\n"
                  "It changes levels of patterns 2 and 9; font; 2 messages.\n\nApply it?");
  EXPECT_FALSE(Doc().CanUndo()) << "Cancel applies nothing";

  dialogs_->files = {Path("tweaks.fzmod")};
  dialogs_->confirms = {true};
  form_->Action(CommandId::ApplyMod)->trigger();
  EXPECT_EQ(Doc().UndoLabel(), "Apply Mod Tweaks");
  EXPECT_TRUE(Doc().SaveBytes() == edited);
  EXPECT_EQ(form_->StatusBar1->Text(), "Applied mod Tweaks");

  // One made before mods carried a check line says it could not be checked.
  std::string old = WriteModText(mod);
  // Cuts out the whole line with its line break. If "check:" stood at 40 and the break at 60, 60 -
  // 40 + 1 = 21 characters would go. The mod's title, author and description must not contain
  // "check:", as the first match is taken.
  old.erase(old.find("check:"), old.find('\n', old.find("check:")) - old.find("check:") + 1);
  WriteFile("old.fzmod", {old.begin(), old.end()});
  // Takes the document back to the bytes the mod was made from, so the older file fits it wholly
  // and the plain question comes up again.
  form_->Undo1Click();
  dialogs_->confirms = {false};
  form_->DropFile(Path("old.fzmod"), QPoint(5, 5));
  EXPECT_TRUE(dialogs_->shown.back().text.contains(
      "It changes levels of patterns 2 and 9; font; 2 messages.\n(Made before mods carried a check line: it could not "
      "be checked for completeness.)\n\nApply it?"))
      << dialogs_->shown.back().text.toStdString();
}

// A mod made from a copy whose screen 3 is not this game's: the window
// names the screen, lists the bytes, and applies the other parts as one step.
TEST_F(ModPartsWindowTest, AModWhoseScreen3DiffersAppliesItsOtherPartsInOneStep) {
  const Snapshot game = Doc().SaveBytes();
  Snapshot theirs = game;
  // The pointer table holds one two-byte word a screen, so screen 3's is at 2 * (3 - 1) = 4.
  const int block3 = PeekWord(game, ScreenPointerTable + 4);
  for (int k = 0; k < 8; ++k) Flip(theirs, block3 + 30 + k, 0x81);
  // A second session without a window plays the mod's maker, so the form's own document stays
  // untouched until the file is dropped on it.
  Session maker;
  actions::Start(maker, BuiltInImage());
  AcceptSnapshot(maker.Doc.Game, theirs);
  maker.Doc.Reset("theirs.sna");
  ASSERT_TRUE(
      actions::ImportScreen(maker, 3, test::Stripes(1), "s.scr", [](const std::string&) { return true; }).report.Ok());
  Snapshot edited = maker.Doc.SaveBytes();
  // Bombs and font are alike in both games, so these two edits still fit here while the screen
  // import does not.
  Flip(edited, BombListAddresses[3], 0x10);
  Flip(edited, FontAddress + 200);
  Mod mod = MakeMod(theirs, edited);
  mod.title = "Stripes";
  WriteMod("stripes.fzmod", mod);

  // The number is the place of the button in buttonsShown: 0 applies the parts that fit, 1
  // cancels.
  dialogs_->choices = {1};  // Cancel
  form_->DropFile(Path("stripes.fzmod"), QPoint(5, 5));
  ASSERT_EQ(dialogs_->shown.back().kind, "choose");
  EXPECT_EQ(dialogs_->buttonsShown, QStringList({"Apply the Parts That Fit", "Cancel"}));
  const QString text = dialogs_->shown.back().text;
  EXPECT_TRUE(text.startsWith("Stripes\n\nIt changes levels of pattern 3; screen")) << text.toStdString();
  EXPECT_TRUE(text.contains("\n\nscreen 3 differs from the screen this mod was made from\n"
                            "These parts fit and may be applied alone: levels, font.\n"))
      << text.toStdString();
  // The first differing byte, 30 into the block: "expected" is the maker's value, "found" this
  // game's.
  EXPECT_TRUE(text.contains(QString::asprintf("\n%04X: expected %02X, found %02X\n", block3 + 30,
                                             Peek(theirs, block3 + 30), Peek(game, block3 + 30))))
      << text.toStdString();
  EXPECT_FALSE(Doc().CanUndo());

  dialogs_->choices = {0};
  form_->DropFile(Path("stripes.fzmod"), QPoint(5, 5));
  EXPECT_EQ(Doc().UndoLabel(), "Apply Mod Stripes (part)");
  EXPECT_EQ(form_->StatusBar1->Text(), "Applied mod Stripes (part): levels, font");
  const Snapshot after = Doc().SaveBytes();
  // The two sets together make up AllParts: the parts applied must match the maker's result, and
  // the rest must still be this game's.
  EXPECT_TRUE(SameIn(PartBit(ModPart::Levels) | PartBit(ModPart::Font), after, edited));
  EXPECT_TRUE(SameIn(AllParts & ~(PartBit(ModPart::Levels) | PartBit(ModPart::Font)), after, game));
  // A single undo has to bring back the whole game, which shows that both parts went in as one
  // step.
  form_->Undo1Click();
  EXPECT_TRUE(Doc().SaveBytes() == game);
}

// File > Changes... lists the parts that differ from the snapshot loaded,
// byte for byte over the regions, and each Revert puts one back as a step.
TEST_F(ModPartsWindowTest, ChangesListsThePartsThatDifferAndRevertsEach) {
  // Taken before the edits: the bytes each Revert must bring back.
  const Snapshot origin = Doc().Origin();
  form_->Show(
      actions::ImportScreen(form_->Editor, 3, test::Stripes(1), "s.scr", [](const std::string&) { return true; }));
  // Read after the import, so the mod made from it holds only the bomb and the name.
  Snapshot edited = Doc().SaveBytes();
  Flip(edited, BombListAddresses[4], 0x10);
  Flip(edited, HighScoreName(2), 0x01);
  form_->Show(actions::ApplyMod(form_->Editor, MakeMod(Doc().SaveBytes(), edited), "edits"));

  form_->Action(CommandId::Changes)->trigger();
  QWidget* changes = form_->findChild<QWidget*>("ChangesForm");
  ASSERT_TRUE(changes && changes->isVisible());
  EXPECT_EQ(changes->findChild<QLabel*>("ChangesHeading")->text(), "How the game differs from the built-in game:");
  // The list shown: a list replaced goes only when the event loop gets to it.
  auto shown = [&]<typename Widget>(Widget*, const QString& name) -> Widget* {
    // The unnamed pointer parameter only tells the compiler which widget type to look for; callers
    // pass a null one.
    for (Widget* w : changes->findChildren<Widget*>(name))
      if (w->isVisible()) return w;
    return nullptr;
  };
  auto button = [&](const QString& caption) { return shown(static_cast<QPushButton*>(nullptr), "Revert" + caption); };
  auto label = [&](const QString& caption) { return shown(static_cast<QLabel*>(nullptr), "Changed" + caption); };
  // Reads the parts from the window itself: a part counts as listed when its Revert button is
  // visible.
  auto listed = [&] {
    PartSet parts = 0;
    for (const ModPartRow& row : ModParts)
      if (button(row.caption)) parts |= PartBit(row.part);
    return parts;
  };
  // Works out the same set without the window, comparing bytes region by region, both ends
  // included, so the list is held against the memory itself.
  auto differing = [&] {
    PartSet parts = 0;
    for (const MemoryRegion& r : MemoryRegions)
      for (int a = r.first; a <= r.last; ++a)
        if (Peek(origin, a) != Peek(Doc().SaveBytes(), a)) parts |= PartBit(PartOf(r.id));
    return parts;
  };
  qApp->processEvents();
  EXPECT_EQ(listed(), PartBit(ModPart::Levels) | PartBit(ModPart::Screens) | PartBit(ModPart::Texts));
  EXPECT_EQ(listed(), differing());
  EXPECT_EQ(label("Levels")->text(), "<b>Levels</b>: levels of pattern 4");
  EXPECT_TRUE(label("Screens")->text().startsWith("<b>Screens</b>: screen")) << label("Screens")->text().toStdString();
  EXPECT_EQ(label("Texts")->text(), "<b>Texts</b>: 1 high score");

  // Each round reverts, undoes and redoes. The redo leaves the part reverted, so the list shrinks
  // from three parts to two, one and none.
  for (const char* caption : {"Screens", "Texts", "Levels"}) {
    SCOPED_TRACE(caption);
    const Snapshot before = Doc().SaveBytes();
    const PartSet part = listed();
    ASSERT_TRUE(button(caption));
    button(caption)->click();
    qApp->processEvents();
    EXPECT_EQ(Doc().UndoLabel(), std::string("Revert ") + caption);
    // The parts that left the list. In the first round levels, screens and texts become levels and
    // texts, which leaves screens.
    const PartSet reverted = part & ~listed();
    ASSERT_EQ(reverted, part & ~differing());
    EXPECT_TRUE(SameIn(reverted, Doc().SaveBytes(), origin)) << "not put back byte for byte";
    EXPECT_TRUE(SameIn(AllParts & ~reverted, Doc().SaveBytes(), before)) << "another part changed";
    form_->Undo1Click();
    qApp->processEvents();
    EXPECT_TRUE(Doc().SaveBytes() == before) << "undo did not bring the change back";
    EXPECT_EQ(listed(), part);
    form_->Redo1Click();
    qApp->processEvents();
  }
  EXPECT_EQ(listed(), 0u);
  EXPECT_EQ(changes->findChild<QLabel*>("ChangesHeading")->text(),
            "The game is as it was loaded from the built-in game.");
}

}  // namespace
