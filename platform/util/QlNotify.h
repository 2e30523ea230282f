#pragma once
// User messages: shown through the installed presenter, or answered silently and collected.
#include <string>
#include <string_view>
#include <vector>

class IQlMessagePresenter;

// The presenter (not owned); null: none.
void qlSetMessagePresenter(IQlMessagePresenter* presenter);
IQlMessagePresenter* qlGetMessagePresenter();

void notifyUser(std::string_view text, int level = 2);
// Answers the QlMB::Id* of the button chosen; silently the default button of flags.
int notifyUserAndAsk(std::string_view text, unsigned flags, int reserved = 0, int level = 2);

// A question the user can answer once for all: a ticked check box remembers the answer (not Cancel)
// as "OK", "Yes" or "No" under key in the profile's General section (where the program's settings of
// that key live), and later calls answer it without showing. Silently: the remembered answer, else the
// default answer when it is one of the buttons, else the first button (OK, Yes, No, Cancel).
// checked (optional) tells whether the box was ticked.
unsigned OneTimeMessageBox(std::string_view title, std::string_view text, std::string_view checkBoxText,
                           unsigned buttons, std::string_view key, unsigned icon, unsigned defaultAnswer = 0,
                           bool* checked = nullptr);
// Profile section of the remembered answers.
inline constexpr const char* kOneTimeMessageSection = "General";
// Forgets a remembered answer.
void qlForgetOneTimeAnswer(std::string_view key);

// Silences the messages for the object's scope (nests).
class SilenceMessageObject {
public:
    explicit SilenceMessageObject(int silence = 1);
    ~SilenceMessageObject();
    SilenceMessageObject(const SilenceMessageObject&) = delete;
    SilenceMessageObject& operator=(const SilenceMessageObject&) = delete;

private:
    bool m_active;
};

// Silences the messages for the rest of the process.
void silenceTheNotifyUser();
bool qlIsNotifyUserSilenced();

// Texts of the messages answered silently, oldest first (the batch log reads them). While logName()
// names a file, each is also appended to it as one line.
const std::vector<std::string>& qlCollectedMessages();
void qlClearCollectedMessages();

// Tests: no presenter, not silenced for the process, nothing collected.
void qlResetNotifyForTests();
