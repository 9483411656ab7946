#pragma once

// The exact ZX0 parser as it stood before the bounded-work one: every run of
// repeating bytes at every offset becomes a search state, so its time grows
// with how repetitive the data is. Kept out of the library, as the tests'
// second opinion on optimality and as the benchmark's baseline.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <deque>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "codec/Zx0.h"

namespace zx0ref {
namespace detail {

constexpr int kEndCode = 256;  // high-part code of the end marker
constexpr int kEndBits = 1 + 17;

inline int GammaBits(std::uint32_t v) { return 2 * int(std::bit_width(v)) - 1; }
inline int NewOffsetBits(int offset) { return 1 + GammaBits(std::uint32_t((offset - 1) / 128 + 1)) + 7; }

// ---------------------------------------------------------------------------
// Optimal parse.
//
// A state is (bytes produced, last offset, whether the last block was a
// literal run or a copy); its value is the fewest bits that reach it. Three
// facts keep the search exact while it touches only the pairs (position,
// offset) where the byte repeats at that offset:
//  - a copy with offset o that ends inside a run of bytes repeating at o is
//    never followed by a literal inside that run: lengthening the copy costs
//    fewer bits (a gamma code grows by at most 2*log2(n)+2 bits for n more
//    bytes, a literal by 8n). So literals with last offset o start from the
//    copy that ends a run of o, or from the start of the data for offset 1;
//  - a copy from the last offset o starts at the first byte of a run of o: the
//    literal before it would only grow by 8 bits a byte to save gamma bits;
//  - a copy from a new offset may follow any state, so it needs only the
//    cheapest state at each position, minimised over its start with one range
//    minimum per gamma length class.
// Two literal sources differ in later cost only through the gamma code of the
// run, by at most 32 bits, which bounds how many need to be kept.

enum class Kind : std::uint8_t { Start, Literal, Repeat, NewOffset };

struct Node {
    std::int32_t cost;    // bits so far
    std::int32_t pos;     // bytes produced
    std::int32_t from;    // Repeat, NewOffset: where the copy starts
    std::int32_t parent;  // Literal, Repeat: the state the literal run starts from;
                          // NewOffset: the cheapest state at `from`
    std::int32_t refs;
    std::uint16_t offset;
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
    void Drop(int id) {
        while (id >= 0 && --nodes_[std::size_t(id)].refs == 0) {
            free_.push_back(id);
            id = nodes_[std::size_t(id)].parent;
        }
    }
    const Node& operator[](int id) const { return nodes_[std::size_t(id)]; }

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
// longer make up their key difference is dropped for good.
class Sources {
public:
    static std::int64_t Key(const Node& n) { return std::int64_t(n.cost) - 8 * std::int64_t(n.pos); }
    bool Accepts(std::int64_t key) const { return list_.empty() || key - list_.front().key < 32; }
    void Add(Pool& pool, int id) {
        const std::int64_t key = Key(pool[id]);
        while (!list_.empty() && list_.back().key >= key) {
            pool.Drop(list_.back().id);
            list_.pop_back();
        }
        if (!Accepts(key)) return;
        pool.Hold(id);
        list_.push_back({key, pool[id].pos, id});
    }
    // Cheapest literal run that ends at `to` (cost, source state), or kInf.
    std::pair<std::int64_t, int> Best(Pool& pool, int to) {
        if (list_.empty()) return {kInf, -1};
        const Entry& front = list_.front();
        std::int64_t bestCost = front.key + GammaBits(std::uint32_t(to - front.pos));
        int bestId = front.id;
        std::size_t kept = 1;
        for (std::size_t i = 1; i < list_.size(); ++i) {
            const Entry& e = list_[i];
            // Gamma codes of lengths (to - front.pos) and (to - e.pos) differ,
            // from now on, by at most 2 * ceil(log2 of their ratio).
            const std::int64_t gap = e.key - front.key;
            if (gap >= 2 && std::int64_t(to - front.pos) <= (std::int64_t(to - e.pos) << (gap / 2))) {
                pool.Drop(e.id);
                continue;
            }
            const std::int64_t c = e.key + GammaBits(std::uint32_t(to - e.pos));
            if (c < bestCost) bestCost = c, bestId = e.id;
            list_[kept++] = e;
        }
        list_.resize(kept);
        return {bestCost + 8 * std::int64_t(to) + 1, bestId};
    }

private:
    struct Entry {
        std::int64_t key;
        std::int32_t pos;
        int id;
    };
    std::vector<Entry> list_;
};

// Range minimum over the cheapest state at each position, filled as positions
// are settled. Values are cost << kPosBits | position, so the minimum also
// names the position (the earliest among equals).
class RangeMin {
public:
    static constexpr int kPosBits = 24;

    explicit RangeMin(int n) : width_(std::size_t(n) + 1) {
        levels_ = int(std::bit_width(std::uint32_t(n))) + 1;
        table_.assign(width_ * std::size_t(levels_), kInf);
    }
    void Set(int pos, std::int64_t cost) {
        At(0, pos) = (cost << kPosBits) | pos;
        for (int j = 1; j < levels_ && (1 << j) <= pos; ++j) {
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

// A run: the stretch [start, end) of bytes that repeat at `offset`, with the
// cheapest literal that ends where it starts (for copies from the last offset).
struct Run {
    std::int32_t start = 0, end = 0;
    std::int64_t repeatCost = kInf;  // that literal, plus the copy's flag bit
    std::int32_t repeatFrom = -1;    // the state the literal starts from
    std::uint32_t serial = 0;        // tells a live run from a reused slot
    std::int32_t nextEnding = -1;    // runs ending at the same position
    std::uint16_t offset = 0;
};

// Offsets whose high part costs the same number of bits: a new-offset copy's
// price depends on the offset only through this class.
inline int OffsetClass(int offset) { return int(std::bit_width(std::uint32_t((offset - 1) / 128 + 1))) - 1; }
constexpr int kOffsetClasses = 8;

inline std::vector<Block> Parse(std::span<const std::uint8_t> d) {
    const int n = int(d.size());
    const int maxOffset = std::min(n - 1, int(zx0::kMaxOffset));
    constexpr std::int64_t kPosMask = (std::int64_t(1) << RangeMin::kPosBits) - 1;

    Pool pool;
    std::vector<Sources> byOffset(std::size_t(maxOffset) + 1);
    Sources anyOffset;
    const int start = pool.Make({-1, 0, 0, -1, 0, 1, Kind::Start});  // the first literal has no flag bit
    if (maxOffset >= 1) byOffset[1].Add(pool, start);
    anyOffset.Add(pool, start);
    pool.Drop(start);

    // End of the stretch of equal bytes each byte belongs to: lets a run of
    // blank bytes be followed in one step.
    std::vector<std::int32_t> sameUntil(std::size_t(n) + 1, n);
    for (int x = n - 2; x >= 0; --x)
        sameUntil[std::size_t(x)] = d[std::size_t(x)] == d[std::size_t(x + 1)] ? sameUntil[std::size_t(x + 1)] : x + 1;
    auto runEnd = [&](int x, int o) {
        int z = x + 1;
        while (z < n && d[std::size_t(z)] == d[std::size_t(z - o)]) {
            const int same = std::min(sameUntil[std::size_t(z)] - z, sameUntil[std::size_t(z - o)] - (z - o));
            if (same >= 8) {
                z += same;
            } else if (z + 8 <= n) {
                std::uint64_t a, b;
                std::memcpy(&a, &d[std::size_t(z)], 8);
                std::memcpy(&b, &d[std::size_t(z - o)], 8);
                if (a != b) {
                    if constexpr (std::endian::native == std::endian::little) return z + std::countr_zero(a ^ b) / 8;
                    while (d[std::size_t(z)] == d[std::size_t(z - o)]) ++z;
                    return z;
                }
                z += 8;
            } else {
                ++z;
            }
        }
        return z;
    };

    // Earlier positions y with the same pair (d[y-1], d[y]): a run at offset
    // x - y starts at x exactly when d[y] == d[x] and d[y-1] != d[x-1].
    std::vector<std::int32_t> previousPair(std::size_t(n), -1);
    // The table of latest positions is kept between calls (small inputs would
    // spend most of their time clearing it) and cleared of what we used.
    static thread_local std::vector<std::int32_t> lastPair(65536, -1);
    std::vector<std::uint16_t> pairsUsed;
    struct ClearPairs {
        std::vector<std::int32_t>& table;
        std::vector<std::uint16_t>& used;
        ~ClearPairs() {
            for (auto pair : used) table[pair] = -1;
        }
    } clearPairs{lastPair, pairsUsed};
    std::vector<std::uint8_t> before[256];  // bytes seen before each byte value

    std::vector<Run> runs;
    std::vector<std::int32_t> freeRuns;
    std::uint32_t serial = 0;
    std::vector<std::int32_t> endingAt(std::size_t(n) + 1, -1);
    auto alive = [&](std::int32_t id, std::uint32_t s) { return runs[std::size_t(id)].serial == s; };

    // Live runs, for the cheapest copy ending at each position.
    // From a new offset: per offset class, the run that started first.
    std::deque<std::pair<std::int32_t, std::uint32_t>> oldest[kOffsetClasses];
    // From the last offset: per start position, its runs by cost, behind a
    // range minimum over start positions; dead runs are cleared when found.
    struct Started {
        std::int64_t cost;
        std::int32_t id;
        std::uint32_t serial;
    };
    std::vector<std::vector<Started>> startedAt(std::size_t(n) + 1);
    std::vector<std::uint32_t> firstLive(std::size_t(n) + 1, 0);
    std::size_t leaves = 1;
    while (leaves < std::size_t(n) + 1) leaves *= 2;
    constexpr std::uint64_t kNone = ~std::uint64_t(0);
    std::vector<std::uint64_t> tree(2 * leaves, kNone);  // cost << 32 | start
    auto leafValue = [&](int s) {
        const auto& list = startedAt[std::size_t(s)];
        const auto first = firstLive[std::size_t(s)];
        return first < list.size() ? (std::uint64_t(list[first].cost) << 32) | std::uint32_t(s) : kNone;
    };
    auto setLeaf = [&](int s) {
        std::size_t i = leaves + std::size_t(s);
        tree[i] = leafValue(s);
        for (i /= 2; i >= 1; i /= 2) tree[i] = std::min(tree[2 * i], tree[2 * i + 1]);
    };
    // A run ends: its start's cheapest live run may change. The tree learns
    // of it only when the stale value comes up as a minimum.
    auto dropStarted = [&](const Run& r, std::int32_t id) {
        auto& list = startedAt[std::size_t(r.start)];
        auto& first = firstLive[std::size_t(r.start)];
        if (first >= list.size() || list[first].id != id || list[first].serial != r.serial) return;
        do ++first;
        while (first < list.size() && !alive(list[first].id, list[first].serial));
        if (first == list.size()) std::vector<Started>().swap(list);
    };
    auto treeMin = [&](int lo, int hi) {  // inclusive
        std::uint64_t v = kNone;
        for (std::size_t l = leaves + std::size_t(lo), r = leaves + std::size_t(hi) + 1; l < r; l /= 2, r /= 2) {
            if (l & 1) v = std::min(v, tree[l++]);
            if (r & 1) v = std::min(v, tree[--r]);
        }
        return v;
    };

    std::vector<std::int32_t> best(std::size_t(n) + 1, -1);
    RangeMin cheapest(n);
    std::int64_t classMin[40];
    // States this position's best may point at, released once it is made:
    // the lists may let go of them meanwhile.
    std::vector<int> release;

    for (int k = 1; k <= n; ++k) {
        const int x = k - 1;
        // (Plain variables: the lambdas below capture them.)
        const auto literal = anyOffset.Best(pool, k);
        std::int64_t bestCost = literal.first;
        const int litFrom = literal.second;
        Node bestNode{0, k, 0, litFrom, 0, pool[litFrom].offset, Kind::Literal};
        pool.Hold(litFrom);
        release.push_back(litFrom);

        // Cheapest new-offset copy ending at k that starts no earlier than s:
        // min over start p of cheapest(p) + gamma(k - 1 - p), one gamma class at
        // a time; classes lying wholly after s are shared by every offset.
        int classesReady = 0;
        auto newCopyFrom = [&](int s) {
            const int longest = k - 1 - s;
            const int cls = int(std::bit_width(std::uint32_t(longest))) - 1;
            while (classesReady < cls) {
                const int c = classesReady++;
                const int lo = std::max(1, k - (2 << c)), hi = k - 1 - (1 << c);
                std::int64_t v = cheapest.Min(lo, hi) + (std::int64_t(2 * c + 1) << RangeMin::kPosBits);
                classMin[c] = c > 0 ? std::min(v, classMin[c - 1]) : v;
            }
            std::int64_t v = cheapest.Min(s, k - 1 - (1 << cls)) + (std::int64_t(2 * cls + 1) << RangeMin::kPosBits);
            return cls > 0 ? std::min(v, classMin[cls - 1]) : v;
        };
        // The cheapest state after run r copies up to k.
        auto copyTo = [&](const Run& r, std::int64_t& cost, Node& node) {
            cost = kInf;
            node = Node{0, k, r.start, -1, 0, r.offset, Kind::Repeat};
            if (r.repeatFrom >= 0) {
                cost = r.repeatCost + GammaBits(std::uint32_t(k - r.start));
                node.parent = r.repeatFrom;
            }
            if (k - r.start >= 2) {
                const std::int64_t packed = newCopyFrom(r.start);
                const std::int64_t c = (packed >> RangeMin::kPosBits) + NewOffsetBits(r.offset);
                if (c < cost) {
                    cost = c;
                    node.kind = Kind::NewOffset;
                    node.from = int(packed & kPosMask);
                    node.parent = best[std::size_t(node.from)];
                }
            }
        };

        // Runs that start at x.
        auto startRun = [&](int o) {
            std::int32_t id;
            if (!freeRuns.empty()) {
                id = freeRuns.back();
                freeRuns.pop_back();
            } else {
                id = std::int32_t(runs.size());
                runs.emplace_back();
            }
            Run& r = runs[std::size_t(id)];
            r.start = x;
            r.offset = std::uint16_t(o);
            r.serial = ++serial;
            auto [c, from] = byOffset[std::size_t(o)].Best(pool, x);
            r.repeatCost = c < kInf ? c + 1 : kInf;
            r.repeatFrom = from;
            if (from >= 0) pool.Hold(from);  // until the run ends
            r.end = runEnd(x, o);
            r.nextEnding = endingAt[std::size_t(r.end)];
            endingAt[std::size_t(r.end)] = id;
            oldest[OffsetClass(o)].emplace_back(id, r.serial);
            if (from >= 0) startedAt[std::size_t(x)].push_back({r.repeatCost, id, r.serial});
        };
        if (x >= 1 && x <= maxOffset && d[0] == d[std::size_t(x)]) startRun(x);
        if (x >= 1) {
            const std::uint8_t now = d[std::size_t(x)], previous = d[std::size_t(x - 1)];
            for (const int b : before[now]) {
                if (b == previous) continue;
                for (int y = lastPair[std::size_t(now * 256 + b)]; y >= 0 && x - y <= maxOffset; y = previousPair[std::size_t(y)])
                    startRun(x - y);
            }
        }
        if (!startedAt[std::size_t(x)].empty()) {
            auto& list = startedAt[std::size_t(x)];
            std::sort(list.begin(), list.end(), [](const Started& a, const Started& b) { return a.cost < b.cost; });
            setLeaf(x);
        }

        // The cheapest copy ending at k, over every live run.
        auto consider = [&](const Run& r) {
            std::int64_t cost;
            Node node;
            copyTo(r, cost, node);
            if (cost < bestCost) {
                bestCost = cost;
                bestNode = node;
            }
        };
        for (int c = 0; c < kOffsetClasses; ++c) {  // from a new offset: the longest copy of each class
            auto& q = oldest[c];
            while (!q.empty() && !alive(q.front().first, q.front().second)) q.pop_front();
            if (!q.empty() && runs[std::size_t(q.front().first)].start <= k - 2) consider(runs[std::size_t(q.front().first)]);
        }
        for (int j = 0; (1 << j) <= k; ++j) {  // from the last offset: the cheapest of each gamma class
            const int lo = std::max(0, k - (2 << j) + 1), hi = k - (1 << j);
            for (;;) {
                const std::uint64_t v = treeMin(lo, hi);
                if (v == kNone) break;
                const int s = int(v & 0xFFFFFFFFu);
                if (v != leafValue(s)) {  // stale: a run has ended since
                    setLeaf(s);
                    continue;
                }
                const auto& first = startedAt[std::size_t(s)][firstLive[std::size_t(s)]];
                consider(runs[std::size_t(first.id)]);
                break;
            }
        }

        // Runs that end at k leave a state literals can start from.
        for (std::int32_t id = endingAt[std::size_t(k)]; id >= 0;) {
            Run& r = runs[std::size_t(id)];
            std::int64_t cost;
            Node node;
            copyTo(r, cost, node);
            const std::int64_t key = cost - 8 * std::int64_t(k);
            if (cost < kInf && (byOffset[r.offset].Accepts(key) || anyOffset.Accepts(key))) {
                node.cost = std::int32_t(cost);
                const int made = pool.Make(node);
                byOffset[r.offset].Add(pool, made);
                anyOffset.Add(pool, made);
                release.push_back(made);
            }
            if (r.repeatFrom >= 0) {
                release.push_back(r.repeatFrom);
                dropStarted(r, id);
            }
            r.serial = 0;
            freeRuns.push_back(id);
            id = r.nextEnding;
        }

        bestNode.cost = std::int32_t(bestCost);
        best[std::size_t(k)] = pool.Make(bestNode);
        cheapest.Set(k, bestCost);
        for (int id : release) pool.Drop(id);
        release.clear();
        if (x >= 1) {
            const int pair = d[std::size_t(x)] * 256 + d[std::size_t(x - 1)];
            if (lastPair[std::size_t(pair)] < 0) {
                pairsUsed.push_back(std::uint16_t(pair));
                before[d[std::size_t(x)]].push_back(d[std::size_t(x - 1)]);
            }
            previousPair[std::size_t(x)] = lastPair[std::size_t(pair)];
            lastPair[std::size_t(pair)] = x;
        }
    }

    std::vector<Block> blocks;
    for (int id = best[std::size_t(n)]; pool[id].kind != Kind::Start;) {
        const Node& s = pool[id];
        switch (s.kind) {
            case Kind::Literal:
                blocks.push_back({Kind::Literal, s.pos - pool[s.parent].pos, 0});
                break;
            case Kind::Repeat:
                blocks.push_back({Kind::Repeat, s.pos - s.from, s.offset});
                blocks.push_back({Kind::Literal, s.from - pool[s.parent].pos, 0});
                break;
            case Kind::NewOffset:
                blocks.push_back({Kind::NewOffset, s.pos - s.from, s.offset});
                break;
            case Kind::Start:
                break;
        }
        id = s.parent;
    }
    std::reverse(blocks.begin(), blocks.end());
    return blocks;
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

}  // namespace detail

// The stream the exact parser above gives; the same bytes zx0::Compress must
// give, or at least as few of them.
inline std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> data) {
    using namespace detail;
    std::vector<std::uint8_t> stream;
    if (data.empty()) return stream;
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
    return stream;
}

}  // namespace zx0ref
