#pragma once
// The graphics utility object: bytes to text and back, for pictures stored in format properties.
// The text is base64 (A-Z a-z 0-9 + /, padded with =): it never holds ";".
#include <cstdint>
#include <string>
#include <vector>

class IGIGraphicUtils {
public:
    static IGIGraphicUtils* pTheInstance;

    // False only for a negative count or null bytes with a positive count.
    bool EncodeBinaryAsText(const void* bytes, int count, std::string& text) const;
    // The number of bytes decoded; -1 (and no bytes) for any text that is not exactly base64 of
    // length a multiple of four: other characters, white space, misplaced padding.
    int DecodeTextAsBinary(const char* text, int length, std::vector<std::uint8_t>& bytes) const;
};
