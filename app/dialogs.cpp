#include "app/dialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "app/picture_dialog.h"

namespace {
QMessageBox::Icon ToQt(Dialogs::Icon icon) {
  return icon == Dialogs::Icon::Error ? QMessageBox::Critical : QMessageBox::Information;
}
}  // namespace

QString SystemDialogs::OpenFile(const QString& title, const QString& filter, const QString& folder) {
  return QFileDialog::getOpenFileName(owner_, title, folder, filter);
}

QString SystemDialogs::SaveFile(const QString& title, const QString& filter, const QString& folder,
                                QString* selectedFilter) {
  return QFileDialog::getSaveFileName(owner_, title, folder, filter, selectedFilter, QFileDialog::DontConfirmOverwrite);
}

void SystemDialogs::Message(const QString& text, const QString& title, Icon icon) {
  QMessageBox box(ToQt(icon), title, text, QMessageBox::Ok, owner_);
  box.exec();
}

bool SystemDialogs::Confirm(const QString& text, const QString& title, Icon icon) {
  QMessageBox box(ToQt(icon), title, text, QMessageBox::Ok | QMessageBox::Cancel, owner_);
  return box.exec() == QMessageBox::Ok;
}

bool SystemDialogs::AskYesNo(const QString& text, const QString& title) {
  QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No, owner_);
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

Dialogs::Answer SystemDialogs::AskToSave(const QString& text, const QString& title) {
  QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                  owner_);
  box.setDefaultButton(QMessageBox::Save);
  switch (box.exec()) {
    case QMessageBox::Save: return Answer::Save;
    case QMessageBox::Discard: return Answer::Discard;
    default: return Answer::Cancel;
  }
}

std::optional<QString> SystemDialogs::Input(const QString& title, const QString& prompt, const QString& text) {
  bool ok = false;
  const QString entered = QInputDialog::getText(owner_, title, prompt, QLineEdit::Normal, text, &ok);
  if (!ok) return std::nullopt;
  return entered;
}

std::optional<fuzelon::ScreenMemory> SystemDialogs::ConvertPicture(const QString& title,
                                                                   const fuzelon::SourcePicture& picture,
                                                                   const fuzelon::GameImage& game, int screen) {
  PictureDialog dialog(picture, game, screen, owner_);
  dialog.setWindowTitle(title);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Result().screen;
}
