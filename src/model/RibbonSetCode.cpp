#include "model/AsmText.h"
#include "model/RibbonSet.h"
#include "platform/FileIO.h"

std::string RibbonSet::CodeText() const {
    std::size_t elements = 0;
    for (const Ribbon& r : ribbons) elements += r.Size();
    std::string out;
    out.reserve(ribbons.size() * 11 + elements * 8);
    for (const Ribbon& r : ribbons) {
        out += asmtext::kDefb;
        for (const RibSprite& e : r.sprites) {
            asmtext::AppendNumberComma(out, e.spriteIndex);
            asmtext::AppendNumberComma(out, e.attribute);
        }
        out += "255";  // end of ribbon, even where a sprite index is 255 too
        out += asmtext::kLineEnd;
    }
    return out;
}

Status RibbonSet::SaveCode(const std::string& fileName) const { return WriteFileAtomic(fileName, CodeText()); }
