#pragma once
// The question the family's libraries ask about one item of many: Yes or No through the message
// presenter, until an answer is kept for all the items left (then no box shows).
#include <string_view>

class CYesNoAllMessageBoxCaller {
public:
    // QlMB::IdYes or QlMB::IdNo: the kept answer, else the user's (silently: Yes).
    int Ask(std::string_view text);
    // Keeps the answer (QlMB::IdYes or QlMB::IdNo) for the items left; anything else forgets it.
    void SetAnswerForAll(int answer);
    int GetAnswerForAll() const { return m_answerForAll; }
    void Reset() { m_answerForAll = 0; }

private:
    int m_answerForAll = 0;
};
