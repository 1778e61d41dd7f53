#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/picture_model.h"
#include "platform/fake/recorded_actions.h"
#include "platform/fake/recording_input.h"

namespace dotweaver {

// Letters used to write test pictures, and their palette indices: 'a' in
// palette cell (1, 1), 'b' in (2, 2), 'c' in (18, 12), 'd' in (6, 9).
inline int32_t LetterIndex(char letter) {
  switch (letter) {
    case 'a':
      return 1;
    case 'b':
      return 8;
    case 'c':
      return 216;
    case 'd':
      return 141;
  }
  ADD_FAILURE() << "no colour for letter " << letter;
  return 1;
}

// A model whose picture is `rows`, top row first, one letter a pixel.
inline std::unique_ptr<PictureModel> MakePictureModel(const std::vector<std::string>& rows) {
  auto model = std::make_unique<PictureModel>();
  BuildPalette(model->palette);
  const auto height = static_cast<int32_t>(rows.size());
  const auto width = rows.empty() ? 0 : static_cast<int32_t>(rows[0].size());
  model->source = Image(width, height);
  model->pixel_total = width * height;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      model->grid.set(x, y, LetterIndex(rows[static_cast<size_t>(y)][static_cast<size_t>(x)]));
    }
  }
  return model;
}

// The recorded calls as "click X Y" / "drag X Y1 Y2" lines; empty with a
// failure if they do not read as pointer actions.
inline std::vector<std::string> ActionLines(const platform::RecordingInput& input) {
  std::vector<std::string> lines;
  const auto actions = platform::RecognizeActions(input.calls());
  if (!actions) {
    ADD_FAILURE() << "recorded calls are not pointer actions";
    return lines;
  }
  for (const auto& action : *actions) lines.push_back(platform::FormatAction(action));
  return lines;
}

}  // namespace dotweaver
