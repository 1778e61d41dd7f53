#pragma once

#include <QStringList>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

class QMimeData;

// What the main window reads from the toolkit's data offers, a drop or the
// clipboard, and the file dialog's filters for the same formats.
namespace dotweaver::app {

// The file dialog's name filters: BMP first (the default), then each other
// format the picture decoder reads, all of them together, and all files.
QStringList PictureNameFilters();

// The first local file among the URLs on `data` (a file manager's drag or
// copy), as the file system names it; nothing when there is none.
std::optional<std::filesystem::path> FirstLocalFile(const QMimeData& data);

// The picture on `data` as encoded bytes: those of the first picture type
// the decoder reads, as offered (a browser's copied image comes as PNG);
// else a picture the toolkit holds only decoded, encoded as PNG. Empty when
// `data` holds no picture.
std::vector<uint8_t> EncodedPicture(const QMimeData& data);

}  // namespace dotweaver::app
