/*
 * Keeps the keys of the visible windows in the settings so that a later start can show them again.
 * A filter on the application object sees windows show and hide and queues NoteOpenWindows, which
 * rebuilds the whole list from what is visible. ReopenWindows reads that list and passes it to the
 * two reopen functions here. Tracking has to stop before the windows close at exit, or their
 * hiding would empty the list.
 */
#include "ui/OpenWindows.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QSettings>
#include <QTimer>
#include <QWidget>

#include "ui/Document.h"
#include "ui/GameSpriteWindow.h"
#include "ui/SpriteEditor.h"
#include "ui/Unit3.h"
#include "ui/WindowList.h"

const char* const kSpriteEditorKey = "spriteEditor";
const char* const kGameSpriteWindowKey = "gameSprites";

namespace {

QString SpriteKey() { return QStringLiteral("session/spriteEditorSprite"); }

// Watches every window's showing and closing; a minimised window (the
// system's own hide) still counts as open.
class Watcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && !event->spontaneous() &&
            watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow() && !queued_) {
            queued_ = true;
            // Runs once control is back in the event loop, so a burst of shows and hides costs one
            // rebuild. With the watcher as context, deleting it cancels a pending call.
            QTimer::singleShot(0, this, [this] {
                queued_ = false;
                NoteOpenWindows();
            });
        }
        return false;
    }

private:
    bool queued_ = false;
};

QPointer<Watcher> watcher;

}  // namespace

QString OpenWindowsKey() { return QStringLiteral("session/openWindows"); }

void NoteOpenWindows() {
    QStringList open;
    const auto windows = AllWindows();
    // The level window opens anyway: only the others are noted.
    for (std::size_t i = 1; i < windows.size(); ++i)
        if (windows[i].window && windows[i].window->isVisible()) open << QString::fromLatin1(windows[i].key);
    QSettings settings;
    if (SpriteEditor && SpriteEditor->isVisible()) {
        open << QString::fromLatin1(kSpriteEditorKey);
        settings.setValue(SpriteKey(), SpriteEditor->SpriteIndex());
    }
    if (TheGameSpriteWindow() && TheGameSpriteWindow()->isVisible()) open << QString::fromLatin1(kGameSpriteWindowKey);
    // The keys are added in a fixed order, so a plain comparison is enough to skip needless
    // writes.
    if (settings.value(OpenWindowsKey()).toStringList() != open) settings.setValue(OpenWindowsKey(), open);
}

void TrackOpenWindows(bool on) {
    if (!on) {
        // Deleting also clears the QPointer, so tracking can be started again later.
        delete watcher;
        return;
    }
    if (!watcher) {
        watcher = new Watcher(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(watcher);
    }
    NoteOpenWindows();
}

void ReopenSpriteEditor(const QStringList& open) {
    if (!open.contains(QString::fromLatin1(kSpriteEditorKey))) return;
    bool ok = false;
    // A missing or non-numeric value leaves ok false, and the editor opens on the current
    // selection. Sprite 37 gives column 5, row 2, each times kPitch.
    const int sprite = QSettings().value(SpriteKey()).toInt(&ok);
    // The editor edits the sheet's selection: the sprite is chosen there, as
    // a click on its cell would.
    if (ok && sprite >= 0 && sprite < SpriteSet::kCount)
        level.ribbonSet.spriteSet.SelectAt(sprite % 16 * SpriteSet::kPitch, sprite / 16 * SpriteSet::kPitch);
    OpenSpriteEditor();
}

void ReopenGameSpriteWindow(const QStringList& open) {
    if (open.contains(QString::fromLatin1(kGameSpriteWindowKey))) OpenGameSpriteWindow();
}
