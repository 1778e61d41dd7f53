// A picture model on the heap and the files an import test writes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/model/picture_model.h"
#include "support/temp_files.h"

namespace dotweaver {

class PictureImportTest : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::vector<uint8_t>& bytes) {
    return dir_.Write(std::to_string(++written_) + ".bmp", bytes);
  }
  void Import(const std::vector<uint8_t>& bytes, const ImportOptions& options = {}) {
    const Result<> loaded = ImportPicture(*model_, Write(bytes), options);
    ASSERT_TRUE(loaded) << loaded.error().message;
  }

  std::unique_ptr<PictureModel> model_ = std::make_unique<PictureModel>();
  testing::TempDir dir_{"picture_import_test"};
  int written_ = 0;
};

}  // namespace dotweaver
