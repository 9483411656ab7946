#pragma once

#include <span>
#include <string>

// The operating system's reasons for a failed file operation come in English
// (or in whatever language the C library has) while the program speaks
// Russian. The common ones are given in Russian; others stay as they came.
// Texts are UTF-8.

// The reason for an errno value.
std::string SystemErrorText(int errorCode);
// The same as a text the windows and the tool give in the user's language.
class Text;
Text SystemErrorReason(int errorCode);

// The reason Qt or the C library gave as text, in Russian when it is one of
// the common ones. Qt's own wording is matched as well, translated or not, so
// this one lives with the Qt side of the platform.
std::string RussianSystemReason(const std::string& reason);

// The common reasons, for both of the above.
struct SystemReason {
    int code;
    const char* english;  // glibc's and Qt's wording
    const char* russian;
};
std::span<const SystemReason> SystemReasons();
