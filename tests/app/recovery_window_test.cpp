// SPDX-License-Identifier: GPL-3.0-or-later
// Crash recovery through the window: the copy an editor keeps of unsaved
// work, what is left of it after kill -9, a clean close or a signal, and
// what a start offers.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <cstdio>
#include <functional>
#include <memory>

#include "actions/mod_actions.h"
#include "app/recovery.h"
#include "document/recovery.h"
#include "image/memory_map.h"
#include "resources/builtin_image.h"
#include "window_fixture.h"

using namespace fuzelon;

namespace {

// Recovery copies are written a few seconds after a change.
constexpr int RecoveryWait = 10000;

// No system hands out this process id: a copy named by it is an ended editor's.
constexpr long DeadPid = 999'999'999;

QStringList Copies() { return QDir(RecoveryKeeper::Folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

// The two edits both sides of the kill -9 make.
void Edit(TForm1& form) {
  form.ImageClick(1);
  form.ImageClick(3);
}

class RecoveryTest : public WindowTest {
 protected:
  void OpenGame(TForm1& form) {
    if (!QFileInfo::exists(Path("game.sna"))) WriteFile("game.sna", Bytes(BuiltInImage()));
    ASSERT_TRUE(form.OpenSnapshot(Path("game.sna")));
  }
  // A copy as an ended editor left it, of the game with one font byte changed.
  QString LeaveCopy(const std::vector<uint8_t>& bytes) {
    QDir().mkpath(RecoveryKeeper::Folder());
    const QString path = QDir(RecoveryKeeper::Folder()).filePath(QString::fromStdString(RecoveryFileName(DeadPid, 0)));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    return path;
  }
  std::vector<uint8_t> GoodCopy() {
    auto copy = std::make_unique<RecoveryCopy>();
    copy->file = LocalPath(Path("game.sna"));
    copy->time = 1'800'000'000;
    copy->origin = copy->saved = copy->current = BuiltInImage();
    Poke(copy->current, FontAddress + 100, 0x5A);
    return WriteRecovery(*copy);
  }
  static std::unique_ptr<RecoveryCopy> ReadCopy(const QString& path) {
    auto copy = std::make_unique<RecoveryCopy>();
    const ReadResult read = ReadWholeFile(LocalPath(path));
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(ReadRecovery(read.bytes, *copy), "");
    return copy;
  }
};

// The editor that is killed: run by the test below in a process of its own.
TEST(RecoveryChild, EditsAndWaitsToBeKilled) {
  const QByteArray data = qgetenv("FUZELON_RECOVERY_CHILD");
  if (data.isEmpty()) GTEST_SKIP() << "run by RecoveryTest.EditsThenKill9ThenAStartOffersExactlyThoseBytes";
  qputenv("XDG_DATA_HOME", data);
  TForm1 form(std::make_unique<ScriptedDialogs>());
  ASSERT_TRUE(form.OpenSnapshot(QString::fromLocal8Bit(qgetenv("FUZELON_RECOVERY_FILE"))));
  Edit(form);
  ASSERT_TRUE(WaitFor([&] { return QFileInfo::exists(form.Recovery().Path()); }, RecoveryWait));
  std::puts("ready");
  std::fflush(stdout);
  WaitFor([] { return false; }, 600'000);
}

TEST_F(RecoveryTest, EditsThenKill9ThenAStartOffersExactlyThoseBytes) {
  WriteFile("game.sna", Bytes(BuiltInImage()));
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("FUZELON_RECOVERY_CHILD", data_.path());
  environment.insert("FUZELON_RECOVERY_FILE", Path("game.sna"));
  // What the killed process leaves in its temporary folder goes with this test's.
  ASSERT_TRUE(QDir().mkpath(data_.filePath("tmp")));
  environment.insert("TMPDIR", data_.filePath("tmp"));
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=RecoveryChild.EditsAndWaitsToBeKilled"});
  QByteArray said;
  ASSERT_TRUE(WaitFor([&] {
    child.waitForReadyRead(50);
    said += child.readAllStandardOutput();
    return said.contains("ready") || child.state() == QProcess::NotRunning;
  }, 60'000));
  ASSERT_TRUE(said.contains("ready")) << said.toStdString();  // "ready\r\n" on Windows
  child.kill();  // SIGKILL: nothing of the editor runs after it
  ASSERT_TRUE(child.waitForFinished(10'000));
  EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
  ASSERT_EQ(Copies().size(), 1) << Copies().join(" ").toStdString();

  // The same edits here give the bytes expected.
  OpenGame(*form_);
  Edit(*form_);
  const Snapshot expected = form_->Doc.SaveBytes();
  ASSERT_FALSE(expected == BuiltInImage());
  const Mod edits = actions::DocumentMod(form_->Editor);

  auto answers = std::make_unique<ScriptedDialogs>();
  ScriptedDialogs& asked = *answers;
  asked.choices = {0};
  TForm1 start(std::move(answers));
  start.Recovery().OfferLeftCopies();
  ASSERT_EQ(asked.shown.size(), 1u);
  EXPECT_EQ(asked.shown[0].kind, "choose");
  EXPECT_TRUE(QRegularExpression("^Recover the unsaved changes to game\\.sna from \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d\\?$")
                  .match(asked.shown[0].text)
                  .hasMatch())
      << asked.shown[0].text.toStdString();
  EXPECT_EQ(asked.buttonsShown, (QStringList{"&Recover", "&Discard", "&Later"}));
  EXPECT_TRUE(start.Doc.SaveBytes() == expected);
  EXPECT_TRUE(start.Doc.Modified());
  EXPECT_TRUE(start.isWindowModified());
  EXPECT_EQ(start.Doc.File(), LocalPath(Path("game.sna")));
  EXPECT_EQ(actions::DocumentMod(start.Editor).bytes, edits.bytes);  // Export Mod has what it needs
  // The left copy is this window's own now.
  EXPECT_EQ(Copies(), QStringList{QFileInfo(start.Recovery().Path()).fileName()});
}

TEST_F(RecoveryTest, ACleanCloseLeavesNothing) {
  struct Case {
    const char* what;
    std::function<void(TForm1&, ScriptedDialogs&)> end;
  } cases[] = {
      {"close, discard",
       [](TForm1& f, ScriptedDialogs& d) {
         d.saveAnswers = {Dialogs::Answer::Discard};
         EXPECT_TRUE(f.close());
       }},
      {"close, save",
       [this](TForm1& f, ScriptedDialogs& d) {
         d.saveAnswers = {Dialogs::Answer::Save};
         d.files = {Path("saved.sna")};
         EXPECT_TRUE(f.close());
       }},
      {"save, then close",
       [this](TForm1& f, ScriptedDialogs& d) {
         d.files = {Path("saved2.sna")};
         f.SaveSnapshotAs1Click();
         EXPECT_TRUE(Copies().isEmpty());
         EXPECT_TRUE(f.close());
       }},
      {"undone, then close",
       [](TForm1& f, ScriptedDialogs&) {
         f.Undo1Click();
         f.Undo1Click();
         EXPECT_TRUE(Copies().isEmpty());
         EXPECT_TRUE(f.close());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto dialogs = std::make_unique<ScriptedDialogs>();
    ScriptedDialogs& d = *dialogs;
    auto form = std::make_unique<TForm1>(std::move(dialogs));
    Edit(*form);
    EXPECT_TRUE(Copies().isEmpty()) << "written at once";
    ASSERT_TRUE(WaitFor([&] { return QFileInfo::exists(form->Recovery().Path()); }, RecoveryWait));
    c.end(*form, d);
    form.reset();
    EXPECT_TRUE(Copies().isEmpty()) << Copies().join(" ").toStdString();
  }
}

TEST_F(RecoveryTest, TwoEditorsKeepTwoCopiesAndASignalKeepsTheWork) {
  TForm1 other(std::make_unique<ScriptedDialogs>());
  form_->ImageClick(1);
  other.ImageClick(2);
  ASSERT_TRUE(WaitFor([&] {
    return QFileInfo::exists(form_->Recovery().Path()) && QFileInfo::exists(other.Recovery().Path());
  }, RecoveryWait));
  EXPECT_NE(form_->Recovery().Path(), other.Recovery().Path());
  EXPECT_EQ(Copies().size(), 2);
  EXPECT_TRUE(ReadCopy(form_->Recovery().Path())->current == form_->Doc.SaveBytes());
  EXPECT_TRUE(ReadCopy(other.Recovery().Path())->current == other.Doc.SaveBytes());

  // A change just before SIGTERM (which ends the editor without its
  // questions, so without a clean close) is in the copy that stays.
  const Snapshot kept = form_->Doc.SaveBytes();
  form_->ImageClick(2);
  const Snapshot last = form_->Doc.SaveBytes();
  ASSERT_FALSE(last == kept);
  const QString path = form_->Recovery().Path();
  form_.reset();
  ASSERT_TRUE(QFileInfo::exists(path));
  EXPECT_TRUE(ReadCopy(path)->current == last);
}

// A drag changes the game on every move, but its step is recorded on the
// release: the copy is written after that, never on the way.
TEST_F(RecoveryTest, ADragWritesItsCopyAfterTheReleaseOnly) {
  TForm1& f = *form_;
  f.Button5Click();  // spawn points, which move by the pixel
  const int a = SpawnListAddresses[1] + 2 * (EnemyCounts[1] - 1);
  const int x = Peek(f.Game.WorkImage, a), y = Peek(f.Game.WorkImage, a + 1);
  f.FastIMG1MouseMove(2 * (x + 3), 2 * (y + 3));
  f.FastIMG1MouseDown(Qt::LeftButton, 2 * (x + 3), 2 * (y + 3));
  for (int step = 1; step <= 20; ++step) f.FastIMG1MouseMove(2 * (x + 3 + step) + 1, 2 * (y + 3) + 1);
  ASSERT_NE(Peek(f.Doc.SaveBytes(), a), x);
  // Held still past the delay: nothing asked for a copy.
  WaitFor([] { return false; }, RecoveryKeeper::DelayMilliseconds + 500);
  EXPECT_TRUE(Copies().isEmpty()) << Copies().join(" ").toStdString();
  f.FastIMG1MouseUp(Qt::LeftButton, 2 * (x + 23), 2 * (y + 3));
  ASSERT_TRUE(f.Doc.CanUndo());
  ASSERT_TRUE(WaitFor([&] { return QFileInfo::exists(f.Recovery().Path()); }, RecoveryWait));
  EXPECT_TRUE(ReadCopy(f.Recovery().Path())->current == f.Doc.SaveBytes());
}

TEST_F(RecoveryTest, ADamagedCopyIsRefusedAndKeptAside) {
  const std::vector<uint8_t> good = GoodCopy();
  std::vector<uint8_t> flipped = good;
  flipped[good.size() / 2] ^= 1;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    QString reason;
  } cases[] = {
      {"cut short", {good.begin(), good.begin() + 1000}, "it is cut short or damaged (its checksum does not match)"},
      {"a byte changed", flipped, "it is cut short or damaged (its checksum does not match)"},
      {"empty", {}, "it is not a recovery copy of this version"},
      {"another file", Bytes(BuiltInImage()), "it is not a recovery copy of this version"},
  };
  const Snapshot before = form_->Doc.SaveBytes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = LeaveCopy(c.bytes);
    const QString name = QFileInfo(path).fileName();
    dialogs_->shown.clear();
    form_->Recovery().OfferLeftCopies();
    ASSERT_EQ(dialogs_->shown.size(), 1u);
    EXPECT_EQ(dialogs_->shown[0].kind, "message");
    EXPECT_EQ(dialogs_->shown[0].text, "The recovery copy \"" + name + "\" cannot be opened: " + c.reason +
                                           "\nIt was kept as " + name + ".damaged.");
    EXPECT_FALSE(QFileInfo::exists(path));
    QFile aside(path + ".damaged");
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), QByteArray(reinterpret_cast<const char*>(c.bytes.data()), static_cast<qsizetype>(c.bytes.size())));
    aside.close();
    aside.remove();
    EXPECT_TRUE(form_->Doc.SaveBytes() == before);
    EXPECT_FALSE(form_->Doc.Modified());
  }

  // A sound one: Later keeps it for the next start, Discard removes it.
  const QString path = LeaveCopy(good);
  dialogs_->choices = {2};
  form_->Recovery().OfferLeftCopies();
  EXPECT_TRUE(QFileInfo::exists(path));
  EXPECT_FALSE(form_->Doc.Modified());
  dialogs_->choices = {1};
  form_->Recovery().OfferLeftCopies();
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_FALSE(form_->Doc.Modified());
  // A copy whose editor still runs (this one's) is not offered.
  form_->ImageClick(1);
  form_->Recovery().Keep();
  dialogs_->shown.clear();
  form_->Recovery().OfferLeftCopies();
  EXPECT_TRUE(dialogs_->shown.empty());
}

}  // namespace
