// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/dialog_fit.h"

#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QString>
#include <algorithm>

int TitleWidth(const QDialog& dialog, const QString& title) {
  // Title bars draw in about the window's font, with an icon and up to three
  // buttons beside the text: room for them is six text heights.
  const QFontMetrics metrics(dialog.font());
  return metrics.horizontalAdvance(title) + 6 * metrics.height();
}

void FitWords(QDialog& dialog) {
  const int width = TitleWidth(dialog, dialog.windowTitle());
  if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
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
