// Byte searches a machine word at a time, for the loops that pass over every byte of an
// import file: its lines are mostly ASCII and long runs without a line break, so eight bytes
// are cleared at once and only the word that holds a match is looked at byte by byte.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace byte_scan {

constexpr uint64_t Ones = 0x0101010101010101ull;
constexpr uint64_t Highs = 0x8080808080808080ull;

inline uint64_t Word(const char* p)
{
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Nonzero when a byte of W equals B: exact for the word as a whole, though not for which byte.
inline uint64_t HasByte(uint64_t w, unsigned char b)
{
    const uint64_t x = w ^ (Ones * b);
    return (x - Ones) & ~x & Highs;
}

}  // namespace byte_scan

// The first CR or LF in [At, End), or End.
inline const char* FindLineBreak(const char* at, const char* end)
{
    using namespace byte_scan;
    while (end - at >= 8 && !(HasByte(Word(at), '\r') | HasByte(Word(at), '\n')))
        at += 8;
    while (at < end && *at != '\r' && *at != '\n')
        ++at;
    return at;
}

// Whether every byte of S is below 0x80.
inline bool IsAscii(std::string_view s)
{
    using namespace byte_scan;
    const char* at = s.data();
    const char* end = at + s.size();
    for (; end - at >= 8; at += 8)
        if (Word(at) & Highs)
            return false;
    for (; at < end; ++at)
        if (static_cast<unsigned char>(*at) >= 0x80)
            return false;
    return true;
}
