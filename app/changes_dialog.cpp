// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/changes_dialog.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "actions/mod_actions.h"
#include "app/dialog_fit.h"
#include "app/form1.h"

using namespace fuzelon;

// Lists the parts DocumentChanges reports, each with a Revert button, and rebuilds the list when
// the document reports a change while the dialog is visible. A click runs RevertPart and gives its
// result to the form; it does not refresh the list itself, which is left to the document's
// listener. Changes1Click reuses one dialog per form and refreshes it before showing, since a
// hidden one ignores changes.
ChangesDialog::ChangesDialog(TForm1& form) : QDialog(&form), form_(form) {
  setObjectName("ChangesForm");
  setWindowTitle("Changes");
  layout_ = new QVBoxLayout(this);
  // Room for a part's words on a line or two beside its button.
  setMinimumWidth(60 * fontMetrics().averageCharWidth());
  heading_ = new QLabel;
  heading_->setObjectName("ChangesHeading");
  layout_->addWidget(heading_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  layout_->addWidget(buttons);
  // While it is open the list follows every step, undo and load.
  QPointer<ChangesDialog> self(this);
  // The QPointer turns null when the dialog is destroyed, so a later call of this listener does
  // nothing instead of reaching a dead object.
  form.Doc.Listen([self] {
    if (self && self->isVisible()) self->Refresh();
  });
}

void ChangesDialog::Refresh() {
  const std::string file = form_.Doc.File();
  const QString from = file.empty() ? QString("the built-in game")
                                    : QFileInfo(QString::fromStdString(file)).fileName();
  const std::vector<PartWords> parts = actions::DocumentChanges(form_.Editor);
  heading_->setText(parts.empty() ? "The game is as it was loaded from " + from + "."
                                  : "How the game differs from " + from + ":");
  // A Revert pressed is still running: the old list goes once it has returned.
  if (rows_) {
    // deleteLater waits for the event loop, so the old rows are hidden now to keep them from
    // showing along with the new ones.
    rows_->hide();
    rows_->deleteLater();
  }
  rows_ = new QWidget;
  auto* grid = new QGridLayout(rows_);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setColumnStretch(0, 1);
  int row = 0;
  for (const PartWords& p : parts) {
    const QString caption = PartRow(p.part).caption;
    // The label reads its text as rich text because of the bold caption; the words are escaped so
    // that a < in them is shown and not taken as a tag.
    auto* words = new QLabel("<b>" + caption + "</b>: " + QString::fromStdString(p.words).toHtmlEscaped());
    words->setObjectName(QString("Changed") + caption);
    words->setWordWrap(true);
    auto* revert = new QPushButton("Revert");
    revert->setObjectName(QString("Revert") + caption);
    revert->setAccessibleName("Revert " + caption);
    revert->setToolTip("Put the " + QString(PartRow(p.part).name) + " back as " + from +
                       " has them (Undo takes it back)");
    // Copied so the click handler can hold it by value: the vector p refers into is gone once
    // Refresh returns.
    const ModPart part = p.part;
    connect(revert, &QPushButton::clicked, this, [this, part] { form_.Show(actions::RevertPart(form_.Editor, part)); });
    grid->addWidget(words, row, 0);
    revert->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    grid->addWidget(revert, row, 1, Qt::AlignTop);
    ++row;
  }
  // Index 1 puts the rows between the heading at 0 and the Close button.
  layout_->insertWidget(1, rows_);
  FitWords(*this);
}

void TForm1::Changes1Click() {
  // ChangesDialog has no Q_OBJECT, so findChild looks for a QDialog by name and the dynamic_cast
  // checks the real type.
  auto* dialog = dynamic_cast<ChangesDialog*>(findChild<QDialog*>("ChangesForm", Qt::FindDirectChildrenOnly));
  if (!dialog) dialog = new ChangesDialog(*this);
  dialog->Refresh();
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
}
