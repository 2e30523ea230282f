#pragma once
// Converts descriptions between rich text and plain text.
#include <string>
#include <string_view>

class CAbsTextConvertor {
public:
    virtual ~CAbsTextConvertor();

    // The installed converter; null while none is (texts are then used as they are). The
    // installer keeps ownership.
    static CAbsTextConvertor* theConvertor;

    // Whether the text can be converted: plain text, or well-formed rich text.
    virtual bool canConvert(std::string_view text) const = 0;
    // The text without formatting; plain text comes back unchanged.
    virtual std::string richToPlain(std::string_view text) const = 0;
    virtual std::string plainToRich(std::string_view plain) const = 0;
    // Whether converting to plain text drops formatting that plain text cannot carry.
    virtual bool losesFormatting(std::string_view text) const = 0;
};

// The repository's own rich-text form: a group "{\rtf1 ...}" of text and control words.
//  - "\\", "\{", "\}" are the characters themselves; "\'hh" is the byte with hex value hh.
//  - "\par" and "\line" are a line end, "\tab" a tab, "\uN" the Unicode character N (the one
//    character after it is its stand-in and skipped); "\~" a blank, "\_" a hyphen, "\-" nothing.
//  - A control word is a backslash, letters, an optional signed number and an optional blank
//    that belongs to it. Words other than the above are formatting (bold, font size...).
//  - Groups "{...}" nest; a group that starts with "\*" or with "\fonttbl", "\colortbl",
//    "\stylesheet", "\info" or "\pict" holds no text.
//  - Line ends in the rich text itself are no text.
// plainToRich writes every byte so that richToPlain gives it back unchanged; "" stays "".
class CRichTextConvertor : public CAbsTextConvertor {
public:
    static CRichTextConvertor& instance();

    static bool isRichText(std::string_view text);
    bool canConvert(std::string_view text) const override;
    std::string richToPlain(std::string_view text) const override;
    std::string plainToRich(std::string_view plain) const override;
    bool losesFormatting(std::string_view text) const override;
};
