#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "model/DocumentData.h"

#include "model/Level.h"

// Undo and redo for the whole document, by its values (DocumentData): every
// part with its cursors and selections, never a picture. Restoring one sets
// the document to it and tells what DocumentChanges finds between the two,
// so the pictures redraw what differs: a few sprites' rows or elements'
// colours cell by cell, the level's rows alone as the level picture,
// anything else every picture anew. Steps share the parts an edit did not
// touch, so a step usually costs one part, not the whole document.
//
// It also knows, per part, whether the document differs from what was last
// saved or loaded, by content: undoing back to the saved state, or redoing an
// edit by hand, counts as unchanged.
class History {
public:
    // The oldest steps go first when either bound is passed; the newest step
    // is always kept, however large.
    struct Limits {
        std::size_t maxSteps = 1000;
        std::size_t maxBytes = std::size_t(256) << 20;
    };

    explicit History(Level& level);
    History(Level& level, Limits limits);
    History(const History&) = delete;
    History& operator=(const History&) = delete;

    // Records the state an edit starts from and drops the redo steps.
    void Checkpoint();
    // Restore the state before the last edit / after the last undone edit and
    // render every picture; false, with nothing changed, when there is none.
    bool Undo();
    bool Redo();
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    std::size_t UndoCount() const { return undo_.size(); }
    std::size_t RedoCount() const { return redo_.size(); }

    // An edit in two halves, for callers that learn only afterwards whether
    // it happened. Begin records the starting state without touching the
    // steps; Commit makes it a step (and drops the redo steps) only when the
    // document's saved content really changed, so a refused edit or one that
    // found nothing to do leaves the redo steps alone; Cancel forgets it.
    //
    // A non-zero `run` joins the edit to the previous one when that carried
    // the same run and nothing came between: a run of colour clicks on one
    // element is one step.
    void Begin(std::uint64_t run = 0);
    void Commit();
    void Cancel();
    // Ends the current run: the next edit is a step of its own.
    void EndRun() { lastRun_ = 0; }

    // Forgets every step (a fresh document or a restored one).
    void Clear();

    // The parts (a mask of part::) whose saved content differs from what was
    // last marked saved.
    unsigned Unsaved() const;
    // The parts' current content is what their files now hold.
    void MarkSaved(unsigned parts);
    // The parts count as changed whatever their content (restored work).
    void MarkUnsaved(unsigned parts);

    // Bytes of memory the snapshots hold (each shared part once), as the
    // heap really spends them: every allocation at the size the allocator
    // gives it, its header and rounding included, and the history's own
    // bookkeeping.
    std::size_t Bytes() const;

private:
    // A step is the document's value; its parts are shared with the steps
    // beside it wherever they hold the same.
    using State = DocumentData;

    // The current document as a state, sharing every part that equals the
    // same part of one of `like` or of the saved content.
    State Capture(std::initializer_list<const State*> like) const;
    // Makes the document `s`; `now` is the document as it is.
    void Restore(const State& s, const State& now);
    // Whether the document's file content is `s`'s.
    bool SameContent(const State& s) const;
    // Capture for a state the document equalled when the change
    // journal's sequence was `at`: the level's rows no change has named
    // since are taken from it without a look (a long level edited in a row
    // costs that row), the other parts are looked at as above. Whatever
    // writes the rows between Begin and Commit tells it, as for the
    // pictures; Checkpoint makes no such assumption.
    State CaptureFrom(const State& base, std::uint64_t at) const;
    // Whether `captured`, made by CaptureFrom(s, ...), has `s`'s file content.
    bool SameContentAs(const State& captured, const State& s) const;
    void Trim();
    // Every state kept in undo_ or redo_ is held: its parts are counted once
    // in bytes_ however many states share them.
    void Hold(const State& s);
    void Release(const State& s);
    void ReleaseAll(std::vector<State>& states);
    // The unsaved test works from the document's change journal: a part
    // none of whose content changed since its answer keeps the answer, and
    // the set, whose ribbons can be tens of thousands, looks again only at
    // the ribbons that changed while it can. Anything that may have written
    // the document without a word (a step made, undo, redo, a save) starts
    // every part over.
    struct UnsavedAnswer {
        bool known = false;
        std::uint64_t at = 0;  // the journal's count it was worked out at
        bool unsaved = false;
    };
    bool SetUnsaved(const UnsavedAnswer& last) const;
    void MarkRibbon(std::size_t ribbon, bool differs) const;
    void ForgetUnsaved() const;

    Level& level_;
    Limits limits_;
    std::deque<State> undo_;
    std::vector<State> redo_;
    std::optional<State> pending_;
    std::uint64_t pendingAt_ = 0;  // the journal's sequence when pending_ was taken
    // The document as it was at the journal's sequence liveAt_, left by the
    // last Begin or Commit for the next Begin to start from; none after
    // anything that may write without a word (Checkpoint, undo, redo).
    std::optional<State> live_;
    std::uint64_t liveAt_ = 0;
    bool pendingJoins_ = false;
    std::uint64_t pendingRun_ = 0;
    std::uint64_t lastRun_ = 0;
    // What the files held when last marked saved: the parts' content counts,
    // their cursors do not.
    State saved_;
    unsigned forcedUnsaved_ = 0;
    mutable std::array<UnsavedAnswer, part::kCount> unsavedAnswers_{};
    mutable std::vector<bool> ribbonDiffers_;  // per ribbon: its elements are not the saved ones
    mutable std::size_t ribbonsDiffering_ = 0;
    mutable bool setOtherwiseDiffers_ = false;  // another number of ribbons, or other blocks
    struct Use {
        std::size_t count = 0;
        std::size_t bytes = 0;
    };
    std::unordered_map<const void*, Use> uses_;
    std::size_t bytes_ = 0;
};

// Tells every part of the document replaced (Level::Replaced(part::kAll)):
// every picture listening draws itself anew from the data, the sheet, each
// ribbon's picture, the ribbons picture, the level and the current block
// (without one, the block picture is empty, as in a new document). The
// result is the same whatever was drawn before.
void TellDocumentReplaced(Level& level);
