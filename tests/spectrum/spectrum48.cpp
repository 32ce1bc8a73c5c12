// SPDX-License-Identifier: GPL-3.0-or-later
#include "spectrum48.h"

#include <z80ex/z80ex.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fuzelon::test {
namespace {

// The keyboard's eight half-rows, each read with one address bit low, keys
// from bit 0 out.
constexpr const char* HalfRows[8] = {"^ZXCV", "ASDFG", "QWERT", "12345", "09876", "POIUY", "\nLKJH", " $MNB"};

// Finds a key's half-row and its bit, ignoring case: 'q' gives row 2, bit 0. When it returns
// false, row is 8 and must not be used as an index. The test of k is needed because strchr also
// finds the string's closing zero.
bool KeyPlace(char key, int& row, int& bit) {
  // toupper is undefined for negative values other than EOF, hence the cast through unsigned char.
  const char k = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
  for (row = 0; row < 8; ++row)
    if (const char* p = std::strchr(HalfRows[row], k); p && k) {
      bit = static_cast<int>(p - HalfRows[row]);
      return true;
    }
  return false;
}

}  // namespace

std::string OpenRomPath() {
  const char* path = "/usr/share/spectrum-roms/opense.rom";
  return std::filesystem::exists(path) ? path : "";
}

Spectrum48::Spectrum48(const Snapshot& snapshot, std::span<const uint8_t> rom) {
  // A longer ROM is cut at 16K so that it cannot run into RAM; a shorter one leaves zeros behind
  // it.
  std::memcpy(&memory_[0], rom.data(), std::min<size_t>(rom.size(), 0x4000));
  std::memcpy(&memory_[RamStart], &snapshot[HeaderSize], SnapshotSize - HeaderSize);
  // The callbacks are static and find their machine through this pointer, so the object must stay
  // at its address for as long as the CPU exists.
  cpu_ = z80ex_create(Read, this, Write, this, In, this, Out, this, Vector, this);
  // The snapshot stores words low byte first.
  auto word = [&](int offset) { return static_cast<uint16_t>(snapshot[offset] | snapshot[offset + 1] << 8); };
  z80ex_set_reg(cpu_, regI, snapshot[0]);
  z80ex_set_reg(cpu_, regHL_, word(1));
  z80ex_set_reg(cpu_, regDE_, word(3));
  z80ex_set_reg(cpu_, regBC_, word(5));
  z80ex_set_reg(cpu_, regAF_, word(7));
  z80ex_set_reg(cpu_, regHL, word(9));
  z80ex_set_reg(cpu_, regDE, word(11));
  z80ex_set_reg(cpu_, regBC, word(13));
  z80ex_set_reg(cpu_, regIY, word(15));
  z80ex_set_reg(cpu_, regIX, word(17));
  // Bit 2 of byte 19 holds IFF2. Both flip-flops take its value, as they would after the RETN that
  // resumes a snapshot.
  const int iff = (snapshot[19] >> 2) & 1;
  z80ex_set_reg(cpu_, regIFF1, iff);
  z80ex_set_reg(cpu_, regIFF2, iff);
  z80ex_set_reg(cpu_, regR, snapshot[20]);
  z80ex_set_reg(cpu_, regAF, word(21));
  z80ex_set_reg(cpu_, regIM, snapshot[25] & 3);
  // The SNA way: the program counter is on the stack, as after a RETN.
  const int sp = word(23);
  // Both addresses are masked, so a stack pointer of FFFF takes the high byte from address 0; the
  // cast below wraps SP in the same way.
  z80ex_set_reg(cpu_, regPC, static_cast<uint16_t>(memory_[sp & 0xFFFF] | memory_[(sp + 1) & 0xFFFF] << 8));
  z80ex_set_reg(cpu_, regSP, static_cast<uint16_t>(sp + 2));
}

Spectrum48::~Spectrum48() { z80ex_destroy(cpu_); }

// Characters that are on no half-row are ignored. Pressing a held key again changes nothing, so
// one Release is enough.
void Spectrum48::Press(char key) {
  int row = 0, bit = 0;
  if (KeyPlace(key, row, bit)) rows_[row] |= static_cast<uint8_t>(1 << bit);
}
void Spectrum48::Release(char key) {
  int row = 0, bit = 0;
  if (KeyPlace(key, row, bit)) rows_[row] &= static_cast<uint8_t>(~(1 << bit));
}
void Spectrum48::ReleaseAll() { rows_.fill(0); }

int Spectrum48::Pc() const { return z80ex_get_reg(cpu_, regPC); }
int Spectrum48::Sp() const { return z80ex_get_reg(cpu_, regSP); }
bool Spectrum48::Halted() const { return z80ex_doing_halt(cpu_) != 0; }

int Spectrum48::Step() {
  // Called before the step, so PC is the address about to be executed.
  if (OnStep) OnStep(Pc(), Sp());
  const int t = z80ex_step(cpu_);
  tstates_ += t;
  return t;
}

void Spectrum48::RunFrames(int frames) {
  for (int f = 0; f < frames; ++f) {
    int64_t t = 0;
    // The interrupt is held for the frame's first 32 T-states.
    while (t < 32) {
      // Returns 0 while the CPU does not accept the interrupt, for example with interrupts
      // disabled. The program then runs one step and the request is tried again until 32 T-states
      // have passed.
      const int taken = z80ex_int(cpu_);
      if (taken) {
        // The acceptance does not go through Step, so its time is added to both counters here.
        tstates_ += taken;
        t += taken;
        break;
      }
      t += Step();
    }
    while (t < FrameTStates) {
      if (Halted()) {
        // Nothing happens until the next interrupt.
        if (OnStep) OnStep(Pc(), Sp());
        // A halted CPU only idles, so the rest of the frame is added in one go, with a single
        // OnStep call for all of it.
        tstates_ += FrameTStates - t;
        break;
      }
      t += Step();
    }
  }
}

// Puts address 0 on the stack as the return address, so the routine's final RET brings PC to 0 and
// ends the loop. These two bytes go straight into memory and are not reported to OnWrite.
int64_t Spectrum48::Call(int address, int64_t limit) {
  constexpr int Return = 0x0000;  // the ROM's start, which the program never runs
  const int iff1 = z80ex_get_reg(cpu_, regIFF1), iff2 = z80ex_get_reg(cpu_, regIFF2);
  z80ex_set_reg(cpu_, regIFF1, 0);
  z80ex_set_reg(cpu_, regIFF2, 0);
  int sp = (Sp() - 2) & 0xFFFF;
  memory_[sp] = Return & 0xFF, memory_[(sp + 1) & 0xFFFF] = Return >> 8;
  z80ex_set_reg(cpu_, regSP, static_cast<uint16_t>(sp));
  z80ex_set_reg(cpu_, regPC, static_cast<uint16_t>(address));
  int64_t t = 0;
  // z80ex can stop after a mere prefix byte, for which the last op type is not 0; only a completed
  // instruction counts as the return.
  while (Pc() != Return || z80ex_last_op_type(cpu_) != 0) {
    if (t > limit) return -1;
    t += Step();
  }
  z80ex_set_reg(cpu_, regIFF1, static_cast<uint16_t>(iff1));
  z80ex_set_reg(cpu_, regIFF2, static_cast<uint16_t>(iff2));
  return t;
}

uint8_t Spectrum48::Read(_z80_cpu_context*, uint16_t address, int, void* self) {
  return static_cast<Spectrum48*>(self)->memory_[address];
}

void Spectrum48::Write(_z80_cpu_context* cpu, uint16_t address, uint8_t value, void* self) {
  auto* s = static_cast<Spectrum48*>(self);
  // Reported before the byte is stored, and for ROM addresses too, so a guard also sees writes
  // that change nothing.
  if (s->OnWrite) s->OnWrite(address, z80ex_get_reg(cpu, regPC));
  if (address >= RamStart) s->memory_[address] = value;  // the ROM stays as it is
}

uint8_t Spectrum48::In(_z80_cpu_context*, uint16_t port, void* self) {
  auto* s = static_cast<Spectrum48*>(self);
  // The keyboard answers on even ports only; others read as FF.
  if (port & 1) return 0xFF;
  uint8_t held = 0;
  for (int row = 0; row < 8; ++row)
    if (!(port & (0x100 << row))) held |= s->rows_[row];
  return static_cast<uint8_t>(0xFF & ~held);
}

void Spectrum48::Out(_z80_cpu_context*, uint16_t, uint8_t, void*) {}

// In interrupt mode 2 this is the low byte of the table address, so the handler's address is read
// from I * 256 + 255.
uint8_t Spectrum48::Vector(_z80_cpu_context*, void*) { return 0xFF; }

std::map<std::string, int> ReadSymbols(const std::string& path) {
  std::map<std::string, int> symbols;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string name, equ, value;
    // Lines of another form are skipped, and a file that cannot be opened gives an empty map.
    if (!(words >> name >> equ >> value) || equ != "EQU" || value.empty() || value.back() != 'H') continue;
    // Drops the closing H and reads the rest as hex: 08000H becomes 32768. A name that occurs
    // twice keeps its last value.
    symbols[name] = static_cast<int>(std::stoul(value.substr(0, value.size() - 1), nullptr, 16));
  }
  return symbols;
}

}  // namespace fuzelon::test
