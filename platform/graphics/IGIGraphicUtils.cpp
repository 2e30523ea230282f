/*
 * Translates bytes to base64 text and back through one alphabet: the encoder indexes it directly
 * and the decoder uses a reverse table computed from it at compile time. Callers reach the
 * stateless object through pTheInstance.
 */
#include "platform/graphics/IGIGraphicUtils.h"

#include <array>

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> decodeTable()
{
    std::array<int, 256> t{};
    // Zero is the value of 'A', so unused characters need -1 to be told apart.
    for (int& v : t) v = -1;
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = i;
    return t;
}
constexpr std::array<int, 256> kDecode = decodeTable();

IGIGraphicUtils theUtils;
} // namespace

IGIGraphicUtils* IGIGraphicUtils::pTheInstance = &theUtils;

bool IGIGraphicUtils::EncodeBinaryAsText(const void* bytes, int count, std::string& text) const
{
    text.clear();
    if (count < 0 || (count > 0 && !bytes)) return false;
    const auto* in = static_cast<const std::uint8_t*>(bytes);
    // Rounds up to whole groups: 4 bytes give 6 / 3 * 4 = 8 characters.
    text.reserve((static_cast<std::size_t>(count) + 2) / 3 * 4);
    int i = 0;
    for (; i + 2 < count; i += 3) {
        // Three bytes become four 6-bit indexes: 77, 97, 110 give 19, 22, 5, 46, the text "TWFu".
        const std::uint32_t v = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
        text += kAlphabet[(v >> 18) & 63];
        text += kAlphabet[(v >> 12) & 63];
        text += kAlphabet[(v >> 6) & 63];
        text += kAlphabet[v & 63];
    }
    // One or two bytes are left; a single 77 becomes "TQ==".
    if (i < count) {
        const bool two = i + 1 < count;
        const std::uint32_t v = (in[i] << 16) | (two ? in[i + 1] << 8 : 0);
        text += kAlphabet[(v >> 18) & 63];
        text += kAlphabet[(v >> 12) & 63];
        text += two ? kAlphabet[(v >> 6) & 63] : '=';
        text += '=';
    }
    return true;
}

int IGIGraphicUtils::DecodeTextAsBinary(const char* text, int length, std::vector<std::uint8_t>& bytes) const
{
    bytes.clear();
    if (length < 0 || (length > 0 && !text) || length % 4 != 0) return -1;
    // Decoded aside, so a bad character halfway leaves the caller's vector empty.
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(length) / 4 * 3);
    for (int i = 0; i < length; i += 4) {
        const bool last = i + 4 == length;
        int q[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // Padding counts only in the last two places of the final group; elsewhere '=' fails
            // the table lookup.
            if (c == '=' && last && k >= 2) {
                q[k] = 0;
                ++padding;
                continue;
            }
            if (padding > 0) return -1; // data after padding
            q[k] = kDecode[static_cast<unsigned char>(c)];
            if (q[k] < 0) return -1;
        }
        const std::uint32_t v = (q[0] << 18) | (q[1] << 12) | (q[2] << 6) | q[3];
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        // One '=' drops the third byte, two drop the second as well.
        if (padding < 2) out.push_back(static_cast<std::uint8_t>(v >> 8));
        if (padding < 1) out.push_back(static_cast<std::uint8_t>(v));
    }
    bytes = std::move(out);
    return static_cast<int>(bytes.size());
}
