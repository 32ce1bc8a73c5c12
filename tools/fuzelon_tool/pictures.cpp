// The picture commands: a PNG, JPEG, GIF or BMP read by the window's own
// decoder and converted by the model's conversion.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "app/picture_file.h"
#include "display/screen_file.h"
#include "display/screen_renderer.h"
#include "image/file_kind.h"
#include "tools/fuzelon_tool/tool.h"

namespace fuzelon::tool {

namespace {

template <typename T, size_t N>
T Choice(const Args& args, const std::string& option, const std::pair<const char*, T> (&choices)[N], T fallback) {
  const std::string* value = args.Value(option);
  if (!value) return fallback;
  std::string names;
  for (const auto& [name, choice] : choices) {
    if (*value == name) return choice;
    names += (names.empty() ? "" : ", ") + std::string(name);
  }
  throw UsageError(option + " must be one of " + names + ", not '" + *value + "'");
}

double Strength(const Args& args, double fallback) {
  const std::string* value = args.Value("--strength");
  if (!value) return fallback;
  char* end = nullptr;
  const double strength = value->empty() ? -1 : std::strtod(value->c_str(), &end);
  if (value->empty() || *end != '\0' || !std::isfinite(strength) || strength < 0 || strength > 1)
    throw UsageError("--strength must be a number from 0 to 1, not '" + *value + "'");
  return strength;
}

}  // namespace

ConversionOptions PictureOptions(const Args& args) {
  ConversionOptions options;
  static const std::pair<const char*, Framing> framings[] = {
      {"fill", Framing::Fill}, {"fit", Framing::Fit}, {"stretch", Framing::Stretch}};
  static const std::pair<const char*, Dithering> ditherings[] = {
      {"none", Dithering::None}, {"ordered", Dithering::Ordered}, {"diffusion", Dithering::Diffusion}};
  options.framing = Choice(args, "--fit", framings, options.framing);
  options.dithering = Choice(args, "--dither", ditherings, options.dithering);
  options.strength = Strength(args, options.strength);
  return options;
}

bool HasPictureOptions(const Args& args) {
  return args.Value("--fit") || args.Value("--dither") || args.Value("--strength");
}

std::string ImportPictureFile(GameImage& game, int screen, const std::string& path, const ConversionOptions& options,
                              bool takeRoom) {
  SourcePicture picture;
  Refuse(ReadPictureFile(path, picture));
  // Without --take-room the detail is lowered until every other screen is kept.
  const bool keepOthers = !takeRoom;
  const Conversion conversion = ConvertSource(picture, options, game, screen, keepOthers);
  if (conversion.fit.plan.result == ImportResult::BrokenLayout) Refuse({Outcome::BrokenLayout, path, {}});
  if (!conversion.fit.Fits(keepOthers))
    Refuse({Outcome::PictureWillNotFit, path, conversion.fit.Text(keepOthers)});
  RefuseTakingRoom(ImportScreenBytes(game, screen, conversion.screen, path, TakeRoomIf(takeRoom)));
  return conversion.fit.Text(keepOthers);
}

MayTakeRoom TakeRoomIf(bool allowed) {
  return [allowed](int, int) { return allowed; };
}

void RefuseTakingRoom(Report report) {
  if (report.outcome == Outcome::ScreenTakesRoom) report.reason += " (--take-room allows it)";
  Refuse(report);
}

int ConvertPictureCommand(const std::vector<std::string>& words) {
  const Args args = ParseArgs(words, {"-o", "--fit", "--dither", "--strength"}, {"--force"});
  ExpectOperands(args, 1, "PICTURE");
  const std::string& out = RequiredValue(args, "-o");
  const std::string extension = ExtensionOf(out);
  if (extension != ".scr" && extension != ".png" && !IsStandardOutput(out))
    throw UsageError("OUT must end in .scr or .png, or be - (a .scr on standard output): " + out);
  const ConversionOptions options = PictureOptions(args);

  SourcePicture picture;
  Refuse(ReadPictureFile(args.operands[0], picture));
  auto pixels = std::make_unique<PicturePixels>();
  FrameForConversion(picture, options, *pixels);
  auto image = std::make_unique<Snapshot>();
  ScreenMemory screen{};
  ConvertPicture(*pixels, options, screen);
  if (extension != ".png") {
    WriteOutput(out, screen, args.Flag("--force"));
  } else {
    std::copy(screen.begin(), screen.end(), At(*image, ScreenAddress));
    Bitmap32 dib(ScreenWidth, ScreenHeight);
    RenderScreen(*image, dib);
    WriteOutput(out, PngBytes(dib), args.Flag("--force"));
  }
  return 0;
}

}  // namespace fuzelon::tool
