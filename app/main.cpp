#include <QApplication>
#include <cstdio>

#include "app/command_line.h"
#include "app/form1.h"

int main(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const CommandLine line = ParseCommandLine(arguments);
  switch (line.action) {
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
      std::fputs(line.text.toLocal8Bit().constData(), stdout);
      return 0;
    case CommandLine::Action::Wrong:
      std::fputs(line.text.toLocal8Bit().constData(), stderr);
      return 2;
    case CommandLine::Action::Edit:
      break;
  }

  QApplication application(argc, argv);
  QApplication::setApplicationName("Fuzelon Editor");
  QApplication::setApplicationVersion(EditorVersion());
  TForm1 form;
  form.show();
  // A file that will not open shows its message over the built-in game.
  if (!line.file.isEmpty()) form.OpenSnapshot(line.file);
  return application.exec();
}
