/*
 * Keeps undo and redo steps as states whose content parts are shared objects, so unchanged parts
 * can be recognised by pointer. Capture turns the live level into such a state; Undo and Redo
 * capture the present onto the opposite stack, then Restore the popped state with the narrowest
 * redraw that covers the difference. Checkpoint adds a step at once, while Begin parks a state in
 * pending_ and Commit decides whether it counts. A state entering undo_ or redo_ must go through
 * Hold and one leaving through Release, because Trim relies on bytes_.
 */
#include "model/History.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

// What a part's file holds, without cursors: the unsaved test and the
// "did the edit change anything" test look only at this.
bool SameRibbonContent(const std::vector<Ribbon>& a, const std::vector<Ribbon>& b) {
    return std::ranges::equal(a, b, [](const Ribbon& x, const Ribbon& y) { return SameElements(x.sprites, y.sprites); });
}

bool SameBlockContent(const std::vector<Block>& a, const std::vector<Block>& b) {
    return std::ranges::equal(
        a, b, [](const Block& x, const Block& y) { return x.ribbons == y.ribbons && x.name == y.name; });
}

// Picks `candidate` when it holds exactly `current`, so equal parts are
// stored once.
template <class T, class States, class Member>
std::shared_ptr<const T> Share(const T& current, const States& like, Member member) {
    // Null states and null parts are skipped: callers pass a null top when a stack is empty, and
    // the constructor captures before saved_ holds anything.
    for (const auto* s : like)
        if (s && s->*member && *(s->*member) == current) return s->*member;
    return std::make_shared<const T>(current);
}

}  // namespace

History::History(Level& level) : History(level, Limits{}) {}

// The document as it stands at construction counts as saved.
History::History(Level& level, Limits limits) : level_(level), limits_(limits) {
    const State now = Capture({});
    saved_ = {now.sprites, now.ribbons, now.blocks, now.rows};
}

History::State History::Capture(std::initializer_list<const State*> like) const {
    const SpriteSet& ss = level_.ribbonSet.spriteSet;
    SpritesData sprites;
    for (int i = 0; i < SpriteSet::kCount; ++i) sprites.rows[std::size_t(i)] = ss.sprites[std::size_t(i)].rows;
    State s;
    std::vector<const State*> all(like);
    // Sharing with the saved content as well keeps a saved-then-edited
    // document from holding its saved parts twice.
    State savedAsState;
    savedAsState.sprites = saved_.sprites;
    savedAsState.ribbons = saved_.ribbons;
    savedAsState.blocks = saved_.blocks;
    savedAsState.rows = saved_.rows;
    // Saved content goes last, so a part that equals both a listed state and the saved one takes
    // the listed state's object. Restore depends on this, as it compares pointers with the state
    // that Undo and Redo list first.
    all.push_back(&savedAsState);
    s.sprites = Share(sprites, all, &State::sprites);
    s.ribbons = Share(level_.ribbonSet.ribbons, all, &State::ribbons);
    s.blocks = Share(level_.blockSet.blocks, all, &State::blocks);
    s.rows = Share(level_.rows, all, &State::rows);
    s.selected = ss.selected;
    s.selectionShown = ss.selectionShown;
    s.currentRibbon = level_.ribbonSet.currentRibbon;
    s.currentBlock = level_.blockSet.currentBlock;
    s.cursorRow = level_.cursorRow;
    s.cursorPos = level_.cursorPos;
    return s;
}

// The sheet's selection and the ribbons' and blocks' current ones, which
// the ribbons, block and sheet pictures show.
bool History::SameSelections(const State& a, const State& b) {
    return a.selected == b.selected && a.selectionShown == b.selectionShown && a.currentRibbon == b.currentRibbon &&
           a.currentBlock == b.currentBlock;
}

bool History::RestoreCells(const State& s, const State& now) {
    // Up to this many changed sprites and elements are redrawn cell by cell.
    constexpr std::size_t kMaxCells = 64;
    if (s.blocks != now.blocks || s.rows != now.rows || !SameSelections(s, now) || s.cursorRow != now.cursorRow ||
        s.cursorPos != now.cursorPos)
        return false;
    std::vector<std::uint8_t> sprites;
    if (s.sprites != now.sprites)
        for (std::size_t i = 0; i < SpriteSet::kCount; ++i)
            if (s.sprites->rows[i] != now.sprites->rows[i]) sprites.push_back(std::uint8_t(i));
    std::vector<std::pair<std::size_t, std::size_t>> elements;
    if (s.ribbons != now.ribbons) {
        const std::vector<Ribbon>& to = *s.ribbons;
        const std::vector<Ribbon>& from = *now.ribbons;
        if (to.size() != from.size()) return false;
        // An element may differ in its attribute alone; another sprite, another size or a moved
        // ribbon cursor ends the partial restore. The limit is tested after each ribbon, so a
        // large recolouring stops the comparison early: 40 sprites and 25 elements make 65, one
        // too many.
        for (std::size_t r = 0; r < to.size(); ++r) {
            if (to[r].cursor != from[r].cursor || to[r].Size() != from[r].Size()) return false;
            for (std::size_t e = 0; e < to[r].Size(); ++e) {
                if (to[r].sprites[e].spriteIndex != from[r].sprites[e].spriteIndex) return false;
                if (to[r].sprites[e].attribute != from[r].sprites[e].attribute) elements.emplace_back(r, e);
            }
            if (sprites.size() + elements.size() > kMaxCells) return false;
        }
    }
    // Needed again for the case where the ribbons are shared and the loop did not run, as with 65
    // changed sprites. Nothing has been written up to here, so a refusal leaves the document
    // untouched.
    if (sprites.size() + elements.size() > kMaxCells) return false;

    SpriteSet& ss = level_.ribbonSet.spriteSet;
    // All the data goes in before the first change call, so whatever reacts to one cell already
    // finds the others restored.
    for (std::uint8_t i : sprites) ss.sprites[i].rows = s.sprites->rows[i];
    for (auto [r, e] : elements) level_.ribbonSet.ribbons[r].sprites[e] = (*s.ribbons)[r].sprites[e];
    for (std::uint8_t i : sprites) level_.SpriteChanged(i);
    for (auto [r, e] : elements) level_.ElementChanged(r, e);
    return true;
}

bool History::RestoreLevel(const State& s, const State& now) {
    const bool sameSprites = s.sprites == now.sprites || s.sprites->rows == now.sprites->rows;
    // A moved level cursor is accepted here, unlike in RestoreCells, because it is written
    // together with the rows before the level part is announced.
    if (!sameSprites || s.ribbons != now.ribbons || s.blocks != now.blocks || !SameSelections(s, now)) return false;
    level_.rows = *s.rows;
    level_.cursorRow = s.cursorRow;
    level_.cursorPos = s.cursorPos;
    level_.Replaced(part::kLevel);
    return true;
}

void History::Restore(const State& s, const State& now) {
    // Tried from the narrowest restore to the widest. One that declines has changed nothing, so
    // the next can start from the same document.
    if (RestoreCells(s, now) || RestoreLevel(s, now)) return;
    DocumentData d;
    d.spriteRows = s.sprites->rows;
    d.selectedSprite = s.selected;
    d.selectionShown = s.selectionShown;
    d.ribbons = *s.ribbons;
    d.currentRibbon = s.currentRibbon;
    d.blocks = *s.blocks;
    d.currentBlock = s.currentBlock;
    d.rows = *s.rows;
    d.cursorRow = s.cursorRow;
    d.cursorPos = s.cursorPos;
    level_.SetData(std::move(d));
}

bool History::SameContent(const State& s) const {
    const SpriteSet& ss = level_.ribbonSet.spriteSet;
    for (std::size_t i = 0; i < SpriteSet::kCount; ++i)
        if (ss.sprites[i].rows != s.sprites->rows[i]) return false;
    return SameRibbonContent(level_.ribbonSet.ribbons, *s.ribbons) &&
           SameBlockContent(level_.blockSet.blocks, *s.blocks) && level_.rows == *s.rows;
}

void History::Hold(const State& s) {
    // Parts are keyed by address. The first holder adds the part's size and notes it; later
    // holders only raise the count. Two steps with the same sprites pay for them once, plus
    // sizeof(State) each.
    auto hold = [this](const auto& p) {
        Use& use = uses_[p.get()];
        if (use.count++ == 0) {
            use.bytes = Size(*p) + UseCost();
            bytes_ += use.bytes;
        }
    };
    bytes_ += sizeof(State);
    hold(s.sprites);
    hold(s.ribbons);
    hold(s.blocks);
    hold(s.rows);
}

void History::Release(const State& s) {
    // Takes off the amount noted by Hold, so additions and removals match. The state must still
    // own its parts here: once they are freed, another part could get the same address and lose a
    // count that is not its own.
    auto release = [this](const auto& p) {
        auto it = uses_.find(p.get());
        if (it == uses_.end()) return;
        if (--it->second.count == 0) {
            bytes_ -= it->second.bytes;
            uses_.erase(it);
        }
    };
    bytes_ -= sizeof(State);
    release(s.sprites);
    release(s.ribbons);
    release(s.blocks);
    release(s.rows);
}

void History::ReleaseAll(std::vector<State>& states) {
    for (const State& s : states) Release(s);
    states.clear();
}

// Unlike Commit, this makes a step without testing whether anything changes. Resetting lastRun_
// keeps a later Begin from joining across it.
void History::Checkpoint() {
    Cancel();
    const State* top = undo_.empty() ? nullptr : &undo_.back();
    undo_.push_back(Capture({top}));
    Hold(undo_.back());
    ReleaseAll(redo_);
    lastRun_ = 0;
    Trim();
}

// The live document becomes the redo step before it is overwritten, so Redo can return to this
// point with its cursors and selection.
bool History::Undo() {
    Cancel();
    lastRun_ = 0;
    if (undo_.empty()) return false;
    State back = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back(Capture({&back, redo_.empty() ? nullptr : &redo_.back()}));
    Hold(redo_.back());
    Restore(back, redo_.back());
    // Released last: the new redo step is already held, so parts common to both keep a count above
    // zero and stay in uses_.
    Release(back);
    return true;
}

bool History::Redo() {
    Cancel();
    lastRun_ = 0;
    if (redo_.empty()) return false;
    State next = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back(Capture({&next, undo_.empty() ? nullptr : &undo_.back()}));
    Hold(undo_.back());
    Restore(next, undo_.back());
    Release(next);
    // Redo lengthens undo_, the stack that Trim shortens, so the bounds are tested again.
    Trim();
    return true;
}

void History::Begin(std::uint64_t run) {
    Cancel();
    pendingRun_ = run;
    // When run 7 was the last one committed and 7 begins again, no state is captured, and one Undo
    // goes back to before the first click. Run 0 never joins. The undo_ test covers a step that is
    // no longer there to join.
    pendingJoins_ = run != 0 && run == lastRun_ && !undo_.empty();
    if (!pendingJoins_) pending_ = Capture({undo_.empty() ? nullptr : &undo_.back()});
}

void History::Commit() {
    // No redo steps can exist here: lastRun_ is set by a Commit that dropped them, and Undo, the
    // one place that adds them, resets it.
    if (pendingJoins_) {
        pendingJoins_ = false;
        return;  // the run's step already holds the state before its first click
    }
    if (!pending_) return;
    State before = std::move(*pending_);
    pending_.reset();
    if (SameContent(before)) {
        // Nothing a file holds changed (a cursor move, or an edit with
        // nothing to act on): no step, and the run goes on only if unbroken.
        if (pendingRun_ != lastRun_) lastRun_ = 0;
        return;
    }
    // A pending state is not counted in bytes_; it enters the count now that it is a step.
    undo_.push_back(std::move(before));
    Hold(undo_.back());
    ReleaseAll(redo_);
    lastRun_ = pendingRun_;
    Trim();
}

void History::Cancel() {
    pending_.reset();
    pendingJoins_ = false;
}

// The saved content and the forced marks are kept, so forgetting the steps does not alter what
// Unsaved reports.
void History::Clear() {
    Cancel();
    for (const State& s : undo_) Release(s);
    undo_.clear();
    ReleaseAll(redo_);
    lastRun_ = 0;
}

// The content test can only add to the forced bits, so a part given to MarkUnsaved stays reported
// even when it equals its saved content. A change in ribbons or in blocks sets the same bit.
unsigned History::Unsaved() const {
    unsigned parts = forcedUnsaved_;
    const SpriteSet& ss = level_.ribbonSet.spriteSet;
    for (std::size_t i = 0; i < SpriteSet::kCount; ++i)
        if (ss.sprites[i].rows != saved_.sprites->rows[i]) {
            parts |= part::kSprites;
            break;
        }
    if (!SameRibbonContent(level_.ribbonSet.ribbons, *saved_.ribbons) ||
        !SameBlockContent(level_.blockSet.blocks, *saved_.blocks))
        parts |= part::kSet;
    if (level_.rows != *saved_.rows) parts |= part::kLevel;
    return parts;
}

// The whole document is captured, but only the named parts replace their saved pointers; the
// others are still compared with their older content.
void History::MarkSaved(unsigned parts) {
    const State* top = undo_.empty() ? nullptr : &undo_.back();
    const State now = Capture({top});
    if (parts & part::kSprites) saved_.sprites = now.sprites;
    if (parts & part::kSet) {
        saved_.ribbons = now.ribbons;
        saved_.blocks = now.blocks;
    }
    if (parts & part::kLevel) saved_.rows = now.rows;
    forcedUnsaved_ &= ~parts;
}

// Bits outside part::kAll are dropped, so Unsaved cannot report a part that does not exist.
void History::MarkUnsaved(unsigned parts) { forcedUnsaved_ |= parts & part::kAll; }

namespace {

// What an allocation of `n` bytes really takes from the heap: the C library's
// allocator (glibc's layout on 64-bit systems) adds an 8-byte size word and
// rounds up to 16 bytes, 32 at the least; large blocks are mapped whole pages.
// Nothing is allocated for an empty container.
std::size_t HeapCost(std::size_t n) {
    if (n == 0) return 0;
    constexpr std::size_t kLargeBlock = std::size_t(128) << 10;
    constexpr std::size_t kPage = 4096;
    // With 8-byte words, 131072 bytes become 33 pages, or 135168 bytes, because the two added
    // words push the request past 32 pages.
    if (n >= kLargeBlock) return (n + 2 * sizeof(std::size_t) + kPage - 1) / kPage * kPage;
    // A request for 24 bytes costs 32, and one for 25 costs 48, since 33 is rounded up to the next
    // multiple of 16.
    return std::max<std::size_t>(32, (n + sizeof(std::size_t) + 15) / 16 * 16);
}

// A part made by make_shared sits in one block behind the shared owner's
// header (its virtual table pointer and its two counts).
template <class T>
std::size_t SharedCost() {
    return HeapCost(sizeof(void*) + 2 * sizeof(std::int32_t) + sizeof(T));
}

template <class T>
std::size_t BufferCost(const std::vector<T>& v) {
    // Capacity is measured, not size, because a vector's spare room takes heap too.
    return HeapCost(v.capacity() * sizeof(T));
}

std::size_t StringCost(const std::string& s) {
    // Short strings live inside the object.
    return s.capacity() < sizeof(std::string) ? 0 : HeapCost(s.capacity() + 1);
}

}  // namespace

std::size_t History::Size(const SpritesData&) { return SharedCost<SpritesData>(); }

// The Ribbon objects lie inside the outer buffer, so the loop adds just the separate sprite buffer
// of each.
std::size_t History::Size(const std::vector<Ribbon>& ribbons) {
    std::size_t n = SharedCost<std::vector<Ribbon>>() + BufferCost(ribbons);
    for (const Ribbon& r : ribbons) n += BufferCost(r.sprites);
    return n;
}

std::size_t History::Size(const std::vector<Block>& blocks) {
    std::size_t n = SharedCost<std::vector<Block>>() + BufferCost(blocks);
    for (const Block& b : blocks) n += BufferCost(b.ribbons) + StringCost(b.name);
    return n;
}

// The row vectors themselves are part of RowsData and so of the shared block; only their buffers
// are added.
std::size_t History::Size(const RowsData& rows) {
    std::size_t n = SharedCost<RowsData>();
    for (const auto& row : rows) n += BufferCost(row);
    return n;
}

// The bookkeeping of one held part: its node in uses_ and a bucket.
std::size_t History::UseCost() {
    return HeapCost(sizeof(void*) + sizeof(std::pair<const void* const, Use>)) + sizeof(void*);
}

std::size_t History::Bytes() const { return bytes_; }

// A maxSteps of 0 works as 1, so the newest step survives both loops. bytes_ includes redo steps,
// yet only undo steps are dropped. A step that shares its parts with others frees little more than
// its own State, so reaching the byte limit may take many drops. Release reads the front state and
// must come before the pop.
void History::Trim() {
    auto dropOldest = [this] {
        Release(undo_.front());
        undo_.pop_front();
    };
    while (undo_.size() > std::max<std::size_t>(limits_.maxSteps, 1)) dropOldest();
    while (undo_.size() > 1 && bytes_ > limits_.maxBytes) dropOldest();
}

// Changes no data; it sends one notice and leaves the drawing to the listeners.
void RenderWholeDocument(Level& level) { level.Replaced(part::kAll); }
