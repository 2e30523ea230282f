/*
 * A kept answer of 0 means none, so Ask puts the question; any reply but No counts as Yes, and Ask
 * itself keeps neither.
 */
#include "platform/gui/CYesNoAllMessageBoxCaller.h"

#include "platform/util/IQlMessagePresenter.h"
#include "platform/util/QlNotify.h"

int CYesNoAllMessageBoxCaller::Ask(std::string_view text)
{
    if (m_answerForAll) return m_answerForAll;
    return notifyUserAndAsk(text, QlMB::YesNo | QlMB::IconQuestion) == QlMB::IdNo ? QlMB::IdNo : QlMB::IdYes;
}

void CYesNoAllMessageBoxCaller::SetAnswerForAll(int answer)
{
    m_answerForAll = answer == QlMB::IdYes || answer == QlMB::IdNo ? answer : 0;
}
