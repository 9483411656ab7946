#include "ui/GameSpriteDocument.h"

#include "ui/Document.h"
#include "ui/DocumentEvents.h"
#include "ui/Edit.h"

namespace {

// Tells the game sprites' followers of every change: the document's
// announcements that name them (edits done, undo, redo, loads) and each
// change in the middle of a stroke, which only these windows need to see.
class GameSpriteNotices : public QObject {
    Q_OBJECT
public:
    static GameSpriteNotices& Instance() {
        static GameSpriteNotices* notices = [] {
            auto* n = new GameSpriteNotices(&DocumentEvents::Instance());
            FollowDocument(n, [n](const DocumentChange& change) {
                if (change.whole || (change.parts & part::kGameSprites)) emit n->changed();
            });
            return n;
        }();
        return *notices;
    }
signals:
    void changed();

private:
    using QObject::QObject;
};

}  // namespace

const GameSpriteList& DocumentGameSprites() { return level.GameSprites(); }

GameSpriteEdit::GameSpriteEdit() : edit_(std::make_unique<Edit>(part::kGameSprites)) {}
GameSpriteEdit::~GameSpriteEdit() = default;

Status GameSpriteEdit::Change(const std::function<void(GameSpriteList&)>& change, std::size_t sprite) {
    // The door puts a new list in place of the old one, so a new address
    // says the list changed.
    const GameSpriteList* before = &level.GameSprites();
    if (const Status s = level.EditGameSprites(change, sprite); !s) return s;
    if (&level.GameSprites() == before) return Status::Ok();
    changed_ = true;
    emit GameSpriteNotices::Instance().changed();
    return Status::Ok();
}

void GameSpriteEdit::Done() {
    if (edit_ && changed_) edit_->Done();
    edit_.reset();
}

void FollowGameSprites(QObject* receiver, std::function<void()> follow) {
    QObject::connect(&GameSpriteNotices::Instance(), &GameSpriteNotices::changed, receiver, std::move(follow));
}

#include "GameSpriteDocument.moc"
