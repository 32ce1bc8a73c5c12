// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in game and a folder of its own, for tests of the file commands.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "image/game_image.h"
#include "resources/builtin_image.h"
#include "tests/model/temp_folder.h"

namespace fuzelon {

class FileCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override { StartUp(*game, BuiltInImage()); }
  std::string Path(const std::string& name) const { return folder_.Path(name); }
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    return folder_.Write(name, bytes);
  }
  testing::TempFolder folder_;
  std::unique_ptr<GameImage> game = std::make_unique<GameImage>();
};

}  // namespace fuzelon
