/*
 * Builds each file as a byte vector in memory and writes it out only at the end. The header and
 * record functions return zero-filled blocks of fixed size, into which the put functions store
 * fields at fixed offsets. indexFile and barFile then join one header and its records, and
 * writeFile replaces the target with the result.
 */
#pragma once
// A small encoder for chart-data folders: MBF numbers, index records and bar
// files, so that every test writes the exact bytes it needs.

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace vaultfx {

using Bytes = std::vector<unsigned char>;

// IEEE single -> MBF word (exponent + 2, sign moved to bit 23).
inline std::uint32_t toMbf(float value)
{
    // Zero needs its own case: the formula below would turn it into 0x02000000.
    if (value == 0.0f)
        return 0;
    std::uint32_t ieee = 0;
    std::memcpy(&ieee, &value, sizeof ieee);
    // 1.0f is 0x3F800000, so its exponent 127 becomes 129 and the result is 0x81000000; -1.0f
    // gives 0x81800000. An exponent field above 253 would not fit the top byte.
    const std::uint32_t exponent = ((ieee >> 23) & 0xFF) + 2;
    return (exponent << 24) | ((ieee >> 31) << 23) | (ieee & 0x7FFFFF);
}

inline void putU16(Bytes& b, std::size_t at, unsigned v)
{
    // Low byte first: 0x1234 is stored as 34 12. Bits above the lowest 16 are dropped, and at()
    // throws when the offset lies outside the block.
    b.at(at) = v & 0xFF;
    b.at(at + 1) = (v >> 8) & 0xFF;
}

inline void putU32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.at(at + i) = (v >> (8 * i)) & 0xFF;
}

// Copies text without a terminating zero (the record is zero-filled already).
inline void putText(Bytes& b, std::size_t at, const std::string& text)
{
    // memcpy checks no bounds, so the caller must keep the text inside its field.
    std::memcpy(b.data() + at, text.data(), text.size());
}

inline void append(Bytes& to, const Bytes& from)
{
    to.insert(to.end(), from.begin(), from.end());
}

inline Bytes masterHeader(unsigned count)
{
    Bytes b(53, 0);
    putU16(b, 0, count);
    return b;
}

inline Bytes masterRecord(unsigned fileNumber, const std::string& ticker, const std::string& name, char period = 'D')
{
    Bytes b(53, 0);
    b[0] = static_cast<unsigned char>(fileNumber);
    // The name has 26 bytes before the period at 33, the ticker 17 up to the end of the record.
    putText(b, 7, name);
    b[33] = static_cast<unsigned char>(period);
    putText(b, 36, ticker);
    return b;
}

inline Bytes emasterHeader(unsigned count)
{
    Bytes b(192, 0);
    putU16(b, 0, count);
    return b;
}

inline Bytes emasterRecord(unsigned fileNumber, const std::string& ticker, const std::string& name, char period = 'D')
{
    Bytes b(192, 0);
    b[2] = static_cast<unsigned char>(fileNumber);
    putText(b, 11, ticker);
    putText(b, 32, name);
    b[60] = static_cast<unsigned char>(period);
    return b;
}

inline Bytes xmasterHeader(unsigned count)
{
    Bytes b(150, 0);
    putU16(b, 10, count);
    return b;
}

inline Bytes xmasterRecord(unsigned fileNumber, const std::string& ticker, const std::string& name, char period = 'D')
{
    Bytes b(150, 0);
    putText(b, 1, ticker);
    putText(b, 16, name);
    b[62] = static_cast<unsigned char>(period);
    // Two bytes hold the number here, so values above 255 survive, unlike in the other two record
    // kinds.
    putU16(b, 65, fileNumber);
    return b;
}

// An index file: header with `count` and the records (count defaults to their number).
template <class Header>
Bytes indexFile(Header header, const std::vector<Bytes>& records, long count = -1)
{
    // An explicit count lets a test write a header that disagrees with the records that follow.
    Bytes b = header(count < 0 ? unsigned(records.size()) : unsigned(count));
    for (const Bytes& r : records)
        append(b, r);
    return b;
}

struct Bar {
    float date, open, high, low, close, volume;
};

inline Bytes barRecord(const Bar& bar)
{
    Bytes b(28, 0);
    const float fields[6] = {bar.date, bar.open, bar.high, bar.low, bar.close, bar.volume};
    // The fields fill bytes 0 to 23; the last four stay zero.
    for (int i = 0; i < 6; ++i)
        putU32(b, 4 * i, toMbf(fields[i]));
    return b;
}

inline Bytes barFile(const std::vector<Bar>& bars, long count = -1)
{
    Bytes b(28, 0);
    putU16(b, 2, count < 0 ? unsigned(bars.size()) : unsigned(count));
    for (const Bar& bar : bars)
        append(b, barRecord(bar));
    return b;
}

inline void writeFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace vaultfx
