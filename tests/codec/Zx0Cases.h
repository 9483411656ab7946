#pragma once

// Inputs every ZX0 decompressor must give back exactly: shared by the C++
// codec tests and the Z80 routine's tests.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace zx0cases {

struct Case {
    std::string name;
    std::vector<std::uint8_t> data;
};

inline std::vector<std::uint8_t> RandomBytes(std::size_t n, std::uint32_t seed, int alphabet = 256) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> pick(0, alphabet - 1);
    std::vector<std::uint8_t> v(n);
    for (auto& b : v) b = std::uint8_t(pick(rng));
    return v;
}

// `head` random bytes, then they repeat for `repeat` more bytes: one copy of
// length `repeat` from offset `head`.
inline std::vector<std::uint8_t> Repeated(std::size_t head, std::size_t repeat, std::uint32_t seed) {
    std::vector<std::uint8_t> v = RandomBytes(head, seed);
    for (std::size_t i = 0; i < repeat; ++i) v.push_back(v[i % head]);
    return v;
}

// Graphics-like data: 8-byte cells picked from a small stock, now and then a
// fresh one, with runs of blank cells; repeats at every distance.
inline std::vector<std::uint8_t> Tiles(std::size_t n, std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<std::vector<std::uint8_t>> stock;
    for (int i = 0; i < 48; ++i) stock.push_back(RandomBytes(8, seed + 1 + std::uint32_t(i)));
    std::vector<std::uint8_t> v;
    while (v.size() < n) {
        const unsigned r = rng() % 16;
        if (r < 4)
            v.insert(v.end(), 8 * (1 + rng() % 6), 0);
        else if (r == 4)
            for (int i = 0; i < 8; ++i) v.push_back(std::uint8_t(rng()));
        else {
            const auto& cell = stock[rng() % stock.size()];
            v.insert(v.end(), cell.begin(), cell.end());
        }
    }
    v.resize(n);
    return v;
}

// A mostly blank map: a random byte here and there, runs of zero between.
inline std::vector<std::uint8_t> Sparse(std::size_t n, std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> v(n, 0);
    for (std::size_t i = rng() % 64; i < n; i += 1 + rng() % 96) v[i] = std::uint8_t(1 + rng() % 255);
    return v;
}

// The numbers of a DEFB export, as the game's assembler would lay them down.
inline std::vector<std::uint8_t> DefbBytes(const std::string& text) {
    std::vector<std::uint8_t> v;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const auto at = line.find("DEFB");
        if (at == std::string::npos) continue;
        std::string numbers = line.substr(at + 4);
        numbers = numbers.substr(0, numbers.find(';'));
        std::istringstream in(numbers);
        std::string item;
        while (std::getline(in, item, ',')) v.push_back(std::uint8_t(std::stoi(item)));
    }
    return v;
}

inline std::vector<Case> Table() {
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"one byte", {0x41}});
    cases.push_back({"two bytes", {0x41, 0x42}});
    cases.push_back({"two equal bytes", {0, 0}});
    cases.push_back({"all equal 1000", std::vector<std::uint8_t>(1000, 0xAA)});
    cases.push_back({"all zero 6912", std::vector<std::uint8_t>(6912, 0)});
    // Copy lengths and literal runs on both sides of each gamma code boundary.
    for (int bits = 1; bits <= 14; ++bits) {
        for (int delta : {-1, 0, 1}) {
            const std::size_t len = (std::size_t(1) << bits) + std::size_t(delta);
            if (len < 2) continue;
            cases.push_back({"copy of " + std::to_string(len), Repeated(5, len, std::uint32_t(bits))});
            cases.push_back({"literals " + std::to_string(len), RandomBytes(len, 100 + std::uint32_t(len))});
        }
    }
    // Offsets on both sides of the 7-bit low part and of the format's reach.
    for (std::size_t offset : {127, 128, 129, 130, 255, 256, 257})
        cases.push_back({"offset " + std::to_string(offset), Repeated(offset, 40, std::uint32_t(offset))});
    // The farthest copy the format allows, and one byte too far, with the gap
    // blank so that a Z80 can hold it all.
    for (std::size_t offset : {32640, 32641}) {
        std::vector<std::uint8_t> v = RandomBytes(64, 11);
        v.resize(offset, 0);
        v.insert(v.end(), v.begin(), v.begin() + 64);
        cases.push_back({"far copy " + std::to_string(offset), v});
    }
    cases.push_back({"random 3000", RandomBytes(3000, 7)});
    cases.push_back({"two letters 3000", RandomBytes(3000, 8, 2)});
    cases.push_back({"tiles 6912", Tiles(6912, 9)});
    cases.push_back({"sparse 4000", Sparse(4000, 12)});
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VANTOREL_TEST_DATA) + "/golden")) {
        if (!entry.is_regular_file() || entry.path().filename().string().front() == '.') continue;
        std::ifstream f(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(f), {}};
        const std::string name = entry.path().filename().string();
        cases.push_back({"golden " + name, std::vector<std::uint8_t>(bytes.begin(), bytes.end())});
        if (entry.path().extension() == ".asm") cases.push_back({"golden DEFB " + name, DefbBytes(bytes)});
    }
    // The longest copy a 16-bit length holds, and a whole address space.
    cases.push_back({"blank 64K", std::vector<std::uint8_t>(65536, 0)});
    return cases;
}

}  // namespace zx0cases
