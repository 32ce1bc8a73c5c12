// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in viewer's redraw on the emulated Spectrum, in T-states: one
// full redraw (decode, side panel, platforms, bombs) of each screen beside
// the block-copy floor, an LDIR of the 6,912 bytes of screen memory run on
// the same emulated machine in the same run. The T-states are exact; the
// times are the emulator's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "image/snapshot.h"
#include "resources/builtin_image.h"
#include "spectrum48.h"

using namespace fuzelon;
using namespace fuzelon::test;

namespace {

int64_t worst = 0, floorTStates = 0;

int Symbol(const char* name) { return ReadSymbols(FUZELON_VIEWER_SYMBOLS).at(name); }

// LD HL,0x8000; LD DE,0x4000; LD BC,6912; LDIR; RET, placed in free RAM.
void BlockCopyFloor(benchmark::State& state) {
  Spectrum48 zx(BuiltInImage(), {});
  const uint8_t code[] = {0x21, 0x00, 0x80, 0x11, 0x00, 0x40, 0x01, 0x00, 0x1B, 0xED, 0xB0, 0xC9};
  constexpr int At = 0xC400;
  for (size_t i = 0; i < sizeof code; ++i) zx.Poke(At + static_cast<int>(i), code[i]);
  int64_t t = 0;
  for (auto _ : state) benchmark::DoNotOptimize(t = zx.Call(At, 1'000'000));
  floorTStates = t;
  state.counters["T-states"] = static_cast<double>(t);
}
BENCHMARK(BlockCopyFloor);

// Screen s with pattern 8 (eight platforms, 24 bombs).
void ViewerRedraw(benchmark::State& state) {
  const int screen = static_cast<int>(state.range(0));
  Spectrum48 zx(BuiltInImage(), {});
  zx.RunFrames(3);
  zx.Poke(ViewerScreenByte, static_cast<uint8_t>(screen));
  zx.Poke(ViewerPatternByte, 8);
  const int drawView = Symbol("draw_view");
  int64_t t = 0;
  for (auto _ : state) benchmark::DoNotOptimize(t = zx.Call(drawView, 10'000'000));
  worst = std::max(worst, t);
  state.counters["T-states"] = static_cast<double>(t);
  state.counters["frames"] = static_cast<double>(t) / FrameTStates;
}
BENCHMARK(ViewerRedraw)->DenseRange(1, 5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (worst && floorTStates)
    std::printf("Targets\n  slowest redraw %lld T-states (target 300,000): %.2f x the block-copy floor of %lld\n",
                static_cast<long long>(worst), static_cast<double>(worst) / static_cast<double>(floorTStates),
                static_cast<long long>(floorTStates));
  return 0;
}
