// SPDX-License-Identifier: GPL-3.0-or-later
// Counts the allocations made by the thread under test. Include it in exactly
// one file of a test binary: it replaces the allocation functions. Qt's
// containers allocate with malloc, not operator new, so with
// FUZELON_COUNT_MALLOC on glibc malloc itself is counted; elsewhere (and under
// the sanitizers, which own malloc) operator new is.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

#ifndef FUZELON_COUNT_MALLOC
#define FUZELON_COUNT_MALLOC 0
#endif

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
#if defined(__GLIBC__) && FUZELON_COUNT_MALLOC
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
// These are the replacements themselves: malloc and free pair up behind them.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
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
// Every other form too (Qt's JSON reader takes the nothrow one): a pointer
// from one family must never reach the other's delete.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  Count();
  return std::malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return operator new(size, std::nothrow); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#if !defined(_WIN32)  // Windows pairs aligned blocks with a free of its own
void* operator new(size_t size, std::align_val_t align) {
  Count();
  const size_t a = static_cast<size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t size, std::align_val_t align) { return operator new(size, align); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { std::free(p); }
#endif
#endif
