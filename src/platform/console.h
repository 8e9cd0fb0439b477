#pragma once

#include <string>

/// On Windows the program has no console of its own, so what a player must read goes into a message box.
namespace kestrel::app {

inline constexpr char kProgramName[] = "Quillory";

/// Connects the standard streams to the terminal that started the program, if one did. Call it before any output.
void attachConsole();

/// Whether standard output or standard error leads to a console, a file or a pipe. Always true off Windows.
bool hasConsole();

/// To standard output, or to a box instead when one is allowed and there is no console.
void showInfo(const std::string& title, const std::string& text, bool allowBox);

/// To standard error, and to a box too when one is allowed and there is no console.
void showError(const std::string& title, const std::string& text, bool allowBox);

/// Only when there is no console: the caller has printed the text.
void showErrorBox(const std::string& title, const std::string& text);

/// With or without a console.
void showWarningBox(const std::string& title, const std::string& text);

}  // namespace kestrel::app
