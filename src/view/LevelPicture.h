#pragma once

#include <cstddef>
#include <vector>

#include "model/Changes.h"
#include "model/Level.h"
#include "platform/Bitmap.h"
#include "view/LevelPlaces.h"
#include "view/PictureParts.h"
#include "view/RibbonsPicture.h"

// The level's picture: each row's ribbons side by side in cells of 16 pixels
// (their small pictures, drawn by `ribbons` when first pasted), background
// behind them, a black line at every Spectrum screen's edge and the cursor's
// outline. Told by DocumentPictures, after the ribbons picture.
class LevelPicture {
public:
    LevelPicture(const Level& level, RibbonsPicture& ribbons);
    LevelPicture(const LevelPicture&) = delete;
    LevelPicture& operator=(const LevelPicture&) = delete;

    void Changed(const Change& change);
    void Render();
    picture::Box CursorBox() const;

    // The picture's whole size in pixels. As RibbonsPicture::UseBands, along
    // the picture's width: a window that shows the level turns banding on,
    // and a picture of more than `wholePictureBytes` is then held as a band
    // of whole columns around the columns the window shows (ShowColumns);
    // `bitmap` holds columns [BandLeft(), BandLeft() + bitmap.Width()).
    void PictureSize(int& w, int& h) const;
    // The width PictureSize gave when the picture was last drawn (a window
    // asks on every repaint).
    int DrawnPictureWidth() const { return drawnWidth_; }
    void UseBands(bool on);
    void ShowColumns(long long left, long long right);
    long long BandLeft() const { return banding_.start; }
    std::size_t wholePictureBytes = std::size_t(32) << 20;

    TBitmap bitmap;

private:
    // The band a picture w pixels wide is held as: its first column and its
    // columns.
    void Band(int w, long long& left, int& columns) const;
    void RenderArea(const picture::Box& area);
    // As RibbonsPicture::Redraw.
    void Redraw(const std::vector<picture::Box>& changed);
    // After the cursor moved: the old and the new frame only, however long
    // the level is.
    void CursorMoved();
    // The cells showing element `element` of `ribbon`, one per place the
    // level shows the ribbon; with `toRowEnd`, from the first such cell of
    // each row to the row's end.
    std::vector<picture::Box> PlacesOf(std::size_t ribbon, std::size_t element, bool toRowEnd) const;
    // The cells showing sprite `sprite`: every element of a ribbon showing
    // it, at every place the level shows the ribbon.
    std::vector<picture::Box> CellsOfSprite(std::size_t sprite) const;
    long long StartX(int row, std::size_t pos) const;
    // Brings places_ up to a change of the rows or of the ribbons' widths.
    void FollowPlaces(const Change& change);

    const Level& level_;
    RibbonsPicture& ribbons_;
    picture::Box drawnCursor_;
    picture::Banding banding_;
    int drawnWidth_ = 0;
    LevelPlaces places_;
    // A ribbon went in or out: the rows' renumbering that follows changes
    // rows it does not name.
    bool renumbering_ = false;
};
