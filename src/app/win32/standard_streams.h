#pragma once

#include <string>
#include <vector>

// Standard output and error of a program built for the windowed subsystem,
// which Windows starts with no console: text goes to the handles the
// program inherited (a pipe or file a script gave it), else, when asked,
// to the console of the program that started it.
namespace dotweaver::app {

enum class StandardStream { kOutput, kError };

// Writes UTF-8 `text` to `stream`; with `attach_console`, to the parent's
// console when no handle was inherited. Does nothing when there is neither.
void WriteStandard(StandardStream stream, const std::string& text, bool attach_console);

// The program's arguments after its name, as UTF-8, from the wide command
// line Windows keeps for the process.
std::vector<std::string> CommandLineArguments();

}  // namespace dotweaver::app
