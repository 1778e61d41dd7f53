#include "app/qt/picture_offer.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <array>

#include "core/picture/picture_name_filters.h"

namespace dotweaver::app {
namespace {

// The media types under which other programs offer the same formats'
// bytes; lossless first, and PNG, what a browser's copy always offers,
// before all.
constexpr std::array<const char*, 6> kPreferredMediaTypes{"image/png",  "image/bmp", "image/x-bmp",
                                                          "image/webp", "image/gif", "image/jpeg"};

std::vector<uint8_t> Bytes(const QByteArray& data) {
  return std::vector<uint8_t>(data.begin(), data.end());
}

}  // namespace

QStringList PictureNameFilters() {
  QStringList filters;
  for (const PictureNameFilter& filter : dotweaver::PictureNameFilters()) {
    filters << QStringLiteral("%1 (%2)").arg(QString::fromStdString(filter.name),
                                             QString::fromStdString(filter.patterns));
  }
  return filters;
}

std::optional<std::filesystem::path> FirstLocalFile(const QMimeData& data) {
  if (!data.hasUrls()) return std::nullopt;
  for (const QUrl& url : data.urls()) {
    if (!url.isLocalFile()) continue;
    // File names cross the boundary in the file system's own encoding.
    return std::filesystem::path(QFile::encodeName(url.toLocalFile()).toStdString());
  }
  return std::nullopt;
}

std::vector<uint8_t> EncodedPicture(const QMimeData& data) {
  for (const char* media_type : kPreferredMediaTypes) {
    const QString type = QLatin1String(media_type);
    if (!data.hasFormat(type)) continue;
    const QByteArray bytes = data.data(type);
    if (!bytes.isEmpty()) return Bytes(bytes);
  }
  if (!data.hasImage()) return {};
  const QImage image = qvariant_cast<QImage>(data.imageData());
  if (image.isNull()) return {};
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return {};
  return Bytes(png);
}

}  // namespace dotweaver::app
