// SPDX-License-Identifier: GPL-3.0-or-later
// The redraws run on every mouse move of a drag: after start-up they must
// take no memory. Qt's containers allocate with malloc, not operator new, so
// on glibc malloc itself is counted; elsewhere (and under the sanitizers,
// which own malloc) operator new is.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/form1.h"

#define FUZELON_COUNT_MALLOC 1
#include "../allocation_counter.h"

namespace {

// A shown window, so that every redraw also asks for a real repaint.
struct ShownWindow {
  TForm1 form;
  ShownWindow() {
    form.show();
    QCoreApplication::processEvents();
  }
};

TEST(Allocation, TheCounterSeesQtAndTheLibrary) {
  if (FUZELON_OWN_MALLOC) {
    EXPECT_GT(AllocationsDuring([] { QString text = QString::number(123456789).repeated(40); }), 0);
  }
  static int* volatile kept;  // volatile: the pair below may not be left out
  EXPECT_GT(AllocationsDuring([] {
              kept = new int[1000];
              delete[] kept;
            }),
            0);
}

TEST(Allocation, RefreshViewTakesNoMemoryAfterStartUp) {
  ShownWindow window;
  TForm1& form = window.form;
  form.Button5Click();  // spawn markers too
  for (bool spawns : {true, false}) {
    ASSERT_EQ(form.Editor.Level.SpawnMode, spawns);
    // Qt's first repaint request after a paint posts an event and keeps a
    // dirty region (some 17 allocations), and a paint allocates in QPainter;
    // requests made while one is pending take nothing. So what is counted
    // is all of the redraw but that first request.
    form.RefreshView();
    EXPECT_EQ(AllocationsDuring([&] {
                for (int i = 0; i < 20; ++i) form.RefreshView();
              }),
              0)
        << "spawn display " << spawns;
    QCoreApplication::processEvents();
    form.Button5Click();
  }
}

TEST(Allocation, GraphicsRefreshTakesNoMemoryAfterStartUp) {
  ShownWindow window;
  TForm1& form = window.form;
  form.EnterEditMode();
  QCoreApplication::processEvents();
  form.GraphicsRefresh();  // as above: the first repaint requests are Qt's
  EXPECT_EQ(AllocationsDuring([&] {
              for (int i = 0; i < 20; ++i) form.GraphicsRefresh();
            }),
            0);
}

}  // namespace
