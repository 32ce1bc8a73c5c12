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
  BrokenLayout,        // the loaded snapshot's store is not in the game's order
  UnusableSaveName,
  SnapshotExists,      // a question before a save replaces a file
  SnapshotUnwritable,
  UnsavedOnClose,  // questions before unsaved work would be lost; the file is the document's name
  UnsavedOnLoad,
  PictureUnreadable,  // the system could not read the picture file
  NotAPicture,        // not a PNG, JPEG, GIF or BMP
  PictureDamaged,
  PictureEmpty,       // the reason is its size
  PictureTooLarge,    // the reason is its size; the text names the limit
  PictureWillNotFit,  // the reason is where the converted picture would go
};

struct Report {
  Outcome outcome = Outcome::Done;
  std::string file;    // the file concerned
  std::string reason;  // the system's reason, for the unreadable and unwritable outcomes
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
