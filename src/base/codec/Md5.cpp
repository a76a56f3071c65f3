#include "base/codec/Hashes.h"

#include <bit>
#include <cstring>

namespace Kivo {
namespace {

constexpr size_t blockSize = 64;
constexpr size_t lengthSize = 8;

// Per round: the shift of each of the four steps, and the sine-derived constants of RFC 1321.
constexpr int shifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};
constexpr uint32_t constants[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

struct State {
    uint32_t a = 0x67452301, b = 0xefcdab89, c = 0x98badcfe, d = 0x10325476;

    void add(const uint8_t* block) {
        uint32_t words[16];
        for (size_t i = 0; i < 16; ++i)
            words[i] = uint32_t(block[i * 4]) | uint32_t(block[i * 4 + 1]) << 8 |
                       uint32_t(block[i * 4 + 2]) << 16 | uint32_t(block[i * 4 + 3]) << 24;

        uint32_t w = a, x = b, y = c, z = d;
        for (int step = 0; step < 64; ++step) {
            const int round = step / 16;
            uint32_t mixed;
            int word;
            switch (round) {
            case 0:
                mixed = (x & y) | (~x & z);
                word = step;
                break;
            case 1:
                mixed = (z & x) | (~z & y);
                word = (5 * step + 1) % 16;
                break;
            case 2:
                mixed = x ^ y ^ z;
                word = (3 * step + 5) % 16;
                break;
            default:
                mixed = y ^ (x | ~z);
                word = (7 * step) % 16;
                break;
            }
            const uint32_t sum = w + mixed + constants[step] + words[word];
            w = z;
            z = y;
            y = x;
            x += std::rotl(sum, shifts[round][step % 4]);
        }
        a += w;
        b += x;
        c += y;
        d += z;
    }
};

} // namespace

std::array<uint8_t, 16> md5(ByteSpan data) {
    State state;
    size_t whole = data.size() / blockSize * blockSize;
    for (size_t offset = 0; offset < whole; offset += blockSize)
        state.add(reinterpret_cast<const uint8_t*>(data.data()) + offset);

    // The rest, a 1 bit, zeros, and the length in bits: one block or two.
    uint8_t tail[2 * blockSize] = {};
    const size_t rest = data.size() - whole;
    std::memcpy(tail, data.data() + whole, rest);
    tail[rest] = 0x80;
    const size_t tailSize = rest + 1 + lengthSize <= blockSize ? blockSize : 2 * blockSize;
    const uint64_t bits = uint64_t(data.size()) * 8;
    for (size_t i = 0; i < lengthSize; ++i)
        tail[tailSize - lengthSize + i] = uint8_t(bits >> (8 * i));
    for (size_t offset = 0; offset < tailSize; offset += blockSize)
        state.add(tail + offset);

    std::array<uint8_t, 16> digest{};
    const uint32_t words[] = {state.a, state.b, state.c, state.d};
    for (size_t i = 0; i < 16; ++i)
        digest[i] = uint8_t(words[i / 4] >> (8 * (i % 4)));
    return digest;
}

} // namespace Kivo
