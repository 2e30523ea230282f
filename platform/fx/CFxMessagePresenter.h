#pragma once
// Shows the utility library's messages as QMessageBox boxes: the classic button sets, icons and
// default buttons of the flags, answers with the classic button values; the one-time box carries
// its check box. Tests replace RunBox (or set a runner) so that no box blocks.
#include <QString>
#include <functional>

#include "platform/util/IQlMessagePresenter.h"

class QAbstractButton;
class QMessageBox;

class CFxMessagePresenter : public IQlMessagePresenter {
public:
    // The boxes' title; empty: the application's name.
    explicit CFxMessagePresenter(QString title = {});

    void notify(const std::string& text, int level) override;
    int ask(const std::string& text, unsigned flags, int level) override;
    QlOneTimeReply askOneTime(const QlOneTimeRequest& request) override;

    // Runs a prepared box and answers the button chosen (null: closed without one).
    using Runner = std::function<QAbstractButton*(QMessageBox&)>;
    void SetRunner(Runner runner) { m_runner = std::move(runner); }

protected:
    // The default: the runner when set, else the box modally.
    virtual QAbstractButton* RunBox(QMessageBox& box);

private:
    QString m_title;
    Runner m_runner;
};
