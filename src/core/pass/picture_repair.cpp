#include "core/pass/picture_repair.h"

#include <optional>
#include <vector>

#include "core/model/colour_presence.h"
#include "core/pass/picture_check.h"
#include "core/pass/vertical_runs.h"

namespace dotweaver {

namespace {

class Repair {
 public:
  explicit Repair(PassActions& actions)
      : actions_(actions),
        model_(actions.model()),
        width_(model_.source.width()),
        height_(model_.source.height()) {}

  PassReport Run() {
    PassReport report;
    std::optional<PictureCheck> first = Check();
    if (!first) return report;
    report.verified = true;
    report.checked = first->count(PixelCheck::kRight) + first->count(PixelCheck::kWrong);
    PictureCheck last = *first;
    while (last.count(PixelCheck::kWrong) > 0 && report.rounds < kRepairRounds) {
      ++report.rounds;
      Round(last);
      if (!actions_.CheckPoint()) {
        report.interrupted = true;
        break;
      }
      std::optional<PictureCheck> next = Check();
      if (!next) {
        report.interrupted = true;
        break;
      }
      last = std::move(*next);
    }
    for (int32_t x = 0; x < width_; ++x) {
      for (int32_t y = 0; y < height_; ++y) {
        if (first->at(x, y) == PixelCheck::kWrong && last.at(x, y) == PixelCheck::kRight) {
          ++report.repaired;
        }
      }
    }
    report.still_wrong = last.count(PixelCheck::kWrong);
    report.under_main_window = last.count(PixelCheck::kUnderMainWindow);
    report.off_screen = last.count(PixelCheck::kOffScreen);
    return report;
  }

 private:
  std::optional<PictureCheck> Check() {
    actions_.input().Pause(kCheckSettleMs);
    Result<PictureCheck> check = CheckPictureOnScreen(
        model_, actions_.placement(), actions_.windows().MainWindowRect(), *actions_.screen());
    if (!check) {
      actions_.Halt(check.error());
      return std::nullopt;
    }
    return std::move(check.value());
  }

  // Draws the wrong pixels of `check` again as a pass would: colours in
  // ascending order, each selected once, columns left to right.
  void Round(const PictureCheck& check) {
    const auto colours = static_cast<int32_t>(actions_.editor().colours.size());
    std::vector<bool> wrong_colours(static_cast<size_t>(colours) + 1, false);
    total_ = 0;
    done_ = 0;
    for (int32_t x = 0; x < width_; ++x) {
      for (int32_t y = 0; y < height_; ++y) {
        const int32_t index = model_.grid.at(x, y);
        if (check.at(x, y) != PixelCheck::kWrong || !IsEditorColour(model_, index)) continue;
        wrong_colours[static_cast<size_t>(index)] = true;
        ++total_;
      }
    }
    for (int32_t i = 1; i <= colours; ++i) {
      if (!actions_.CheckPoint()) return;
      if (!wrong_colours[static_cast<size_t>(i)]) continue;
      actions_.SelectColour(i);
      for (int32_t x = 0; x < width_; ++x) ScanColumn(check, i, x);
    }
  }

  // The pass's run rule over the wrong pixels of colour `index` in column x:
  // a run of them is one drag and one click. Polls the keys at every pixel.
  void ScanColumn(const PictureCheck& check, int32_t index, int32_t x) {
    WalkVerticalRuns(
        height_, [&](int32_t) { return actions_.ScanPixel(); },
        [&](int32_t y) {
          const bool wrong = check.at(x, y) == PixelCheck::kWrong && model_.grid.at(x, y) == index;
          return wrong ? index : 0;
        },
        [&](VerticalRun run) {
          if (run.has_drag()) {
            actions_.DragPixels(x, run.first, run.drag_end());
            done_ += run.pixels() - 1;
          }
          ++done_;
          actions_.ClickPixel(x, run.last, [&] {
            actions_.windows().ShowProgress(RepairProgressText(done_, total_));
          });
        });
  }

  PassActions& actions_;
  const PictureModel& model_;
  const int32_t width_;
  const int32_t height_;
  int32_t total_ = 0;
  int32_t done_ = 0;
};

}  // namespace

PassReport VerifyAndRepair(PassActions& actions) { return Repair(actions).Run(); }

}  // namespace dotweaver
