// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/outcome.h"

#include <cstring>

#include "image/file_io.h"
#include "image/short_text.h"

namespace fuzelon {

namespace {

// Turns a Report (an outcome, a file name and a reason) into the text shown for it. Find picks the
// outcome's row from a constant table, TextFor may swap its template, and MessageFor fills in the
// placeholders, passing the reason through ShownReason to limit its line length. MessageLine
// builds on MessageFor and turns the line breaks of its text into spaces. An outcome without a row
// gives an empty result in both forms. No state is kept between calls.
struct Entry {
  Outcome outcome;
  const char* title;
  const char* text;  // "%f" stands for the file, "%r" for the reason
  MessageIcon icon;
};

// Every outcome with a message; Done and Cancelled have none.
constexpr Entry Messages[] = {
    {Outcome::SnapshotUnreadable, "Error Loading Snapshot", "Could not read \"%f\".\n%r", MessageIcon::Error},
    {Outcome::InvalidSize, "Incorrect Fuzelon Snapshot", "Invalid Size", MessageIcon::Error},
    {Outcome::NotTheGame, "Incorrect Fuzelon Snapshot", "Not a Fuzelon Snapshot!", MessageIcon::Error},
    {Outcome::ScreenUnreadable, "Error Loading Screen", "Could not read \"%f\".\n%r", MessageIcon::Error},
    {Outcome::ScreenWillNotFit, "Fuzelon Editor", "Screen Will Not Fit!", MessageIcon::Error},
    {Outcome::ScreenTakesRoom, "Fuzelon Editor", "%r", MessageIcon::Error},
    {Outcome::BrokenLayout, "Fuzelon Editor",
     "The backgrounds of this snapshot are not stored in the game's order, so no screen can be imported into it.",
     MessageIcon::Error},
    {Outcome::UnusableSaveName, "Error Saving Snapshot", "Could not overwrite your file.", MessageIcon::Error},
    {Outcome::SnapshotExists, "Overwrite?", "Snapshot already exists. Overwrite?", MessageIcon::Information},
    {Outcome::SnapshotUnwritable, "Error Saving Snapshot", "Could not write \"%f\".\n%r", MessageIcon::Error},
    {Outcome::UnsavedOnClose, "Fuzelon Editor", "Save changes to %f before closing?", MessageIcon::Information},
    {Outcome::UnsavedOnLoad, "Fuzelon Editor", "Save changes to %f before loading another snapshot?",
     MessageIcon::Information},
    {Outcome::PictureUnreadable, "Error Loading Picture", "Could not read \"%f\".\n%r", MessageIcon::Error},
    {Outcome::NotAPicture, "Error Loading Picture", "\"%f\" is not a PNG, JPEG, GIF or BMP picture.",
     MessageIcon::Error},
    {Outcome::PictureDamaged, "Error Loading Picture", "\"%f\" is damaged or cut short.", MessageIcon::Error},
    {Outcome::PictureEmpty, "Error Loading Picture", "\"%f\" is %r: it has no pixels to import.", MessageIcon::Error},
    {Outcome::PictureTooLarge, "Error Loading Picture",
     "\"%f\" is %r. Pictures of at most 64 megapixels can be imported.", MessageIcon::Error},
    {Outcome::PictureWillNotFit, "Fuzelon Editor", "Screen Will Not Fit!\n%r", MessageIcon::Error},
    {Outcome::Snapshot128K, "Incorrect Fuzelon Snapshot",
     "\"%f\" is a snapshot of a 128K Spectrum. The game runs on the 48K Spectrum: load it on a 48K machine in "
     "an emulator and save a 48K snapshot.",
     MessageIcon::Error},
    {Outcome::TapeFile, "Incorrect Fuzelon Snapshot",
     "\"%f\" is a tape file, not a snapshot. To edit the game on it, load the tape in an emulator and save a 48K "
     "snapshot.",
     MessageIcon::Error},
    {Outcome::SnapshotDamaged, "Error Loading Snapshot",
     "\"%f\" cannot be read as a snapshot: %r\nThe editor opens 48K snapshots in .sna, .z80 and .szx files.",
     MessageIcon::Error},
    {Outcome::NoEmulator, "Run in Emulator",
#ifdef _WIN32
     "No emulator was found. Install Fuse for Windows from its project's download page (its installer puts it "
     "in Program Files, where the editor looks), or name another emulator with File > Choose Emulator...",
#else
     "No emulator was found. Install Fuse (on Debian: sudo apt install fuse-emulator-gtk opense-basic), or name "
     "another emulator with File > Choose Emulator... or with FUZELON_EMULATOR.",
#endif
     MessageIcon::Information},
    {Outcome::EmulatorFailed, "Run in Emulator", "Could not start \"%f\".\n%r", MessageIcon::Error},
    {Outcome::EmulatorUnprepared, "Run in Emulator", "Could not prepare the snapshot for the emulator: %r",
     MessageIcon::Error},
    {Outcome::ExportExists, "Overwrite?", "\"%f\" already exists. Overwrite?", MessageIcon::Information},
    {Outcome::ExportUnwritable, "Error Exporting", "Could not write \"%f\".\n%r", MessageIcon::Error},
    {Outcome::ModUnreadable, "Error Loading Mod", "Could not read \"%f\".\n%r", MessageIcon::Error},
    {Outcome::ModRefused, "Error Loading Mod", "\"%f\" is not a mod this editor reads: %r", MessageIcon::Error},
    {Outcome::ModMismatch, "Apply Mod", "\"%f\" does not fit this game; nothing was changed.\n%r", MessageIcon::Error},
    {Outcome::ModAlreadyApplied, "Apply Mod", "\"%f\" is already applied: nothing was changed.",
     MessageIcon::Information},
    {Outcome::ModNotApplied, "Reverse Mod", "\"%f\" is not applied to this game: there is nothing to take back.",
     MessageIcon::Information},
    {Outcome::ModEmpty, "Apply Mod", "\"%f\" changes no byte: nothing was changed.", MessageIcon::Information},
    {Outcome::ModBreaksLevels, "Apply Mod", "\"%f\" was not applied; nothing was changed.\n%r", MessageIcon::Error},
    {Outcome::NothingToExport, "Export Mod",
     "The game holds what it held when it was loaded: there is nothing to export.", MessageIcon::Information},
    {Outcome::LevelsUnreadable, "Error Loading Levels", "Could not read \"%f\".\n%r", MessageIcon::Error},
    {Outcome::LevelsRefused, "Import Levels", "\"%f\" was not imported; nothing was changed.\n%r",
     MessageIcon::Error},
    {Outcome::PasteRefused, "Paste Pattern", "The pattern was not pasted; nothing was changed.\n%r",
     MessageIcon::Error},
    {Outcome::FontUnreadable, "Error Loading Font", "Could not read \"%f\".\n%r", MessageIcon::Error},
    {Outcome::FontRefused, "Import Font", "\"%f\" was not imported; nothing was changed.\n%r", MessageIcon::Error},
    {Outcome::GraphicsUnreadable, "Error Loading Graphics", "Could not read \"%f\".\n%r", MessageIcon::Error},
    {Outcome::GraphicsRefused, "Import Graphics", "\"%f\" was not imported; nothing was changed.\n%r",
     MessageIcon::Error},
    {Outcome::ChangedOnDisk, "Fuzelon Editor",
     "%f was changed by another program since it was opened. Overwrite it, Save As, or Cancel?",
     MessageIcon::Information},
    {Outcome::ChangedBehind, "Fuzelon Editor", "%f was changed by another program. %r", MessageIcon::Information},
    {Outcome::RecoveryOffer, "Fuzelon Editor", "Recover the unsaved changes to %f from %r?", MessageIcon::Information},
    {Outcome::RecoveryDamaged, "Fuzelon Editor", "The recovery copy \"%f\" cannot be opened: %r",
     MessageIcon::Error},
    {Outcome::DropIgnored, "Fuzelon Editor", "Ignored %f: not a snapshot, screen, picture or mod", MessageIcon::Information},
    {Outcome::DropOnThumbnail, "Fuzelon Editor", "Drop %f on a thumbnail to import it", MessageIcon::Information},
    {Outcome::DropInEditMode, "Fuzelon Editor", "Leave the graphics edit mode to drop %f", MessageIcon::Information},
    {Outcome::PictureTooComplex, "Error Loading Picture",
     "\"%f\" is a JPEG of %r scans, far more than any real picture uses. JPEGs of at most 100 scans can be "
     "imported.",
     MessageIcon::Error},
};

// Scans the table in order for the outcome's row. Null is a normal answer, given for Done and
// Cancelled, so callers must test it before use. The pointer leads into the constant table and
// stays valid for the whole run.
const Entry* Find(Outcome outcome) {
  for (const Entry& e : Messages)
    if (e.outcome == outcome) return &e;
  return nullptr;
}

// A FIFO, device or socket is refused for what it is, whatever was being
// read or written: the text says so in place of "Could not ...".
constexpr const char* NotRegularText = "\"%f\" is not a regular file.";

// The swap needs two things: the reason is NotRegularFileReason, and the row's own text has a %r
// to show it. ScreenUnreadable with that reason gets NotRegularText, which leaves out the reason;
// a fixed text such as "Invalid Size" is returned as it is, whatever the reason.
const char* TextFor(const Entry& e, const Report& report) {
  return report.reason == NotRegularFileReason && std::strstr(e.text, "%r") ? NotRegularText : e.text;
}

// A reason may quote what a file holds; the reader quotes a few dozen
// characters, and no line of it may span the screen whatever quoted it.
constexpr size_t ReasonLineLimit = 160;

// Shortens each line of the reason on its own and keeps the line breaks, so many short lines pass
// whole. For "ab", a break and "cd" (size 5), the first pass takes 0 to 2 and adds the break; the
// second takes 3 to 5 and sets start to 6, which ends the loop.
std::string ShownReason(const std::string& reason) {
  std::string shown;
  size_t start = 0;
  // The test is <= so that a reason ending in a line break gets one more pass for its empty last
  // line; substr accepts a start equal to the size. An empty reason makes one pass and gives an
  // empty string.
  while (start <= reason.size()) {
    size_t end = reason.find('\n', start);
    // Besides marking the last line's end, this keeps end + 1 below from wrapping round from npos
    // to 0, which would start the loop over without end.
    if (end == std::string::npos) end = reason.size();
    const std::string_view line = std::string_view(reason).substr(start, end - start);
    // A line of exactly 160 bytes is kept whole; ShortText is called from 161 on.
    shown += line.size() > ReasonLineLimit ? ShortText(line, ReasonLineLimit) : std::string(line);
    if (end < reason.size()) shown += '\n';
    start = end + 1;
  }
  return shown;
}

}  // namespace

// Walks the template once, replacing %f and %r. Inserted text is not scanned again, so a file
// named "%r.sna" appears under that name. The title is used without any replacement.
Message MessageFor(const Report& report) {
  const Entry* e = Find(report.outcome);
  if (!e) return {};
  Message message{e->title, {}, e->icon};
  for (const char* c = TextFor(*e, report); *c; ++c) {
    // Reading c[1] stays within the string even at its last character, where it is the terminating
    // null. A % followed by anything but f or r is copied like other characters.
    if (c[0] == '%' && c[1] == 'f') {
      message.text += report.file;
      ++c;
    } else if (c[0] == '%' && c[1] == 'r') {
      message.text += ShownReason(report.reason);
      ++c;
    } else {
      message.text += *c;
    }
  }
  return message;
}

std::string MessageLine(const Report& report) {
  const Entry* e = Find(report.outcome);
  if (!e) return {};
  std::string line = MessageFor(report).text;
  // This runs after the placeholders are filled, so breaks from the template and from the reason
  // both become spaces.
  for (char& c : line)
    if (c == '\n') c = ' ';
  // The template is searched, not the finished line, because a reason may happen to quote "%f". It
  // must be TextFor's template: EmulatorUnprepared's own text names no file, but the
  // NotRegularText that can replace it does, and a prefix would then show the name twice.
  const bool namesFile = std::strstr(TextFor(*e, report), "%f") != nullptr;
  // InvalidSize with the file "a.sna" gives "a.sna: Invalid Size"; with an empty file name it
  // gives "Invalid Size", without a stray colon.
  return namesFile || report.file.empty() ? line : report.file + ": " + line;
}

}  // namespace fuzelon
