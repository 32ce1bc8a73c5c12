// SPDX-License-Identifier: GPL-3.0-or-later
// Dialogs answered by script, recording what the window asked.
#pragma once

#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>

#include "app/dialogs.h"
#include "app/picture_file.h"

struct ScriptedDialogs : Dialogs {
  struct Shown {
    QString kind, title, text;
    Icon icon = Icon::Error;
    // What else it showed: a list's rows, a question's buttons or detail
    // line, a parts dialog's parts; and the patterns beside them.
    QStringList more = {}, patterns = {};
    int defaultButton = -1;
  };
  QStringList folders;  // where each file dialog started
  std::deque<QString> files;    // answers of open and save dialogs; "" cancels
  std::deque<QString> filters;  // filters chosen in save dialogs; none left keeps the one shown first
  std::deque<bool> confirms;    // answers of OK/Cancel questions
  std::deque<Answer> saveAnswers;  // answers of the unsaved-work question; none left cancels
  std::deque<QString> inputs;   // answers of input boxes; a null QString presses Cancel
  // Answers of the picture dialog: the options chosen and whether the
  // result must fit the screen's own room; nullopt, or none left, cancels.
  struct PictureAnswer {
    fuzelon::ConversionOptions options;
    bool ownRoomOnly = true;
  };
  std::deque<std::optional<PictureAnswer>> pictures;
  std::vector<Shown> shown;
  int cancelsInARow = 0;

  QString Next(std::deque<QString>& queue) {
    if (queue.empty()) return QString();
    QString answer = queue.front();
    queue.pop_front();
    return answer;
  }
  QString OpenFile(const QString& title, const QString& filter, const QString& folder) override {
    shown.push_back({"open", title, filter});
    folders << folder;
    return Next(files);
  }
  QString SaveFile(const QString& title, const QString& filter, const QString& folder,
                   QString* selectedFilter = nullptr) override {
    shown.push_back({"save", title, filter});
    folders << folder;
    if (selectedFilter && !filters.empty()) *selectedFilter = Next(filters);
    return Next(files);
  }
  void Message(const QString& text, const QString& title, Icon icon) override {
    shown.push_back({"message", title, text, icon});
  }
  std::deque<bool> yesNos;  // answers of Yes/No questions; none left says No, the default
  bool AskYesNo(const QString& text, const QString& title) override {
    shown.push_back({"yes/no", title, text, Icon::Information});
    if (yesNos.empty()) return false;
    const bool answer = yesNos.front();
    yesNos.pop_front();
    return answer;
  }
  Answer AskToSave(const QString& text, const QString& title) override {
    shown.push_back({"save?", title, text, Icon::Information});
    if (saveAnswers.empty()) return Answer::Cancel;
    const Answer answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
  }
  std::deque<int> choices;  // buttons pressed in Choose, by index; none left closes the box
  QStringList buttonsShown;  // the buttons of the last Choose
  int defaultShown = -1;     // the default button of the last Choose
  int Choose(const QString& text, const QString& title, const QStringList& buttons, int defaultButton) override {
    defaultShown = defaultButton;
    shown.push_back({"choose", title, text, Icon::Information, buttons, {}, defaultButton});
    buttonsShown = buttons;
    if (choices.empty()) return -1;
    const int answer = choices.front();
    choices.pop_front();
    return answer;
  }
  QString detailShown;  // the detail line of the last OK/Cancel question
  bool Confirm(const QString& text, const QString& title, Icon icon, const QString& detail = QString()) override {
    shown.push_back({"confirm", title, text, icon, detail.isEmpty() ? QStringList() : QStringList{detail}});
    detailShown = detail;
    if (confirms.empty()) return false;
    bool answer = confirms.front();
    confirms.pop_front();
    return answer;
  }
  // No answer left presses Cancel too. A box that reopens after Cancel would
  // loop for ever, so a long run of Cancels stops the tests instead.
  std::optional<QString> Input(const QString& title, const QString& prompt, const QString& text) override {
    shown.push_back({"input", title, prompt + "|" + text});
    const QString answer = Next(inputs);
    if (!answer.isNull()) {
      cancelsInARow = 0;
      return answer;
    }
    if (++cancelsInARow > 100) {
      std::fprintf(stderr, "The input box \"%s\" keeps reopening after Cancel\n", qPrintable(title));
      std::abort();
    }
    return std::nullopt;
  }
  std::deque<std::optional<PartsChoice>> partsChoices;  // answers of the parts dialog; none left cancels
  QStringList partsShown, patternsShown;                // what the last parts dialog offered
  std::optional<PartsChoice> ChooseParts(const QString& title, const QStringList& parts,
                                         const QStringList& patterns) override {
    shown.push_back({"parts", title, parts.join("|"), Icon::Information, parts, patterns});
    partsShown = parts;
    patternsShown = patterns;
    if (partsChoices.empty()) return std::nullopt;
    const std::optional<PartsChoice> answer = partsChoices.front();
    partsChoices.pop_front();
    return answer;
  }
  // As the dialog does: the conversion of the chosen options; OK is not
  // pressed while the result does not fit.
  std::optional<fuzelon::ScreenMemory> ConvertPicture(const QString& title, const fuzelon::SourcePicture& picture,
                                                      const fuzelon::GameImage& game, int screen) override {
    shown.push_back(
        {"picture", title, QString("%1 x %2 for screen %3").arg(picture.width).arg(picture.height).arg(screen)});
    if (pictures.empty()) return std::nullopt;
    const std::optional<PictureAnswer> answer = pictures.front();
    pictures.pop_front();
    if (!answer) return std::nullopt;
    const fuzelon::Conversion c = fuzelon::ConvertSource(picture, answer->options, game, screen, answer->ownRoomOnly);
    if (!c.fit.Fits(answer->ownRoomOnly)) return std::nullopt;
    return c.screen;
  }
  // Answers of Export Mod's details; none left presses OK on what was shown.
  std::deque<std::optional<ModDetails>> modDetails;
  ModDetails detailsShown;  // what the last details box showed
  std::optional<ModDetails> AskModDetails(const QString& title, const ModDetails& details) override {
    shown.push_back({"details", title, details.title, Icon::Information});
    detailsShown = details;
    if (modDetails.empty()) return details;
    const std::optional<ModDetails> answer = modDetails.front();
    modDetails.pop_front();
    return answer;
  }
  QList<QStringList> tableRows;  // the rows of the last table shown
  void ShowTable(const QString& title, const QStringList& columns, const QList<QStringList>& rows) override {
    shown.push_back({"table", title, columns.join("|"), Icon::Information, columns});
    tableRows = rows;
  }
  void About(const QString& title, const QString& text) override {
    shown.push_back({"about", title, text, Icon::Information});
  }
  QStringList Messages() const {
    QStringList texts;
    for (const Shown& s : shown)
      if (s.kind == "message") texts << s.text;
    return texts;
  }
};
