// SPDX-License-Identifier: GPL-3.0-or-later
// The picture commands: a PNG, JPEG, GIF or BMP read by the window's own
// decoder and converted by the model's conversion.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <vector>
#include <utility>

#include "app/picture_file.h"
#include "display/screen_file.h"
#include "display/screen_renderer.h"
#include "image/file_kind.h"
#include "tools/fuzelon_tool/tool.h"

namespace fuzelon::tool {

namespace {

// Looks the option's value up in a table of names, by exact spelling and case, and returns the
// value paired with it. A missing option gives `fallback`; an unknown word is a usage error.
template <typename T, size_t N>
T Choice(const Args& args, const std::string& option, const std::pair<const char*, T> (&choices)[N], T fallback) {
  const std::string* value = args.Value(option);
  if (!value) return fallback;
  std::string names;
  for (const auto& [name, choice] : choices) {
    if (*value == name) return choice;
    // Names are gathered while searching, so when no entry matched the message can list the whole
    // table.
    names += (names.empty() ? "" : ", ") + std::string(name);
  }
  throw UsageError(option + " must be one of " + names + ", not '" + *value + "'");
}

// A number within lo..hi; `text` names it in the message.
double Number(const std::string& option, const std::string& value, double lo, double hi, const std::string& text) {
  // An empty value never reaches strtod and leaves `end` null; the check for empty must therefore
  // stay first in the condition, ahead of reading *end.
  char* end = nullptr;
  const double v = value.empty() ? lo - 1 : std::strtod(value.c_str(), &end);
  // *end catches trailing characters, as in "0.5x". The isfinite test is needed because strtod
  // also reads "nan", and a NaN passes both range comparisons.
  if (value.empty() || *end != '\0' || !std::isfinite(v) || v < lo || v > hi)
    throw UsageError(option + " must be " + text + ", not '" + value + "'");
  return v;
}

double Strength(const Args& args, double fallback) {
  const std::string* value = args.Value("--strength");
  return value ? Number("--strength", *value, 0, 1, "a number from 0 to 1") : fallback;
}

// --brightness, --contrast, --saturation: -100..100 as the dialog's sliders, 0 neutral.
double Adjustment(const Args& args, const std::string& option) {
  const std::string* value = args.Value(option);
  // The typed percentage becomes a fraction from -1 to 1: "-25" gives -0.25.
  return value ? Number(option, *value, -100, 100, "a number from -100 to 100") / 100 : 0;
}

// --detail N: the step of the detail ladder, 1 the coarsest, DetailSteps all the detail.
int Detail(const Args& args) {
  const std::string* value = args.Value("--detail");
  // 0 lies outside the steps a user can type and stands for no --detail given; it is returned
  // without going through DetailOfStep.
  if (!value) return 0;
  const std::string text = "a whole number from 1 to " + std::to_string(DetailSteps);
  const double step = Number("--detail", *value, 1, DetailSteps, text);
  // Number accepts fractions, so 2.5 is turned away here, while "2.0" passes as step 2.
  if (step != std::floor(step)) throw UsageError("--detail must be " + text + ", not '" + *value + "'");
  return DetailOfStep(static_cast<int>(step));
}

}  // namespace

// Starts from the defaults of ConversionOptions and hands most of them on as fallbacks, so an
// option not given keeps its default. It needs only the command's words, which lets callers run it
// before opening a file.
ConversionOptions PictureOptions(const Args& args) {
  ConversionOptions options;
  static const std::pair<const char*, Framing> framings[] = {
      {"fill", Framing::Fill}, {"fit", Framing::Fit}, {"stretch", Framing::Stretch}};
  static const std::pair<const char*, Dithering> ditherings[] = {
      {"none", Dithering::None}, {"ordered", Dithering::Ordered}, {"diffusion", Dithering::Diffusion}};
  static const std::pair<const char*, CellBrightness> cells[] = {
      {"both", CellBrightness::Both}, {"normal", CellBrightness::Normal}, {"bright", CellBrightness::Bright}};
  options.framing = Choice(args, "--fit", framings, options.framing);
  options.dithering = Choice(args, "--dither", ditherings, options.dithering);
  options.strength = Strength(args, options.strength);
  options.brightness = Adjustment(args, "--brightness");
  options.contrast = Adjustment(args, "--contrast");
  options.saturation = Adjustment(args, "--saturation");
  options.cells = Choice(args, "--cells", cells, options.cells);
  options.detail = Detail(args);
  // Has to follow the reading of --fit, since it tests the framing that was finally chosen, be it
  // given or the default.
  if (args.Value("--crop") && options.framing != Framing::Fill) throw UsageError("--crop is for --fit fill only");
  (void)CropCentre(args);  // checked before anything is read
  return options;
}

// Splits at the first comma: "0.5,0.25" gives X 0.5 and Y 0.25. A second comma stays in the Y
// part, where Number refuses it as trailing text.
std::optional<std::pair<double, double>> CropCentre(const Args& args) {
  const std::string* value = args.Value("--crop");
  if (!value) return std::nullopt;
  const size_t comma = value->find(',');
  const std::string text = "two fractions from 0 to 1, X,Y";
  if (comma == std::string::npos) throw UsageError("--crop must be " + text + ", not '" + *value + "'");
  return std::pair{Number("--crop", value->substr(0, comma), 0, 1, text),
                   Number("--crop", value->substr(comma + 1), 0, 1, text)};
}

// Needs the picture already read, for its width and height. Without --crop the options stay
// untouched.
void PlaceCrop(const Args& args, const SourcePicture& picture, ConversionOptions& options) {
  if (const auto centre = CropCentre(args))
    CentreCrop(picture.width, picture.height, centre->first, centre->second, options);
}

// ConvertPictureCommand builds its accepted options from this list and HasPictureOptions searches
// it. A new picture option belongs here as well as in PictureOptions, which reads the values.
const std::vector<std::string> PictureOptionNames = {"--fit",      "--dither",     "--strength", "--brightness",
                                                     "--contrast", "--saturation", "--cells",    "--crop",
                                                     "--detail"};

bool HasPictureOptions(const Args& args) {
  return std::any_of(PictureOptionNames.begin(), PictureOptionNames.end(),
                     [&](const std::string& o) { return args.Value(o) != nullptr; });
}

// Runs in a fixed order: options, picture, crop, conversion, import. Each refusal throws, so the
// game is handed to ImportScreenBytes only after the conversion is known to fit.
std::string ImportPictureFile(GameImage& game, int screen, const std::string& path, const Args& args, bool takeRoom) {
  ConversionOptions options = PictureOptions(args);
  SourcePicture picture;
  Refuse(ReadPictureFile(path, picture));
  PlaceCrop(args, picture, options);
  // Without --take-room the detail is lowered (from --detail's) until every other screen is kept.
  const bool keepOthers = !takeRoom;
  const Conversion conversion = ConvertSource(picture, options, game, screen, keepOthers);
  // The layout is tested ahead of the fit, so a broken one is reported as such and not as a
  // picture that is too big.
  if (conversion.fit.plan.result == ImportResult::BrokenLayout) Refuse({Outcome::BrokenLayout, path, {}});
  if (!conversion.fit.Fits(keepOthers))
    Refuse({Outcome::PictureWillNotFit, path, conversion.fit.Text(keepOthers)});
  // The conversion has already been judged by the same takeRoom choice; the import asks again
  // through the callback, and a refusal there gains the hint about --take-room.
  RefuseTakingRoom(ImportScreenBytes(game, screen, conversion.screen, path, TakeRoomIf(takeRoom)));
  return conversion.fit.Text(keepOthers);
}

// Gives one fixed answer whatever the two numbers are. The flag is captured by value, so the
// callback may outlive this call.
MayTakeRoom TakeRoomIf(bool allowed) {
  return [allowed](int, int) { return allowed; };
}

// Takes the report by value so that the hint can be added without changing the caller's. Other
// outcomes pass to Refuse as they are, and Done returns normally.
void RefuseTakingRoom(Report report) {
  if (report.outcome == Outcome::ScreenTakesRoom) report.reason += " (--take-room allows it)";
  Refuse(report);
}

int ConvertPictureCommand(const std::vector<std::string>& words) {
  // The picture options all take a value, so they join -o in the set of valued options; --force is
  // the only plain flag.
  std::set<std::string> values(PictureOptionNames.begin(), PictureOptionNames.end());
  values.insert("-o");
  const Args args = ParseArgs(words, values, {"--force"});
  ExpectOperands(args, 1, "PICTURE");
  const std::string& out = RequiredValue(args, "-o");
  const std::string extension = ExtensionOf(out);
  if (extension != ".scr" && extension != ".png" && !IsStandardOutput(out))
    throw UsageError("OUT must end in .scr or .png, or be - (a .scr on standard output): " + out);
  ConversionOptions options = PictureOptions(args);

  SourcePicture picture;
  Refuse(ReadPictureFile(args.operands[0], picture));
  PlaceCrop(args, picture, options);
  auto pixels = std::make_unique<PicturePixels>();
  // Framing reads the crop from the options, so PlaceCrop comes first; ConvertPicture then works
  // on the framed pixels alone.
  FrameForConversion(picture, options, *pixels);
  auto image = std::make_unique<Snapshot>();
  ScreenMemory screen{};
  ConvertPicture(*pixels, options, screen);
  // Both .scr and "-" take this branch and get the bare screen bytes.
  if (extension != ".png") {
    WriteOutput(out, screen, args.Flag("--force"));
  } else {
    // RenderScreen draws from a snapshot's screen memory, so the converted bytes are placed at
    // ScreenAddress in an otherwise blank image, which serves only for drawing the PNG.
    std::copy(screen.begin(), screen.end(), At(*image, ScreenAddress));
    Bitmap32 dib(ScreenWidth, ScreenHeight);
    RenderScreen(*image, dib);
    WriteOutput(out, PngBytes(dib), args.Flag("--force"));
  }
  return 0;
}

}  // namespace fuzelon::tool
