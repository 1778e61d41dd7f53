#include "core/picture/library/library_problem.h"

#include <algorithm>

namespace dotweaver {
namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsLetter(char c) { return IsUpper(c) || IsLower(c); }

}  // namespace

std::string LibraryProblem(std::string_view message) {
  // libpng names the chunk first: four letters and ": ".
  if (message.size() > 6 && std::all_of(message.begin(), message.begin() + 4, IsLetter) &&
      message.substr(4, 2) == ": ") {
    message.remove_prefix(6);
  }
  while (!message.empty() &&
         (message.back() == '\n' || message.back() == '.' || message.back() == ' ')) {
    message.remove_suffix(1);
  }
  if (message.empty()) return "unknown problem";
  std::string text(message);
  if (text.size() > 1 && IsUpper(text[0]) && IsLower(text[1]))
    text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
}

}  // namespace dotweaver
