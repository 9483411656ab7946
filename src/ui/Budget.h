#pragma once

#include <QObject>
#include <QString>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

#include "model/BudgetFigures.h"

class QLabel;
class QStatusBar;
class QTimer;

// The game's memory budget while the maker designs: the bytes of every
// export the open project names against its [budget], shown in the level
// window's status bar and in the map window, red when over. An edit only
// restarts a short timer; when the edits pause, the exports' bytes are
// taken (cheap) and a worker thread compresses what changed, so no edit
// waits for a compressor. Without a project, or a project without
// [budget], the labels are hidden.
class BudgetWatch : public QObject {
    Q_OBJECT
public:
    static BudgetWatch& Instance();
    ~BudgetWatch() override;

    // A label that shows the figures from now on (it is the label's
    // parent's to delete).
    QLabel* MakeLabel(QWidget* parent);
    // The figures shown now; none before the first are worked out.
    const std::optional<budget::Figures>& Shown() const { return shown_; }
    // Works them out again soon (a project opened or closed).
    void Refresh();
    // For the tests: waits until the figures shown are those of the
    // document as it is now. False after `ms` without them.
    bool WaitUntilCurrent(int ms = 10000);

    // The label's text and its tool tip for these figures.
    static QString Text(const budget::Figures& f);
    static QString Details(const budget::Figures& f);

signals:
    void figuresChanged();

private:
    BudgetWatch();
    void Take();
    void Work();
    void Arrived(std::uint64_t generation, budget::Figures figures);
    void ShowOn(QLabel* label) const;

    QTimer* timer_ = nullptr;
    std::optional<budget::Figures> shown_;
    std::uint64_t asked_ = 0;   // the latest generation handed to the worker
    std::uint64_t shownGeneration_ = 0;
    bool pending_ = false;      // an edit since the last hand-over

    // The worker's side.
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::optional<std::pair<std::uint64_t, std::pair<std::vector<budget::Export>, std::size_t>>> job_;
    budget::Measurer measurer_;  // the worker's alone
    std::thread worker_;
};

// The budget label in the level window's status bar.
void AttachBudget(QStatusBar* bar);
