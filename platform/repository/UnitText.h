#pragma once
// Text helpers of the unit file format: the value escape, UTF-8 checks and id text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class QlId;

namespace UnitText {
// Appends text escaped so that it stays on one line: backslash, line ends, tabs, other control
// bytes and bytes that are not valid UTF-8 become escapes. A field (any text but the last on a
// line) also escapes spaces, and an empty field is written "-" (a field "-" is written "\-").
void appendValue(std::string& out, std::string_view text);
void appendField(std::string& out, std::string_view text);

// Decodes an escaped value or field into out. On a bad escape answers false and sets errorAt to
// the offset of the backslash in text.
bool decodeValue(std::string_view text, std::string& out, std::size_t& errorAt);
bool decodeField(std::string_view text, std::string& out, std::size_t& errorAt);

// Checks that text is UTF-8 without raw control bytes other than line feeds, CR LF pairs and a
// CR at its end.
// Answers the offset of the first bad byte, or npos; plusCount gets the number of '+' bytes.
std::size_t findBadByte(std::string_view text, std::size_t& plusCount);

// Length of the valid UTF-8 sequence starting at text[pos] (a byte >= 0x80), 0 when invalid.
std::size_t utf8SequenceLength(std::string_view text, std::size_t pos);

// Text as a message shows it: control bytes, NULs and invalid UTF-8 escaped as in a value (a
// backslash stays one, as text from a file has it) and cut to about maxBytes, with "..." where
// it was cut.
std::string shown(std::string_view text, std::size_t maxBytes = 80);

// Reads the "8-4-4-4-12" form (either case) into id; false when text is not that form.
bool parseId(std::string_view text, QlId& id);

// Appends the lower-case "8-4-4-4-12" form of id.
void appendId(std::string& out, const QlId& id);
void appendHex(std::string& out, std::uint32_t value);   // "0x" and lower-case digits
} // namespace UnitText
