#include "ui/parts/librarymodel/NaturalKey.h"

#include "base/text/Text.h"

#include <algorithm>

namespace Kivo::Librarian {
namespace {

// The natural comparison reads each character as a signed byte in upper case, and the end of a
// name as 0. Flipping the top bit turns that signed order into the unsigned order of the key's
// bytes: non-ASCII bytes first, then the end, then ASCII.
constexpr unsigned char endOfName = 0x80;

unsigned char orderByte(char c) {
    return static_cast<unsigned char>(static_cast<unsigned char>(toUpperAscii(c)) ^ 0x80u);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A run of digits starts with a byte within the digits' own band, so that it sorts against any
// other character as its first digit would. A run that starts with 0 compares digit by digit
// and comes before every other run; any other run compares by its length, then digit by digit.
const unsigned char fractionRun = orderByte('0');
const unsigned char numberRun = orderByte('1');
constexpr unsigned char fractionEnd = 0x00; ///< below every digit, so a shorter run comes first
constexpr uint32_t longRun = 0xff;

void appendRun(std::string& key, std::string_view digits) {
    if (digits.front() == '0') {
        key.push_back(char(fractionRun));
        key.append(digits);
        key.push_back(char(fractionEnd));
        return;
    }
    key.push_back(char(numberRun));
    // The length in one byte, which keeps most keys short enough to be held in place; a run of
    // more digits than that gives a marker above every such byte, then its length in four.
    const auto length = static_cast<uint32_t>(digits.size());
    if (length < longRun) {
        key.push_back(char(length));
    } else {
        key.push_back(char(longRun));
        for (int shift = 24; shift >= 0; shift -= 8)
            key.push_back(char((length >> shift) & 0xffu));
    }
    key.append(digits);
}

int sign(int value) {
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

} // namespace

NaturalKey::NaturalKey(std::string_view name) : source(name) {
    for (size_t at = 0; at < name.size();) {
        const char c = name[at];
        if (isAsciiSpace(c)) {
            ++at;
        } else if (isDigit(c)) {
            const auto end =
                std::find_if_not(name.begin() + std::ptrdiff_t(at), name.end(), isDigit);
            const auto length = size_t(end - name.begin()) - at;
            appendRun(order, name.substr(at, length));
            at += length;
        } else {
            order.push_back(char(orderByte(c)));
            ++at;
        }
    }
    order.push_back(char(endOfName));
    // Padding with 0 keeps the order of the bytes: a shorter key is the smaller one when the
    // other continues, and equal heads leave the rest to the whole keys.
    for (size_t i = 0; i < 2 * sizeof(uint64_t); ++i) {
        auto& word = head[i / sizeof(uint64_t)];
        word = word << 8 | (i < order.size() ? uint64_t(static_cast<unsigned char>(order[i])) : 0);
    }
}

int NaturalKey::compare(const NaturalKey& other) const {
    for (size_t i = 0; i < head.size(); ++i)
        if (head[i] != other.head[i])
            return head[i] < other.head[i] ? -1 : 1;
    if (const int d = order.compare(other.order); d != 0)
        return sign(d);
    const size_t common = std::min(source.size(), other.source.size());
    for (size_t i = 0; i < common; ++i) {
        const auto a = static_cast<unsigned char>(toLowerAscii(source[i]));
        const auto b = static_cast<unsigned char>(toLowerAscii(other.source[i]));
        if (a != b)
            return a < b ? -1 : 1;
    }
    return source.size() < other.source.size() ? -1 : source.size() > other.source.size() ? 1 : 0;
}

} // namespace Kivo::Librarian
