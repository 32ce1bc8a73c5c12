// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a picture off the window's thread. A large picture takes a
// second or two to decode; the window keeps painting meanwhile, and after
// half a second a busy dialog offers Cancel.
#pragma once

#include <functional>
#include <string>

#include "app/picture_file.h"

class QWidget;

namespace fuzelon {

// How long a read runs before the progress dialog shows.
inline constexpr int PictureProgressDelayMs = 500;

// Reads a picture file; ReadPictureFile unless a test gives another.
using PictureReader = std::function<Report(const std::string& path, SourcePicture& picture)>;

// Runs `read` for `path` on a thread of its own and waits for it, handling
// the window's events but not the user's input. A read still running after
// PictureProgressDelayMs shows a busy QProgressDialog (object name
// "PictureProgress"), modal to `parent`'s window, whose Cancel ends the wait.
// Returns the read's report, with `picture` set only when it is Done; after
// Cancel, at once, a report of Outcome::Cancelled (show no message), with
// `picture` untouched. A cancelled read goes on alone to its end and its
// result is dropped; one still running when the application ends is waited
// for then.
Report ReadPictureWithProgress(QWidget* parent, const std::string& path, SourcePicture& picture,
                               PictureReader read = ReadPictureFile);

}  // namespace fuzelon
