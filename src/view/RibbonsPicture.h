#pragma once

#include <atomic>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

#include "model/Changes.h"
#include "model/RibbonSet.h"
#include "platform/Bitmap.h"
#include "view/LengthTally.h"
#include "view/PictureParts.h"

// The pictures of a ribbon set: every ribbon one under the other in cells of
// 26 pixels with the cursor's outline (`bitmap`), and each ribbon small, in
// cells of 16, for the level to paste into its rows (`ribbonBitmaps`, a place
// for every ribbon). A level row names ribbons 0 to 255 only, so the places
// from kPastedRibbons on stay empty. Beside a level (`smallOnDemand`) a
// small picture is drawn when the level first shows its ribbon and kept up
// to date from then on: a set of 65535 ribbons of 64 would otherwise hold
// 4 GB of pictures nobody sees. On its own, the small pictures of ribbons
// 0 to 255 are drawn whenever the set is replaced as a whole; a ribbon put in
// later waits for RenderRibbon.
class RibbonsPicture : public ChangeListener {
public:
    // Draws the picture. With `follow`, listens to those notices itself (the
    // set's and its sprites'); a picture that belongs to DocumentPictures is
    // told by it.
    explicit RibbonsPicture(const RibbonSet& set, std::initializer_list<ChangeNotices*> follow = {},
                            bool smallOnDemand = false);
    ~RibbonsPicture();
    RibbonsPicture(const RibbonsPicture&) = delete;
    RibbonsPicture& operator=(const RibbonsPicture&) = delete;

    void Changed(const Change& change) override;

    // Draws the ribbons picture anew (the small pictures stay).
    void Render();
    // The same in three steps, so that two threads can share the middle
    // one: BeginRender sizes the picture; RenderShare draws the next lines
    // no caller has taken yet and says whether there were any (any number
    // of threads may call it at once); EndRender draws the cursor.
    void BeginRender();
    bool RenderShare();
    void EndRender();
    // Draws ribbon `index`'s small picture anew (none from kPastedRibbons on).
    void RenderRibbon(std::size_t index);
    // Lets every small picture go (beside a level) or draws each anew.
    void RenewSmallPictures();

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
    // asks on every repaint).
    void DrawnPictureSize(int& w, int& h) const {
        w = drawnWidth_;
        h = drawnHeight_;
    }
    void UseBands(bool on);
    void ShowLines(long long top, long long bottom);
    long long BandTop() const { return banding_.start; }
    std::size_t wholePictureBytes = std::size_t(32) << 20;

    TBitmap bitmap;
    std::vector<std::unique_ptr<TBitmap>> ribbonBitmaps;

private:
    // Draws what a full Render draws inside `area` (picture coordinates).
    void RenderArea(const picture::Box& area);
    // The ribbons' lines inside `a` (bitmap coordinates), without the cursor.
    void DrawLines(const TRect& a);
    // Brings the picture to its rendered size, redrawing what that uncovers,
    // the `changed` parts, and the old and the new cursor outlines.
    void Redraw(std::initializer_list<picture::Box> changed);
    // Redraws ribbon `index`'s small picture from element `from` on, its
    // width following the ribbon.
    void RenderRibbonFrom(std::size_t index, std::size_t from);
    // Redraws element `element` of ribbon `index` in both pictures.
    void RedrawElement(std::size_t index, std::size_t element);
    // The band a picture of w x h is held as: its first line and its lines.
    void Band(int w, int h, long long& top, int& lines) const;
    // Follows a change of the ribbons' lengths in lengths_; anything it
    // cannot follow (the set changed without a word) is counted anew.
    void TallyLengths(const Change& change);

    const RibbonSet& set_;
    std::vector<ChangeNotices*> followed_;
    bool smallOnDemand_;
    picture::Banding banding_;
    picture::Box drawnCursor_;
    int drawnWidth_ = 0, drawnHeight_ = 0;
    // Every ribbon's length, kept from the changes: the picture's width
    // without walking the set.
    LengthTally lengths_;
    std::atomic<long long> nextShare_{0};
};
