/*
 * Installs itself as the process-wide message presenter and restores the previous one when
 * destroyed, so captures must end in the reverse order of their creation.
 */
#pragma once
// Collects the messages the engine shows while it lives.
#include <string>
#include <vector>

#include "platform/util/IQlMessagePresenter.h"
#include "platform/util/QlNotify.h"

class MessageCapture : public IQlMessagePresenter {
public:
    MessageCapture() : m_previous(qlGetMessagePresenter()) { qlSetMessagePresenter(this); }
    ~MessageCapture() override { qlSetMessagePresenter(m_previous); }
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    // Records no flags, so flags[i] belongs to texts[i] only while the messages come through
    // ask().
    void notify(const std::string& text, int) override { texts.push_back(text); }
    int ask(const std::string& text, unsigned flags, int) override
    {
        texts.push_back(text);
        this->flags.push_back(flags);
        // Answers at once, so a test does not wait for a user.
        return QlMB::IdOK;
    }
    QlOneTimeReply askOneTime(const QlOneTimeRequest& request) override
    {
        texts.push_back(request.text);
        return {};
    }

    std::vector<std::string> texts;
    std::vector<unsigned> flags;

private:
    IQlMessagePresenter* m_previous;
};
