// SPDX-License-Identifier: GPL-3.0-or-later
// What a file command came to, and the message the user is shown for it.
// The window and fuzelon-tool both take their texts from here, so no front
// end spells a message of its own and they cannot drift apart.
#pragma once

#include <string>

namespace fuzelon {

enum class Outcome {
  Done,
  SnapshotUnreadable,  // the system could not read the snapshot file
  InvalidSize,
  NotTheGame,
  ScreenUnreadable,    // the system could not read the screen file
  ScreenWillNotFit,
  ScreenTakesRoom,     // fits only by blanking other screens, not allowed; the reason says which
  BrokenLayout,        // the loaded snapshot's store is not in the game's order
  UnusableSaveName,
  SnapshotExists,      // a question before a save replaces a file
  SnapshotUnwritable,
  UnsavedOnClose,  // questions before unsaved work would be lost; the file is the document's name
  UnsavedOnLoad,
  UnsavedOnRevert,
  PictureUnreadable,  // the system could not read the picture file
  NotAPicture,        // not a PNG, JPEG, GIF or BMP
  PictureDamaged,
  PictureEmpty,       // the reason is its size
  PictureTooLarge,    // the reason is its size; the text names the limit
  PictureWillNotFit,  // the reason is where the converted picture would go
  // Snapshot files of other formats, read and written at the file's edge.
  Snapshot128K,       // a snapshot of a 128K machine
  TapeFile,           // a .tap or .tzx, not a snapshot
  SnapshotDamaged,    // not readable as a .z80 or .szx; the reason says why
  // Running the game in an emulator.
  NoEmulator,
  EmulatorFailed,     // the file is the program, the reason the system's
  EmulatorUnprepared, // the run's temporary folder or snapshot could not be written
  // Exports of a screen or of the view.
  ExportExists,       // a question before an export replaces a file
  ExportUnwritable,
  DropIgnored,        // a status-bar word: the file dropped is none the editor takes
  DropOnThumbnail,    // a status-bar word: screens and pictures go on a thumbnail
  DropInEditMode,     // a status-bar word: nothing loads or imports in the graphics edit mode
  PictureTooComplex,  // a JPEG of too many scans; the reason is their count, the text names the limit
  Cancelled,          // the user cancelled: no message, nothing changed
  // Mods, POKE files and levels files.
  ModUnreadable,      // the system could not read the mod file
  ModRefused,         // the reason says which line and why
  ModMismatch,        // the snapshot holds other bytes than the mod expects; the reason lists them
  ModAlreadyApplied,  // every byte already holds what the mod writes: nothing changes
  ModNotApplied,      // taken back, yet every byte holds what it held before the mod
  ModEmpty,           // the mod changes no byte
  ModBreaksLevels,    // the mod would end a platform list early; the reason names the platform
  NothingToExport,    // the game equals the snapshot it was loaded from
  LevelsUnreadable,   // the system could not read the levels file
  LevelsRefused,      // the reason names the pattern and item
  PasteRefused,       // a pattern from the clipboard that breaks a rule; the reason says which
  // The font and the graphics as files.
  FontUnreadable,     // the system could not read the font file
  FontRefused,        // the reason says why: its size, its colours, not a PNG
  GraphicsUnreadable, // the system could not read the graphics sheet
  GraphicsRefused,    // the reason says why
  // The document's file and another program.
  ChangedOnDisk,      // a question before a save replaces a file changed since it was opened or saved
  ChangedBehind,      // the bar's word when the open file changes; the reason says what may be done
  // Recovery copies of unsaved work.
  RecoveryOffer,      // a question at start; the file is the document's name, the reason the date
  RecoveryDamaged,    // the file is the copy's name, the reason why, and where it was kept
};

struct Report {
  Outcome outcome = Outcome::Done;
  std::string file;    // the file concerned
  // The system's reason, for the unreadable and unwritable outcomes; with
  // NotRegularFileReason (image/file_io.h) their text is "NAME is not a
  // regular file".
  std::string reason;
  bool Ok() const { return outcome == Outcome::Done; }
};

enum class MessageIcon { Error, Information };

struct Message {
  std::string title;
  std::string text;
  MessageIcon icon = MessageIcon::Error;
};

// The message box for a report; empty title and text for Done.
Message MessageFor(const Report& report);
// The same message as one line for a terminal, naming the file.
std::string MessageLine(const Report& report);

}  // namespace fuzelon
