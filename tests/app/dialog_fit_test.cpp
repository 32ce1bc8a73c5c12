// SPDX-License-Identifier: GPL-3.0-or-later
// Every kind of dialog the window shows is wide enough for its title at the
// default font, also when its text is a word or two.
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>
#include <gtest/gtest.h>
#include <algorithm>
#include <limits>
#include <memory>

#include "app/dialog_fit.h"

namespace {

// A message box never grows past Qt's limit for its screen: the screen's
// width on a small screen, else that width less 480, at most 1,000 pixels.
int MostWidth(const QDialog& dialog) {
  if (!qobject_cast<const QMessageBox*>(&dialog)) return std::numeric_limits<int>::max();
  const int screen = dialog.screen()->availableGeometry().width();
  return screen <= 1024 ? screen : std::min(screen - 480, 1000);
}

TEST(DialogFit, EveryTitleIsShownWhole) {
  const QString titles[] = {"Swap Patterns: pattern 4 with pattern 11", "Incorrect Snapshot",
                            "Save changes to a-rather-long-name-v1.2.sna before loading its file again?",
                            "High Score Name 10"};
  for (const QString& title : titles) {
    SCOPED_TRACE(title.toStdString());
    std::vector<std::unique_ptr<QDialog>> dialogs;
    dialogs.push_back(std::make_unique<QMessageBox>(QMessageBox::Information, title, "OK?", QMessageBox::Ok));
    dialogs.push_back(std::make_unique<QMessageBox>(QMessageBox::Warning, title, "Go on?",
                                                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel));
    auto input = std::make_unique<QInputDialog>();
    input->setWindowTitle(title);
    input->setLabelText("Name:");
    dialogs.push_back(std::move(input));
    auto plain = std::make_unique<QDialog>();
    plain->setWindowTitle(title);
    dialogs.push_back(std::move(plain));
    for (const std::unique_ptr<QDialog>& dialog : dialogs) {
      SCOPED_TRACE(dialog->metaObject()->className());
      FitWords(*dialog);
      dialog->show();
      QApplication::processEvents();
      EXPECT_GE(dialog->width(), std::min(TitleWidth(*dialog, title), MostWidth(*dialog)));
      dialog->hide();
    }
  }
}

// The room for a title grows with it and holds at least the text.
TEST(DialogFit, TheRoomForATitleHoldsItsText) {
  QDialog dialog;
  const QFontMetrics metrics(dialog.font());
  const QString shortTitle = "Check", longTitle = "Swap Patterns: pattern 4 with pattern 11";
  EXPECT_GT(TitleWidth(dialog, shortTitle), metrics.horizontalAdvance(shortTitle));
  EXPECT_GT(TitleWidth(dialog, longTitle) - TitleWidth(dialog, shortTitle),
            metrics.horizontalAdvance(longTitle) - metrics.horizontalAdvance(shortTitle) - 1);
}

}  // namespace
