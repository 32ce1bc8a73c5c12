// Dialogs answered by script, recording what the window asked.
#pragma once

#include <QStringList>
#include <deque>

#include "app/dialogs.h"

struct ScriptedDialogs : Dialogs {
  struct Shown {
    QString kind, title, text;
    Icon icon = Icon::Error;
  };
  std::deque<QString> files;    // answers of open and save dialogs; "" cancels
  std::deque<bool> confirms;    // answers of OK/Cancel questions
  std::deque<QString> inputs;   // answers of input boxes; a null QString presses Cancel
  std::vector<Shown> shown;

  QString Next(std::deque<QString>& queue) {
    if (queue.empty()) return QString();
    QString answer = queue.front();
    queue.pop_front();
    return answer;
  }
  QString OpenFile(const QString& title, const QString& filter, const QString&) override {
    shown.push_back({"open", title, filter});
    return Next(files);
  }
  QString SaveFile(const QString& title, const QString& filter, const QString&) override {
    shown.push_back({"save", title, filter});
    return Next(files);
  }
  void Message(const QString& text, const QString& title, Icon icon) override {
    shown.push_back({"message", title, text, icon});
  }
  bool Confirm(const QString& text, const QString& title, Icon icon) override {
    shown.push_back({"confirm", title, text, icon});
    if (confirms.empty()) return false;
    bool answer = confirms.front();
    confirms.pop_front();
    return answer;
  }
  QString Input(const QString& title, const QString& prompt, const QString& text) override {
    shown.push_back({"input", title, prompt + "|" + text});
    if (inputs.empty()) return text;
    QString answer = inputs.front();
    inputs.pop_front();
    return answer.isNull() ? text : answer;
  }
  QStringList Messages() const {
    QStringList texts;
    for (const Shown& s : shown)
      if (s.kind == "message") texts << s.text;
    return texts;
  }
};
