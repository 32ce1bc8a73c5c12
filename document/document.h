// SPDX-License-Identifier: GPL-3.0-or-later
// The document: the game being edited, as a save would write it, with its
// restore points and the history of its changes. Every change is a step:
// BeginStep opens it, the model's own functions change the bytes, EndStep
// closes it and keeps exactly the bytes that changed, so undo and redo put
// back what the edit did without any rule of their own. Game holds no
// mirror or cache of its bytes, so nothing is rebuilt after them; the redraw
// scratch (display/screen_scratch.h) belongs to the view.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "image/file_io.h"
#include "image/game_image.h"

namespace fuzelon {

// Where a step was made, so an undo can show it; 0 where a step belongs to
// no screen or pattern.
struct StepPlace {
  int screen = 0;
  int pattern = 0;
  int fontWindow = 0;  // the font window of a font edit
};

// What a step changed besides the level tables, which the main view shows.
struct StepEffects {
  bool thumbnails = false;  // the store, its pointers or the side panel
  bool enemyKinds = false;
  bool texts = false;       // high scores or messages
};

struct Step {
  std::string label;
  StepPlace place;
  StepEffects effects;
  // Runs of changed bytes: region, offset and length (two bytes each, low
  // first), then the bytes before and the bytes after.
  std::vector<uint8_t> delta;
};

class Document {
 public:
  static constexpr size_t DefaultHistoryLimit = size_t{64} << 20;

  GameImage Game;

  // Called after anything that changes what undo and redo offer, the
  // document's file or whether it is modified: a step recorded, an undo or
  // redo, a reset, a save, the history trimmed. The window refreshes its
  // Edit menu and title from here, once.
  void Listen(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

  // A new document over what Game holds now (start-up or a load): empty
  // history, not modified. `file` is "" for the built-in game.
  void Reset(const std::string& file);
  const std::string& File() const { return file_; }
  // The snapshot the document was loaded from (or the built-in one), kept
  // for its whole life: saves do not move it. Mods are made against it.
  const Snapshot& Origin() const { return origin_; }

  // A step. Steps do not nest: a change made while one is open joins it.
  void BeginStep(std::string_view label, const StepPlace& place);
  void Relabel(std::string_view label);
  bool StepOpen() const { return open_; }
  // Records the step when it changed a byte; returns whether it did.
  bool EndStep();
  // A change that is one call.
  template <typename Edit>
  bool Change(std::string_view label, const StepPlace& place, Edit&& edit) {
    if (open_) {
      edit();
      return false;
    }
    BeginStep(label, place);
    edit();
    return EndStep();
  }

  bool CanUndo() const { return !open_ && !undo_.empty(); }
  bool CanRedo() const { return !open_ && !redo_.empty(); }
  const std::string& UndoLabel() const;
  const std::string& RedoLabel() const;
  // Put back the bytes before (after) the newest undone (done) step; null
  // when there is none or a step is open. The step tells where it was made
  // and what it changed.
  const Step* Undo();
  const Step* Redo();

  // What the history costs, and the most it may cost: the oldest steps go.
  size_t HistoryBytes() const { return bytes_; }
  size_t UndoCount() const { return undo_.size(); }
  void SetHistoryLimit(size_t bytes);

  // What a save would write now, and whether it differs from what was last
  // loaded or saved.
  const Snapshot& SaveBytes() const;
  bool Modified() const { return SaveBytes() != saved_; }
  // A save has written `written` to `file`: it becomes the restore point and
  // the bytes the document is compared with.
  void Saved(const Snapshot& written, const std::string& file);

  // The file as it was when loaded or last saved (the loader and the saver
  // set it; a reset forgets it), so a save can tell whether another
  // program changed it since.
  const FileStamp& OnDisk() const { return onDisk_; }
  void SetOnDisk(const FileStamp& stamp) { onDisk_ = stamp; }

  // A document brought back from a recovery copy: Game holds the unsaved
  // bytes; `origin` is the snapshot it was first loaded from and `saved`
  // what its file held when `onDisk` was taken, so it is modified, mods are made against `origin`
  // and the restore point is `saved`. Empty history.
  void Recovered(const std::string& file, const Snapshot& origin, const Snapshot& saved, const FileStamp& onDisk);

 private:
  static constexpr int RegionCount = 5;
  std::array<std::span<uint8_t>, RegionCount> Regions();
  void Apply(const Step& step, bool after);
  void Push(std::deque<Step>& stack, Step&& step);
  void Trim();
  static size_t Cost(const Step& step);
  void Notify() const;

  std::string file_;
  FileStamp onDisk_;
  Snapshot saved_{};
  Snapshot origin_{};
  mutable Snapshot prepared_{};
  bool open_ = false;
  Step current_;
  std::vector<uint8_t> before_;  // the regions' bytes when the open step began
  std::vector<uint8_t> delta_;   // scratch of EndStep, kept to spare allocations
  std::deque<Step> undo_, redo_;
  size_t bytes_ = 0;
  size_t limit_ = DefaultHistoryLimit;
  std::vector<std::function<void()>> listeners_;
};

}  // namespace fuzelon
