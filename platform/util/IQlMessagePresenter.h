#pragma once
// Shows the library's messages to the user. The GUI installs one; without one (or while silenced)
// the message calls answer by themselves and keep the text for the batch log.
#include <string>

// Message-box flags and answers of notifyUserAndAsk (the classic message-box values).
namespace QlMB {
inline constexpr unsigned OK = 0x0, OKCancel = 0x1, AbortRetryIgnore = 0x2, YesNoCancel = 0x3, YesNo = 0x4,
                          RetryCancel = 0x5, ButtonsMask = 0xF;
inline constexpr unsigned IconError = 0x10, IconQuestion = 0x20, IconWarning = 0x30, IconInformation = 0x40,
                          IconMask = 0xF0;
inline constexpr unsigned DefButton1 = 0x0, DefButton2 = 0x100, DefButton3 = 0x200, DefButtonMask = 0xF00;
inline constexpr int IdOK = 1, IdCancel = 2, IdAbort = 3, IdRetry = 4, IdIgnore = 5, IdYes = 6, IdNo = 7;
} // namespace QlMB

// Buttons and answers of OneTimeMessageBox: the buttons are a set of these bits, the answer one of them.
namespace QlOneTime {
inline constexpr unsigned OK = 1, Yes = 2, No = 8, Cancel = 32;
} // namespace QlOneTime

struct QlOneTimeRequest {
    std::string title;
    std::string text;
    std::string checkBoxText;
    unsigned buttons = QlOneTime::OK;
    std::string key;
    unsigned icon = 0;            // QlMB icon value
    unsigned defaultAnswer = 0;   // a QlOneTime answer; 0: the first button
};

struct QlOneTimeReply {
    unsigned answer = 0;    // a QlOneTime answer
    bool checked = false;   // the "don't ask again" box was ticked
};

class IQlMessagePresenter {
public:
    virtual ~IQlMessagePresenter() = default;
    virtual void notify(const std::string& text, int level) = 0;
    // Answers a QlMB::Id* value among the buttons of flags.
    virtual int ask(const std::string& text, unsigned flags, int level) = 0;
    virtual QlOneTimeReply askOneTime(const QlOneTimeRequest& request) = 0;
};
