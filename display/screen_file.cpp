// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/screen_file.h"

#include <algorithm>

#include "display/background_store.h"
#include "image/file_io.h"

namespace fuzelon {

// Brings a screen file into a game's background. The file's leading bytes are read, copied into a
// full-size screen, packed and offered to the store, whose answer becomes the report. A failed
// read returns before the game is touched.
Report ImportScreenFile(GameImage& game, int screen, const std::string& path, const MayTakeRoom& mayTakeRoom) {
  const ReadResult file = ReadFilePrefix(path, ScreenSize);
  if (!file.ok) return {Outcome::ScreenUnreadable, path, file.error};
  return ImportScreenBytes(game, screen, file.bytes, path, mayTakeRoom);
}

Report ImportScreenBytes(GameImage& game, int screen, std::span<const uint8_t> file, const std::string& name,
                         const MayTakeRoom& mayTakeRoom) {
  ScreenMemory picture{};
  // The smaller size bounds the copy both ways; bytes a short file lacks keep the zeros set above.
  std::copy_n(file.begin(), std::min(file.size(), picture.size()), picture.begin());
  int x = 0, z = 0;
  // Notes what would be taken before asking, so a refusal can name it; a null callback counts as
  // no.
  const MayTakeRoom ask = [&](int takenX, int takenZ) {
    x = takenX, z = takenZ;
    return mayTakeRoom && mayTakeRoom(takenX, takenZ);
  };
  switch (ImportPicture(game, screen, PackScreen(picture), ask)) {
    case ImportResult::WillNotFit: return {Outcome::ScreenWillNotFit, name, {}};
    case ImportResult::BrokenLayout: return {Outcome::BrokenLayout, name, {}};
    case ImportResult::TakesRoom: return {Outcome::ScreenTakesRoom, name, TakeRoomRefusal(screen, x, z)};
    case ImportResult::Placed: break;
  }
  return {Outcome::Done, name, {}};
}

}  // namespace fuzelon
