// dotweaver-plan: shows what Dotweaver will draw from a picture, without
// touching the mouse.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/editor_file.h"
#include "core/model/picture_model.h"
#include "core/pass/pointer_actions.h"
#include "core/pass/screen_geometry.h"
#include "core/picture/bmp/bmp_writer.h"
#include "core/picture/path_text.h"
#include "plan/plan_actions.h"
#include "plan/plan_facts.h"

namespace {

constexpr const char* kUsage =
    "usage: dotweaver-plan PICTURE [--fit] [--dither] [--preview OUT.bmp] [--grid OUT.txt] "
    "[--json] [--pace MS] [--editor FILE] [--brush N]\n"
    "       dotweaver-plan PICTURE [--fit] [--dither] --actions --origin X,Y --anchor X,Y "
    "[--scale S] [--editor FILE] [--brush N]\n"
    "       dotweaver-plan --help | --version\n"
    "PICTURE: BMP, PNG, JPEG, GIF or WebP. --fit scales a picture larger than 580 x 290 down\n"
    "into it instead of cropping; --dither reduces the colours by error diffusion; --pace MS\n"
    "is the pause after each action that the estimated time counts (50 by default); --scale S\n"
    "gives the actions at display scale S (device pixels per 96-dpi pixel, above 0 and at\n"
    "most 4, 1 by default), --origin being the picture window's top-left device pixel.\n"
    "--editor FILE draws into the editor that FILE describes (JSON: its colours, their points\n"
    "and its brush) instead of the 216-colour default; --brush N (1 to 64) paints each\n"
    "picture pixel as an N x N square of editor pixels, whatever the editor's file says.\n";

struct Options {
  std::string picture;
  std::optional<std::string> preview;
  std::optional<std::string> grid;
  bool json = false;
  bool actions = false;
  // The pause after each action the estimate counts; the actions themselves
  // are the same at every pace.
  int32_t pace_ms = dotweaver::kActionPauseMs;
  // The display scale the actions are given at; it changes their points only.
  dotweaver::DisplayScale scale;
  dotweaver::ImportOptions import;
  std::optional<dotweaver::ScreenPoint> origin;
  std::optional<dotweaver::ScreenPoint> anchor;
  std::optional<std::string> editor;
  std::optional<int32_t> brush;
};

// A whole decimal 32-bit signed integer and nothing else.
std::optional<int32_t> ParseInt(std::string_view part) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  if (error != std::errc() || end != part.data() + part.size() || part.empty()) return std::nullopt;
  return value;
}

// "X,Y" in screen pixels, each a 32-bit signed integer.
std::optional<dotweaver::ScreenPoint> ParsePoint(const std::string& text) {
  const size_t comma = text.find(',');
  if (comma == std::string::npos) return std::nullopt;
  const auto x = ParseInt(std::string_view(text).substr(0, comma));
  const auto y = ParseInt(std::string_view(text).substr(comma + 1));
  if (!x || !y) return std::nullopt;
  return dotweaver::ScreenPoint{*x, *y};
}

std::optional<Options> ParseArgs(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    if (arg == "--preview") {
      if (!(options.preview = value())) return std::nullopt;
    } else if (arg == "--grid") {
      if (!(options.grid = value())) return std::nullopt;
    } else if (arg == "--json") {
      options.json = true;
    } else if (arg == "--actions") {
      options.actions = true;
    } else if (arg == "--pace") {
      const auto text = value();
      const auto ms = text ? ParseInt(*text) : std::nullopt;
      if (!ms || *ms < 0) return std::nullopt;
      options.pace_ms = *ms;
    } else if (arg == "--scale") {
      const auto text = value();
      const auto scale = text ? dotweaver::DisplayScale::Parse(*text) : std::nullopt;
      if (!scale) return std::nullopt;
      options.scale = *scale;
    } else if (arg == "--editor") {
      if (!(options.editor = value())) return std::nullopt;
    } else if (arg == "--brush") {
      const auto text = value();
      const auto brush = text ? ParseInt(*text) : std::nullopt;
      if (!brush || *brush < 1 || *brush > dotweaver::kLargestBrush) return std::nullopt;
      options.brush = brush;
    } else if (arg == "--fit" || arg == "--dither") {
      (arg == "--fit" ? options.import.fit : options.import.dither) = true;
    } else if (arg == "--origin" || arg == "--anchor") {
      const auto text = value();
      const auto point = text ? ParsePoint(*text) : std::nullopt;
      if (!point) return std::nullopt;
      (arg == "--origin" ? options.origin : options.anchor) = point;
    } else if (arg.starts_with("--") || !options.picture.empty()) {
      return std::nullopt;
    } else {
      options.picture = std::string(arg);
    }
  }
  if (options.picture.empty()) return std::nullopt;
  // The action list is its own output: it needs both points and excludes the rest.
  const bool points = options.origin || options.anchor;
  if (options.actions != points || (options.actions && !(options.origin && options.anchor)) ||
      (options.actions && (options.json || options.preview || options.grid)))
    return std::nullopt;
  return options;
}

bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream file(dotweaver::PathFromNarrow(path), std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (file) return true;
  std::fprintf(stderr, "Cannot write file \"%s\"\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") return std::fputs(kUsage, stdout) < 0 ? 1 : 0;
    if (arg == "--version") return std::puts("dotweaver-plan " DOTWEAVER_VERSION) < 0 ? 1 : 0;
  }
  const std::optional<Options> options = ParseArgs(argc, argv);
  if (!options) {
    std::fputs(kUsage, stderr);
    return 2;
  }

  // The main window hands the loader the dialog's full path, so messages name
  // the file the same way here.
  std::error_code ignored;
  const std::filesystem::path picture = dotweaver::PathFromNarrow(options->picture);
  const std::filesystem::path full = std::filesystem::absolute(picture, ignored);
  auto model = std::make_unique<dotweaver::PictureModel>();
  if (options->editor || options->brush) {
    dotweaver::Editor editor = dotweaver::DefaultEditor();
    if (options->editor) {
      dotweaver::Result<dotweaver::Editor> read =
          dotweaver::ReadEditorFile(dotweaver::PathFromNarrow(*options->editor));
      if (!read) {
        std::fprintf(stderr, "%s\n", read.error().message.c_str());
        return 1;
      }
      editor = std::move(read).value();
    }
    if (options->brush) editor.brush = *options->brush;
    model->editor = std::make_shared<const dotweaver::Editor>(std::move(editor));
  }
  const dotweaver::Result<> loaded =
      dotweaver::ImportPicture(*model, full.empty() ? picture : full, options->import);
  if (!loaded) {
    std::fprintf(stderr, "%s\n", loaded.error().message.c_str());
    return 1;
  }

  if (options->actions) {
    for (const std::string& line : dotweaver::plan::FullPassActions(
             *model, *options->origin, *options->anchor, options->scale))
      std::printf("%s\n", line.c_str());
    return 0;
  }

  if (options->preview) {
    const dotweaver::Result<> written =
        dotweaver::WriteBmp24File(model->preview, dotweaver::PathFromNarrow(*options->preview));
    if (!written) {
      std::fprintf(stderr, "%s\n", written.error().message.c_str());
      return 1;
    }
  }
  if (options->grid && !WriteText(*options->grid, dotweaver::plan::GridText(*model))) return 1;

  const dotweaver::plan::PlanFacts facts = dotweaver::plan::CollectFacts(*model, options->pace_ms);
  const std::string report =
      options->json ? dotweaver::plan::FactsJson(facts) : dotweaver::plan::FactsText(facts);
  std::fputs(report.c_str(), stdout);
  return 0;
}
