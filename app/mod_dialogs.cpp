// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mod_dialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "app/dialog_fit.h"
#include "image/short_text.h"

using namespace fuzelon;

namespace {

// The details last given, with the document they were given for.
struct ModDetailsMemory : QObject {
  using QObject::QObject;
  // Together with `origin`, tells which document the details belong to; the name alone would match
  // after the same file was loaded with other content.
  std::string file;
  // Null until an answer has been given, which makes the first comparison fail.
  std::unique_ptr<Snapshot> origin;
  Dialogs::ModDetails details;
};

// Shortens text that comes from a mod before it goes into a message box.
QString Shown(const std::string& text, size_t limit = ShortTextLimit) {
  return QString::fromStdString(ShortText(text, limit));
}

}  // namespace

std::optional<Dialogs::ModDetails> AskModDetails(QWidget& window, Dialogs& dialogs, const Document& doc,
                                                 const QString& title) {
  // No Q_OBJECT, so found by its name, not its class.
  auto* memory =
      dynamic_cast<ModDetailsMemory*>(window.findChild<QObject*>("ModDetailsMemory", Qt::FindDirectChildrenOnly));
  if (!memory) {
    // The window is its parent and deletes it, so the details last as long as the window does.
    memory = new ModDetailsMemory(&window);
    memory->setObjectName("ModDetailsMemory");
  }
  // Another document (a load, the built-in game again) starts afresh.
  const bool same = memory->origin && memory->file == doc.File() && *memory->origin == doc.Origin();
  Dialogs::ModDetails shown = same ? memory->details : Dialogs::ModDetails{title, {}, {}};
  // A title that was cleared last time is offered afresh; an empty author or description stays
  // empty.
  if (shown.title.isEmpty()) shown.title = title;
  const std::optional<Dialogs::ModDetails> given = dialogs.AskModDetails("Export Mod", shown);
  if (!given) return std::nullopt;
  // Stored only after OK, so a cancelled dialog leaves the earlier details as they were.
  memory->file = doc.File();
  memory->origin = std::make_unique<Snapshot>(doc.Origin());
  memory->details = *given;
  return given;
}

// Builds one description of the mod and uses it in whichever question applies: a plain
// confirmation when the whole mod fits, or a choice when only some parts do. Without a title the
// file's name stands in for it.
std::optional<PartSet> AskToApplyMod(Dialogs& dialogs, const Mod& mod, const QString& file, const Snapshot& game) {
  QString text = mod.title.empty() ? file : Shown(mod.title);
  if (!mod.author.empty()) text += " by " + Shown(mod.author);
  if (!mod.description.empty()) {
    // A long description shows its start: the box must fit the screen.
    const QStringList lines = QString::fromStdString(mod.description).split('\n');
    text += "\n";
    // Both the number of lines and their length are limited: of 15 lines, 12 are shown, each
    // shortened to the limit of 100, and then an ellipsis.
    for (qsizetype i = 0; i < lines.size() && i < 12; ++i) text += "\n" + Shown(lines[i].toStdString(), 100);
    if (lines.size() > 12) text += "\n…";
  }
  const ModFit fit = FitByParts(mod, game);
  text += "\n\nIt changes " + QString::fromStdString(fit.Changes()) + ".";
  if (!mod.checked) text += "\n(Made before mods carried a check line: it could not be checked for completeness.)";
  if (CheckMod(mod, game).fit == ModCheck::Fit::Applies) {
    if (!dialogs.Confirm(text + "\n\nApply it?", "Apply Mod", Dialogs::Icon::Information)) return std::nullopt;
    return AllParts;
  }
  // Made only for its outcome and reason; nothing is applied here.
  const Report refusal = ModApplyReport(mod, game, file.toStdString());
  const bool partly = refusal.outcome == Outcome::ModMismatch || refusal.outcome == Outcome::ModBreaksLevels;
  // AllParts here is no consent from the user: no question was asked, and the caller's attempt to
  // apply the mod brings up the refusal. Any outcome other than the two above goes this way, even
  // if some parts fit.
  if (!partly || !fit.Fitting()) return AllParts;
  const int answer = dialogs.Choose(text + "\n\n" + QString::fromStdString(refusal.reason), "Apply Mod",
                                    {"Apply the Parts That Fit", "Cancel"}, 0);
  // The answer is the button's index, and 0 is the first; anything else counts as a no.
  if (answer != 0) return std::nullopt;
  return fit.Fitting();
}

std::optional<Dialogs::ModDetails> SystemDialogs::AskModDetails(const QString& title, const ModDetails& shown) {
  QDialog dialog(owner_);
  dialog.setWindowTitle(title);
  auto* layout = new QVBoxLayout(&dialog);
  auto* form = new QFormLayout;
  auto* name = new QLineEdit(shown.title);
  auto* author = new QLineEdit(shown.author);
  auto* description = new QPlainTextEdit(shown.description);
  name->setAccessibleName("Title");
  author->setAccessibleName("Author");
  description->setAccessibleName("Description");
  // Otherwise Tab would put a tab character into the description, and the keyboard could not move
  // on to the buttons.
  description->setTabChangesFocus(true);
  description->setMinimumHeight(6 * description->fontMetrics().lineSpacing());
  form->addRow("&Title:", name);
  form->addRow("&Author:", author);
  form->addRow("&Description:", description);
  // The fields were made without a parent; joining the dialog's layout gives them one, so they are
  // deleted with the dialog.
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // Measured in characters, so the width grows with the font.
  dialog.setMinimumWidth(40 * dialog.fontMetrics().averageCharWidth());
  FitWords(dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // Read while the dialog still exists, as it owns the fields.
  return ModDetails{name->text(), author->text(), description->toPlainText()};
}
