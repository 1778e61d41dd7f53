#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace dotweaver {

// Why an operation failed, for code and tests to tell failures apart; what
// the user reads is the message beside it.
enum class ErrorCause {
  // Picture files.
  kCannotOpen,        // the file cannot be opened or is not a regular file
  kStreamRead,        // the file ends inside its headers, colour table or masks
  kNotBitmap,         // no "BM" at the start
  kPlaneCount,        // a plane count other than 1
  kHeaderSize,        // an information header size no BMP has
  kDimensions,        // a width or height no bitmap can be made with
  kCompression,       // an unknown compression
  kBitDepth,          // a depth that is not supported, or not with this compression
  kTopDownRle,        // run-length rows stored top-down
  kCannotWrite,       // a picture file cannot be created or written
  kPictureTooLarge,   // a PNG, JPEG, GIF or WebP beyond the decoding limits (PictureLimits)
  kPngDamaged,        // a PNG the library cannot read to the end of its pixels
  kJpegDamaged,       // a JPEG whose data is cut short, corrupt or of a kind not supported
  kGifDamaged,        // a GIF whose data is cut short or corrupt, or that has no picture
  kWebpDamaged,       // a WebP the library cannot decode
  kPictureDamaged,    // a picture of another format (TIFF, HEIF, ...) the system cannot decode
  kFormatNotBuiltIn,  // a picture format this build was made without
  // Editor files.
  kBadEditorFile,  // an editor file that does not follow the format
  // The desktop.
  kNoDisplay,            // the window system cannot be reached
  kNoSyntheticInput,     // the window system offers no synthetic input
  kOverlaysNotHidden,    // the overlay windows did not leave the screen in time
  kPointerNotConfirmed,  // the pointer did not arrive where it was sent
  kButtonNotConfirmed,   // the left button did not take the state it was given
  kScreenNotRead,        // the screen's colours cannot be read
  kPaletteNotFound,      // the editor's palette did not open where the crosshair points
  // The program's command line.
  kBadCommandLine,  // an option the program does not know, or one without its value
};

// A failure: its cause and the exact text the user is shown.
struct Error {
  ErrorCause cause;
  std::string message;
  friend bool operator==(const Error&, const Error&) = default;
};

// The one result type of every operation that can fail: a value (none for
// Result<>), or an Error. Reading the value of a failure (or the error of a success) is a
// programming error.
template <typename T = void>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & {
    assert(ok());
    return std::get<0>(state_);
  }
  const T& value() const& {
    assert(ok());
    return std::get<0>(state_);
  }
  T&& value() && {
    assert(ok());
    return std::get<0>(std::move(state_));
  }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  const Error& error() const {
    assert(!ok());
    return std::get<1>(state_);
  }

 private:
  std::variant<T, Error> state_;
};

// Success without a value: Result<>.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)), failed_(true) {}

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }

  const Error& error() const {
    assert(failed_);
    return error_;
  }

 private:
  Error error_{};
  bool failed_ = false;
};

inline Result<> Ok() { return {}; }

}  // namespace dotweaver
