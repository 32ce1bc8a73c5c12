// SPDX-License-Identifier: GPL-3.0-or-later
// The level design commands beyond the mouse: the keys of the main view,
// View > Grid, and the pattern clipboard (Edit > Copy Pattern, Paste
// Pattern, Swap Patterns...). Each turns into one model call.
#include <QClipboard>
#include <QGuiApplication>

#include "app/form1.h"
#include "app/levels_json.h"
#include "app/view_keys.h"
#include "mods/pattern_clip.h"

using namespace fuzelon;

namespace {

// The dialogs' tick boxes, in the order of the PatternPart bits.
const QStringList PartNames{"&Bombs", "&Platforms", "&Enemy kinds", "&Spawn points"};

}  // namespace

bool TForm1::FastIMG1KeyDown(int key, Qt::KeyboardModifiers modifiers) {
  const std::optional<ViewKey> viewKey = FindViewKey(key, modifiers);
  if (!viewKey || Editor.Graphics.EditMode) return false;
  Show(actions::PressKey(Editor, *viewKey));
  return true;
}

void TForm1::Grid1Click() { Run(CommandId::Grid); }

void TForm1::CopyPattern1Click() {
  clip_ = CopyPattern(Doc.SaveBytes(), Editor.Pattern);
  QGuiApplication::clipboard()->setText(QString::fromStdString(LevelsJsonText(Game, Editor.Pattern)));
  FollowCommands();
  SetPointerText(QString("Copied pattern %1").arg(Editor.Pattern), 10, false);
}

std::optional<PatternEdit> TForm1::ClipboardPattern(std::string* refusal) const {
  const QByteArray text = QGuiApplication::clipboard()->text().toUtf8();
  // Only text that looks like JSON is taken for a pattern; other text is no one's pattern.
  if (!text.trimmed().startsWith('{') || text.size() > static_cast<qsizetype>(MaxLevelsFileSize)) return std::nullopt;
  LevelsEdit edit;
  std::string bad = ReadLevelsJson({reinterpret_cast<const uint8_t*>(text.data()), static_cast<size_t>(text.size())}, edit);
  if (bad.empty() && edit.patterns.empty()) bad = "the text on the clipboard lists no pattern";
  if (!bad.empty()) {
    if (refusal) *refusal = bad;
    return std::nullopt;
  }
  return edit.patterns.front();
}

void TForm1::PastePattern1Click() {
  std::string refusal;
  std::optional<PatternEdit> clip = ClipboardPattern(&refusal);
  if (!refusal.empty()) {
    ShowOutcome({Outcome::PasteRefused, {}, refusal});
    return;
  }
  if (!clip) clip = clip_;
  if (!clip) return;
  const auto choice = dialogs_->ChooseParts(
      QString("Paste Pattern %1 into %2").arg(clip->pattern).arg(Editor.Pattern), PartNames, {});
  if (!choice) return;
  Show(actions::PastePattern(Editor, *clip, choice->parts));
}

void TForm1::SwapPatterns1Click() {
  QStringList others;
  std::vector<int> numbers;
  for (int p = 1; p <= PatternCount; ++p)
    if (p != Editor.Pattern) {
      others << QString("Pattern %1").arg(p);
      numbers.push_back(p);
    }
  const auto choice = dialogs_->ChooseParts(QString("Swap Pattern %1").arg(Editor.Pattern), PartNames, others);
  if (!choice || choice->pattern < 0 || choice->pattern >= static_cast<int>(numbers.size())) return;
  Show(actions::SwapPatterns(Editor, numbers[static_cast<size_t>(choice->pattern)], choice->parts));
}
