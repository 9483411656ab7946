/*
 * Feeds scripted answers to the program's dialogs, builds a fresh document with its windows for
 * each test, and drives and inspects those windows by mouse events and grabbed pixels. A test
 * queues its answers first and then triggers a handler; each dialog call records what it was asked
 * before it takes the front answer of its queue. A call with no usable answer records a test
 * failure and still returns a value, so the handler can finish. Teardown reports the answers left
 * over, which makes a script fail both when it is too short and when it is too long.
 */
#include "FakeDialogs.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QSettings>
#include <QTest>
#include <memory>

#include "platform/Bitmap.h"
#include "ui/BitmapView.h"
#include "ui/Edit.h"
#include "ui/Forms.h"
#include "ui/Unit1.h"

namespace {

const char* KindName(FakeDialogs::Kind kind) { return kind == FakeDialogs::Kind::Open ? "open" : "save"; }

}  // namespace

void FakeDialogs::AnswerOpen(const QString& fileName, int filterIndex) {
    // Open and save answers share one queue, so a test also fixes the order in which the two kinds
    // of dialog appear.
    fileAnswers_.push_back({Kind::Open, {true, fileName, filterIndex}});
}

void FakeDialogs::AnswerSave(const QString& fileName, int filterIndex) {
    fileAnswers_.push_back({Kind::Save, {true, fileName, filterIndex}});
}

void FakeDialogs::CancelOpen() { fileAnswers_.push_back({Kind::Open, {false, QString(), 1}}); }

void FakeDialogs::CancelSave() { fileAnswers_.push_back({Kind::Save, {false, QString(), 1}}); }

// A cancelled box is queued as an empty optional; that differs from an empty queue, which is a
// test failure.
void FakeDialogs::AnswerInput(std::optional<QString> text) { inputAnswers_.push_back(std::move(text)); }

void FakeDialogs::AnswerImport(ImportOutput output, bool shareInverse) {
    importAnswers_.push_back({true, output, shareInverse});
}

void FakeDialogs::CancelImport() { importAnswers_.push_back({}); }

// The checks are non-fatal, so one leftover answer does not stop the other queues from being
// reported and emptied. The blanket answers are reset without a check, because they may rightly go
// unused.
void FakeDialogs::ExpectAllAnswered() {
    EXPECT_TRUE(fileAnswers_.empty()) << fileAnswers_.size() << " file dialog answer(s) never asked for";
    EXPECT_TRUE(inputAnswers_.empty()) << inputAnswers_.size() << " input box answer(s) never asked for";
    EXPECT_TRUE(importAnswers_.empty()) << importAnswers_.size() << " import dialog answer(s) never asked for";
    fileAnswers_.clear();
    inputAnswers_.clear();
    EXPECT_TRUE(saveAnswers_.empty()) << saveAnswers_.size() << " close question answer(s) never asked for";
    EXPECT_TRUE(yesNoAnswers_.empty()) << yesNoAnswers_.size() << " yes-or-no answer(s) never asked for";
    importAnswers_.clear();
    saveAnswers_.clear();
    yesNoAnswers_.clear();
    everyYesNo_.reset();
    everySaveChanges_.reset();
}

void FakeDialogs::AnswerSaveChanges(SaveAnswer answer) { saveAnswers_.push_back(answer); }

void FakeDialogs::AnswerEverySaveChanges(std::optional<SaveAnswer> answer) { everySaveChanges_ = answer; }

void FakeDialogs::AnswerYesNo(bool yes) { yesNoAnswers_.push_back(yes); }

void FakeDialogs::AnswerEveryYesNo(std::optional<bool> answer) { everyYesNo_ = answer; }

SaveAnswer FakeDialogs::AskSaveChanges(QWidget*, const QString& text) {
    questions << text;
    // A queued answer goes before the blanket one. With Discard queued and Cancel as the blanket
    // answer, the first question gets Discard and the second gets Cancel.
    if (saveAnswers_.empty() && everySaveChanges_) return *everySaveChanges_;
    if (saveAnswers_.empty()) {
        ADD_FAILURE() << "the close question \"" << text.toStdString() << "\" was asked with no answer scripted";
        return SaveAnswer::Cancel;
    }
    const SaveAnswer answer = saveAnswers_.front();
    saveAnswers_.pop_front();
    return answer;
}

// The button texts and the default button are ignored: an unscripted question is answered no even
// where yes would be the default.
bool FakeDialogs::AskYesNo(QWidget*, const QString& text, const QString&, const QString&, bool) {
    questions << text;
    if (yesNoAnswers_.empty() && everyYesNo_) return *everyYesNo_;
    if (yesNoAnswers_.empty()) {
        ADD_FAILURE() << "the question \"" << text.toStdString() << "\" was asked with no answer scripted";
        return false;
    }
    const bool answer = yesNoAnswers_.front();
    yesNoAnswers_.pop_front();
    return answer;
}

FileChoice FakeDialogs::NextFile(Kind kind) {
    if (fileAnswers_.empty()) {
        ADD_FAILURE() << "a " << KindName(kind) << " dialog was asked for with no answer scripted";
        return {};
    }
    // Copied before the pop, which destroys the front element.
    FileAnswer answer = fileAnswers_.front();
    fileAnswers_.pop_front();
    // The mismatched answer has already been removed. If a save answer and then an open answer are
    // queued and an open dialog comes first, that call fails and uses up the save answer, and the
    // next open dialog gets the open answer.
    if (answer.kind != kind) {
        ADD_FAILURE() << "a " << KindName(kind) << " dialog was asked for, but the next answer is for a "
                      << KindName(answer.kind) << " dialog";
        return {};
    }
    return answer.choice;
}

FileChoice FakeDialogs::OpenFile(QWidget*, const QString& filter, const QString& title, const QString& folder) {
    // The open call has no filter index parameter, so 1 is recorded to fill the field.
    fileRequests.push_back({Kind::Open, filter, 1, title, folder});
    return NextFile(Kind::Open);
}

FileChoice FakeDialogs::SaveFile(QWidget*, const QString& filter, int filterIndex, const QString& title,
                                 const QString& folder) {
    fileRequests.push_back({Kind::Save, filter, filterIndex, title, folder});
    return NextFile(Kind::Save);
}

void FakeDialogs::ShowMessage(QWidget*, const QString& text) { messages << text; }

void FakeDialogs::ShowWarning(QWidget*, const QString& text) {
    messages << text;
    warnings << text;
}

QString FakeDialogs::InputBox(QWidget*, const QString& caption, const QString& prompt, const QString& defaultText) {
    inputs.push_back({caption, prompt, defaultText});
    if (inputAnswers_.empty()) {
        ADD_FAILURE() << "an input box \"" << caption.toStdString() << "\" was asked for with no answer scripted";
        return defaultText;
    }
    std::optional<QString> answer = inputAnswers_.front();
    inputAnswers_.pop_front();
    // Cancelling returns the default text, so the caller cannot tell it from confirming the box
    // unchanged.
    return answer ? *answer : defaultText;
}

ImportAnswer FakeDialogs::AskImport(QWidget*, const ImportQuestion& question) {
    importQuestions.push_back(question);
    if (importAnswers_.empty()) {
        ADD_FAILURE() << "an import dialog was asked for with no answer scripted";
        return {};
    }
    const ImportAnswer answer = importAnswers_.front();
    importAnswers_.pop_front();
    return answer;
}

void ResetLevel() {
    // The pictures are built from the level, so they are destroyed before it and constructed after
    // it. Both objects keep their addresses, and the history is reset once the new document is in
    // place.
    std::destroy_at(&pictures);
    std::destroy_at(&level);
    std::construct_at(&level);
    std::construct_at(&pictures, level);
    ResetDocumentHistory();
}

void FormsTest::SetUp() {
    // Every test starts as on a first run: no window places, no folders.
    QSettings().clear();
    ResetLevel();
    // Installed before the windows are created, so a dialog asked for during their construction
    // already reaches the script.
    SetDialogs(&dialogs);
    CreateForms();
    ShowAndWait(Form1);
}

void FormsTest::TearDown() {
    // The windows go first, while the scripted dialogs are still installed to take a late
    // question. Leftover answers are counted last, when no window can ask for them any more.
    DestroyForms();
    SetDialogs(nullptr);
    dialogs.ExpectAllAnswered();
}

void ShowAndWait(QWidget* window) {
    window->show();
    // Exposure is reported by the window system some time after show(); the events then still
    // pending are processed so that tests start from a settled window.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    QApplication::processEvents();
}

namespace {

void SendMouse(BitmapView* view, QEvent::Type type, QPoint point, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(point), QPointF(view->mapToGlobal(point)), button, buttons, Qt::NoModifier);
    // Sent straight to the view, without a lookup of the widget under the point, so points outside
    // the box arrive too. The handler has finished when this returns, and a test can check its
    // effects at once.
    QApplication::sendEvent(view, &event);
}

}  // namespace

void PressAt(BitmapView* view, QPoint point, Qt::MouseButton button) {
    SendMouse(view, QEvent::MouseButtonPress, point, button, button);
}

void ReleaseAt(BitmapView* view, QPoint point, Qt::MouseButton button) {
    // Qt reports the buttons still down after the event, so a release names its button but holds
    // none, while a press lists its button in both places.
    SendMouse(view, QEvent::MouseButtonRelease, point, button, Qt::NoButton);
}

void ClickAt(BitmapView* view, QPoint point, Qt::MouseButton button) {
    PressAt(view, point, button);
    ReleaseAt(view, point, button);
}

void DoubleClickAt(BitmapView* view, QPoint point) {
    ClickAt(view, point);
    SendMouse(view, QEvent::MouseButtonDblClick, point, Qt::LeftButton, Qt::LeftButton);
    ReleaseAt(view, point, Qt::LeftButton);
}

void MoveTo(BitmapView* view, QPoint point, Qt::MouseButtons held) {
    // A move is caused by no button; those held down appear only in the button state.
    SendMouse(view, QEvent::MouseMove, point, Qt::NoButton, held);
}

namespace {

QImage Grab(QWidget* widget) {
    // The conversion gives every grab the same opaque 32-bit format, whatever the platform paints
    // in.
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

::testing::AssertionResult ShowsBitmap(QWidget* widget, const TBitmap& bitmap, QPoint origin) {
    const QImage image = Grab(widget);
    // At a ratio of 2 the grab would have two image pixels for each widget pixel along each axis,
    // and the coordinates below would no longer match, so this is a failure and not a comparison.
    if (image.devicePixelRatio() != 1.0)
        return ::testing::AssertionFailure() << "device pixel ratio " << image.devicePixelRatio();
    const QRect area = QRect(origin, QSize(bitmap.Width(), bitmap.Height()));
    // Checked before the loop because QImage::pixel needs coordinates inside the image.
    if (!image.rect().contains(area))
        return ::testing::AssertionFailure() << "widget " << image.width() << "x" << image.height()
                                             << " cannot hold bitmap " << bitmap.Width() << "x" << bitmap.Height()
                                             << " at (" << origin.x() << "," << origin.y() << ")";
    int mismatches = 0;
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    for (int y = 0; y < bitmap.Height(); ++y) {
        const TColor* row = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            // The alpha byte is forced on both sides so that only colour counts: a bitmap value of
            // 0x00123456 matches a shown 0xFF123456.
            const unsigned shown = image.pixel(origin.x() + x, origin.y() + y) | 0xFF000000u;
            const unsigned want = row[x] | 0xFF000000u;
            if (shown == want) continue;
            // Only the first difference is described, in row order; later ones are just counted,
            // which keeps the message short when a whole picture is wrong.
            if (mismatches++ == 0)
                result = ::testing::AssertionFailure()
                         << "bitmap pixel (" << x << "," << y << ") is " << std::hex << want << " but the widget shows "
                         << shown << std::dec;
        }
    }
    if (mismatches > 1) result << " (" << mismatches << " pixels differ)";
    return result;
}

// The point must lie inside the widget. Each call grabs the whole widget again, so the value
// reflects its state at that moment.
unsigned PaintedPixel(QWidget* widget, int x, int y) { return Grab(widget).pixel(x, y); }
