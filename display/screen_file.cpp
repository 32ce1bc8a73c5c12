#include "display/screen_file.h"

#include <algorithm>

#include "display/background_store.h"
#include "image/file_io.h"

namespace fuzelon {

Report ImportScreenFile(GameImage& game, int screen, const std::string& path) {
  const ReadResult file = ReadFilePrefix(path, ScreenSize);
  if (!file.ok) return {Outcome::ScreenUnreadable, path, file.error};
  return ImportScreenBytes(game, screen, file.bytes, path);
}

Report ImportScreenBytes(GameImage& game, int screen, std::span<const uint8_t> file, const std::string& name) {
  ScreenMemory picture{};
  std::copy_n(file.begin(), std::min(file.size(), picture.size()), picture.begin());
  switch (ImportPicture(game, screen, PackScreen(picture))) {
    case ImportResult::WillNotFit: return {Outcome::ScreenWillNotFit, name, {}};
    case ImportResult::BrokenLayout: return {Outcome::BrokenLayout, name, {}};
    case ImportResult::Placed: break;
  }
  return {Outcome::Done, name, {}};
}

}  // namespace fuzelon
