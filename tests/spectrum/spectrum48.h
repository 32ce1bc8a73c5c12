// SPDX-License-Identifier: GPL-3.0-or-later
// A 48K Spectrum for tests: a Z80 (libz80ex) over 64K of memory, a ROM, the
// keyboard, and one interrupt at the start of every 69,888 T-state frame. It
// starts from a 48K SNA snapshot, takes key presses between frames, and
// reports every write and every instruction to the test that asks.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>

#include "image/snapshot.h"

struct _z80_cpu_context;

namespace fuzelon::test {

inline constexpr int FrameTStates = 69888;
inline constexpr int FramesPerSecond = 50;

// The open 48K ROM from Debian's opense-basic; empty when it is not there.
std::string OpenRomPath();

class Spectrum48 {
 public:
  // `rom` is 16,384 bytes (an empty span leaves the ROM area zero).
  Spectrum48(const Snapshot& snapshot, std::span<const uint8_t> rom);
  ~Spectrum48();
  Spectrum48(const Spectrum48&) = delete;
  Spectrum48& operator=(const Spectrum48&) = delete;

  // Keys by the letter or digit on them; held until released.
  void Press(char key);
  void Release(char key);
  void ReleaseAll();

  // Runs whole frames, each opened by an interrupt.
  void RunFrames(int frames);
  // Calls `address` with interrupts off until it returns; the T-states it
  // took, or -1 when it had not returned after `limit` T-states.
  int64_t Call(int address, int64_t limit);

  uint8_t Peek(int address) const { return memory_[address & 0xFFFF]; }
  void Poke(int address, uint8_t value) { memory_[address & 0xFFFF] = value; }
  std::span<const uint8_t> Screen() const { return {&memory_[0x4000], 6912}; }
  int Pc() const;
  int Sp() const;
  uint64_t TStates() const { return tstates_; }
  bool Halted() const;

  // Called for each write, with the address and the PC of the instruction.
  std::function<void(int address, int pc)> OnWrite;
  // Called before each instruction, with PC and SP.
  std::function<void(int pc, int sp)> OnStep;

 private:
  static uint8_t Read(_z80_cpu_context*, uint16_t address, int m1, void* self);
  static void Write(_z80_cpu_context*, uint16_t address, uint8_t value, void* self);
  static uint8_t In(_z80_cpu_context*, uint16_t port, void* self);
  static void Out(_z80_cpu_context*, uint16_t port, uint8_t value, void* self);
  static uint8_t Vector(_z80_cpu_context*, void* self);
  int Step();

  _z80_cpu_context* cpu_ = nullptr;
  std::array<uint8_t, 65536> memory_{};
  std::array<uint8_t, 8> rows_{};  // held keys, a bit each, by half-row (port bit 8 + i)
  uint64_t tstates_ = 0;
  int64_t frameEnd_ = FrameTStates;
};

// The assembled program's labels (pasmo's symbol file: NAME<tab>EQU 0XXXXH).
std::map<std::string, int> ReadSymbols(const std::string& path);

}  // namespace fuzelon::test
