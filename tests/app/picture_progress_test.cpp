// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a picture off the window's thread: a quick read shows nothing, a
// slow one a busy dialog after half a second, and Cancel returns at once
// while the read finishes alone on its own data.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "app/picture_progress.h"

using namespace fuzelon;

namespace {

QProgressDialog* ShownProgress() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "PictureProgress" && w->isVisible()) return qobject_cast<QProgressDialog*>(w);
  return nullptr;
}

// A reader that holds its thread until released (or 20 s pass), then gives
// a 4 x 3 red picture; it says when it has finished.
struct HeldRead {
  std::shared_ptr<std::atomic<bool>> release = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<std::atomic<bool>> finished = std::make_shared<std::atomic<bool>>(false);
  PictureReader Reader() const {
    return [release = release, finished = finished](const std::string& path, SourcePicture& picture) {
      for (int i = 0; i < 2000 && !*release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      picture.image = QImage(4, 3, QImage::Format_RGB32);
      picture.image.fill(Qt::red);
      picture.width = 4;
      picture.height = 3;
      *finished = true;
      return Report{Outcome::Done, path, {}};
    };
  }
};

// Runs `step` on each turn of the event loop while the read waits.
class Watch {
 public:
  explicit Watch(std::function<void()> step) : step_(std::move(step)) {
    QObject::connect(&timer_, &QTimer::timeout, step_);
    timer_.start(5);
  }

 private:
  std::function<void()> step_;
  QTimer timer_;
};

TEST(PictureProgressTest, AQuickReadShowsNoDialog) {
  QTemporaryDir folder;
  const std::string path = folder.filePath("small.png").toStdString();
  QImage image(30, 20, QImage::Format_RGB32);
  image.fill(Qt::blue);
  ASSERT_TRUE(image.save(QString::fromStdString(path)));

  bool shown = false;
  Watch watch([&] { shown = shown || ShownProgress(); });
  SourcePicture picture;
  const Report report = ReadPictureWithProgress(nullptr, path, picture);  // ReadPictureFile, on its thread
  EXPECT_TRUE(report.Ok()) << MessageLine(report);
  EXPECT_EQ(picture.image.size(), QSize(30, 20));
  EXPECT_FALSE(shown);

  // A refusal comes back as the reader gave it, the picture untouched.
  const Report missing = ReadPictureWithProgress(nullptr, folder.filePath("gone.png").toStdString(), picture);
  EXPECT_EQ(missing.outcome, Outcome::PictureUnreadable);
  EXPECT_EQ(picture.image.size(), QSize(30, 20));
}

// The dialog shows after the delay, busy, named, naming the file, and goes
// when the read ends by itself.
TEST(PictureProgressTest, ASlowReadShowsABusyDialogUntilItEnds) {
  HeldRead held;
  QElapsedTimer clock;
  qint64 shownAfter = -1;
  QString label, accessibleName;
  bool busy = false;
  Watch watch([&] {
    QProgressDialog* dialog = ShownProgress();
    if (!dialog || shownAfter >= 0) return;
    shownAfter = clock.elapsed();
    label = dialog->labelText();
    accessibleName = dialog->accessibleName();
    busy = dialog->minimum() == 0 && dialog->maximum() == 0;
    *held.release = true;
  });
  SourcePicture picture;
  clock.start();
  const Report report = ReadPictureWithProgress(nullptr, "/pictures/slow.jpg", picture, held.Reader());
  EXPECT_TRUE(report.Ok());
  EXPECT_EQ(picture.image.size(), QSize(4, 3));
  EXPECT_GE(shownAfter, PictureProgressDelayMs - 20);
  EXPECT_EQ(label, "Reading slow.jpg...");
  EXPECT_FALSE(accessibleName.isEmpty());
  EXPECT_TRUE(busy);
  EXPECT_FALSE(ShownProgress());
}

// Cancel returns without waiting for the read, which then finishes on its
// own data; the picture given is never written, and the next read works.
TEST(PictureProgressTest, CancelReturnsAtOnceAndTheReadEndsAlone) {
  HeldRead held;
  bool clicked = false;
  Watch watch([&] {
    QProgressDialog* dialog = ShownProgress();
    if (!dialog || clicked) return;
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
      if (button->text().remove('&') == "Cancel") {
        clicked = true;
        button->click();
      }
  });
  SourcePicture picture;
  picture.width = 7;
  const Report report = ReadPictureWithProgress(nullptr, "/pictures/held.jpg", picture, held.Reader());
  EXPECT_TRUE(clicked);
  EXPECT_EQ(report.outcome, Outcome::Cancelled);
  EXPECT_EQ(MessageFor(report).text, "");
  EXPECT_FALSE(*held.finished);  // still reading: Cancel did not wait for it
  EXPECT_EQ(picture.width, 7);
  EXPECT_TRUE(picture.image.isNull());

  *held.release = true;
  for (int i = 0; i < 2000 && !*held.finished; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(*held.finished);
  EXPECT_EQ(picture.width, 7);

  HeldRead next;
  *next.release = true;
  EXPECT_TRUE(ReadPictureWithProgress(nullptr, "/pictures/next.jpg", picture, next.Reader()).Ok());
  EXPECT_EQ(picture.width, 4);
}

}  // namespace
