// SPDX-License-Identifier: GPL-3.0-or-later
// File dialogs, message boxes and input boxes go through this interface, so
// tests can answer them by script.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "image/snapshot.h"

class QWidget;
namespace fuzelon {
struct GameImage;
struct SourcePicture;
}  // namespace fuzelon

class Dialogs {
 public:
  enum class Icon { Error, Information };
  virtual ~Dialogs() = default;
  // An empty result means cancelled. The dialog only accepts an existing file,
  // though it may be gone by the time it is read.
  virtual QString OpenFile(const QString& title, const QString& filter, const QString& folder) = 0;
  // Never asks about overwriting: the editor does. `selectedFilter`, when
  // given, holds the filter shown first and returns the one chosen.
  virtual QString SaveFile(const QString& title, const QString& filter, const QString& folder,
                           QString* selectedFilter = nullptr) = 0;
  virtual void Message(const QString& text, const QString& title, Icon icon) = 0;
  // OK and Cancel; true for OK. `detail`, when given, is a line of its own
  // under the text (the file a question is about, say).
  virtual bool Confirm(const QString& text, const QString& title, Icon icon, const QString& detail = QString()) = 0;
  // Yes and No, No the default; true for Yes.
  virtual bool AskYesNo(const QString& text, const QString& title) = 0;
  // Save, Discard and Cancel, before unsaved work would be lost.
  enum class Answer { Save, Discard, Cancel };
  virtual Answer AskToSave(const QString& text, const QString& title) = 0;
  // A question answered by one of `buttons`: the index of the one pressed
  // (Escape presses the last), or -1 when the box was closed.
  virtual int Choose(const QString& text, const QString& title, const QStringList& buttons, int defaultButton) = 0;
  // OK returns the edited text, Cancel nullopt.
  virtual std::optional<QString> Input(const QString& title, const QString& prompt, const QString& text) = 0;
  // Tick boxes for `parts`, all ticked, with a list of `patterns` above them
  // when it is not empty; OK (the default) returns a bit per part ticked, in
  // the order given, and the row of the pattern chosen; Cancel nullopt.
  struct PartsChoice {
    unsigned parts = 0;
    int pattern = -1;
  };
  virtual std::optional<PartsChoice> ChooseParts(const QString& title, const QStringList& parts,
                                                 const QStringList& patterns) = 0;
  // The conversion of a picture for screen s of the game: OK returns the
  // converted screen (columns 0..25; the rest is zero), Cancel nullopt.
  virtual std::optional<fuzelon::ScreenMemory> ConvertPicture(const QString& title,
                                                              const fuzelon::SourcePicture& picture,
                                                              const fuzelon::GameImage& game, int screen) = 0;
  // Export Mod's title, author and description (several lines) in one box:
  // OK returns them as edited, Cancel nullopt (app/mod_dialogs.cpp).
  struct ModDetails {
    QString title, author, description;
  };
  virtual std::optional<ModDetails> AskModDetails(const QString& title, const ModDetails& shown) = 0;
  // A table to read (Help > Keyboard Shortcuts): `columns` heads `rows`.
  virtual void ShowTable(const QString& title, const QStringList& columns, const QList<QStringList>& rows) = 0;
  // Help > About: rich text beside the program's icon.
  virtual void About(const QString& title, const QString& text) = 0;
};

// The system's own dialogs, owned by `owner`.
class SystemDialogs : public Dialogs {
 public:
  explicit SystemDialogs(QWidget* owner) : owner_(owner) {}
  QString OpenFile(const QString& title, const QString& filter, const QString& folder) override;
  QString SaveFile(const QString& title, const QString& filter, const QString& folder,
                   QString* selectedFilter = nullptr) override;
  void Message(const QString& text, const QString& title, Icon icon) override;
  bool Confirm(const QString& text, const QString& title, Icon icon, const QString& detail = QString()) override;
  bool AskYesNo(const QString& text, const QString& title) override;
  Answer AskToSave(const QString& text, const QString& title) override;
  int Choose(const QString& text, const QString& title, const QStringList& buttons, int defaultButton) override;
  std::optional<QString> Input(const QString& title, const QString& prompt, const QString& text) override;
  std::optional<PartsChoice> ChooseParts(const QString& title, const QStringList& parts,
                                         const QStringList& patterns) override;
  std::optional<fuzelon::ScreenMemory> ConvertPicture(const QString& title, const fuzelon::SourcePicture& picture,
                                                      const fuzelon::GameImage& game, int screen) override;
  std::optional<ModDetails> AskModDetails(const QString& title, const ModDetails& shown) override;
  void ShowTable(const QString& title, const QStringList& columns, const QList<QStringList>& rows) override;
  void About(const QString& title, const QString& text) override;

 private:
  QWidget* owner_;
};
