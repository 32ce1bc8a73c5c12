// The redraws run on every mouse move of a drag: after start-up they must
// take no memory. Qt's containers allocate with malloc, not operator new, so
// on glibc malloc itself is counted; elsewhere (and under the sanitizers,
// which own malloc) operator new is.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <atomic>
#include <cstdlib>
#include <new>

#include "app/form1.h"

namespace {

std::atomic<long> allocations{0};
// Armed on the thread under test only, so that the toolkit's own threads
// cannot be blamed for its allocations.
thread_local bool counting = false;

void Count() {
  if (counting) allocations.fetch_add(1, std::memory_order_relaxed);
}

long AllocationsDuring(auto&& work) {
  const long before = allocations.load();
  counting = true;
  work();
  counting = false;
  return allocations.load() - before;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
#define FUZELON_OWN_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define FUZELON_OWN_MALLOC 0
#endif
#endif
#if !defined(FUZELON_OWN_MALLOC)
#if defined(__GLIBC__)
#define FUZELON_OWN_MALLOC 1
#else
#define FUZELON_OWN_MALLOC 0
#endif
#endif

#if FUZELON_OWN_MALLOC
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void __libc_free(void* p);

void* malloc(size_t size) {
  Count();
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  Count();
  return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) {
  Count();
  return __libc_realloc(p, size);
}
void free(void* p) { __libc_free(p); }
}
#else
void* operator new(size_t size) {
  Count();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
#endif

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
    ASSERT_EQ(form.Level.SpawnMode, spawns);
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
