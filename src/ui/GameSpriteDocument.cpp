#include "ui/GameSpriteDocument.h"

#include "model/GameSpriteFrames.h"
#include "platform/Text.h"
#include "ui/Edit.h"

// Until the document holds the game sprites as a part of its own, they are
// kept here, outside the history: each change is announced at once.
namespace {

GameSpriteList& Held() {
    static GameSpriteList list;
    return list;
}

class GameSpriteNotices : public QObject {
    Q_OBJECT
public:
    static GameSpriteNotices& Instance() {
        static GameSpriteNotices notices;
        return notices;
    }
signals:
    void changed();
};

}  // namespace

const GameSpriteList& DocumentGameSprites() { return Held(); }

GameSpriteEdit::GameSpriteEdit() = default;
GameSpriteEdit::~GameSpriteEdit() = default;

Status GameSpriteEdit::Change(const std::function<void(GameSpriteList&)>& change, std::size_t) {
    GameSpriteList copy = Held();
    change(copy);
    if (copy.sprites.size() > GameSpriteList::kMaxSprites)
        return Status::Fail(Text(VT_TEXT("GameSpriteDocument", "Игровых спрайтов не бывает больше %1"),
                                 GameSpriteList::kMaxSprites));
    for (const GameSprite& s : copy.sprites)
        if (const Status st = gamesprites::Check(s); !st) return st;
    if (copy == Held()) return Status::Ok();
    Held() = std::move(copy);
    changed_ = true;
    emit GameSpriteNotices::Instance().changed();
    return Status::Ok();
}

void GameSpriteEdit::Done() {}

void FollowGameSprites(QObject* receiver, std::function<void()> follow) {
    QObject::connect(&GameSpriteNotices::Instance(), &GameSpriteNotices::changed, receiver, follow);
}

#include "GameSpriteDocument.moc"
