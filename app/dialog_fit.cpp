// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/dialog_fit.h"

#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QSpacerItem>
#include <QString>
#include <algorithm>

int TitleWidth(const QDialog& dialog, const QString& title) {
  // Title bars draw in about the window's font, with an icon and up to three
  // buttons beside the text: room for them is six text heights.
  const QFontMetrics metrics(dialog.font());
  return metrics.horizontalAdvance(title) + 6 * metrics.height();
}

namespace {

// Qt's widest message box on its screen: the screen's width on a small
// screen, else that width less 480, at most 1,000 pixels.
int MostBoxWidth(const QMessageBox& box) {
  const QScreen* screen = box.screen();
  const int width = screen ? screen->availableGeometry().width() : 1024;
  return width <= 1024 ? width : std::min(width - 480, 1000);
}

// A message box wraps its text at half the screen: its labels are held as
// wide as their longest line, as far as the widest box leaves room beside
// the icon.
void HoldLines(QMessageBox& box) {
  const QMargins margins = box.layout() ? box.layout()->contentsMargins() : QMargins();
  int beside = margins.left() + margins.right() + box.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
  if (const auto* icon = box.findChild<QLabel*>("qt_msgboxex_icon_label")) beside += icon->sizeHint().width();
  const int most = MostBoxWidth(box) - beside;
  for (const char* name : {"qt_msgbox_label", "qt_msgbox_informativelabel"}) {
    auto* label = box.findChild<QLabel*>(name);
    if (!label || Qt::mightBeRichText(label->text())) continue;
    int longest = 0;
    for (const QString& line : label->text().split('\n'))
      longest = std::max(longest, label->fontMetrics().horizontalAdvance(line) + 1);
    const QMargins inside = label->contentsMargins();
    label->setMinimumWidth(std::min(longest + inside.left() + inside.right(), most));
  }
}

}  // namespace

void FitWords(QDialog& dialog) {
  const int width = TitleWidth(dialog, dialog.windowTitle());
  if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
    HoldLines(*box);
    // A message box sizes itself from its layout: a spacer across its grid widens it.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
      grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                    grid->columnCount());
    return;
  }
  // An input dialog lays itself out when first asked its size, and its
  // layout then holds its width: a spacer in the layout widens it too.
  (void)dialog.sizeHint();
  if (QLayout* layout = dialog.layout()) layout->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed));
  dialog.setMinimumWidth(std::max(dialog.minimumWidth(), width));
}
