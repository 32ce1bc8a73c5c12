// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/document.h"

#include <algorithm>
#include <cstring>

namespace fuzelon {

namespace {

// Records an edit as the runs of bytes that differ between a copy taken at BeginStep and the
// regions at EndStep. Undo and redo copy one side of those runs back into Game and move the step
// between two stacks, whose joint cost is kept in bytes_. An edit has to happen while a step is
// open: bytes changed before BeginStep are already in its copy and go unrecorded. Listeners are
// told last, once the new state is complete.
const std::string NoLabel;

// Changed runs closer than this are joined: a run header costs as much.
constexpr int JoinGap = 6;

// Regions: the header, RAM after screen memory, then the three edit tables.
// Screen memory is the loaded snapshot's and no edit changes it.
constexpr int RamRegion = 1;
constexpr int EnemyRegion = 4;

bool Overlaps(int first, int last, int from, int count) { return first < from + count && from <= last; }

// A run includes the unchanged bytes of the gaps it joins, so it can mark an area in which nothing
// changed. The loop goes on after a match, as one run may cross several areas.
void NoteEffects(StepEffects& effects, int region, int offset, int length) {
  if (region == EnemyRegion) effects.enemyKinds = true;
  if (region != RamRegion) return;
  const int first = SpectrumAddress(ImageOffset(ScreenAddress + ScreenSize) + offset), last = first + length - 1;
  for (const MemoryRegion& named : MemoryRegions) {
    if (!Overlaps(first, last, named.first, named.Size())) continue;
    switch (named.id) {
      case RegionId::BackgroundStore:
      case RegionId::BackgroundPointers:
      case RegionId::PanelGraphics:
      case RegionId::PanelAttributes: effects.thumbnails = true; break;
      case RegionId::Messages:
      case RegionId::HighScores: effects.texts = true; break;
      default: break;
    }
  }
}

void PutWord(std::vector<uint8_t>& out, int value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

int Word(const uint8_t* p) { return p[0] | (p[1] << 8); }

}  // namespace

// The spans point into Game, so writing through them edits it. A delta stores a region as its
// index here, and RamRegion and EnemyRegion rely on the same order.
std::array<std::span<uint8_t>, Document::RegionCount> Document::Regions() {
  const size_t screenStart = ImageOffset(ScreenAddress), screenEnd = ImageOffset(ScreenAddress + ScreenSize);
  return {std::span(Game.WorkImage).subspan(0, screenStart), std::span(Game.WorkImage).subspan(screenEnd),
          std::span(Game.BombTable), std::span(Game.PlatformTable), std::span(Game.EnemyTable)};
}

void Document::Reset(const std::string& file) {
  file_ = file;
  onDisk_ = {};
  // The baseline is what a save would write, because Modified compares that same form with it.
  PrepareSave(Game, saved_);
  origin_ = saved_;
  open_ = false;
  undo_.clear();
  redo_.clear();
  bytes_ = 0;
  Notify();
}

void Document::Recovered(const std::string& file, const Snapshot& origin, const Snapshot& saved,
                         const FileStamp& onDisk) {
  file_ = file;
  onDisk_ = onDisk;
  saved_ = saved;
  origin_ = origin;
  Game.FileImage = saved;
  open_ = false;
  undo_.clear();
  redo_.clear();
  bytes_ = 0;
  Notify();
}

void Document::Notify() const {
  for (const auto& listener : listeners_) listener();
}

void Document::BeginStep(std::string_view label, const StepPlace& place) {
  if (open_) return;
  open_ = true;
  current_.label.assign(label);
  current_.place = place;
  before_.clear();
  for (std::span<uint8_t> region : Regions()) before_.insert(before_.end(), region.begin(), region.end());
}

void Document::Relabel(std::string_view label) {
  if (open_) current_.label.assign(label);
}

bool Document::EndStep() {
  if (!open_) return false;
  open_ = false;
  delta_.clear();
  StepEffects effects;
  const uint8_t* before = before_.data();
  int r = 0;
  for (std::span<uint8_t> region : Regions()) {
    const int size = static_cast<int>(region.size());
    // Most regions are untouched by a step: one comparison passes them.
    for (int i = std::memcmp(before, region.data(), region.size()) == 0 ? size : 0; i < size;) {
      // Most of the state is the same: skip it a block at a time.
      while (i + 64 <= size && std::memcmp(before + i, region.data() + i, 64) == 0) i += 64;
      if (i >= size) break;
      if (before[i] == region[i]) {
        ++i;
        continue;
      }
      // A run from i to the last change that lies within JoinGap of the one before.
      int end = i + 1, lastChange = i;
      // Changes at offsets 10 and 16 give one run of 7 bytes, as 16 - 10 is within JoinGap;
      // changes at 10 and 17 give two runs.
      while (end < size && end - lastChange <= JoinGap) {
        if (before[end] != region[end]) lastChange = end;
        ++end;
      }
      const int length = lastChange + 1 - i;
      delta_.push_back(static_cast<uint8_t>(r));
      PutWord(delta_, i);
      PutWord(delta_, length);
      delta_.insert(delta_.end(), before + i, before + i + length);
      delta_.insert(delta_.end(), region.begin() + i, region.begin() + i + length);
      NoteEffects(effects, r, i, length);
      i = lastChange + 1;
    }
    before += size;
    ++r;
  }
  // Bytes changed and changed back leave no delta: the redo steps survive and no listener is
  // called.
  if (delta_.empty()) return false;
  // A new change ends what could be redone.
  for (const Step& undone : redo_) bytes_ -= Cost(undone);
  redo_.clear();
  Push(undo_, Step{current_.label, current_.place, effects, std::vector<uint8_t>(delta_.begin(), delta_.end())});
  // A step that alone costs more than the limit is dropped here at once, though EndStep still
  // returns true.
  Trim();
  Notify();
  return true;
}

const std::string& Document::UndoLabel() const { return undo_.empty() ? NoLabel : undo_.back().label; }
const std::string& Document::RedoLabel() const { return redo_.empty() ? NoLabel : redo_.back().label; }

void Document::Apply(const Step& step, bool after) {
  const auto regions = Regions();
  const uint8_t* p = step.delta.data();
  const uint8_t* end = p + step.delta.size();
  while (p + 5 <= end) {
    const int region = p[0], offset = Word(p + 1), length = Word(p + 3);
    // With a length of 3, the bytes before start at p + 5, those after at p + 8, and the next run
    // at p + 11.
    const uint8_t* bytes = p + 5 + (after ? length : 0);
    std::memcpy(regions[region].data() + offset, bytes, length);
    p += 5 + 2 * length;
  }
}

// bytes_ stays as it is, since it counts both stacks. The returned step lives in redo_, so the
// pointer holds only until that stack changes.
const Step* Document::Undo() {
  if (!CanUndo()) return nullptr;
  Apply(undo_.back(), false);
  redo_.push_back(std::move(undo_.back()));
  undo_.pop_back();
  Notify();
  return &redo_.back();
}

const Step* Document::Redo() {
  if (!CanRedo()) return nullptr;
  Apply(redo_.back(), true);
  undo_.push_back(std::move(redo_.back()));
  redo_.pop_back();
  Notify();
  return &undo_.back();
}

// Has to give the same figure when a step leaves as when it was pushed, or the running total in
// bytes_ drifts.
size_t Document::Cost(const Step& step) {
  // A label longer than the string's own buffer lives on the heap.
  const size_t label = step.label.capacity() > std::string().capacity() ? step.label.capacity() + 1 : 0;
  return sizeof(Step) + step.delta.capacity() + label;
}

void Document::Push(std::deque<Step>& stack, Step&& step) {
  bytes_ += Cost(step);
  stack.push_back(std::move(step));
}

// Redo steps count towards the total but are not dropped here, so it can stay above the limit once
// undo_ is empty.
void Document::Trim() {
  while (bytes_ > limit_ && !undo_.empty()) {
    bytes_ -= Cost(undo_.front());
    undo_.pop_front();
  }
}

void Document::SetHistoryLimit(size_t bytes) {
  limit_ = bytes;
  const size_t before = undo_.size();
  Trim();
  if (undo_.size() != before) Notify();
}

// Each call refills the one buffer, Modified's included, so an earlier reference shows the latest
// state.
const Snapshot& Document::SaveBytes() const {
  PrepareSave(Game, prepared_);
  return prepared_;
}

// `written` may be the buffer SaveBytes returned, which a listener that asks Modified refills, so
// both copies are made before Notify. The history stays, so undo can go back past a save.
void Document::Saved(const Snapshot& written, const std::string& file) {
  Game.FileImage = written;
  saved_ = written;
  file_ = file;
  Notify();
}

}  // namespace fuzelon
