// SPDX-License-Identifier: GPL-3.0-or-later
// The File menu's mods and levels text, and a mod dropped on the window,
// driven through the window with scripted dialogs.
#include <QString>
#include <string>

#include "app/levels_json.h"
#include "mods/mod_file.h"
#include "resources/builtin_image.h"
#include "window_fixture.h"

using namespace fuzelon;

namespace {

// Drives the window's mod and level commands end to end. A test queues file names and answers in
// the scripted dialogs, calls a menu handler or drops a file, then checks the messages, the undo
// label and the bytes of the document or of the written file. Queue the answers before the call
// that uses them.
class ModsWindowTest : public WindowTest {
 protected:
  std::string Text(const QString& name) const {
    const std::vector<uint8_t> bytes = ReadFile(name);
    return std::string(bytes.begin(), bytes.end());
  }
  // Builds the mod from two snapshots of the document, one with a single font byte changed, so the
  // document itself stays unedited until the mod is applied. XOR with a nonzero mask makes that
  // byte differ whatever its value was.
  void EditFont() {
    Snapshot edited = Doc().SaveBytes();
    Poke(edited, FontAddress + 100, static_cast<uint8_t>(Peek(edited, FontAddress + 100) ^ 0x3C));
    mod_ = MakeMod(Doc().SaveBytes(), edited);
  }
  Document& Doc() { return form_->Doc; }
  Mod mod_;
};

TEST_F(ModsWindowTest, ExportsNothingUnchangedThenTheModAndPokeFileOfTheEdits) {
  form_->ExportMod1Click();
  // Stops the test here unless there is exactly one message, since the next line indexes it.
  ASSERT_EQ(dialogs_->Messages().size(), 1);
  EXPECT_TRUE(dialogs_->Messages()[0].contains("nothing to export"));
  EXPECT_TRUE(dialogs_->files.empty());

  EditFont();
  dialogs_->confirms = {true};
  form_->DropFile(Path("none.fzmod"), QPoint(5, 5));  // unreadable: a message, nothing applied
  EXPECT_FALSE(Doc().CanUndo());
  WriteFile("font.fzmod", [&] { const std::string t = WriteModText(mod_); return std::vector<uint8_t>(t.begin(), t.end()); }());
  dialogs_->confirms = {true};
  form_->DropFile(Path("font.fzmod"), QPoint(5, 5));
  ASSERT_EQ(dialogs_->shown.back().kind, "confirm");
  EXPECT_TRUE(dialogs_->shown.back().text.contains("It changes font.")) << dialogs_->shown.back().text.toStdString();
  EXPECT_EQ(Doc().UndoLabel(), "Apply Mod font.fzmod");

  // The name is given without an extension; the export adds .fzmod and takes the title from the
  // bare name.
  dialogs_->files = {Path("mine")};
  form_->ExportMod1Click();
  const ModRead read = ReadModText(ReadFile("mine.fzmod"));
  ASSERT_TRUE(read.Ok()) << read.Message();
  EXPECT_EQ(read.mod.title, "mine");
  // The edit came in from a mod, so exporting it must give back the same bytes.
  EXPECT_EQ(read.mod.bytes, mod_.bytes);

  dialogs_->files = {Path("mine.pok")};
  form_->ExportPokeFile1Click();
  EXPECT_EQ(Text("mine.pok").substr(0, 6), "Nmine\n");

  // Applied again: already applied, nothing changes; undone, Apply Mod applies it again.
  dialogs_->files = {Path("font.fzmod")};
  form_->ApplyMod1Click();
  EXPECT_TRUE(dialogs_->Messages().back().contains("already applied"));
  form_->Undo1Click();
  dialogs_->files = {Path("font.fzmod")};
  dialogs_->confirms = {true};
  form_->ApplyMod1Click();
  EXPECT_EQ(Doc().UndoLabel(), "Apply Mod font.fzmod");
}

TEST_F(ModsWindowTest, LevelsExportedAndImportedAsOneStep) {
  dialogs_->files = {Path("levels")};
  form_->ExportLevels1Click();
  std::string json = Text("levels.json");
  ASSERT_EQ(json.substr(0, 15), "{\n  \"patterns\":");
  // Pattern 1's first bomb one column over.
  const size_t at = json.find("{\"column\": 0, \"row\": 2}");
  // Without a match, replace would be called with npos and throw.
  ASSERT_NE(at, std::string::npos);
  json.replace(at, 23, "{\"column\": 1, \"row\": 2}");
  WriteFile("moved.json", std::vector<uint8_t>(json.begin(), json.end()));
  dialogs_->files = {Path("moved.json")};
  form_->ImportLevels1Click();
  EXPECT_EQ(Doc().UndoLabel(), "Import Levels");
  // Column and row share one byte, column in the high four bits: column 1, row 2 gives 0x12, where
  // column 0 gave 0x02.
  EXPECT_EQ(Peek(Doc().SaveBytes(), BombListAddresses[1]), 0x12);

  // A lone opening brace is cut-off JSON, so the import must end in a message.
  WriteFile("bad.json", {'{'});
  dialogs_->files = {Path("bad.json")};
  form_->ImportLevels1Click();
  EXPECT_TRUE(dialogs_->Messages().back().contains("not JSON"));
}

}  // namespace
