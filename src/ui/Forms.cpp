/*
 * Builds the editor's windows, gives each its stored place and the document parts it is attached
 * to, and tears them down in reverse. The level window is made first and can stand alone while the
 * other four wait for a second step. A helper object that deletes itself holds a task back until a
 * window has painted.
 */
#include "ui/Forms.h"

#include <QEvent>
#include <QMetaObject>
#include <QTimer>
#include <QWidget>
#include <utility>

#include "ui/BitmapView.h"
#include "ui/Edit.h"
#include "ui/FormLook.h"
#include "ui/GameSpriteWindow.h"
#include "ui/MapWindow.h"
#include "ui/ProjectActions.h"
#include "ui/SpriteEditor.h"

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/WindowPlaces.h"

void CreateMainForm() {
    Form1 = new TForm1;
    EvenButtonTexts(Form1);
    KeepWindowPlace(Form1, QStringLiteral("level"));
    // The level window is the main one: closing it asks about every part.
    AttachToHistory(Form1, part::kAll);
    AddMapCommand(Form1, Form1->PaintBox1);
    AddGameSpriteCommand(Form1, Form1->PaintBox1);
}

void CreateOtherForms() {
    Form2 = new TForm2;
    KeepWindowPlace(Form2, QStringLiteral("ribbons"));
    Form3 = new TForm3;
    KeepWindowPlace(Form3, QStringLiteral("sprites"));
    Form4 = new TForm4;
    KeepWindowPlace(Form4, QStringLiteral("colour"));
    Form5 = new TForm5;
    KeepWindowPlace(Form5, QStringLiteral("blocks"));
    AttachToHistory(Form2, part::kSet | part::kSprites);
    AttachToHistory(Form3, part::kSprites);
    AttachToHistory(Form4, part::kSet);
    AttachToHistory(Form5, part::kSet | part::kSprites);
    for (QWidget* w : {static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form3), static_cast<QWidget*>(Form4),
                       static_cast<QWidget*>(Form5)}) {
        AcceptDroppedFiles(w);
        EvenButtonTexts(w);
    }
}

void CreateForms() {
    CreateMainForm();
    CreateOtherForms();
}

namespace {

// Watches a widget for its first paint and then, once that paint pass is
// over, runs its task; or after kLatestMs if the widget is never painted
// (its window shown minimised, say), so the task is never held back long.
class AfterPaint : public QObject {
public:
    static constexpr int kLatestMs = 1000;

    AfterPaint(QWidget* window, std::function<void()> task) : QObject(window), task_(std::move(task)) {
        window->installEventFilter(this);
        // With this object as its context the timer is dropped if the object goes first, so Run is
        // not called on a deleted one.
        QTimer::singleShot(kLatestMs, this, [this] { Run(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !queued_) {
            queued_ = true;
            // Queued, so Run starts from the event loop once the paint has returned; queued_ keeps
            // later paints from posting again.
            QMetaObject::invokeMethod(this, [this] { Run(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void Run() {
        // The paint and the timer can both get here; an empty task_ means the other came first.
        if (!task_) return;
        parent()->removeEventFilter(this);
        // Moved to a local because the task may destroy the window and, with it, this object; no
        // member is touched after the call.
        const std::function<void()> task = std::move(task_);
        task_ = nullptr;
        deleteLater();
        task();
    }

    std::function<void()> task_;
    bool queued_ = false;
};

}  // namespace

void AfterFirstPaint(QWidget* window, std::function<void()> task) { new AfterPaint(window, std::move(task)); }

// Form1 goes last because the windows built after it may use it.
void DestroyForms() {
    DestroyMapWindow();
    DestroyGameSpriteWindow();
    DestroySpriteEditor();
    delete Form5;
    Form5 = nullptr;
    delete Form4;
    Form4 = nullptr;
    delete Form3;
    Form3 = nullptr;
    delete Form2;
    Form2 = nullptr;
    delete Form1;
    Form1 = nullptr;
}
