// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/dialogs.h"

#include <QFileDialog>
#include <QInputDialog>

#include "app/dialog_fit.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/picture_dialog.h"

#include <vector>

namespace {
// Puts the editor's questions to the user in modal Qt dialogs and turns the outcome into plain
// values. The boxes built here live on the stack with owner_ as parent, and exec() blocks until
// the user closes them, so an answer is read before the method returns and the box goes. Where
// FitWords is used it runs after the texts and buttons are in and before exec(), because it
// measures what the box holds. Leaving a dialog without accepting it comes back as an empty
// string, false, Cancel or nullopt, depending on the method.
QMessageBox::Icon ToQt(Dialogs::Icon icon) {
  return icon == Dialogs::Icon::Error ? QMessageBox::Critical : QMessageBox::Information;
}
}  // namespace

QString SystemDialogs::OpenFile(const QString& title, const QString& filter, const QString& folder) {
  // Qt takes the folder before the filter, the reverse of this interface; both are strings, so a
  // swap would still compile.
  return QFileDialog::getOpenFileName(owner_, title, folder, filter);
}

QString SystemDialogs::SaveFile(const QString& title, const QString& filter, const QString& folder,
                                QString* selectedFilter) {
  // Without DontConfirmOverwrite the file dialog would put its own question about an existing
  // file, besides the editor's.
  return QFileDialog::getSaveFileName(owner_, title, folder, filter, selectedFilter, QFileDialog::DontConfirmOverwrite);
}

void SystemDialogs::Message(const QString& text, const QString& title, Icon icon) {
  QMessageBox box(ToQt(icon), title, text, QMessageBox::Ok, owner_);
  FitWords(box);
  box.exec();
}

bool SystemDialogs::Confirm(const QString& text, const QString& title, Icon icon, const QString& detail) {
  QMessageBox box(ToQt(icon), title, text, QMessageBox::Ok | QMessageBox::Cancel, owner_);
  // Set before FitWords, so that the detail's longest line counts towards the width.
  if (!detail.isEmpty()) box.setInformativeText(detail);
  FitWords(box);
  // Escape and the close button count as Cancel, hence false.
  return box.exec() == QMessageBox::Ok;
}

bool SystemDialogs::AskYesNo(const QString& text, const QString& title) {
  QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No, owner_);
  // Enter answers No, and so does Escape, as No is the only button with a rejecting role: Yes has
  // to be chosen on purpose.
  box.setDefaultButton(QMessageBox::No);
  FitWords(box);
  return box.exec() == QMessageBox::Yes;
}

std::optional<Dialogs::PartsChoice> SystemDialogs::ChooseParts(const QString& title, const QStringList& parts,
                                                               const QStringList& patterns) {
  QDialog dialog(owner_);
  dialog.setWindowTitle(title);
  dialog.setAccessibleName(title);
  auto* layout = new QVBoxLayout(&dialog);
  // Stays null when there are no patterns, and choice.pattern then keeps its -1.
  QComboBox* pattern = nullptr;
  if (!patterns.isEmpty()) {
    auto* label = new QLabel("&With:");
    // Made without a parent: adding it to the layout hands it to the dialog, which deletes it. The
    // same goes for the label, the tick boxes and the buttons.
    pattern = new QComboBox;
    pattern->setObjectName("PartsPattern");
    pattern->setAccessibleName("With pattern");
    pattern->addItems(patterns);
    label->setBuddy(pattern);
    layout->addWidget(label);
    layout->addWidget(pattern);
  }
  // Keeps the order of `parts`, as a box's index here becomes its bit in the result.
  std::vector<QCheckBox*> boxes;
  for (const QString& part : parts) {
    auto* box = new QCheckBox(part);
    box->setChecked(true);
    layout->addWidget(box);
    boxes.push_back(box);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  FitWords(dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  PartsChoice choice;
  // With three parts and the middle one unticked, bits 0 and 2 are set: 1 | 4 = 5. The shift holds
  // only as many parts as an unsigned has bits.
  for (size_t i = 0; i < boxes.size(); ++i)
    if (boxes[i]->isChecked()) choice.parts |= 1u << i;
  if (pattern) choice.pattern = pattern->currentIndex();
  return choice;
}

Dialogs::Answer SystemDialogs::AskToSave(const QString& text, const QString& title) {
  QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                  owner_);
  box.setDefaultButton(QMessageBox::Save);
  FitWords(box);
  // Escape and closing the box fall to Cancel, so work is discarded only when Discard itself is
  // pressed.
  switch (box.exec()) {
    case QMessageBox::Save: return Answer::Save;
    case QMessageBox::Discard: return Answer::Discard;
    default: return Answer::Cancel;
  }
}

int SystemDialogs::Choose(const QString& text, const QString& title, const QStringList& buttons, int defaultButton) {
  QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, owner_);
  std::vector<QAbstractButton*> pressed;
  // With the same role on each button Qt cannot tell which one Escape should press, so it is set
  // explicitly below.
  for (const QString& caption : buttons) pressed.push_back(box.addButton(caption, QMessageBox::AcceptRole));
  // Escape answers as the last button does (Cancel, Later).
  if (!pressed.empty()) box.setEscapeButton(pressed.back());
  // An index out of range, such as -1, leaves the choice of the default to Qt.
  if (defaultButton >= 0 && defaultButton < static_cast<int>(pressed.size()))
    box.setDefaultButton(qobject_cast<QPushButton*>(pressed[static_cast<size_t>(defaultButton)]));
  FitWords(box);
  // The value exec() returns is no index for buttons added by caption, so the loop looks for the
  // clicked one. An empty `buttons` always ends in -1.
  box.exec();
  for (size_t k = 0; k < pressed.size(); ++k)
    if (box.clickedButton() == pressed[k]) return static_cast<int>(k);
  return -1;
}

std::optional<QString> SystemDialogs::Input(const QString& title, const QString& prompt, const QString& text) {
  QInputDialog dialog(owner_);
  dialog.setWindowTitle(title);
  dialog.setLabelText(prompt);
  dialog.setTextValue(text);
  FitWords(dialog);
  // OK on an emptied field returns an empty string, which callers can tell from nullopt for
  // Cancel.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue();
}

std::optional<fuzelon::ScreenMemory> SystemDialogs::ConvertPicture(const QString& title,
                                                                   const fuzelon::SourcePicture& picture,
                                                                   const fuzelon::GameImage& game, int screen) {
  PictureDialog dialog(picture, game, screen, owner_);
  dialog.setWindowTitle(title);
  FitWords(dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // Result() is read only after OK and while the dialog still exists; just its screen is handed
  // on.
  return dialog.Result().screen;
}

void SystemDialogs::ShowTable(const QString& title, const QStringList& columns, const QList<QStringList>& rows) {
  QDialog dialog(owner_);
  dialog.setWindowTitle(title);
  auto* layout = new QVBoxLayout(&dialog);
  auto* table = new QTableWidget(static_cast<int>(rows.size()), static_cast<int>(columns.size()));
  table->setObjectName("ShortcutTable");
  table->setAccessibleName(title);
  table->setHorizontalHeaderLabels(columns);
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Rows may differ in length from `columns`: cells beyond the last heading are dropped, and
  // missing ones stay blank.
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < rows[r].size() && c < columns.size(); ++c) table->setItem(r, c, new QTableWidgetItem(rows[r][c]));
  // Goes before the resizing below, so that the rows are measured with their text unwrapped.
  table->setWordWrap(false);
  table->setAlternatingRowColors(true);
  // Columns and rows need their final sizes before the sums below read them.
  table->resizeColumnsToContents();
  table->resizeRowsToContents();
  table->horizontalHeader()->setStretchLastSection(true);
  // All of it at once where the screen allows, else as much as fits.
  int width = 2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < table->columnCount(); ++c) width += table->columnWidth(c);
  int height = 2 * table->frameWidth() + table->horizontalHeader()->sizeHint().height();
  for (int r = 0; r < table->rowCount(); ++r) height += table->rowHeight(r);
  // Without an owner or its screen, a screen of 1024 by 768 is assumed.
  const QRect screen = owner_ && owner_->screen() ? owner_->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
  // On 1920 by 1080 available pixels the minimum stops at 1728 by 810; a longer table scrolls.
  // Multiplying before dividing keeps the integer fractions from becoming zero.
  table->setMinimumSize(std::min(width, screen.width() * 9 / 10), std::min(height, screen.height() * 3 / 4));
  layout->addWidget(table);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  buttons->button(QDialogButtonBox::Close)->setDefault(true);
  // Gives the keyboard to Close instead of the table, so the space bar closes the box at once.
  buttons->button(QDialogButtonBox::Close)->setFocus();
  layout->addWidget(buttons);
  // Close has the reject role, so `rejected` is the signal its click sends.
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  dialog.exec();
}

void SystemDialogs::About(const QString& title, const QString& text) { QMessageBox::about(owner_, title, text); }
