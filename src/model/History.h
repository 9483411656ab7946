#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "model/Level.h"

// Undo and redo for the whole document, by snapshots. A snapshot holds the
// document's data (sprites, ribbons with their cursors, blocks, level rows,
// every current index and the sheet's selection), never a picture. Restoring
// one that differs from the document only in a few sprites' rows or a few
// elements' colours redraws the cells that show them, one that differs only
// in the level's rows renders the level picture; any other restore renders
// every picture anew. Snapshots share the parts an edit did not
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
    struct SpritesData {
        DocumentData::SpriteRows rows{};
        friend bool operator==(const SpritesData&, const SpritesData&) = default;
    };
    using RowsData = DocumentData::Rows;
    struct State {
        std::shared_ptr<const SpritesData> sprites;
        std::shared_ptr<const std::vector<Ribbon>> ribbons;
        std::shared_ptr<const std::vector<Block>> blocks;
        std::shared_ptr<const RowsData> rows;
        std::int32_t selected = 0;
        bool selectionShown = false;
        std::uint32_t currentRibbon = 0;
        std::uint32_t currentBlock = 0;
        std::uint32_t cursorRow = 0;
        std::uint32_t cursorPos = 0;
    };
    // The file content of each part, for the unsaved test. Shares the
    // snapshot parts it was taken from.
    struct Saved {
        std::shared_ptr<const SpritesData> sprites;
        std::shared_ptr<const std::vector<Ribbon>> ribbons;
        std::shared_ptr<const std::vector<Block>> blocks;
        std::shared_ptr<const RowsData> rows;
    };

    // The current document as a state, sharing every part that equals the
    // same part of one of `like`.
    State Capture(std::initializer_list<const State*> like) const;
    // Makes the document `s`; `now` is the document as it is, captured so
    // that the parts it shares with `s` are the same objects.
    void Restore(const State& s, const State& now);
    // The partial restores; false, with nothing changed, when the difference
    // is more than a few sprites and element colours (RestoreCells), or more
    // than the level's rows and cursor (RestoreLevel: the level picture alone
    // is rendered anew).
    bool RestoreCells(const State& s, const State& now);
    bool RestoreLevel(const State& s, const State& now);
    static bool SameSelections(const State& a, const State& b);
    bool SameContent(const State& s) const;
    void Trim();
    // Every state kept in undo_ or redo_ is held: its parts are counted once
    // in bytes_ however many states share them.
    void Hold(const State& s);
    void Release(const State& s);
    void ReleaseAll(std::vector<State>& states);
    static std::size_t Size(const SpritesData&);
    static std::size_t Size(const std::vector<Ribbon>&);
    static std::size_t Size(const std::vector<Block>&);
    static std::size_t Size(const RowsData&);
    static std::size_t UseCost();

    Level& level_;
    Limits limits_;
    std::deque<State> undo_;
    std::vector<State> redo_;
    std::optional<State> pending_;
    bool pendingJoins_ = false;
    std::uint64_t pendingRun_ = 0;
    std::uint64_t lastRun_ = 0;
    Saved saved_;
    unsigned forcedUnsaved_ = 0;
    struct Use {
        std::size_t count = 0;
        std::size_t bytes = 0;
    };
    std::unordered_map<const void*, Use> uses_;
    std::size_t bytes_ = 0;
};

// Renders every picture of the document from its data: the sheet, each
// ribbon's picture, the ribbons picture, the level and the current block
// (without one, the block picture is empty, as in a new document). The
// result is the same whatever was drawn before.
void RenderWholeDocument(Level& level);
