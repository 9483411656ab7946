#include "model/History.h"

#include "model/ChangeJournal.h"
#include "model/DocumentParts.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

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

// What a held part takes, the shared owner's block included.
std::size_t Size(const DocumentData::SpriteRows&) { return SharedCost<DocumentData::SpriteRows>(); }

std::size_t Size(const std::vector<Ribbon>& ribbons) {
    std::size_t n = SharedCost<std::vector<Ribbon>>() + BufferCost(ribbons);
    for (const Ribbon& r : ribbons) n += BufferCost(r.sprites);
    return n;
}

std::size_t Size(const std::vector<Block>& blocks) {
    std::size_t n = SharedCost<std::vector<Block>>() + BufferCost(blocks);
    for (const Block& b : blocks) n += BufferCost(b.ribbons) + StringCost(b.name);
    return n;
}

// The rows' value holds only its rows' holders; each row is held, and
// counted, on its own.
std::size_t Size(const DocumentData::Rows&) { return SharedCost<DocumentData::Rows>(); }
std::size_t Size(const LevelRows::Row& row) { return SharedCost<LevelRows::Row>() + BufferCost(row); }

std::size_t Size(const GameSpriteList& list) {
    std::size_t n = SharedCost<GameSpriteList>() + BufferCost(list.sprites);
    for (const GameSprite& s : list.sprites) {
        n += StringCost(s.name) + BufferCost(s.frames);
        for (const GameSpriteFrame& f : s.frames) n += BufferCost(f.pixels) + BufferCost(f.mask);
    }
    return n;
}

std::size_t Size(const ObjectKinds& kinds) {
    std::size_t n = SharedCost<ObjectKinds>() + BufferCost(kinds.kinds);
    for (const ObjectKind& k : kinds.kinds) {
        n += StringCost(k.name) + BufferCost(k.properties);
        for (const PropertyDef& d : k.properties) {
            n += StringCost(d.name) + BufferCost(d.choices);
            for (const std::string& c : d.choices) n += StringCost(c);
        }
    }
    return n;
}

std::size_t Size(const LevelObjects& list) {
    std::size_t n = SharedCost<LevelObjects>() + BufferCost(list.objects);
    for (const LevelObject& o : list.objects) {
        n += BufferCost(o.values);
        for (const PropertyValue& v : o.values) n += StringCost(v.text);
    }
    return n;
}

// What a set file holds of the blocks: their rows and names.
bool SameBlocks(const std::vector<Block>& a, const std::vector<Block>& b) {
    return std::ranges::equal(a, b, [](const Block& x, const Block& y) { return x.ribbons == y.ribbons && x.name == y.name; });
}

// The bookkeeping of one held part: its node in uses_ and a bucket.
std::size_t UseCost() {
    return HeapCost(sizeof(void*) + sizeof(std::pair<const void* const, std::pair<std::size_t, std::size_t>>)) + sizeof(void*);
}

}  // namespace

History::History(Level& level) : History(level, Limits{}) {}

History::History(Level& level, Limits limits) : level_(level), limits_(limits) { saved_ = Capture({}); }

History::State History::Capture(std::initializer_list<const State*> like) const {
    // Sharing with the saved content as well keeps a saved-then-edited
    // document from holding its saved parts twice.
    std::vector<const State*> all(like);
    all.push_back(&saved_);
    State s;
    for (const DocumentPart& p : DocumentParts()) p.take(level_, s, all);
    return s;
}

History::State History::CaptureFrom(const State& base, std::uint64_t at) const {
    State s = base;
    const std::array<const State*, 1> like{&base};
    for (const DocumentPart& p : DocumentParts())
        if (p.part != part::kLevel) p.take(level_, s, like);
    const ChangeJournal& journal = level_.Journal();
    const LevelRows& was = *base.rows;
    std::optional<LevelRows> rows;
    for (std::size_t r = 0; r < LevelRows::kCount; ++r) {
        const LevelRows::Row& live = level_.rows[r];
        if (!journal.RowChangedSince(r, at) && was[r].size() == live.size()) continue;
        if (was[r] == live) continue;
        if (!rows) rows = was;
        rows->Hold(r, Shared<LevelRows::Row>(live));
    }
    if (rows) s.rows = std::move(*rows);
    s.cursorRow = level_.cursorRow;
    s.cursorPos = level_.cursorPos;
    return s;
}

bool History::SameContentAs(const State& captured, const State& s) const {
    // CaptureFrom shares every part (every row) that holds what `s` holds,
    // cursors included; a part it did not share differs, unless only its
    // cursors do.
    for (const DocumentPart& p : DocumentParts()) {
        if (p.part == part::kLevel) {
            if (!captured.rows.SameObject(s.rows)) return false;
        } else if (p.part == part::kSprites) {
            if (!captured.spriteRows.SameObject(s.spriteRows)) return false;
        } else if (p.part == part::kSet) {
            if (!(captured.ribbons.SameObject(s.ribbons) && captured.blocks.SameObject(s.blocks)) &&
                !p.sameContent(level_, s))
                return false;
        } else if (!p.sameContent(level_, s)) {
            return false;
        }
    }
    return true;
}

void History::Restore(const State& s, const State& now) { level_.Restore(s, DocumentChanges(now, s)); }

bool History::SameContent(const State& s) const {
    for (const DocumentPart& p : DocumentParts())
        if (!p.sameContent(level_, s)) return false;
    return true;
}

void History::Hold(const State& s) {
    bytes_ += sizeof(State);
    std::apply(
        [this, &s](const auto&... part) {
            const auto hold = [this](const auto& p) {
                Use& use = uses_[p.Identity()];
                if (use.count++ == 0) {
                    use.bytes = Size(*p) + UseCost();
                    bytes_ += use.bytes;
                }
            };
            (hold(part), ...);
            for (std::size_t r = 0; r < LevelRows::kCount; ++r) hold((*s.rows).Held(r));
        },
        s.SharedParts());
}

void History::Release(const State& s) {
    bytes_ -= sizeof(State);
    std::apply(
        [this, &s](const auto&... part) {
            const auto release = [this](const auto& p) {
                auto it = uses_.find(p.Identity());
                if (it == uses_.end()) return;
                if (--it->second.count == 0) {
                    bytes_ -= it->second.bytes;
                    uses_.erase(it);
                }
            };
            (release(part), ...);
            for (std::size_t r = 0; r < LevelRows::kCount; ++r) release((*s.rows).Held(r));
        },
        s.SharedParts());
}

void History::ReleaseAll(std::vector<State>& states) {
    for (const State& s : states) Release(s);
    states.clear();
}

void History::Checkpoint() {
    Cancel();
    live_.reset();
    ForgetUnsaved();
    const State* top = undo_.empty() ? nullptr : &undo_.back();
    undo_.push_back(Capture({top}));
    Hold(undo_.back());
    ReleaseAll(redo_);
    lastRun_ = 0;
    Trim();
}

bool History::Undo() {
    Cancel();
    live_.reset();
    ForgetUnsaved();
    lastRun_ = 0;
    if (undo_.empty()) return false;
    State back = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back(Capture({&back, redo_.empty() ? nullptr : &redo_.back()}));
    Hold(redo_.back());
    Restore(back, redo_.back());
    Release(back);
    return true;
}

bool History::Redo() {
    Cancel();
    live_.reset();
    ForgetUnsaved();
    lastRun_ = 0;
    if (redo_.empty()) return false;
    State next = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back(Capture({&next, undo_.empty() ? nullptr : &undo_.back()}));
    Hold(undo_.back());
    Restore(next, undo_.back());
    Release(next);
    Trim();
    return true;
}

void History::Begin(std::uint64_t run) {
    Cancel();
    pendingRun_ = run;
    pendingJoins_ = run != 0 && run == lastRun_ && !undo_.empty();
    if (pendingJoins_) return;
    ForgetUnsaved();
    const std::uint64_t now = level_.Journal().Sequence();
    pending_ = live_ ? CaptureFrom(*live_, liveAt_) : Capture({undo_.empty() ? nullptr : &undo_.back()});
    pendingAt_ = now;
    live_ = *pending_;
    liveAt_ = now;
}

void History::Commit() {
    if (pendingJoins_) {
        pendingJoins_ = false;
        return;  // the run's step already holds the state before its first click
    }
    if (!pending_) return;
    State before = std::move(*pending_);
    pending_.reset();
    // The next Begin starts from the document as it is now.
    const std::uint64_t now = level_.Journal().Sequence();
    live_ = CaptureFrom(before, pendingAt_);
    liveAt_ = now;
    if (SameContentAs(*live_, before)) {
        // Nothing a file holds changed (a cursor move, or an edit with
        // nothing to act on): no step, and the run goes on only if unbroken.
        if (pendingRun_ != lastRun_) lastRun_ = 0;
        return;
    }
    ForgetUnsaved();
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

void History::Clear() {
    Cancel();
    live_.reset();
    for (const State& s : undo_) Release(s);
    undo_.clear();
    ReleaseAll(redo_);
    lastRun_ = 0;
    ForgetUnsaved();
}

unsigned History::Unsaved() const {
    unsigned parts = forcedUnsaved_;
    const ChangeJournal& journal = level_.Journal();
    for (const DocumentPart& p : DocumentParts()) {
        UnsavedAnswer& answer = unsavedAnswers_[part::Index(p.part)];
        const std::uint64_t now = journal.Count(p.part);
        if (!answer.known || answer.at != now) {
            answer.unsaved = p.part == part::kSet ? SetUnsaved(answer) : !p.sameContent(level_, saved_);
            answer.known = true;
            answer.at = now;
        }
        if (answer.unsaved) parts |= p.part;
    }
    return parts;
}

void History::MarkRibbon(std::size_t ribbon, bool differs) const {
    if (ribbonDiffers_[ribbon] == differs) return;
    ribbonDiffers_[ribbon] = differs;
    if (differs)
        ++ribbonsDiffering_;
    else
        --ribbonsDiffering_;
}

bool History::SetUnsaved(const UnsavedAnswer& last) const {
    const std::vector<Ribbon>& live = level_.ribbonSet.ribbons;
    const std::vector<Ribbon>& saved = *saved_.ribbons;
    const auto differs = [&](std::size_t r) { return r >= saved.size() || !SameElements(live[r].sprites, saved[r].sprites); };
    std::vector<std::size_t> changed;
    if (last.known && ribbonDiffers_.size() == live.size() && level_.Journal().RibbonsSince(last.at, changed)) {
        for (std::size_t r : changed)
            if (r < live.size()) MarkRibbon(r, differs(r));
    } else {
        ribbonDiffers_.assign(live.size(), false);
        ribbonsDiffering_ = 0;
        for (std::size_t r = 0; r < live.size(); ++r) MarkRibbon(r, differs(r));
        // The ribbons are judged above; with them the same, the row's test
        // comes down to the blocks and the count.
        setOtherwiseDiffers_ = live.size() != saved.size() || !SameBlocks(level_.blockSet.blocks, *saved_.blocks);
    }
    return setOtherwiseDiffers_ || ribbonsDiffering_ > 0;
}

void History::ForgetUnsaved() const {
    for (UnsavedAnswer& a : unsavedAnswers_) a.known = false;
}

void History::MarkSaved(unsigned parts) {
    const State* top = undo_.empty() ? nullptr : &undo_.back();
    const std::array<const State*, 2> like{top, &saved_};
    for (const DocumentPart& p : DocumentParts())
        if (parts & p.part) p.take(level_, saved_, like);
    forcedUnsaved_ &= ~parts;
    ForgetUnsaved();
}

// Bits outside part::kAll are dropped, so Unsaved cannot report a part that does not exist.
void History::MarkUnsaved(unsigned parts) { forcedUnsaved_ |= parts & part::kAll; }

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

void TellDocumentReplaced(Level& level) { level.Replaced(part::kAll); }
