#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/Shared.h"

// The level's 24 rows as a value, each row held on its own (Shared): a copy
// of the whole costs 24 counts, and two values made one from the other share
// every row neither has written since. Reads look like an array of rows;
// writing a row through the non-const index or iteration makes that row the
// value's own first, so a long level edited in one row costs one row.
class LevelRows {
public:
    using Row = std::vector<std::uint8_t>;
    static constexpr std::size_t kCount = 24;
    using Plain = std::array<Row, kCount>;

    LevelRows() = default;
    LevelRows(const Plain& rows) {  // NOLINT: the same rows, held
        for (std::size_t r = 0; r < kCount; ++r) rows_[r] = Shared<Row>(rows[r]);
    }

    static constexpr std::size_t size() { return kCount; }
    const Row& operator[](std::size_t r) const { return *rows_[r]; }
    Row& operator[](std::size_t r) { return rows_[r].Write(); }

    // The row's holder: for sharing it with another value and for counting it
    // once however many values hold it.
    const Shared<Row>& Held(std::size_t r) const { return rows_[r]; }
    void Hold(std::size_t r, const Shared<Row>& row) { rows_[r] = row; }

    template <bool kConst>
    class Iterator {
    public:
        using Owner = std::conditional_t<kConst, const LevelRows, LevelRows>;
        using value_type = Row;
        using reference = std::conditional_t<kConst, const Row&, Row&>;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        Iterator(Owner* owner, std::size_t at) : owner_(owner), at_(at) {}
        reference operator*() const { return (*owner_)[at_]; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator was = *this;
            ++at_;
            return was;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.at_ == b.at_; }

    private:
        Owner* owner_ = nullptr;
        std::size_t at_ = 0;
    };
    Iterator<true> begin() const { return {this, 0}; }
    Iterator<true> end() const { return {this, kCount}; }
    Iterator<false> begin() { return {this, 0}; }
    Iterator<false> end() { return {this, kCount}; }

    friend bool operator==(const LevelRows& a, const LevelRows& b) { return a.rows_ == b.rows_; }
    friend bool operator==(const LevelRows& a, const Plain& b) {
        for (std::size_t r = 0; r < kCount; ++r)
            if (a[r] != b[r]) return false;
        return true;
    }

private:
    std::array<Shared<Row>, kCount> rows_;
};
