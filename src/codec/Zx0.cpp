#include "codec/Zx0.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

// The stream, as every standard decompressor reads it:
//   literal run   0 <gamma length> <bytes>            (the very first block has no 0)
//   last offset   0 <gamma length>                    (only right after a literal run)
//   new offset    1 <gamma high+1, data bits inverted> <byte: low 7 bits inverted, then
//                   the first bit of the length code> <gamma length-1, rest>
//   end           1 <gamma 256, data bits inverted>
// Bits are taken from the top of a byte down; a new bit byte is fetched when the
// last one runs out, so bytes lie in the stream in the order they are first
// needed. The interlaced gamma code of v sends, for each bit of v below its top
// bit, a 0 and then the bit, and ends with a 1. The offset starts as 1.
namespace zx0 {
namespace {

constexpr int kEndCode = 256;  // high-part code of the end marker
constexpr int kEndBits = 1 + 17;

int GammaBits(std::uint32_t v) { return 2 * int(std::bit_width(v)) - 1; }
int NewOffsetBits(int offset) { return 1 + GammaBits(std::uint32_t((offset - 1) / 128 + 1)) + 7; }

// ---------------------------------------------------------------------------
// Optimal parse.
//
// A state is (bytes produced, last offset, whether the last block was a
// literal run or a copy); its value is the fewest bits that reach it. B(k) is
// the cheapest state of any kind at k. A copy from a new offset may follow
// any state, so it needs only B; the last offset matters only to a copy from
// the last offset, which must follow a literal run. Everything below is about
// keeping as few last-offset states as can still matter, without losing the
// optimum:
//
//  1. A copy with offset o that could go on (the next byte repeats at o) is
//     never followed by a literal: one more byte of copy costs at most 2 bits,
//     one byte less of literal saves at least 8 (and a literal of one byte
//     then a copy from o merges into the copy). So a literal run that may
//     lead to a copy from the last offset starts where a run of bytes
//     repeating at o ends ("run end"), and that copy starts where such a run
//     starts ("run start"): otherwise one more byte of copy and one less of
//     literal is cheaper. Last-offset states are kept only at run ends.
//  2. A copy of two or more bytes from the last offset o, made from a literal
//     state of cost L at x, is beaten or matched by a copy from the new offset
//     o made from the cheapest state at x whenever L >= B(x) + K(o), where
//     K(o) = NewOffsetBits(o) - 1: both end in the same state. Such copies are
//     not made.
//  3. A last-offset state of cost c at e that is followed, before its next
//     useful copy from o, only by literals and one-byte copies from o pays at
//     least 6 bits for every byte after e (a one-byte copy needs a literal
//     byte before it: 8 + 2 + 2 bits of headers for two bytes). So it can
//     matter only at some x > e with c + 6 (x - e) + 4 < B(x) + K(o). With an
//     upper bound U(x) >= B(x) known for every x, a state for which this
//     fails at every later x is dropped, and a kept one is dropped as soon as
//     it fails for the rest of the data. In the exact pass the bound is
//     sharper: the state itself is of use at y only as the start of a literal
//     run ending at y, which costs at least c + 2 + 8 (y - e); from y on the
//     6 bits a byte of one-byte copies hold again (each such copy makes a new
//     state at its run end, which is kept or dropped by the same rule, and a
//     copy of two or more bytes at y needs c + 2 + 8 (y - e) < B(y) + K(o) by
//     rule 2). So the state is dropped at the first y with
//     c + 2 + 8 (y - e) + 6 (x - y) >= U(x) + K(o) for every x >= y; at
//     y = e + 1 this is the bound above. (No fixed number of bits behind B
//     makes a state hopeless: where the data is dear, say doubled bytes
//     "ppqqrr..." that only one-byte copies from offset 1 help with, the
//     offset-1 state that spelled out a repeated block instead of copying it
//     can win back any lead. The tests have such inputs.)
//
// U comes from a first pass: the same search, which keeps a last-offset state
// only if it is the cheapest state where it is made, and only for a few bytes
// (a guess, which can only make U looser): every B it finds is the cost of a
// real stream, hence an upper bound; and so, anchored at exact values of B
// the second pass has already found, is its stream (see Bound). The second
// pass uses rule 3 with the tighter of the two, and is exact.
//
// Work: states exist only where rules 1-3 keep them, and the search hears
// only of the runs they need (see Repeats), never looking at every offset:
//  a. the longest run ending at k in each offset class (new-offset copies to
//     k), from a sorted list of the data's prefixes read backwards;
//  b. every offset whose run ending at k is long enough for rule 3 to keep
//     the new-offset copy's state (run ends, rule 1), from the same list;
//  c. for an offset with last-offset states, where its next run starts (rule
//     1: the only places a copy from it may start), and for an offset with a
//     copy in flight, where that run ends: found by comparing forwards from
//     the state, offset by offset.
// These are exactly the runs, starts and ends a look at every offset at every
// position would report (the run at offset o before k is the bytes shared by
// the prefixes d[0..k) and d[0..k-o) read backwards; a run at o starts at x
// where d[x] = d[x-o] after a byte that differs, and every state at o sits at
// such a differing byte), so B is the same, and so is the optimum. (One
// more state is dropped at once, not later: one that rule 3 already rules
// out at its offset's next run start, the first place a copy from it could
// start, rule 1.) Building the list costs n log n; (a) costs a few set operations a
// position; (b) and (c) cost about the number of runs they report.

enum class Kind : std::uint8_t { Start, Literal, Repeat, NewOffset };

struct Node {
    std::int32_t cost;    // bits so far
    std::int32_t pos;     // bytes produced
    std::int32_t from;    // Repeat, NewOffset: where the copy starts
    std::int32_t parent;  // Literal, Repeat: the state the literal run starts from;
                          // NewOffset: the cheapest state at `from`
    std::int32_t refs;
    std::uint16_t offset;  // NewOffset: 0 when any offset with the match will do
    Kind kind;
};

// States live as long as a list, the position table or a later state needs them.
class Pool {
public:
    int Make(const Node& n) {
        int id;
        if (!free_.empty()) {
            id = free_.back();
            free_.pop_back();
            nodes_[std::size_t(id)] = n;
        } else {
            id = int(nodes_.size());
            nodes_.push_back(n);
        }
        nodes_[std::size_t(id)].refs = 1;
        if (n.parent >= 0) ++nodes_[std::size_t(n.parent)].refs;
        return id;
    }
    void Hold(int id) { ++nodes_[std::size_t(id)].refs; }
    // Most states let go of are old, far from anything the search touches
    // now: they are let go of a batch at a time, asked for together, so that
    // their reads overlap. (Until then they only live a little longer.)
    void Drop(int id) {
        if (id < 0) return;
        later_[laterCount_++] = id;
        if (laterCount_ == kBatch) Flush();
    }

private:
    static constexpr int kBatch = 32;
    void Flush() {
        for (int i = 0; i < laterCount_; ++i) __builtin_prefetch(&nodes_[std::size_t(later_[i])]);
        for (int i = 0; i < laterCount_; ++i)
            for (int id = later_[i]; id >= 0 && --nodes_[std::size_t(id)].refs == 0;) {
                free_.push_back(id);
                id = nodes_[std::size_t(id)].parent;
            }
        laterCount_ = 0;
    }
    int later_[kBatch];
    int laterCount_ = 0;

public:
    const Node& operator[](int id) const { return nodes_[std::size_t(id)]; }
    void Prefetch(int id) const { __builtin_prefetch(&nodes_[std::size_t(id)]); }

private:
    std::vector<Node> nodes_;
    std::vector<int> free_;
};

constexpr std::int64_t kInf = std::numeric_limits<std::int64_t>::max() / 4;

// States a literal run may start from. A literal from state s to position t
// costs s.cost + 8 * (t - s.pos) + 1 + gamma(t - s.pos): with key = cost - 8 * pos,
// a later state with a key no higher is always as good, and one whose key is
// 32 or more above the lowest never wins. Queries come at rising positions,
// so a later state whose gamma advantage over the lowest-key one can no
// longer make up their key difference is dropped for good; so is a state
// that rule 3 says no longer matters, asked of the search when the list is
// (`alive`, given the state's two figures `Life` and the position).
class Sources {
public:
    struct Life {
        std::int64_t w, a;
    };
    static std::int64_t Key(const Node& n) { return std::int64_t(n.cost) - 8 * std::int64_t(n.pos); }
    bool Empty() const { return list_.empty(); }
    void Prefetch(const Pool& pool) {
        if (!list_.empty()) pool.Prefetch(list_.back().id);
    }
    // Add would turn a state of this key away at once.
    bool Refuses(std::int64_t key) const { return !list_.empty() && key - list_.front().key >= 32; }
    void Add(Pool& pool, int id, Life life = Life{-kInf, 0}) {  // by default, for ever
        const std::int64_t key = Key(pool[id]);
        while (!list_.empty() && list_.back().key >= key) {
            pool.Drop(list_.back().id);
            list_.pop_back();
        }
        if (!list_.empty() && key - list_.front().key >= 32) return;
        pool.Hold(id);
        list_.push_back({key, life, pool[id].pos, id});
    }
    // Cheapest literal run that ends at `to` (cost, source state), or kInf.
    template <class Alive>
    std::pair<std::int64_t, int> Best(Pool& pool, int to, Alive&& alive) {
        std::size_t kept = 0;
        std::int64_t bestCost = kInf;
        int bestId = -1;
        std::int64_t frontKey = 0;
        std::int32_t frontPos = 0;
        for (std::size_t i = 0; i < list_.size(); ++i) {
            const Entry& e = list_[i];
            if (!alive(e.life, to)) {
                pool.Drop(e.id);
                continue;
            }
            if (kept > 0) {
                // Gamma codes of lengths (to - frontPos) and (to - e.pos) differ,
                // from now on, by at most 2 * ceil(log2 of their ratio).
                const std::int64_t gap = e.key - frontKey;
                if (gap >= 32 || (gap >= 2 && std::int64_t(to - frontPos) <= (std::int64_t(to - e.pos) << (gap / 2)))) {
                    pool.Drop(e.id);
                    continue;
                }
            } else {
                frontKey = e.key;
                frontPos = e.pos;
            }
            const std::int64_t c = e.key + GammaBits(std::uint32_t(to - e.pos));
            if (c < bestCost) bestCost = c, bestId = e.id;
            list_[kept++] = e;
        }
        list_.resize(kept);
        if (bestId < 0) return {kInf, -1};
        return {bestCost + 8 * std::int64_t(to) + 1, bestId};
    }

private:
    struct Entry {
        std::int64_t key;
        Life life;
        std::int32_t pos;
        int id;
    };
    // Most lists hold one or two states: those live in place, beside the
    // list, and only longer ones on the heap.
    class List {
    public:
        bool empty() const { return size_ == 0; }
        std::size_t size() const { return size_; }
        Entry& operator[](std::size_t i) { return i < kInPlace ? near_[i] : far_[i - kInPlace]; }
        Entry& front() { return near_[0]; }
        const Entry& front() const { return near_[0]; }
        Entry& back() { return (*this)[size_ - 1]; }
        void pop_back() {
            if (--size_ >= kInPlace) far_.pop_back();
        }
        void push_back(const Entry& e) {
            if (size_ < kInPlace)
                near_[size_] = e;
            else
                far_.push_back(e);
            ++size_;
        }
        void resize(std::size_t n) {  // only ever shrinks
            size_ = n;
            far_.resize(n > kInPlace ? n - kInPlace : 0);
        }

    private:
        static constexpr std::size_t kInPlace = 2;
        Entry near_[kInPlace];
        std::size_t size_ = 0;
        std::vector<Entry> far_;
    };
    List list_;
};

// Range minimum over B, filled as positions are settled. Values are
// cost << kPosBits | position, so the minimum also names the position (the
// latest among equals would do as well; this gives the earliest).
class RangeMin {
public:
    static constexpr int kPosBits = 24;

    explicit RangeMin(int n) : width_(std::size_t(n) + 1) {
        levels_ = int(std::bit_width(std::uint32_t(n))) + 1;
        table_.assign(width_ * std::size_t(levels_), kInf);
    }
    void Set(int pos, std::int64_t cost) {
        At(0, pos) = cost >= kInf ? kInf : (cost << kPosBits) | pos;
        for (int j = 1; j < levels_ && (1 << j) <= pos + 1; ++j) {
            const int q = pos - (1 << j) + 1;
            At(j, q) = std::min(At(j - 1, q), At(j - 1, q + (1 << (j - 1))));
        }
    }
    std::int64_t Min(int lo, int hi) const {  // lo..hi inclusive, all settled
        const int j = int(std::bit_width(std::uint32_t(hi - lo + 1))) - 1;
        return std::min(At(j, lo), At(j, hi - (1 << j) + 1));
    }

private:
    std::int64_t& At(int j, int q) { return table_[std::size_t(j) * width_ + std::size_t(q)]; }
    std::int64_t At(int j, int q) const { return table_[std::size_t(j) * width_ + std::size_t(q)]; }
    std::size_t width_;
    int levels_;
    std::vector<std::int64_t> table_;
};

struct Block {
    Kind kind;  // Literal, Repeat or NewOffset
    int length;
    int offset;
};

// Offsets whose high part costs the same number of bits: a new-offset copy's
// price depends on the offset only through this class.
constexpr int kOffsetClasses = 8;
int ClassFirst(int c) { return 128 * ((1 << c) - 1) + 1; }
int ClassBits(int c) { return 1 + (2 * c + 1) + 7; }  // NewOffsetBits of the class

// Copies from the last offset in flight, by the position they start at.
class Copies {
public:
    struct Copy {
        std::int64_t literal;  // cost of the literal state the copy follows
        std::int32_t start;
        std::int32_t source;   // the state that literal starts from
        std::uint16_t offset;
        bool live;
    };

    explicit Copies(int n) : startedAt_(std::size_t(n) + 1), first_(std::size_t(n) + 1, 0) {
        leaves_ = 1;
        while (leaves_ < std::size_t(n) + 1) leaves_ *= 2;
        tree_.assign(2 * leaves_, kNone);
    }
    int Add(Pool& pool, std::int64_t literal, int start, int source, int offset) {
        int id;
        if (!free_.empty()) {
            id = free_.back();
            free_.pop_back();
        } else {
            id = int(copies_.size());
            copies_.emplace_back();
        }
        copies_[std::size_t(id)] = {literal, start, source, std::uint16_t(offset), true};
        ++live_;
        pool.Hold(source);
        startedAt_[std::size_t(start)].push_back(id);
        return id;
    }
    // All copies starting at `start` are in: order them and publish the cheapest.
    void Settle(int start) {
        auto& list = startedAt_[std::size_t(start)];
        if (list.empty()) return;
        std::sort(list.begin(), list.end(),
                  [&](int a, int b) { return copies_[std::size_t(a)].literal < copies_[std::size_t(b)].literal; });
        SetLeaf(start);
    }
    const Copy& operator[](int id) const { return copies_[std::size_t(id)]; }
    bool Any() const { return live_ > 0; }
    void End(Pool& pool, int id) {
        Copy& c = copies_[std::size_t(id)];
        c.live = false;
        --live_;
        const int start = c.start;
        auto& list = startedAt_[std::size_t(start)];
        auto& first = first_[std::size_t(start)];
        if (list[first] != id) return;
        while (first < list.size() && !copies_[std::size_t(list[first])].live) {
            pool.Drop(copies_[std::size_t(list[first])].source);
            free_.push_back(list[first]);
            ++first;
        }
        if (first == list.size()) {
            std::vector<int>().swap(list);
            first = 0;
        }
        SetLeaf(start);
    }
    // Cheapest live copy starting in lo..hi (inclusive): its id, or -1.
    int Cheapest(int lo, int hi) const {
        std::uint64_t v = kNone;
        for (std::size_t l = leaves_ + std::size_t(lo), r = leaves_ + std::size_t(hi) + 1; l < r; l /= 2, r /= 2) {
            if (l & 1) v = std::min(v, tree_[l++]);
            if (r & 1) v = std::min(v, tree_[--r]);
        }
        if (v == kNone) return -1;
        const int s = int(v & 0xFFFFFFFFu);
        return startedAt_[std::size_t(s)][first_[std::size_t(s)]];
    }

private:
    static constexpr std::uint64_t kNone = ~std::uint64_t(0);
    void SetLeaf(int s) {
        const auto& list = startedAt_[std::size_t(s)];
        const auto first = first_[std::size_t(s)];
        std::size_t i = leaves_ + std::size_t(s);
        tree_[i] = first < list.size()
                       ? (std::uint64_t(copies_[std::size_t(list[first])].literal) << 32) | std::uint32_t(s)
                       : kNone;
        for (i /= 2; i >= 1; i /= 2) tree_[i] = std::min(tree_[2 * i], tree_[2 * i + 1]);
    }
    std::vector<Copy> copies_;
    std::vector<int> free_;
    int live_ = 0;
    std::vector<std::vector<int>> startedAt_;
    std::vector<std::uint32_t> first_;
    std::size_t leaves_;
    std::vector<std::uint64_t> tree_;
};

// Where the data repeats itself, answered from the sorted list of its
// prefixes read backwards (a suffix array of the reversed data), so that no
// position has to look at every offset in reach:
//  - the run at offset k - j before k (how many bytes before k repeat those
//    before j) is the least of the shared lengths of neighbours in the list
//    between the places of the prefixes d[0..k) and d[0..j);
//  - per offset class, the longest such run at any offset no farther than
//    the class's last one (Reach): the best prefix among a window of
//    positions is always the window's nearest neighbour in the list on one
//    side or the other, so one ordered set of list places per class, slid
//    along with k, answers it;
//  - LongEnds(k, m, f): every offset whose run before k is at least m bytes
//    and stops at k (the byte at k differs). Prefixes sharing m bytes with
//    the one ending at k lie in one stretch of the list; the byte after each
//    prefix is kept beside it, with the place where that byte next changes,
//    so stretches of prefixes followed by the same byte as k are stepped over
//    whole, and the work is about the number of offsets reported.
// Runs going forwards (where one starts and ends) are found by comparing
// eight bytes at a time, for the few offsets the search is watching.
class Repeats {
public:
    Repeats(std::span<const std::uint8_t> d, int maxOffset) : d_(d), n_(int(d.size())), maxOffset_(maxOffset) {
        if (n_ == 0) return;
        SortPrefixes();
    }

    int Size() const { return n_; }
    int MaxOffset() const { return maxOffset_; }
    // The place of prefix d[0..j) in the sorted list.
    int Place(int j) const { return place_[std::size_t(j)]; }
    // Bytes shared by the prefixes at places a < b.
    int Common(int a, int b) const { return lcp_.Min(a + 1, b); }

    // Calls f(offset, run) for every offset o <= min(k, maxOffset) whose run
    // before k is at least m (>= 1) bytes and ends at k (k < n).
    template <class F>
    void LongEnds(int k, int m, F&& f) const {
        if (k < 1) return;
        const int p = place_[std::size_t(k)];
        // The stretch lo..hi of places sharing m bytes with p: galloping out,
        // then halving back.
        int lo = p, hi = p;
        for (int step = 1; lo > 0; step *= 2) {
            const int to = std::max(0, lo - step);
            if (lcp_.Min(to + 1, p) < m) {
                for (int a = to + 1; a < lo;) {  // the least x in [a, lo] with Min(x + 1, p) >= m
                    const int mid = a + (lo - a) / 2;
                    if (lcp_.Min(mid + 1, p) >= m)
                        lo = mid;
                    else
                        a = mid + 1;
                }
                break;
            }
            lo = to;
        }
        for (int step = 1; hi < n_; step *= 2) {
            const int to = std::min(n_, hi + step);
            if (lcp_.Min(p + 1, to) < m) {
                for (int b = to - 1; b > hi;) {  // the greatest x in [hi, b] with Min(p + 1, x) >= m
                    const int mid = b - (b - hi) / 2;
                    if (lcp_.Min(p + 1, mid) >= m)
                        hi = mid;
                    else
                        b = mid - 1;
                }
                break;
            }
            hi = to;
        }
        const std::uint16_t now = d_[std::size_t(k)];
        const int nearest = std::max(1, k - maxOffset_);
        for (int i = lo; i <= hi;) {
            if (after_[std::size_t(i)] == now) {
                i = change_[std::size_t(i)];
                continue;
            }
            const int j = prefix_[std::size_t(i)];
            if (j >= nearest && j < k) f(k - j, i < p ? Common(i, p) : Common(p, i));
            ++i;
        }
    }

    // The first x >= from (x < n) where the byte repeats the one o back; n if none.
    int NextSame(int from, int o) const {
        int x = from;
        for (; x + 8 <= n_; x += 8) {
            const std::uint64_t v = Word(x) ^ Word(x - o);
            const std::uint64_t zero = (v - 0x0101010101010101u) & ~v & 0x8080808080808080u;
            if (zero) return x + int(std::countr_zero(zero)) / 8;
        }
        for (; x < n_; ++x)
            if (d_[std::size_t(x)] == d_[std::size_t(x - o)]) return x;
        return n_;
    }
    // The first x >= from (x < n) where the byte differs from the one o back; n if none.
    int NextDifferent(int from, int o) const {
        int x = from;
        for (; x + 8 <= n_; x += 8) {
            const std::uint64_t v = Word(x) ^ Word(x - o);
            if (v) return x + int(std::countr_zero(v)) / 8;
        }
        for (; x < n_; ++x)
            if (d_[std::size_t(x)] != d_[std::size_t(x - o)]) return x;
        return n_;
    }

private:
    std::uint64_t Word(int x) const {
        std::uint64_t w;
        std::memcpy(&w, d_.data() + x, 8);
        return w;  // little-endian order: the first byte lowest
    }

    // Sorts the prefixes d[0..j), j = 0..n, by their bytes read from the end
    // (doubling the compared length each round, two counting sorts a round),
    // then the common lengths of neighbours.
    void SortPrefixes() {
        const int m = n_ + 1;  // prefix 0 is empty, and sorts first
        prefix_.assign(std::size_t(m), 0);
        place_.assign(std::size_t(m), 0);
        const auto size = std::size_t(m);
        std::vector<int> group(size), next(size), tmp(size);
        // Read backwards from the prefix's end: the i-th byte of prefix j is d[j - 1 - i].
        for (int j = 0; j < m; ++j) group[std::size_t(j)] = j == 0 ? 0 : 1 + d_[std::size_t(j - 1)];
        int groups = 257;
        std::vector<int> count(std::size_t(std::max(m, groups) + 1) + 1);  // keys: at most groups + 1
        auto sortBy = [&](const std::vector<int>& from, std::vector<int>& to, auto key, int keys) {
            std::fill(count.begin(), count.begin() + keys + 1, 0);
            for (int j : from) ++count[std::size_t(key(j)) + 1];
            for (int g = 0; g < keys; ++g) count[std::size_t(g) + 1] += count[std::size_t(g)];
            for (int j : from) to[std::size_t(count[std::size_t(key(j))]++)] = j;
        };
        std::vector<int> order(size);
        for (int j = 0; j < m; ++j) order[std::size_t(j)] = j;
        for (int h = 1;; h *= 2) {
            // Key: (group of the prefix, group of the prefix h bytes shorter, or -1).
            auto second = [&](int j) { return j >= h ? group[std::size_t(j - h)] + 1 : 0; };
            sortBy(order, tmp, second, groups + 1);
            sortBy(tmp, order, [&](int j) { return group[std::size_t(j)]; }, groups);
            next[std::size_t(order[0])] = 0;
            int g = 0;
            for (int i = 1; i < m; ++i) {
                const int a = order[std::size_t(i - 1)], b = order[std::size_t(i)];
                if (group[std::size_t(a)] != group[std::size_t(b)] || second(a) != second(b)) ++g;
                next[std::size_t(b)] = g;
            }
            group.swap(next);
            groups = g + 1;
            if (groups == m || h >= m) break;
        }
        for (int i = 0; i < m; ++i) {
            prefix_[std::size_t(i)] = order[std::size_t(i)];
            place_[std::size_t(order[std::size_t(i)])] = i;
        }
        // common[i]: bytes shared (from the end) by the prefixes at places i - 1 and i.
        std::vector<std::uint16_t> common(std::size_t(m), 0);
        int h = 0;
        for (int j = m - 1; j >= 0; --j) {  // longest first: each shares at least h - 1 with its neighbour
            const int i = place_[std::size_t(j)];
            if (i == 0) {
                h = 0;
                continue;
            }
            const int q = prefix_[std::size_t(i - 1)];
            while (h < j && h < q && d_[std::size_t(j - 1 - h)] == d_[std::size_t(q - 1 - h)]) ++h;
            common[std::size_t(i)] = std::uint16_t(h);
            if (h > 0) --h;
        }
        lcp_.Build(common);
        // The byte after each prefix (256 for the whole data), and where it next changes.
        after_.assign(std::size_t(m), 256);
        change_.assign(std::size_t(m), m);
        for (int i = 0; i < m; ++i) {
            const int j = prefix_[std::size_t(i)];
            if (j < n_) after_[std::size_t(i)] = d_[std::size_t(j)];
        }
        for (int i = m - 2; i >= 0; --i)
            change_[std::size_t(i)] = after_[std::size_t(i + 1)] != after_[std::size_t(i)] ? i + 1 : change_[std::size_t(i + 1)];
    }

    // Minimum of the neighbours' common lengths over a range of places.
    class Table {
    public:
        void Build(const std::vector<std::uint16_t>& v) {
            width_ = v.size();
            levels_ = int(std::bit_width(width_));
            t_.resize(width_ * std::size_t(levels_));
            std::copy(v.begin(), v.end(), t_.begin());
            for (int l = 1; l < levels_; ++l)
                for (std::size_t i = 0; i + (std::size_t(1) << l) <= width_; ++i)
                    t_[std::size_t(l) * width_ + i] = std::min(t_[std::size_t(l - 1) * width_ + i],
                                                              t_[std::size_t(l - 1) * width_ + i + (std::size_t(1) << (l - 1))]);
        }
        int Min(int lo, int hi) const {  // lo..hi inclusive, lo <= hi
            const int l = int(std::bit_width(std::uint32_t(hi - lo + 1))) - 1;
            return std::min(t_[std::size_t(l) * width_ + std::size_t(lo)],
                            t_[std::size_t(l) * width_ + std::size_t(hi - (1 << l) + 1)]);
        }

    private:
        std::size_t width_ = 0;
        int levels_ = 0;
        std::vector<std::uint16_t> t_;
    };

    std::span<const std::uint8_t> d_;
    int n_, maxOffset_;
    std::vector<int> prefix_, place_;  // place -> prefix length, and back
    Table lcp_;
    std::vector<std::uint16_t> after_;
    std::vector<int> change_;
};

// A set of places with the nearest member on either side of a place:
// one bit a place and one bit a word of them.
class Places {
public:
    void Init(int size) {
        bits_.assign(std::size_t(size + 63) / 64, 0);
        words_.assign((bits_.size() + 63) / 64, 0);
    }
    void Insert(int i) {
        bits_[std::size_t(i) / 64] |= std::uint64_t(1) << (i % 64);
        words_[std::size_t(i) / 4096] |= std::uint64_t(1) << (i / 64 % 64);
    }
    void Erase(int i) {
        auto& w = bits_[std::size_t(i) / 64];
        w &= ~(std::uint64_t(1) << (i % 64));
        if (w == 0) words_[std::size_t(i) / 4096] &= ~(std::uint64_t(1) << (i / 64 % 64));
    }
    int Before(int i) const {  // the greatest member < i, or -1
        int w = i / 64;
        if (const std::uint64_t below = bits_[std::size_t(w)] & ((std::uint64_t(1) << (i % 64)) - 1))
            return w * 64 + 63 - std::countl_zero(below);
        for (int s = w / 64; s >= 0; --s) {
            std::uint64_t m = words_[std::size_t(s)];
            if (s == w / 64) m &= (std::uint64_t(1) << (w % 64)) - 1;
            if (m) {
                const int ww = s * 64 + 63 - std::countl_zero(m);
                return ww * 64 + 63 - std::countl_zero(bits_[std::size_t(ww)]);
            }
        }
        return -1;
    }
    int After(int i) const {  // the least member > i, or -1
        int w = i / 64;
        if (i % 64 != 63)
            if (const std::uint64_t above = bits_[std::size_t(w)] & (~std::uint64_t(0) << (i % 64 + 1)))
                return w * 64 + std::countr_zero(above);
        for (int s = w / 64; s < int(words_.size()); ++s) {
            std::uint64_t m = words_[std::size_t(s)];
            if (s == w / 64) m = w % 64 == 63 ? 0 : m & (~std::uint64_t(0) << (w % 64 + 1));
            if (m) {
                const int ww = s * 64 + std::countr_zero(m);
                return ww * 64 + std::countr_zero(bits_[std::size_t(ww)]);
            }
        }
        return -1;
    }

private:
    std::vector<std::uint64_t> bits_, words_;
};


// Per offset class, the longest run before k at any offset no farther than
// the class's last one, for k = 1, 2, ... in turn (see Repeats).
class Reach {
public:
    Reach(const Repeats& reps, int n) : reps_(reps) {
        for (int c = 0; c < kOffsetClasses; ++c) {
            reach_[c] = std::max(std::min(ClassFirst(c + 1) - 1, reps.MaxOffset()), 0);
            windows_[c].Init(n + 1);
        }
    }

    const int* At(int k) {
        for (int c = 0; c < kOffsetClasses; ++c) {
            if (k - 1 >= 1) windows_[c].Insert(reps_.Place(k - 1));
            const int gone = k - 1 - reach_[c];
            if (gone >= 1) windows_[c].Erase(reps_.Place(gone));
        }
        const int p = reps_.Place(k);
        int best = 0;
        for (int c = 0; c < kOffsetClasses; ++c) {
            if (reach_[c] > 0) {
                if (const int q = windows_[c].Before(p); q >= 0) best = std::max(best, reps_.Common(q, p));
                if (const int q = windows_[c].After(p); q >= 0) best = std::max(best, reps_.Common(p, q));
            }
            longest_[c] = best;
        }
        return longest_;
    }

private:
    const Repeats& reps_;
    Places windows_[kOffsetClasses];  // the positions j of the offsets k - j in reach, by place
    int reach_[kOffsetClasses] = {};
    int longest_[kOffsetClasses] = {};
};

// One forward search. With `bound` empty it guesses which states matter
// (first pass); with `bound` = an upper bound on B at every position it keeps
// every state rule 3 cannot rule out (second pass, exact). Returns B and, for
// the exact pass, the blocks.
class Search {
public:
    Search(std::span<const std::uint8_t> d, const Repeats& reps, const std::vector<Block>* path,
           const std::vector<std::int32_t>* costs)
        : d_(d), n_(int(d.size())), maxOffset_(std::min(n_ - 1, int(kMaxOffset))), bound_(path != nullptr),
          cost_(std::size_t(n_) + 1, 0), best_(std::size_t(n_) + 1, -1), cheapest_(n_), copies_(n_), reps_(reps),
          reach_(reps, n_), oneByte_(std::size_t(n_) + 2),
          memoAt_(std::size_t(n_) + 1, -1), memo_(std::size_t(n_) + 1, 0), offsets_(Offsets()),
          marked_(Offsets() / 64 + 1, 0), runOf_(Offsets(), 0),
          startsAt_(std::size_t(n_) + 1, -1), copyEndsAt_(std::size_t(n_) + 1, -1) {
        for (Offset& w : offsets_) w.booked = n_;
        if (path) Bound(*path, *costs);
    }

    void Run() {
        const int start = pool_.Make({-1, 0, 0, -1, 0, 1, Kind::Start});  // the first literal has no flag bit
        if (maxOffset_ >= 1) {
            offsets_[1].states.Add(pool_, start);
            Live(1, 1);
        }
        anyOffset_.Add(pool_, start);
        best_[0] = start;
        cost_[0] = -1;
        cheapest_.Set(0, kInf);  // nothing follows the start but a literal

        for (int k = 0;; ++k) {
            if (k > 0) Settle(k);
            if (k == n_) break;
            // Run ends at k of at least this many bytes leave a state worth keeping.
            const int keepFrom = KeepNewOffsetFrom(k);
            // Copies from the last offset whose run stops here end; so do runs
            // long enough, at any offset, for a new-offset copy to leave a state
            // (the same offsets a look at every offset would find, see Repeats).
            for (int o = copyEndsAt_[std::size_t(k)]; o > 0; o = offsets_[std::size_t(o)].nextEnd) {
                offsets_[std::size_t(o)].endedAt = k;
                RunEnds(k, o, k - copies_[offsets_[std::size_t(o)].copyOf].start, keepFrom);
            }
            ends_.clear();
            if (keepFrom >= 0)
                reps_.LongEnds(k, k - keepFrom,
                               [&](int o, int run) { ends_.push_back(std::uint32_t(o) << 16 | std::uint32_t(run)); });
            // (An offset whose copy has just ended above is done already.)
            if (ends_.size() <= kFewEnds) {
                for (const std::uint32_t e : ends_)
                    if (offsets_[e >> 16].endedAt != k) RunEnds(k, int(e >> 16), int(e & 0xFFFF), keepFrom);
            } else {  // many: in the order of their offsets (their tables' order in memory), a bit each
                std::size_t lo = marked_.size(), hi = 0;
                for (const std::uint32_t e : ends_) {
                    const std::size_t o = e >> 16;
                    marked_[o / 64] |= std::uint64_t(1) << (o % 64);
                    runOf_[o] = int(e & 0xFFFF);
                    lo = std::min(lo, o / 64), hi = std::max(hi, o / 64);
                }
                order_.clear();
                for (std::size_t w = lo; w <= hi; ++w)
                    for (std::uint64_t bits = std::exchange(marked_[w], 0); bits; bits &= bits - 1)
                        order_.push_back(int(w * 64) + std::countr_zero(bits));
                // Memory bound: each offset's figures, and the state its list
                // would let go of, are asked for a few offsets ahead.
                constexpr std::size_t kAhead = 8;
                for (std::size_t i = 0; i < order_.size(); ++i) {
                    if (i + kAhead < order_.size()) __builtin_prefetch(&offsets_[std::size_t(order_[i + kAhead])]);
                    if (i + kAhead / 2 < order_.size()) offsets_[std::size_t(order_[i + kAhead / 2])].states.Prefetch(pool_);
                    const int o = order_[i];
                    if (offsets_[std::size_t(o)].endedAt != k) RunEnds(k, o, runOf_[std::size_t(o)], keepFrom);
                }
            }
            // Runs start at offsets that have last-offset states.
            for (int o = startsAt_[std::size_t(k)]; o > 0;) {
                const int next = offsets_[std::size_t(o)].nextStart;
                Started(k, o);
                o = next;
            }
            copies_.Settle(k);
        }
    }

    std::int32_t Cost(int k) const { return cost_[std::size_t(k)]; }
    const std::vector<std::int32_t>& Costs() const { return cost_; }

    std::vector<Block> Blocks() const {
        std::vector<Block> blocks;
        for (int id = best_[std::size_t(n_)]; pool_[id].kind != Kind::Start;) {
            const Node& s = pool_[id];
            switch (s.kind) {
                case Kind::Literal:
                    blocks.push_back({Kind::Literal, s.pos - pool_[s.parent].pos, 0});
                    break;
                case Kind::Repeat:
                    blocks.push_back({Kind::Repeat, s.pos - s.from, s.offset});
                    blocks.push_back({Kind::Literal, s.from - pool_[s.parent].pos, 0});
                    break;
                case Kind::NewOffset:
                    blocks.push_back({Kind::NewOffset, s.pos - s.from, s.offset ? s.offset : NearestMatch(s.from, s.pos)});
                    break;
                case Kind::Start:
                    break;
            }
            id = s.parent;
        }
        std::reverse(blocks.begin(), blocks.end());
        return blocks;
    }

private:
    // The nearest offset at which d[from..to) repeats: the cheapest class.
    int NearestMatch(int from, int to) const {
        for (int o = 1; o <= std::min(from, int(kMaxOffset)); ++o)
            if (std::memcmp(&d_[std::size_t(from)], &d_[std::size_t(from - o)], std::size_t(to - from)) == 0) return o;
        return 0;  // not reached: the search saw such an offset
    }

    // The first pass's stream (blocks) gives U. B never falls as data grows
    // (cutting a stream for more bytes short, a new-offset copy cut to one
    // byte becoming a literal byte, never costs more), so B(x) <= B(q) for
    // the first block boundary q >= x. From the cheapest state at a boundary
    // a where the stream goes on with a new-offset copy (or a literal and
    // then one), the rest of the stream can be followed at the same cost: a
    // literal extends a literal run at no more than it costs after a copy,
    // and after the new-offset copy the states are the same. So with P(q) the
    // stream's cost up to q, B(x) <= B(a) + P(q) - P(a): the bound is
    // anchored at the last such boundary a <= e, where B is already exact,
    // and the first pass's losses before a do not loosen it.
    void Bound(const std::vector<Block>& path, const std::vector<std::int32_t>& costs) {
        std::vector<std::int32_t> ends(std::size_t(n_) + 1, 0);  // P at the boundary ending the block at x
        anchor_.assign(std::size_t(n_) + 1, 0);
        anchorCost_.assign(std::size_t(n_) + 1, -1);
        std::int64_t p = -1;  // the start's cost, as cost_[0]
        int at = 0;
        for (std::size_t i = 0; i < path.size(); ++i) {
            const Block& b = path[i];
            const bool fresh = b.kind == Kind::NewOffset ||
                               (b.kind == Kind::Literal && (i + 1 == path.size() || path[i + 1].kind == Kind::NewOffset));
            if (fresh && at > 0) anchorCost_[std::size_t(at)] = std::int32_t(p), anchor_[std::size_t(at)] = at;
            switch (b.kind) {
                case Kind::Literal:
                    p += 1 + GammaBits(std::uint32_t(b.length)) + 8 * b.length;
                    break;
                case Kind::Repeat:
                    p += 1 + GammaBits(std::uint32_t(b.length));
                    break;
                case Kind::NewOffset:
                    p += NewOffsetBits(b.offset) + GammaBits(std::uint32_t(b.length - 1));
                    break;
                case Kind::Start:
                    break;
            }
            for (int x = at + 1; x <= at + b.length; ++x) ends[std::size_t(x)] = std::int32_t(p);
            at += b.length;
        }
        for (int x = 1; x <= n_; ++x)
            if (anchor_[std::size_t(x)] != x) {
                anchor_[std::size_t(x)] = anchor_[std::size_t(x - 1)];
                anchorCost_[std::size_t(x)] = anchorCost_[std::size_t(x - 1)];
            }
        // top_[y] = max over x >= y of P(first boundary >= x) - 6x.
        top_.assign(std::size_t(n_) + 2, std::numeric_limits<std::int64_t>::min() / 4);
        for (int x = n_; x >= 0; --x)
            top_[std::size_t(x)] = std::max(top_[std::size_t(x) + 1], std::int64_t(x ? ends[std::size_t(x)] : -1) - 6 * x);
        // The first pass's own B is an upper bound too, unanchored: tighter
        // where that pass lost nothing and its blocks are long.
        plainTop_.assign(std::size_t(n_) + 2, std::numeric_limits<std::int64_t>::min() / 4);
        for (int x = n_; x >= 0; --x)
            plainTop_[std::size_t(x)] = std::max(plainTop_[std::size_t(x) + 1], std::int64_t(costs[std::size_t(x)]) - 6 * x);
    }

    // Rule 3's bound at y for a state at e worth v = cost - 6 * pos + 4 - K:
    // the state can matter at some x >= y only while v < max(U(x) - 6x). The
    // first pass guesses U(x) = B(e) + 2 (x - e) + 1 from the state's own
    // position e.
    std::int64_t Top(int e, int y) const {
        if (bound_) {
            const int a = anchor_[std::size_t(e)];
            const std::size_t at = std::size_t(std::min(y, n_ + 1));
            return std::min(std::int64_t(cost_[std::size_t(a)]) - anchorCost_[std::size_t(e)] + top_[at], plainTop_[at]);
        }
        if (y > n_) return std::numeric_limits<std::int64_t>::min() / 4;
        return std::int64_t(cost_[std::size_t(e)]) + 2 * std::int64_t(y - e) + 1 - 6 * std::int64_t(y);
    }
    // A state of cost c at e, last offset o, matters at y only while
    //   w + 2y < min(a + top_[y], plainTop_[y])   (exact pass: rule 3 with the
    //     state's own literal, see above; w = c + 2 - 8e - K, a anchors U at e)
    //   w < a - 4y                                  (first pass: its guess at
    //     U from e, 6 bits a byte; w = c - 6e + 4 - K, a = B(e) - 2e + 1)
    // and never past the data. Both sides are monotone in y: once it fails it
    // fails for good.
    Sources::Life LifeOf(std::int64_t c, int e, int o) const {
        const std::int64_t k = NewOffsetBits(o) - 1;
        if (bound_)
            return {c + 2 - 8 * std::int64_t(e) - k,
                    std::int64_t(cost_[std::size_t(anchor_[std::size_t(e)])]) - anchorCost_[std::size_t(e)]};
        return {c - 6 * std::int64_t(e) + 4 - k, std::int64_t(cost_[std::size_t(e)]) - 2 * std::int64_t(e) + 1};
    }
    bool Alive(const Sources::Life& l, int y) const {
        if (y > n_) return false;
        if (bound_) {
            const std::int64_t v = l.w + 2 * std::int64_t(y);
            return v < l.a + top_[std::size_t(y)] && v < plainTop_[std::size_t(y)];
        }
        return l.w < l.a - 4 * std::int64_t(y);
    }

    // min over p in [lo, k-2] of B(p) + gamma(k-1-p), packed with p; kInf if
    // empty. The whole gamma classes below the one `lo` falls in are shared
    // by every query at k, and kept.
    std::int64_t NewCopyFrom(int lo, int k) {
        if (windowsAt_ != k) windowsAt_ = k, windowsReady_ = 0;
        const int last = int(std::bit_width(std::uint32_t(std::max(0, k - 1 - lo)))) - 1;  // gamma class of lo
        if (last < 0) return kInf;
        while (windowsReady_ < last) {
            const int j = windowsReady_++;
            const int hi = k - 1 - (1 << j), from = std::max(1, k - (2 << j));
            std::int64_t v = from <= hi ? cheapest_.Min(from, hi) : kInf;
            if (v < kInf) v += std::int64_t(2 * j + 1) << RangeMin::kPosBits;
            windows_[j] = j > 0 ? std::min(v, windows_[j - 1]) : v;
        }
        const int hi = k - 1 - (1 << last), from = std::max(lo, k - (2 << last));
        std::int64_t v = cheapest_.Min(from, hi);
        if (v < kInf) v += std::int64_t(2 * last + 1) << RangeMin::kPosBits;
        return last > 0 ? std::min(v, windows_[last - 1]) : v;
    }

    // The latest p <= k-2 with B(p) + gamma(k-1-p) below the threshold that
    // makes a new-offset copy from p to k, of any class, a state rule 3 keeps;
    // -1 if none.
    int KeepNewOffsetFrom(int k) const {
        // c + 6 (x - k) + 4 < U(x) + K for some x > k, with c = B(p) + g + bits
        // and K = bits - 1:  B(p) + g < max(U(x) - 6x) + 6k - 5.
        const std::int64_t top = Top(k, k + 1);
        if (top <= std::numeric_limits<std::int64_t>::min() / 8) return -1;
        std::int64_t threshold = top + 6 * std::int64_t(k) - 5;
        // The first pass keeps a state only if it is as cheap as B(k), which a
        // new-offset copy of at least 9 bits from p can only be from B(p) + g <= B(k) - 9.
        if (!bound_) threshold = std::min(threshold, std::int64_t(cost_[std::size_t(k)]) - 8);
        for (int j = 0; (1 << j) <= k - 2; ++j) {
            const int hi = k - 1 - (1 << j), lo = std::max(1, k - (2 << j));
            const std::int64_t below = (threshold - (2 * j + 1)) << RangeMin::kPosBits;  // packed: cost < t
            if (lo > hi || cheapest_.Min(lo, hi) >= below) continue;
            int a = lo, b = hi;  // the latest p in [a, b] with B(p) < t
            while (a < b) {
                const int mid = a + (b - a + 1) / 2;
                if (cheapest_.Min(mid, b) < below)
                    a = mid;
                else
                    b = mid - 1;
            }
            return a;
        }
        return -1;
    }

    // B(k): the cheapest literal, new-offset copy or last-offset copy ending at k.
    void Settle(int k) {
        std::int64_t copyCost = kInf;
        Node copy{0, k, 0, -1, 0, 0, Kind::NewOffset};
        // New offset: per class, the longest run at any offset no dearer.
        int longest = 0;
        const int* reach = reach_.At(k);
        for (int c = 0; c < kOffsetClasses; ++c) {
            if (reach[c] <= longest) continue;
            longest = reach[c];
            if (longest < 2) continue;
            const std::int64_t v = NewCopyFrom(std::max(1, k - longest), k);
            if (v >= kInf) continue;
            const std::int64_t c2 = (v >> RangeMin::kPosBits) + ClassBits(c);
            if (c2 < copyCost) {
                copyCost = c2;
                copy.from = int(v & ((std::int64_t(1) << RangeMin::kPosBits) - 1));
                copy.kind = Kind::NewOffset;
                copy.offset = 0;
            }
        }
        // Last offset: the cheapest copy in flight in each gamma class of length.
        for (int j = 0; copies_.Any() && (1 << j) <= k; ++j) {
            const int lo = std::max(0, k - (2 << j) + 1), hi = k - (1 << j);
            const int id = copies_.Cheapest(lo, hi);
            if (id < 0) continue;
            const auto& c = copies_[id];
            const std::int64_t c2 = c.literal + 1 + GammaBits(std::uint32_t(k - c.start));
            if (c2 < copyCost) {
                copyCost = c2;
                copy = Node{0, k, c.start, c.source, 0, c.offset, Kind::Repeat};
            }
        }
        const OneByte& one = oneByte_[std::size_t(k)];
        if (one.source >= 0 && one.cost < copyCost) {
            copyCost = one.cost;
            copy = Node{0, k, k - 1, one.source, 0, one.offset, Kind::Repeat};
        }
        if (one.source >= 0) pool_.Drop(one.source);

        auto [litCost, litFrom] = anyOffset_.Best(pool_, k, [](const Sources::Life&, int) { return true; });
        int made;
        if (copyCost <= litCost) {
            copy.cost = std::int32_t(copyCost);
            if (copy.kind == Kind::NewOffset) copy.parent = best_[std::size_t(copy.from)];
            made = pool_.Make(copy);
            anyOffset_.Add(pool_, made);
        } else {
            if (copyCost < kInf) {  // still a state literals may start from
                copy.cost = std::int32_t(copyCost);
                if (copy.kind == Kind::NewOffset) copy.parent = best_[std::size_t(copy.from)];
                const int c = pool_.Make(copy);
                anyOffset_.Add(pool_, c);
                pool_.Drop(c);
            }
            made = pool_.Make(Node{std::int32_t(litCost), k, 0, litFrom, 0, pool_[litFrom].offset, Kind::Literal});
        }
        best_[std::size_t(k)] = made;
        cost_[std::size_t(k)] = pool_[made].cost;
        cheapest_.Set(k, pool_[made].cost);
        // One-byte copies from the last offset that end a run here are states too.
        for (const Pending& p : pendingOne_) Keep(Node{std::int32_t(p.cost), k, k - 1, p.source, 0, std::uint16_t(p.offset), Kind::Repeat});
        for (const Pending& p : pendingOne_) pool_.Drop(p.source);
        pendingOne_.clear();
    }

    // After a run start at x for o: book what comes next for o.
    void Started(int x, int o) {
        RunStarts(x, o);
        if (offsets_[std::size_t(o)].watch & (kLive | kCopying)) {
            const int end = reps_.NextDifferent(x + 1, o);
            if ((offsets_[std::size_t(o)].watch & kCopying) && end < n_) Schedule(copyEndsAt_, &Offset::nextEnd, end, o);
            if (offsets_[std::size_t(o)].watch & kLive) BookStart(o, reps_.NextSame(end + 1, o));
        }
    }

    std::size_t Offsets() const { return std::size_t(std::max(maxOffset_, 0)) + 1; }

    // A last-offset state at a run end: kept (in its offset's list) if rule 3
    // lets it.
    void Keep(const Node& n) {
        const int o = n.offset, e = n.pos;
        if (!bound_ && n.cost > cost_[std::size_t(e)]) return;  // the first pass keeps only the best
        const Sources::Life life = LifeOf(n.cost, e, o);
        if (!Alive(life, e + 1)) return;
        if (offsets_[std::size_t(o)].states.Refuses(Sources::Key(n))) return;
        // Of use only at o's next run start (rule 1), and only if still alive there.
        const bool live = offsets_[std::size_t(o)].watch & kLive;
        const int next = live ? offsets_[std::size_t(o)].booked : reps_.NextSame(e + 1, o);
        if (next >= n_ || !Alive(life, next)) return;
        const int node = pool_.Make(n);
        offsets_[std::size_t(o)].states.Add(pool_, node, life);
        pool_.Drop(node);
        if (!live) {
            offsets_[std::size_t(o)].watch |= kLive;
            BookStart(o, next);
        }
    }

    // The run of bytes repeating at o ends at k.
    void RunEnds(int k, int o, int run, int keepFrom) {
        if (const int id = offsets_[std::size_t(o)].copyOf; id >= 0) {
            const auto& c = copies_[id];
            const std::int64_t cost = c.literal + 1 + GammaBits(std::uint32_t(k - c.start));
            Keep(Node{std::int32_t(cost), k, c.start, c.source, 0, std::uint16_t(o), Kind::Repeat});
            copies_.End(pool_, id);
            offsets_[std::size_t(o)].copyOf = -1;
            offsets_[std::size_t(o)].watch &= std::uint8_t(~kCopying);
        }
        const int start = k - run;
        if (keepFrom < 0 || start > keepFrom) return;
        // A new-offset copy to k from the cheapest start inside the run (runs
        // ending together often start together).
        if (memoAt_[std::size_t(start)] != k) {
            memoAt_[std::size_t(start)] = k;
            memo_[std::size_t(start)] = NewCopyFrom(std::max(1, start), k);
        }
        const std::int64_t v = memo_[std::size_t(start)];
        if (v >= kInf) return;
        const std::int64_t cost = (v >> RangeMin::kPosBits) + NewOffsetBits(o);
        const int from = int(v & ((std::int64_t(1) << RangeMin::kPosBits) - 1));
        Keep(Node{std::int32_t(cost), k, from, best_[std::size_t(from)], 0, std::uint16_t(o), Kind::NewOffset});
    }

    // A run of bytes repeating at o starts at x, and o has last-offset states.
    void RunStarts(int x, int o) {
        Sources& list = offsets_[std::size_t(o)].states;
        auto [literal, source] = list.Best(pool_, x, [this](const Sources::Life& l, int y) { return Alive(l, y); });
        if (list.Empty()) offsets_[std::size_t(o)].watch &= std::uint8_t(~kLive);
        if (source < 0) return;
        if (literal < std::int64_t(cost_[std::size_t(x)]) + NewOffsetBits(o) - 1) {  // rule 2
            offsets_[std::size_t(o)].copyOf = copies_.Add(pool_, literal, x, source, o);
            offsets_[std::size_t(o)].watch |= kCopying;
            return;
        }
        // Only a one-byte copy can still help: towards B(x+1) and, where the
        // run is one byte long, as a state at its end.
        OneByte& one = oneByte_[std::size_t(x) + 1];
        const std::int64_t cost = literal + 2;
        if (one.source < 0 || cost < one.cost) {
            if (one.source >= 0) pool_.Drop(one.source);
            pool_.Hold(source);
            one = {cost, source, std::uint16_t(o)};
        }
        if (x + 1 < n_ && d_[std::size_t(x + 1)] != d_[std::size_t(x + 1 - o)]) {
            pool_.Hold(source);
            pendingOne_.push_back({cost, source, o});
        }
    }

    struct OneByte {
        std::int64_t cost = kInf;
        int source = -1;
        std::uint16_t offset = 0;
    };
    struct Pending {  // a one-byte copy from `source`'s literal, ending a run
        std::int64_t cost;
        int source;
        int offset;
    };

    std::span<const std::uint8_t> d_;
    int n_, maxOffset_;
    bool bound_;

    std::vector<std::int64_t> top_;
    std::vector<std::int32_t> anchor_, anchorCost_;
    std::vector<std::int64_t> plainTop_;
    Pool pool_;
    std::vector<std::int32_t> cost_;
    std::vector<std::int32_t> best_;
    RangeMin cheapest_;
    Copies copies_;
    const Repeats& reps_;
    Reach reach_;
    Sources anyOffset_;
    std::vector<OneByte> oneByte_;
    std::vector<Pending> pendingOne_;
    std::vector<int> memoAt_;  // by the run's start: the position memo_ holds the copy for
    int windowsAt_ = -1, windowsReady_ = 0;
    std::int64_t windows_[40];
    std::vector<std::int64_t> memo_;
    // Offsets being watched: kLive, the offset has last-offset states (its
    // next run start is booked); kCopying, a copy from it is in flight (the
    // end of its run is booked). Bookings are lists threaded through the
    // offsets, one head per position.
    static constexpr std::uint8_t kLive = 1, kCopying = 2;
    // All an offset's figures side by side: a position touches hundreds of
    // offsets, each once, and one or two cache lines an offset beat one line
    // in each of eight tables.
    struct alignas(64) Offset {
        Sources states;      // its last-offset states
        int copyOf = -1;     // the copy from it in flight, or -1
        int endedAt = -1;    // the position where that copy last ended
        int nextStart = -1;  // links of the bookings by position
        int nextEnd = -1;
        int booked = 0;      // a live offset's next run start (n if none)
        std::uint8_t watch = 0;
    };
    std::vector<Offset> offsets_;
    // Run ends found at a position (offset << 16 | run); past kFewEnds they
    // are taken in the order of their offsets, which keeps the per-offset
    // tables' memory in order, through a bit an offset.
    static constexpr std::size_t kFewEnds = 64;
    std::vector<std::uint32_t> ends_;
    std::vector<std::uint64_t> marked_;
    std::vector<int> runOf_;
    std::vector<int> order_;
    std::vector<int> startsAt_, copyEndsAt_;  // heads of the bookings by position

    void Schedule(std::vector<int>& heads, int Offset::*link, int at, int o) {
        if (at >= int(heads.size()) - 1) return;  // past the data: never
        offsets_[std::size_t(o)].*link = heads[std::size_t(at)];
        heads[std::size_t(at)] = o;
    }
    // Offset o has states from position `from` on: book its next run start.
    void Live(int o, int from) {
        offsets_[std::size_t(o)].watch |= kLive;
        BookStart(o, reps_.NextSame(from, o));
    }
    void BookStart(int o, int at) {
        offsets_[std::size_t(o)].booked = at;
        Schedule(startsAt_, &Offset::nextStart, at, o);
    }
};

std::vector<Block> Parse(std::span<const std::uint8_t> d) {
    const Repeats repeats(d, std::min(int(d.size()) - 1, int(kMaxOffset)));
    std::vector<Block> path;
    std::vector<std::int32_t> costs;
    {  // the first pass's tables go before the second's are made
        Search guess(d, repeats, nullptr, nullptr);
        guess.Run();
        path = guess.Blocks();
        costs = guess.Costs();
    }
    Search exact(d, repeats, &path, &costs);
    exact.Run();
    return exact.Blocks();
}

class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void Bit(bool b) {
        if (intoLastByte_) {  // the length code's first bit rides in the offset byte
            if (b) out_.back() |= 1;
            intoLastByte_ = false;
            return;
        }
        if (mask_ == 0) {
            mask_ = 0x80;
            bitByte_ = out_.size();
            out_.push_back(0);
        }
        if (b) out_[bitByte_] |= mask_;
        mask_ >>= 1;
    }
    void Gamma(std::uint32_t v, bool invert) {
        for (int i = int(std::bit_width(v)) - 2; i >= 0; --i) {
            Bit(false);
            Bit((((v >> i) & 1) != 0) != invert);
        }
        Bit(true);
    }
    void Byte(std::uint8_t v) { out_.push_back(v); }
    void OffsetByte(std::uint8_t v) {
        out_.push_back(v);
        intoLastByte_ = true;
    }

private:
    std::vector<std::uint8_t>& out_;
    std::size_t bitByte_ = 0;
    std::uint8_t mask_ = 0;
    bool intoLastByte_ = false;
};

}  // namespace

Status Compress(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out) {
    if (data.size() > kMaxInput)
        return Status::Fail(Text(VT_TEXT("Zx0",
                                         "Данные длиннее %1 байт: ZX0 сжимает не больше, чем помещается в "
                                         "память Спектрума"),
                                 kMaxInput));
    std::vector<std::uint8_t> stream;
    if (!data.empty()) {
        BitWriter w(stream);
        std::size_t at = 0;
        bool first = true;
        for (const Block& b : Parse(data)) {
            switch (b.kind) {
                case Kind::Literal:
                    if (!first) w.Bit(false);
                    w.Gamma(std::uint32_t(b.length), false);
                    for (int i = 0; i < b.length; ++i) w.Byte(data[at + std::size_t(i)]);
                    break;
                case Kind::Repeat:
                    w.Bit(false);
                    w.Gamma(std::uint32_t(b.length), false);
                    break;
                case Kind::NewOffset:
                    w.Bit(true);
                    w.Gamma(std::uint32_t((b.offset - 1) / 128 + 1), true);
                    w.OffsetByte(std::uint8_t((127 - (b.offset - 1) % 128) << 1));
                    w.Gamma(std::uint32_t(b.length - 1), false);
                    break;
                case Kind::Start:
                    break;
            }
            first = false;
            at += std::size_t(b.length);
        }
        w.Bit(true);
        w.Gamma(kEndCode, true);
    }
    out = std::move(stream);
    return Status::Ok();
}

std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> out;
    if (Status st = Compress(data, out); !st) throw std::length_error(st.message());
    return out;
}

namespace {

const char* const kTruncated = VT_MARK("Zx0", "Сжатые данные ZX0 обрываются, не дойдя до маркера конца");
const char* const kBadLength = VT_MARK("Zx0", "Сжатые данные ZX0 повреждены: неверный код длины");
const char* const kBadOffset = VT_MARK("Zx0", "Сжатые данные ZX0 повреждены: неверный код смещения");

// One of the three above as a refusal.
Status Damaged(const char* marked) { return Status::Fail(Text(TextKey{"Zx0", marked})); }

class BitReader {
public:
    explicit BitReader(std::span<const std::uint8_t> in) : in_(in) {}

    bool Bit(bool& b) {
        if (pending_ >= 0) {
            b = pending_ != 0;
            pending_ = -1;
            return true;
        }
        if (mask_ == 0) {
            if (at_ >= in_.size()) return false;
            bits_ = in_[at_++];
            mask_ = 0x80;
        }
        b = (bits_ & mask_) != 0;
        mask_ >>= 1;
        return true;
    }
    bool Byte(std::uint8_t& v) {
        if (at_ >= in_.size()) return false;
        v = in_[at_++];
        return true;
    }
    // The next bit read is this one (the low bit of an offset byte).
    void PutBack(bool b) { pending_ = b ? 1 : 0; }
    // Interlaced Elias gamma; false with `error` set when the stream ends or
    // the value passes `cap`.
    bool Gamma(std::uint32_t& v, bool invert, std::uint32_t cap, const char*& error) {
        v = 1;
        for (;;) {
            bool stop, bit;
            if (!Bit(stop)) return error = kTruncated, false;
            if (stop) return true;
            if (!Bit(bit)) return error = kTruncated, false;
            v = (v << 1) | std::uint32_t(bit != invert);
            if (v > cap) return false;
        }
    }

private:
    std::span<const std::uint8_t> in_;
    std::size_t at_ = 0;
    std::uint8_t bits_ = 0, mask_ = 0;
    int pending_ = -1;
};

}  // namespace

Status Decompress(std::span<const std::uint8_t> stream, std::vector<std::uint8_t>& out, std::size_t limit) {
    out.clear();
    if (stream.empty()) return Status::Ok();
    BitReader in(stream);
    std::size_t lastOffset = 1;
    const char* error = nullptr;
    // A length code past this cannot fit any output we accept.
    const auto lengthCap = std::uint32_t(std::min<std::size_t>(limit, std::size_t(1) << 30) + 1);

    auto tooLong = [&] {
        return Status::Fail(Text(VT_TEXT("Zx0", "Сжатые данные ZX0 распаковываются больше чем в %1 байт"), limit));
    };
    auto copy = [&](std::size_t offset, std::uint32_t length) -> Status {
        if (offset > out.size())
            return Status::Fail(Text(VT_TEXT("Zx0",
                                             "Сжатые данные ZX0 повреждены: копия с %1 байт назад, а распаковано "
                                             "только %2"),
                                     offset, out.size()));
        if (length > limit - out.size()) return tooLong();
        for (std::uint32_t i = 0; i < length; ++i) out.push_back(out[out.size() - offset]);
        return Status::Ok();
    };
    auto fail = [&](const char* fallback) { return Damaged(error ? error : fallback); };

    enum class Next { Literal, Repeat, NewOffset } next = Next::Literal;
    for (;;) {
        std::uint32_t length = 0;
        bool flag = false;
        switch (next) {
            case Next::Literal:
                if (!in.Gamma(length, false, lengthCap, error)) return fail(kBadLength);
                if (length > limit - out.size()) return tooLong();
                for (std::uint32_t i = 0; i < length; ++i) {
                    std::uint8_t b;
                    if (!in.Byte(b)) return Damaged(kTruncated);
                    out.push_back(b);
                }
                if (!in.Bit(flag)) return Damaged(kTruncated);
                next = flag ? Next::NewOffset : Next::Repeat;
                break;
            case Next::Repeat:
                if (!in.Gamma(length, false, lengthCap, error)) return fail(kBadLength);
                if (Status st = copy(lastOffset, length); !st) return st;
                if (!in.Bit(flag)) return Damaged(kTruncated);
                next = flag ? Next::NewOffset : Next::Literal;
                break;
            case Next::NewOffset: {
                std::uint32_t high = 0;
                if (!in.Gamma(high, true, kEndCode, error)) return fail(kBadOffset);
                if (high == kEndCode) return Status::Ok();
                std::uint8_t low;
                if (!in.Byte(low)) return Damaged(kTruncated);
                lastOffset = std::size_t(high - 1) * 128 + std::size_t(127 - (low >> 1)) + 1;
                in.PutBack((low & 1) != 0);
                if (!in.Gamma(length, false, lengthCap, error)) return fail(kBadLength);
                if (Status st = copy(lastOffset, length + 1); !st) return st;
                if (!in.Bit(flag)) return Damaged(kTruncated);
                next = flag ? Next::NewOffset : Next::Literal;
                break;
            }
        }
    }
}

}  // namespace zx0
