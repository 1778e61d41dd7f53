#pragma once

#include <windows.h>

#include <string>

namespace dotweaver::app {

// The application's title, the caption of its message boxes: the program
// file's name without its extension, as the platform's default.
std::wstring ApplicationTitle();

// The default error report: a modal message box over `owner` with `message`
// (UTF-8), the application's title, an error icon and an OK button. Returns
// once the user has closed it.
void ShowErrorReport(HWND owner, const std::string& message);

// The same box with an information icon, for news that is no failure.
void ShowInformation(HWND owner, const std::string& message);

// The same box with a question icon and the buttons Yes and No (No the
// default); true for Yes.
bool AskQuestion(HWND owner, const std::string& question);

}  // namespace dotweaver::app
