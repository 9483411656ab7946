#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "model/GameSprite.h"
#include "platform/Bitmap.h"

class BitmapView;
class GameSpriteEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTimer;

// «Игровые спрайты»: the game's characters, drawn pixel by pixel. A list of
// sprites (name, size, ink), the frames of the chosen one in a strip, the
// chosen frame enlarged to draw in (left button: ink, right: none; with
// «Маска» the mask instead: left hides the background, right shows it), the
// mask shown tinted, the previous frame faintly under the pen (onion skin)
// and the animation played at a chosen rate. Every change is one step of the
// document's history.
class GameSpriteWindow : public QWidget {
    Q_OBJECT
public:
    explicit GameSpriteWindow(QWidget* parent = nullptr);
    ~GameSpriteWindow() override;

    QListWidget* SpriteList;
    QPushButton* AddButton;
    QPushButton* DeleteButton;
    QPushButton* RenameButton;
    QSpinBox* WidthBox;
    QSpinBox* HeightBox;
    QComboBox* InkBox;
    QCheckBox* BrightBox;
    BitmapView* PixelView;
    QListWidget* FrameStrip;
    QCheckBox* MaskBox;   // draw the mask
    QCheckBox* OnionBox;  // the previous frame under the current one
    QPushButton* AutoMaskButton;
    BitmapView* PreviewView;
    QSpinBox* RateBox;    // frames a second
    QCheckBox* PlayBox;
    QTimer* PreviewTimer;
    QLabel* StatusLabel;

    // The document's game-sprite cursor (Level::CurrentGameSprite,
    // CurrentFrame), which undo, redo and a restore bring back with the list.
    int CurrentSprite() const;  // -1 with no sprite
    int CurrentFrame() const;
    void SelectSprite(int sprite);
    void SelectFrame(int frame);
    // Screen pixels a sprite pixel takes in the pixel view, grid line included.
    int Zoom() const { return zoom_; }
    // The point of the pixel view at the middle of sprite pixel (x, y).
    QPoint PixelPoint(int x, int y) const;

    void AddSprite();
    void DeleteSprite();
    void RenameSprite();
    void Resize(int width, int height);
    void SetInk(int ink, bool bright);

    void DuplicateFrame();
    void InsertFrame();
    void DeleteFrame();
    void MoveFrame(int by);
    void Mirror();
    void Flip();
    void Rotate();
    void Roll(int dx, int dy);
    void AutoMask();

    // The animation preview: the frame it shows, and one step of it (what
    // the timer does at each tick).
    int PreviewFrame() const { return previewFrame_; }
    void StepPreview();

    // «Нарезать из картинки…»: a picture, then the grid; the frames become a
    // new sprite after the current one.
    void CutFromPicture();
    // «Сохранить код…»: the layout and the form, then the file.
    void SaveCode();
    // «Показать на карте…»: the current frame over the map at a pixel.
    void ShowOverMap();

    // Mouse input on the pixel view, in its pixels.
    void PixelPress(QPoint at, Qt::MouseButton button);
    void PixelMove(QPoint at);
    void PixelRelease();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    const GameSprite* Current() const;
    // One step that changes the current sprite by `change`, which says
    // whether it changed it or refuses; refusals are shown.
    void ChangeSprite(const std::function<Status(GameSprite&)>& change);
    void ChangeFrame(GameSpriteFrame (*op)(const GameSprite&, int));
    void EndStroke();
    void StrokeTo(QPoint at);
    void Reload();
    void FillSpriteList();
    void FillFrameStrip();
    void Redraw();
    void DrawPreview();

    int previewFrame_ = 0;
    int zoom_ = 16;
    bool filling_ = false;
    TBitmap pixels_;
    TBitmap preview_;
    // A stroke of the pen draws on its own copy of the frame, which the view
    // shows, and gives it to the document once, as one step, when it ends:
    // a mouse move costs one frame, whatever the list holds.
    struct Stroke {
        std::size_t sprite = 0;
        std::size_t frame = 0;
        int columns = 1;
        GameSpriteFrame before;  // the frame as the document had it
        GameSpriteFrame drawn;
    };
    std::optional<Stroke> stroke_;
    // The frame to draw for the current sprite's frame `f`: the stroke's
    // while one draws on it.
    const GameSpriteFrame& ShownFrame(const GameSprite& s, int f) const;
    bool strokeSet_ = true;
    QPoint lastPixel_{-1, -1};
    // What the frame strip's icons show.
    std::vector<GameSpriteFrame> iconFrames_;
    int iconSprite_ = -1, iconWidth_ = 0, iconHeight_ = 0;
    std::uint8_t iconAttribute_ = 0;
};

GameSpriteWindow* TheGameSpriteWindow();
void OpenGameSpriteWindow();
void DestroyGameSpriteWindow();
// «Игровые спрайты…» in the level picture's context menu, and Ctrl+G in the level window.
void AddGameSpriteCommand(QWidget* window, QWidget* picture);

// The dialogs the window asks, replaceable for tests: each gets the dialog
// made and filled, and says whether it was confirmed. The real ones run it.
class GameSpriteCutDialog;
class GameSpriteCodeDialog;
void SetGameSpriteDialogAnswers(std::function<bool(GameSpriteCutDialog&)> cut,
                                std::function<bool(GameSpriteCodeDialog&)> code);
