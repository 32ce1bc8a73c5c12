// SPDX-License-Identifier: GPL-3.0-or-later
// Paste Pattern and the system clipboard: read only when the user pastes,
// and a clipboard that holds nothing to paste says why, never pasting an
// older copy instead.
#include <QClipboard>
#include <QMimeData>

#include "level/level_tables.h"
#include "mods/levels_edit.h"
#include "mods/pattern_clip.h"
#include "resources/builtin_image.h"
#include "window_fixture.h"

using namespace fuzelon;

namespace {

// Clipboard data that counts how often it is read: another program's
// clipboard, which may take 15 s to answer each read.
class CountedMimeData : public QMimeData {
 public:
  CountedMimeData(const QString& text, int* reads) : reads_(reads) { setText(text); }

 protected:
  QVariant retrieveData(const QString& mimeType, QMetaType type) const override {
    ++*reads_;
    return QMimeData::retrieveData(mimeType, type);
  }

 private:
  int* reads_;
};

class ClipboardWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    // On the clipboard before the window is made, as at a start.
    Offer(QString::fromStdString(LevelsJsonText(Game(), 9)));
    WindowTest::SetUp();
  }
  static const GameImage& Game() {
    static const GameImage game = [] {
      GameImage g;
      StartUp(g, BuiltInImage());
      return g;
    }();
    return game;
  }
  void Offer(const QString& text) { QApplication::clipboard()->setMimeData(new CountedMimeData(text, &reads_)); }
  Snapshot Saved() const { return form_->Doc.SaveBytes(); }
  int reads_ = 0;
};

TEST_F(ClipboardWindowTest, TheClipboardIsReadOnlyWhenThePatternIsPasted) {
  EXPECT_EQ(reads_, 0) << "read while the window was made";
  Offer(QString::fromStdString(LevelsJsonText(Game(), 3)));  // another program copies
  QApplication::processEvents();
  EXPECT_EQ(reads_, 0) << "read when the clipboard changed";
  EXPECT_TRUE(form_->Action(CommandId::PastePattern)->isEnabled());
  form_->ShowRecentSnapshots();  // and nothing else the window does on its own reads it
  EXPECT_EQ(reads_, 0);

  dialogs_->partsChoices = {Dialogs::PartsChoice{AllPatternParts, -1}};
  form_->Action(CommandId::PastePattern)->trigger();
  EXPECT_GT(reads_, 0);
  ASSERT_FALSE(dialogs_->shown.empty());
  EXPECT_EQ(dialogs_->shown.back().title, "Paste Pattern 3 into 1");
  EXPECT_EQ(form_->Doc.UndoLabel().rfind("Paste Pattern 3 into 1", 0), 0u) << form_->Doc.UndoLabel();
}

TEST_F(ClipboardWindowTest, WhatCannotBePastedIsRefusedWithTheReasonNeverAnOlderCopy) {
  const std::string nine = LevelsJsonText(Game(), 9);
  std::string thirteen = nine;
  const size_t at = thirteen.find("\"pattern\": 9");
  ASSERT_NE(at, std::string::npos);
  thirteen.replace(at, 12, "\"pattern\": 13");
  std::string huge = nine;
  huge.insert(huge.size() - 1, std::string(size_t{4} << 20, ' '));
  struct Case {
    const char* what;
    QString text;
    QString reason;
  } cases[] = {
      {"pattern 13", QString::fromStdString(thirteen), "the text copied is of pattern 13; the game has patterns 1 to 12"},
      {"over 4 MiB", QString::fromStdString(huge), "the text on the clipboard is over 4 MiB, too large for a pattern"},
      {"plain text", "hello",
       "the clipboard holds no pattern: copy one with Edit > Copy Pattern, or copy a levels text (JSON)"},
      {"empty", "", "the clipboard holds no pattern: copy one with Edit > Copy Pattern, or copy a levels text (JSON)"},
  };
  // A pattern copied here first, which must not be what gets pasted.
  Choose(form_->ComboBox2, 8);
  form_->Action(CommandId::CopyPattern)->trigger();
  Choose(form_->ComboBox2, 3);
  const Snapshot before = Saved();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Offer(c.text);
    dialogs_->shown.clear();
    dialogs_->partsChoices = {Dialogs::PartsChoice{AllPatternParts, -1}};
    form_->Action(CommandId::PastePattern)->trigger();
    ASSERT_EQ(dialogs_->shown.size(), 1u);
    EXPECT_EQ(dialogs_->shown[0].kind, "message");
    EXPECT_EQ(dialogs_->shown[0].title, "Paste Pattern");
    EXPECT_EQ(dialogs_->shown[0].text, "The pattern was not pasted; nothing was changed.\n" + c.reason);
    EXPECT_TRUE(Saved() == before);
    EXPECT_FALSE(form_->Doc.CanUndo());
  }
}

}  // namespace
