#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/PictureParts.h"
#include "model/Ribbon.h"
#include "model/Sprite.h"
#include "platform/Bitmap.h"
#include "platform/Status.h"

// All ribbons of the document with the sprites they draw from, the current
// ribbon, the ribbons picture (cells of 26) and the small pictures (cells of
// 16) that the level pastes into its rows. ribbonBitmaps has a place for
// every ribbon; a small picture is drawn when the level first shows its
// ribbon and kept up to date from then on (a set of 65535 ribbons of 64 would
// otherwise hold 4 GB of pictures nobody sees). A level row names ribbons 0
// to 255 only, so the places from kPastedRibbons on stay empty. With the
// pictures off (Level::ShowPictures) every place is empty, none drawn.
class RibbonSet {
public:
    // The set file counts ribbons in 16 bits.
    static constexpr std::size_t kMaxRibbons = 65535;
    static constexpr int kPitch = 26;
    static constexpr int kSmallCell = 16;
    // The ribbons a level row can name, and so the ones with a small picture.
    static constexpr std::size_t kPastedRibbons = 256;

    RibbonSet();
    RibbonSet(const RibbonSet&) = delete;
    RibbonSet& operator=(const RibbonSet&) = delete;

    std::size_t Count() const { return ribbons.size(); }
    // True when currentRibbon names an existing ribbon.
    bool HasCurrentRibbon() const { return currentRibbon < ribbons.size(); }

    void SelectAt(std::uint32_t x, std::uint32_t y);
    void Render();
    // Inserts an empty ribbon before the current one. Refused (nothing
    // changes) when the set already holds kMaxRibbons.
    Status AddRibbon();
    // Deletes the current ribbon; nothing when it names no ribbon.
    void DeleteRibbon();
    // Draws ribbon `index`'s small picture anew (none from kPastedRibbons on).
    void RenderRibbon(std::size_t index);
    // Lets every small picture go: each is drawn again when the level next
    // shows its ribbon.
    void DropSmallPictures();
    // After element `element` of ribbon `index` changed its attribute:
    // redraws that element's cell in the ribbon's picture and in the ribbons
    // picture.
    void RedrawElement(std::size_t index, std::size_t element);
    // Puts the selected sprite at the cursor of the current ribbon, first
    // appending a ribbon when the empty row is current.
    Status AddSprite();
    void DeleteSprite();

    // Replaces every ribbon (set file load) and renders all pictures, then
    // runs `alsoDraw` for pictures drawn elsewhere from the ribbons. When
    // anything throws (memory running out), the old ribbons and their
    // pictures are back before the exception leaves.
    void ReplaceRibbons(std::vector<Ribbon> newRibbons, const std::function<void()>& alsoDraw = {});

    // Assembler export: one DEFB line per ribbon.
    std::string CodeText() const;
    // The export's bytes: each ribbon's (sprite, attribute) pairs and 255.
    ExportData CodeData() const;
    Status SaveCode(const std::string& fileName) const;

    TBitmap bitmap;
    std::vector<std::unique_ptr<TBitmap>> ribbonBitmaps;
    SpriteSet spriteSet;
    std::vector<Ribbon> ribbons;
    std::uint32_t currentRibbon = 0;
    bool drawPictures = true;  // set by Level::ShowPictures

    // Where the ribbons picture's cursor outline lies.
    picture::Box CursorBox() const;

    // The ribbons picture's whole size in pixels. A window that shows it
    // turns banding on: a picture of more than `wholePictureBytes` is then
    // held as a band of whole lines around the lines the window shows
    // (ShowLines), the shown height again above and below, so that a set of
    // thousands of ribbons costs what the window shows, not gigabytes.
    // `bitmap` then holds lines [BandTop(), BandTop() + bitmap.Height()) of
    // the picture; every other function here still takes and gives
    // picture coordinates. Without banding (the command-line tool, the
    // tests) the bitmap is the whole picture and BandTop() is 0.
    void PictureSize(int& w, int& h) const;
    // The size PictureSize gave when the picture was last drawn (a window
    // asks on every repaint; working it out walks every ribbon).
    void DrawnPictureSize(int& w, int& h) const {
        w = drawnWidth_;
        h = drawnHeight_;
    }
    void UseBands(bool on);
    void ShowLines(long long top, long long bottom);
    long long BandTop() const { return banding_.start; }
    std::size_t wholePictureBytes = std::size_t(32) << 20;

private:
    // Draws what a full Render draws inside `area` (picture coordinates).
    void RenderArea(const picture::Box& area);
    // Brings the picture to its rendered size, redrawing what that uncovers,
    // the `changed` parts, and the old and the new cursor outlines.
    void Redraw(std::initializer_list<picture::Box> changed);
    // Redraws ribbon `index`'s own picture from element `from` on, its width
    // following the ribbon.
    void RenderRibbonFrom(std::size_t index, std::size_t from);
    // The band a picture of w x h is held as: its first line and its lines.
    void Band(int w, int h, long long& top, int& lines) const;
    picture::Banding banding_;

    picture::Box drawnCursor_;
    int drawnWidth_ = 0, drawnHeight_ = 0;
};
