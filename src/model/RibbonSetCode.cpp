/*
 * Turns the ribbons into export bytes and derives both the text and the saved file from those same
 * bytes, so the three agree.
 */
#include "model/RibbonSet.h"
#include "platform/FileIO.h"

ExportData RibbonSet::CodeData() const {
    std::size_t elements = 0;
    for (const Ribbon& r : ribbons) elements += r.Size();
    ExportData data;
    data.name = "ribbons";
    // Two bytes per element and an end byte per ribbon: 3 ribbons with 10 elements in all take 23.
    data.bytes.reserve(elements * 2 + ribbons.size());
    data.lineEnds.reserve(ribbons.size());
    for (const Ribbon& r : ribbons) {
        for (const RibSprite& e : r.sprites) {
            data.bytes.push_back(char(e.spriteIndex));
            data.bytes.push_back(char(e.attribute));
        }
        data.bytes.push_back('\xFF');  // end of ribbon, even where a sprite index is 255 too
        data.EndLine();
    }
    return data;
}

std::string RibbonSet::CodeText() const { return FormatExport(CodeData()); }

Status RibbonSet::SaveCode(const std::string& fileName) const { return WriteFileAtomic(fileName, CodeText()); }
