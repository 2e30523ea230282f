/*
 * Sends user messages to the installed presenter or, when there is none or silence is in force,
 * collects them and answers with a default. Presenter, silence and collected texts live in one
 * static state, and activePresenter makes the choice for plain notices, questions and one-time
 * boxes alike. One-time boxes first look in the profile for a remembered answer, and store a new
 * one when the check box was ticked.
 */
#include "platform/util/QlNotify.h"

#include <fstream>

#include "platform/util/IAppProfileService.h"
#include "platform/util/IQlMessagePresenter.h"
#include "platform/util/LogTrace.h"
#include "platform/util/QlStrings.h"

namespace {

struct NotifyState {
    // Borrowed: nothing here deletes it, so it must stay alive until it is replaced or set to
    // null.
    IQlMessagePresenter* presenter = nullptr;
    // A count, not a flag, so that nested SilenceMessageObjects keep the silence until the last
    // one is gone.
    int scopedSilence = 0;
    bool silencedForever = false;
    std::vector<std::string> collected;
};

NotifyState& state()
{
    static NotifyState s;
    return s;
}

// The text is kept in memory even when no log name is set. The log is opened for appending per
// message, so a changed name takes effect with the next one.
void collect(std::string_view text)
{
    state().collected.emplace_back(text);
    const std::string& log = logName();
    if (log.empty()) return;
    std::ofstream out(log, std::ios::app | std::ios::binary);
    out << text << '\n';
}

IQlMessagePresenter* activePresenter() { return qlIsNotifyUserSilenced() ? nullptr : state().presenter; }

// The buttons of message-box flags in their order on the box.
std::vector<int> buttonsOf(unsigned flags)
{
    using namespace QlMB;
    switch (flags & ButtonsMask) {
    case OKCancel: return {IdOK, IdCancel};
    case AbortRetryIgnore: return {IdAbort, IdRetry, IdIgnore};
    case YesNoCancel: return {IdYes, IdNo, IdCancel};
    case YesNo: return {IdYes, IdNo};
    case RetryCancel: return {IdRetry, IdCancel};
    default: return {IdOK};
    }
}

int defaultButton(unsigned flags)
{
    std::vector<int> buttons = buttonsOf(flags);
    // The shifted bits are a zero-based position on the box: on a YesNo box 1 picks No, while 2
    // lies past the end and falls back to Yes.
    std::size_t index = (flags & QlMB::DefButtonMask) >> 8;
    return buttons[index < buttons.size() ? index : 0];
}

// defaultAnswer counts only when it is offered and is a single bit. The test d & (d - 1) clears
// the lowest set bit: 4 & 3 is 0 and passes, 6 & 5 is 4 and is refused. Otherwise the first
// offered button in the order OK, Yes, No, Cancel wins.
unsigned defaultOneTimeAnswer(unsigned buttons, unsigned defaultAnswer)
{
    if (defaultAnswer && (buttons & defaultAnswer) == defaultAnswer &&
        (defaultAnswer & (defaultAnswer - 1)) == 0)
        return defaultAnswer;
    for (unsigned b : {QlOneTime::OK, QlOneTime::Yes, QlOneTime::No, QlOneTime::Cancel})
        if (buttons & b) return b;
    return QlOneTime::OK;
}

// Gives the text stored in the profile. Cancel has no name, so it is not remembered and the box
// appears again next time.
const char* answerName(unsigned answer)
{
    switch (answer) {
    case QlOneTime::OK: return "OK";
    case QlOneTime::Yes: return "Yes";
    case QlOneTime::No: return "No";
    default: return nullptr;
    }
}

unsigned answerFromName(std::string_view name)
{
    // Each value listed here needs a name in answerName, as its result is compared without a null
    // check.
    for (unsigned a : {QlOneTime::OK, QlOneTime::Yes, QlOneTime::No})
        if (qlEqualsNoCase(qlTrim(name), answerName(a))) return a;
    return 0;
}

} // namespace

void qlSetMessagePresenter(IQlMessagePresenter* presenter) { state().presenter = presenter; }
IQlMessagePresenter* qlGetMessagePresenter() { return state().presenter; }

void notifyUser(std::string_view text, int level)
{
    if (IQlMessagePresenter* p = activePresenter()) {
        p->notify(std::string(text), level);
        return;
    }
    collect(text);
}

int notifyUserAndAsk(std::string_view text, unsigned flags, int, int level)
{
    if (IQlMessagePresenter* p = activePresenter()) return p->ask(std::string(text), flags, level);
    collect(text);
    return defaultButton(flags);
}

unsigned OneTimeMessageBox(std::string_view title, std::string_view text, std::string_view checkBoxText,
                           unsigned buttons, std::string_view key, unsigned icon, unsigned defaultAnswer,
                           bool* checked)
{
    if (checked) *checked = false;
    IAppProfileService& profile = IAppProfileService::ProcessService();
    if (!key.empty()) {
        std::string remembered;
        if (profile.GetProfileValue(kOneTimeMessageSection, key, remembered, {})) {
            unsigned answer = answerFromName(remembered);
            // A remembered answer counts only if this box offers that button. It is returned
            // before silence is considered, so such a message is not collected.
            if (answer && (buttons & answer)) return answer;
        }
    }
    IQlMessagePresenter* p = activePresenter();
    if (!p) {
        collect(text);
        return defaultOneTimeAnswer(buttons, defaultAnswer);
    }
    QlOneTimeRequest request{std::string(title), std::string(text), std::string(checkBoxText), buttons,
                             std::string(key),   icon,              defaultAnswer};
    QlOneTimeReply reply = p->askOneTime(request);
    if (checked) *checked = reply.checked;
    if (reply.checked && !key.empty()) {
        if (const char* name = answerName(reply.answer)) profile.WriteProfileString(kOneTimeMessageSection, key, name);
    }
    return reply.answer;
}

void qlForgetOneTimeAnswer(std::string_view key)
{
    IAppProfileService::ProcessService().WriteProfileString(kOneTimeMessageSection, key, nullptr);
}

// m_active records whether this object raised the count, so the destructor lowers it only in that
// case.
SilenceMessageObject::SilenceMessageObject(int silence) : m_active(silence != 0)
{
    if (m_active) ++state().scopedSilence;
}

SilenceMessageObject::~SilenceMessageObject()
{
    if (m_active) --state().scopedSilence;
}

void silenceTheNotifyUser() { state().silencedForever = true; }

bool qlIsNotifyUserSilenced() { return state().silencedForever || state().scopedSilence > 0; }

const std::vector<std::string>& qlCollectedMessages() { return state().collected; }

void qlClearCollectedMessages() { state().collected.clear(); }

// Leaves scopedSilence alone: SilenceMessageObjects still alive will lower it themselves, and
// zeroing it here would let the count drop below zero.
void qlResetNotifyForTests()
{
    NotifyState& s = state();
    s.presenter = nullptr;
    s.silencedForever = false;
    s.collected.clear();
}
