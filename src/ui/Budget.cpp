/*
 * Keeps the memory budget's figures in step with the document and shows them in labels. A change
 * restarts a timer; Take then collects the exports on the GUI thread, Work measures them on its
 * own thread, and Arrived receives the figures through the event loop and updates the labels.
 * mutex_ guards the hand-over in job_ and stop_, and the generation number in asked_ tells current
 * results from stale ones.
 */
#include "ui/Budget.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include "model/Level.h"
#include "ui/Document.h"
#include "ui/DocumentEvents.h"
#include "ui/Edit.h"
#include "ui/ProjectActions.h"

namespace {

// How long the edits must pause before the exports are taken: a stroke of
// the pencil takes them once, at its end.
constexpr int kPauseMs = 120;

}  // namespace

// The first call creates the timer, so it must come from the GUI thread.
BudgetWatch& BudgetWatch::Instance() {
    static BudgetWatch* watch = new BudgetWatch;  // lives to the program's end, its thread too
    return *watch;
}

BudgetWatch::BudgetWatch() {
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(kPauseMs);
    connect(timer_, &QTimer::timeout, this, [this] { Take(); });
    FollowDocument(this, [this](const DocumentChange& change) {
        if (change.parts || change.whole) Refresh();
    });
    worker_ = std::thread([this] { Work(); });
    Refresh();
}

BudgetWatch::~BudgetWatch() {
    {
        // Set under the lock, or the worker could test stop_, miss the wake-up and sleep on while
        // join() waits.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

void BudgetWatch::Refresh() {
    pending_ = true;
    // Starting a running timer begins it anew: changes at 0, 50 and 100 ms lead to one Take at
    // about 220 ms.
    timer_->start();
}

void BudgetWatch::Take() {
    // Not from a half-made change (a stroke still held, a question asked
    // inside an edit): once it is done.
    if (EditUnderWay()) return timer_->start();
    pending_ = false;
    const project::Project& p = ProjectSettings();
    if (!p.budgetBytes) {
        // The raised number also makes a result still being measured stale, so it cannot bring old
        // figures back.
        ++asked_;
        Arrived(asked_, {});
        return;
    }
    std::vector<budget::Export> exports = budget::Exports(p, level, &level.Objects());
    {
        std::lock_guard lock(mutex_);
        // The slot holds one job and a newer one replaces it: with 5 being measured and 6 waiting,
        // 7 drops 6, and 5 is ignored when it arrives.
        job_.emplace(++asked_, std::pair(std::move(exports), p.budgetBytes));
    }
    wake_.notify_one();
}

void BudgetWatch::Work() {
    for (;;) {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stop_ || job_; });
        if (stop_) return;
        auto job = std::move(*job_);
        job_.reset();
        // Measuring runs unlocked, so Take can leave the next job without waiting for it.
        lock.unlock();
        budget::Figures f = measurer_.Measure(job.second.first, job.second.second);
        QMetaObject::invokeMethod(
            this, [this, generation = job.first, f = std::move(f)]() mutable { Arrived(generation, std::move(f)); },
            Qt::QueuedConnection);
    }
}

void BudgetWatch::Arrived(std::uint64_t generation, budget::Figures figures) {
    // A later hand-over is on its way: these are stale already.
    if (generation != asked_) return;
    // Noted even when the figures are empty, or WaitUntilCurrent would go on waiting for them.
    shownGeneration_ = generation;
    if (figures.memory) shown_ = std::move(figures);
    else shown_.reset();
    emit figuresChanged();
}

// Takes the exports at once instead of waiting out the timer, then runs the event loop so that
// Arrived can be delivered. During an edit Take only restarts the timer, so each round tries again
// until ms have passed. Call it on the GUI thread; other events are handled meanwhile.
bool BudgetWatch::WaitUntilCurrent(int ms) {
    QElapsedTimer clock;
    clock.start();
    if (pending_) {
        timer_->stop();
        Take();
    }
    while (shownGeneration_ != asked_ || pending_) {
        if (clock.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (pending_) {
            timer_->stop();
            Take();
        }
    }
    return true;
}

// Exactly 0 left still reads as free; a negative remainder is shown as a positive excess.
QString BudgetWatch::Text(const budget::Figures& f) {
    const long long left = f.Left();
    return left >= 0 ? QCoreApplication::translate("Budget", "Данные: %1 из %2 байт, свободно %3")
                           .arg(f.used)
                           .arg(f.memory)
                           .arg(left)
                     : QCoreApplication::translate("Budget", "Данные: %1 из %2 байт, сверх на %3")
                           .arg(f.used)
                           .arg(f.memory)
                           .arg(-left);
}

QString BudgetWatch::Details(const budget::Figures& f) {
    QString t = QCoreApplication::translate("Budget", "Бюджет памяти проекта: экспорты и их байты в игре");
    for (const budget::Row& r : f.rows) {
        t += u'\n' + QString::fromStdString(r.name) + QStringLiteral(": ");
        t += r.inGame == r.plain
                 ? QCoreApplication::translate("Budget", "%1 байт").arg(r.plain)
                 : QCoreApplication::translate("Budget", "%1 байт, сжато %2").arg(r.plain).arg(r.inGame);
    }
    return t;
}

// Without figures the label is hidden and its old text left alone. The empty style sheet takes the
// red off once the data fits again.
void BudgetWatch::ShowOn(QLabel* label) const {
    label->setVisible(shown_.has_value());
    if (!shown_) return;
    label->setText(Text(*shown_));
    label->setToolTip(Details(*shown_));
    label->setStyleSheet(shown_->Over() ? QStringLiteral("color: #d00000; font-weight: bold") : QString());
}

QLabel* BudgetWatch::MakeLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("budget"));
    ShowOn(label);
    // With the label as context, the connection ends when the label is destroyed.
    connect(this, &BudgetWatch::figuresChanged, label, [this, label] { ShowOn(label); });
    return label;
}

void AttachBudget(QStatusBar* bar) { bar->addPermanentWidget(BudgetWatch::Instance().MakeLabel(bar)); }
