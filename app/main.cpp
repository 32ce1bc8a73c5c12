// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <cstdio>
#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include "app/command_line.h"
#include "app/emulator.h"
#include "app/form1.h"
#include "app/local_path.h"
#include "app/platform.h"
#include "app/recovery.h"

namespace {

#ifdef _WIN32

// Ctrl+C, Ctrl+Break, a closed console, a log-off or a shutdown end the
// editor as closing its window would, minus the questions. The handler runs
// on a thread of its own: it only posts the exit to the event loop.
BOOL WINAPI OnConsoleEvent(DWORD) {
  if (QCoreApplication* application = QCoreApplication::instance())
    QMetaObject::invokeMethod(application, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
  return TRUE;
}

void QuitOnSignals(QApplication&) { SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }

#else

// SIGINT and SIGTERM end the editor as closing its window would, minus the
// questions: the window goes, and with it the run snapshots' folder. A
// handler may only write to a socket; the event loop reads it.
int signalSocket[2] = {-1, -1};

void OnSignal(int) {
  const char byte = 1;
  (void)!::write(signalSocket[0], &byte, 1);
}

void QuitOnSignals(QApplication& application) {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalSocket) != 0) return;
  auto* notifier = new QSocketNotifier(signalSocket[1], QSocketNotifier::Read, &application);
  QObject::connect(notifier, &QSocketNotifier::activated, &application, [] {
    char byte;
    (void)!::read(signalSocket[1], &byte, 1);
    // Not quit(): in Qt 6 it closes the windows first, which asks about
    // unsaved work and would leave the editor waiting on a question.
    QCoreApplication::exit(0);
  });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

#endif

// UTF-8 on Windows, where PrepareConsole sets the console to it.
QByteArray ConsoleText(const QString& text) {
#ifdef _WIN32
  return text.toUtf8();
#else
  return text.toLocal8Bit();
#endif
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> words = fuzelon::Utf8Arguments(argc, argv);
  QStringList arguments;
  for (const std::string& word : words) arguments << FromLocal(word);
  const CommandLine line = ParseCommandLine(arguments);
  switch (line.action) {
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
      fuzelon::PrepareConsole();
      std::fputs(ConsoleText(line.text).constData(), stdout);
      return 0;
    case CommandLine::Action::Wrong:
      fuzelon::PrepareConsole();
      std::fputs(ConsoleText(line.text).constData(), stderr);
      return 2;
    case CommandLine::Action::Edit:
      break;
  }

  QApplication application(argc, argv);
  QApplication::setApplicationName("Fuzelon Editor");
  QApplication::setApplicationVersion(EditorVersion());
  QIcon icon;
  for (const char* size : {"32x32", "256x256"}) icon.addFile(QString(":/icons/%1/fuzelon-editor.png").arg(size));
  QApplication::setWindowIcon(QIcon::fromTheme("fuzelon-editor", icon));
  QuitOnSignals(application);
  // Run snapshots of editors that ended without cleaning up.
  fuzelon::SweepRunFolders(QDir::tempPath());
  TForm1 form;
  form.show();
  // A file that will not open shows its message over the built-in game.
  // The name's own bytes: one that is not valid in the system's encoding
  // would not survive a trip through a QString.
  if (line.fileArgument >= 0) form.OpenSnapshotPath(words[static_cast<size_t>(line.fileArgument)]);
  // Work an editor left when it died, offered over the window.
  form.Recovery().OfferLeftCopies();
  return application.exec();
}
