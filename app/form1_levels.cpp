// SPDX-License-Identifier: GPL-3.0-or-later
// The level design commands beyond the mouse: the keys of the main view,
// View > Grid, and the pattern clipboard (Edit > Copy Pattern, Paste
// Pattern, Swap Patterns...). Each turns into one model call.
#include <QClipboard>
#include <QGuiApplication>

#include "app/form1.h"
#include "app/levels_json.h"
#include "app/pattern_clipboard.h"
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
  SetPointerText(QString("Copied pattern %1").arg(Editor.Pattern), 10, false);
}

void TForm1::PastePattern1Click() {
  const ClipboardPattern clip = ReadClipboardPattern(clip_);
  const std::string refusal = clip.pattern ? actions::PasteRefusal(*clip.pattern) : clip.refusal;
  if (!refusal.empty()) return (void)ShowOutcome({Outcome::PasteRefused, {}, refusal});
  const auto choice = dialogs_->ChooseParts(
      QString("Paste Pattern %1 into %2").arg(clip.pattern->pattern).arg(Editor.Pattern), PartNames, {});
  if (!choice) return;
  Show(actions::PastePattern(Editor, *clip.pattern, choice->parts));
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
