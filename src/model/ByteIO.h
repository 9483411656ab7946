#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Little-endian bytes and 16-bit words, shared by every binary file format.

class LeWriter {
public:
    explicit LeWriter(std::string& out) : out_(out) {}
    void Byte(std::uint8_t b) { out_.push_back(char(b)); }
    void Word(std::uint16_t w) {
        Byte(std::uint8_t(w & 0xFF));
        Byte(std::uint8_t(w >> 8));
    }
    void Bytes(std::string_view s) { out_.append(s); }

private:
    std::string& out_;
};

// Reads from a buffer that it never runs past: each read says whether the
// data was there.
class LeReader {
public:
    explicit LeReader(std::string_view data) : data_(data) {}
    bool Byte(std::uint8_t& b) {
        if (pos_ >= data_.size()) return false;
        b = std::uint8_t(data_[pos_++]);
        return true;
    }
    bool Word(std::uint16_t& w) {
        if (data_.size() - pos_ < 2) return false;
        w = std::uint16_t(std::uint8_t(data_[pos_]) | (std::uint8_t(data_[pos_ + 1]) << 8));
        pos_ += 2;
        return true;
    }
    // Bytes up to the next 0 byte, which is consumed but not kept. Nothing is
    // read when the data holds no 0 byte.
    bool ZeroTerminated(std::string& s) {
        const std::size_t end = data_.find('\0', pos_);
        if (end == std::string_view::npos) return false;
        s.assign(data_.substr(pos_, end - pos_));
        pos_ = end + 1;
        return true;
    }
    // The same without keeping the bytes.
    bool SkipZeroTerminated() {
        const std::size_t end = data_.find('\0', pos_);
        if (end == std::string_view::npos) return false;
        pos_ = end + 1;
        return true;
    }
    // What is left to read, for a reader that scans ahead before it reads.
    std::string_view Ahead() const { return data_.substr(pos_); }
    bool Skip(std::size_t n) {
        if (Remaining() < n) return false;
        pos_ += n;
        return true;
    }
    bool AtEnd() const { return pos_ >= data_.size(); }
    std::size_t Offset() const { return pos_; }
    std::size_t Remaining() const { return data_.size() - pos_; }

private:
    std::string_view data_;
    std::size_t pos_ = 0;
};
