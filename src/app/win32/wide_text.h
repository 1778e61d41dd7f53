#pragma once

#include <string>
#include <string_view>

// UTF-8 <-> the UTF-16 of the wide-character Windows calls.
namespace dotweaver::app {

std::wstring ToWide(std::string_view utf8);
std::string ToUtf8(std::wstring_view wide);

}  // namespace dotweaver::app
