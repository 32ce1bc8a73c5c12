// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/picture_progress.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <utility>
#include <vector>

#include "app/local_path.h"

namespace fuzelon {

namespace {

// What the reading thread and the window share. The thread holds it too,
// so it outlives a wait the user cancelled.
struct Job {
  std::atomic<bool> done{false};
  Report report;  // with the picture, written before `done` is set
  SourcePicture picture;
};

// Reads the user cancelled. Joined once finished, at the next read, and all
// of them as the application ends, while the image decoders it loaded are
// still there. Never destroyed: a thread still running at exit is no
// std::terminate.
struct Abandoned {
  std::shared_ptr<Job> job;
  std::thread thread;
};
std::mutex abandonedMutex;
std::vector<Abandoned>& AbandonedReads() {
  static auto* reads = new std::vector<Abandoned>;
  return *reads;
}

void JoinAbandonedReads(bool all) {
  std::vector<Abandoned> finished;
  {
    const std::lock_guard lock(abandonedMutex);
    auto& reads = AbandonedReads();
    for (auto it = reads.begin(); it != reads.end();) {
      if (all || it->job->done.load(std::memory_order_acquire)) {
        finished.push_back(std::move(*it));
        it = reads.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (Abandoned& read : finished) read.thread.join();
}

void Abandon(std::shared_ptr<Job> job, std::thread thread) {
  static std::once_flag registered;
  std::call_once(registered, [] { qAddPostRoutine([] { JoinAbandonedReads(true); }); });
  const std::lock_guard lock(abandonedMutex);
  AbandonedReads().push_back({std::move(job), std::move(thread)});
}

}  // namespace

Report ReadPictureWithProgress(QWidget* parent, const std::string& path, SourcePicture& picture,
                               PictureReader read) {
  JoinAbandonedReads(false);
  auto job = std::make_shared<Job>();
  std::thread thread([job, path, read = std::move(read)] {
    SourcePicture result;
    try {
      job->report = read(path, result);
    } catch (const std::bad_alloc&) {
      job->report = {Outcome::PictureUnreadable, path, std::strerror(ENOMEM)};
    }
    job->picture = std::move(result);
    job->done.store(true, std::memory_order_release);
  });

  QEventLoop loop;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (job->done.load(std::memory_order_acquire)) loop.quit();
  });
  poll.start();
  QTimer delay;
  delay.setSingleShot(true);
  delay.setTimerType(Qt::PreciseTimer);
  QObject::connect(&delay, &QTimer::timeout, &loop, &QEventLoop::quit);
  delay.start(PictureProgressDelayMs);

  // No input until the dialog shows: a click would start another command
  // in the middle of this one.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (!job->done.load(std::memory_order_acquire)) loop.exec(QEventLoop::ExcludeUserInputEvents);
  QApplication::restoreOverrideCursor();

  bool cancelled = false;
  if (!job->done.load(std::memory_order_acquire)) {
    QProgressDialog dialog(parent);
    dialog.setObjectName("PictureProgress");
    dialog.setWindowTitle("Import Picture");
    dialog.setAccessibleName("Reading picture");
    dialog.setLabelText(QString("Reading %1...").arg(QFileInfo(FromLocal(path)).fileName()));
    dialog.setRange(0, 0);  // busy: a decoder tells nothing of its progress
    dialog.setAutoReset(false);
    dialog.setAutoClose(false);
    dialog.setMinimumDuration(0);
    dialog.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    QObject::connect(&dialog, &QProgressDialog::canceled, &loop, [&] {
      cancelled = true;
      loop.quit();
    });
    dialog.show();
    loop.exec();
  }

  if (cancelled) {
    Abandon(std::move(job), std::move(thread));
    return {Outcome::Cancelled, path, {}};
  }
  thread.join();
  if (job->report.Ok()) picture = std::move(job->picture);
  return job->report;
}

}  // namespace fuzelon
