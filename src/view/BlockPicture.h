#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "model/Block.h"
#include "model/Changes.h"
#include "model/RibbonSet.h"
#include "platform/Bitmap.h"
#include "view/PictureParts.h"

// The current block's picture: its ribbons one under the other in cells of
// 26 pixels, as in the ribbons picture, with the outline of its current row.
// Without a current block the picture is empty.
class BlockPicture : public ChangeListener {
public:
    // Draws the picture. With `follow`, listens to those notices itself (the
    // blocks', the ribbons' and the sprites'); a picture that belongs to
    // DocumentPictures is told by it.
    explicit BlockPicture(const BlockSet& blocks, const RibbonSet& ribbons, std::initializer_list<ChangeNotices*> follow = {});
    ~BlockPicture();
    BlockPicture(const BlockPicture&) = delete;
    BlockPicture& operator=(const BlockPicture&) = delete;

    void Changed(const Change& change) override;
    void Render();
    picture::Box CursorBox() const;

    TBitmap bitmap;

private:
    std::size_t RibbonWidth(std::uint32_t ribbonIndex) const;
    void PictureSize(int& w, int& h) const;
    void RenderArea(const picture::Box& area);
    // As RibbonsPicture::Redraw.
    void Redraw(std::initializer_list<picture::Box> changed);
    // After ribbon `ribbon` changed from element `from` on (`widthChanged`:
    // an insertion or deletion) or only element `from` changed colour:
    // redraws the rows of the current block that show it.
    void RibbonChanged(std::size_t ribbon, std::size_t from, bool widthChanged);

    const BlockSet& blocks_;
    const RibbonSet& ribbons_;
    std::vector<ChangeNotices*> followed_;
    picture::Box drawnCursor_;
};
