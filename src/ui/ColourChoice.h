#pragma once

#include <cstdint>

// The colour dialog's current choice, as a value the other windows read
// without reaching into the dialog's lists and boxes: the dialog keeps it up
// to date as its lists and boxes change. A colour nobody chose is -1.
struct ColourChoice {
    int ink = -1;    // 0..7, or -1
    int paper = -1;  // 0..7, or -1
    bool bright = false;
    bool flash = false;

    // `attr` with the chosen ink and paper (a colour not chosen stays) and
    // bright as chosen; flash stays as it is.
    std::uint8_t Over(std::uint8_t attr) const {
        if (ink >= 0 && ink < 8) attr = std::uint8_t((attr & ~0x07) | ink);
        if (paper >= 0 && paper < 8) attr = std::uint8_t((attr & ~0x38) | (paper << 3));
        if (bright) attr |= 0x40;
        return attr;
    }
    bool operator==(const ColourChoice&) const = default;
};

// Shows the colour dialog (where there is one) on the element the ribbons'
// cursor frames, raised above the other windows.
void ShowColourDialog();

// The choice now; nothing chosen while there is no colour dialog.
const ColourChoice& CurrentColourChoice();
void SetColourChoice(const ColourChoice& choice);
