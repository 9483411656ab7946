#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Status.h"

// The bytes one export hands to the game, cut into the lines its text puts
// them on: one line per sprite, per ribbon, per level row. Every form of an
// export (the windows' DEFB text, each assembler's dialect, C, raw bytes) is
// made from this, so they can differ only in dress, never in data.
struct ExportData {
    std::string name;                   // label when a form needs one and none is given
    std::string bytes;
    std::vector<std::size_t> lineEnds;  // offset just past each line's last byte
    bool numberLines = false;           // the sprite export notes each line's index

    void EndLine() { lineEnds.push_back(bytes.size()); }
};

// Who reads the export. kWindow is the form "Сохранить код" writes.
enum class ExportSyntax { kWindow, kPasmo, kZ80asm, kSjasmplus, kZ88dk, kC, kBin };
enum class NumberBase { kDec, kHex, kBin };
enum class LineEnd { kCrLf, kLf };

struct ExportStyle {
    ExportSyntax syntax = ExportSyntax::kWindow;
    // A label before the data and NAME_0, NAME_1... before each line. Empty:
    // none, except for C and z88dk, which need a name and take ExportData::name.
    std::string label;
    NumberBase numbers = NumberBase::kDec;
    LineEnd lineEnd = LineEnd::kCrLf;
};

// Names as the command line spells them ("pasmo", "hex", "lf"); kWindow has none.
bool ParseSyntax(std::string_view name, ExportSyntax& out);
bool ParseNumberBase(std::string_view name, NumberBase& out);
bool ParseLineEnd(std::string_view name, LineEnd& out);
std::string_view SyntaxName(ExportSyntax syntax);

// Whether the style can dress an export: the label must be a name every
// reader of that syntax takes as a label (not a register or a directive, not
// a C keyword), and C has no binary numbers. Says why not.
Status CheckStyle(const ExportStyle& style);

// The export's text (its bytes for kBin). The style must have passed
// CheckStyle. The default style gives exactly the windows' export.
std::string FormatExport(const ExportData& data, const ExportStyle& style = {});
