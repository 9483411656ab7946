#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>

// File names between the system, whose names are bytes, and the windows,
// whose names are QStrings. A name in UTF-8 is its text; a byte that is not
// part of valid UTF-8 (a name written under another encoding) is kept as the
// lone surrogate U+DC80 to U+DCFF, which no UTF-8 text can hold, so every
// name comes back to exactly its bytes. Such a byte shows as a replacement
// mark in titles and messages.
QString FileNameText(std::string_view bytes);
std::string FileNameBytes(const QString& fileName);

// The files named on the editor's command line (argv after Qt took its own
// options), as FileNameText gives them. The first "--" only ends the options:
// every argument after it is a file, "--" and names starting with "-" too.
// --new-instance (before "--") is the editor's own option, not a file.
QStringList CommandLineFiles(int argc, char** argv);

// Whether the command line asks for a second editor (--new-instance) instead
// of handing its files to the one that runs.
bool NewInstanceAsked(int argc, char** argv);
