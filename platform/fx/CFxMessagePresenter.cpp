/*
 * Turns message requests into QMessageBox boxes and the button chosen back into the caller's
 * answer value. Both ask and askOneTime build a box, remember which button stands for which value,
 * and pass the box to RunBox, which uses the runner if one is set and otherwise blocks in exec. A
 * box closed without a known button still gives an answer: cancel where it was offered, else the
 * default button's value.
 */
#include "platform/fx/CFxMessagePresenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace {

// Pairs a Qt button with the value returned for it. The position in the list matters, since the
// default button is chosen by index.
struct ButtonValue {
    QMessageBox::StandardButton button;
    int value;
};

// The buttons of message-box flags in their order, with the values they answer.
std::vector<ButtonValue> buttonsOf(unsigned flags)
{
    using namespace QlMB;
    switch (flags & ButtonsMask) {
    case OKCancel: return {{QMessageBox::Ok, IdOK}, {QMessageBox::Cancel, IdCancel}};
    case AbortRetryIgnore: return {{QMessageBox::Abort, IdAbort}, {QMessageBox::Retry, IdRetry}, {QMessageBox::Ignore, IdIgnore}};
    case YesNoCancel: return {{QMessageBox::Yes, IdYes}, {QMessageBox::No, IdNo}, {QMessageBox::Cancel, IdCancel}};
    case YesNo: return {{QMessageBox::Yes, IdYes}, {QMessageBox::No, IdNo}};
    case RetryCancel: return {{QMessageBox::Retry, IdRetry}, {QMessageBox::Cancel, IdCancel}};
    // Any button set not named above gets a single OK, so the list is never empty and index 0 is
    // always valid.
    default: return {{QMessageBox::Ok, IdOK}};
    }
}

// A box without an icon of its own gets the one its buttons suggest.
QMessageBox::Icon iconOf(unsigned flags)
{
    switch (flags & QlMB::IconMask) {
    case QlMB::IconError: return QMessageBox::Critical;
    case QlMB::IconQuestion: return QMessageBox::Question;
    case QlMB::IconWarning: return QMessageBox::Warning;
    case QlMB::IconInformation: return QMessageBox::Information;
    default: break;
    }
    // Reached only when the icon bits match none of the four: yes/no questions get the question
    // mark, everything else the warning sign.
    unsigned buttons = flags & QlMB::ButtonsMask;
    return buttons == QlMB::YesNo || buttons == QlMB::YesNoCancel ? QMessageBox::Question : QMessageBox::Warning;
}

QWidget* boxParent()
{
    if (QWidget* active = QApplication::activeWindow()) return active;
    return nullptr;
}

} // namespace

CFxMessagePresenter::CFxMessagePresenter(QString title) : m_title(std::move(title)) {}

QAbstractButton* CFxMessagePresenter::RunBox(QMessageBox& box)
{
    if (m_runner) return m_runner(box);
    box.exec();
    return box.clickedButton();
}

// Goes through ask with the plain OK set, so the box gets the warning icon; the answer is dropped.
void CFxMessagePresenter::notify(const std::string& text, int level) { ask(text, QlMB::OK, level); }

int CFxMessagePresenter::ask(const std::string& text, unsigned flags, int)
{
    QMessageBox box(boxParent());
    box.setWindowTitle(m_title.isEmpty() ? QApplication::applicationName() : m_title);
    box.setText(QString::fromStdString(text));
    box.setIcon(iconOf(flags));
    std::vector<ButtonValue> buttons = buttonsOf(flags);
    // Buttons are matched by pointer afterwards, so this keeps the pointers addButton returned, in
    // the order of the flags.
    std::vector<std::pair<QAbstractButton*, int>> made;
    int cancelValue = 0;
    for (const ButtonValue& b : buttons) {
        made.emplace_back(box.addButton(b.button), b.value);
        if (b.value == QlMB::IdCancel) {
            box.setEscapeButton(made.back().first);
            cancelValue = b.value;
        }
    }
    // The masked bits shifted down by 8 are a zero-based index: 0x100 gives 1, which is No in a
    // Yes/No/Cancel box. An index past the last button, such as 2 in a Yes/No box, falls back to
    // the first.
    std::size_t defaultIndex = (flags & QlMB::DefButtonMask) >> 8;
    if (defaultIndex >= made.size()) defaultIndex = 0;
    box.setDefaultButton(static_cast<QPushButton*>(made[defaultIndex].first));
    // With a single button, Escape and the close box count as pressing it.
    if (made.size() == 1) box.setEscapeButton(made.front().first);

    QAbstractButton* chosen = RunBox(box);
    for (const auto& [button, value] : made)
        if (button == chosen) return value;
    // RunBox answered null or a button that is not in the list. A Yes/No box has no cancel value,
    // so it answers with its default button.
    return cancelValue ? cancelValue : made[defaultIndex].second;
}

QlOneTimeReply CFxMessagePresenter::askOneTime(const QlOneTimeRequest& request)
{
    QMessageBox box(boxParent());
    box.setWindowTitle(!request.title.empty() ? QString::fromStdString(request.title)
                                              : (m_title.isEmpty() ? QApplication::applicationName() : m_title));
    box.setText(QString::fromStdString(request.text));
    // A request without an icon gets the information sign here, not the one iconOf would pick from
    // button bits.
    box.setIcon(iconOf(request.icon ? request.icon : QlMB::IconInformation));
    auto* check = new QCheckBox(QString::fromStdString(request.checkBoxText));
    box.setCheckBox(check);

    struct OneTimeButton {
        unsigned answer;
        QMessageBox::StandardButton button;
    };
    // The array fixes the order in which buttons are added and indexed, whatever the order of the
    // bits in the request.
    const OneTimeButton all[] = {{QlOneTime::OK, QMessageBox::Ok},
                                 {QlOneTime::Yes, QMessageBox::Yes},
                                 {QlOneTime::No, QMessageBox::No},
                                 {QlOneTime::Cancel, QMessageBox::Cancel}};
    std::vector<std::pair<QAbstractButton*, unsigned>> made;
    for (const OneTimeButton& b : all)
        if (request.buttons & b.answer) made.emplace_back(box.addButton(b.button), b.answer);
    // A request that names none of the four still gets an OK button; without it the default index
    // 0 would point at nothing.
    if (made.empty()) made.emplace_back(box.addButton(QMessageBox::Ok), QlOneTime::OK);

    std::size_t defaultIndex = 0;
    // A default answer that is not among the buttons made leaves the index at 0, the first button.
    for (std::size_t i = 0; i < made.size(); ++i)
        if (made[i].second == request.defaultAnswer) defaultIndex = i;
    box.setDefaultButton(static_cast<QPushButton*>(made[defaultIndex].first));
    bool hasCancel = (request.buttons & QlOneTime::Cancel) != 0;
    for (const auto& [button, answer] : made)
        if (answer == QlOneTime::Cancel || made.size() == 1) box.setEscapeButton(button);

    QAbstractButton* chosen = RunBox(box);
    QlOneTimeReply reply;
    // Preset for a box closed without a button; the loop below overwrites it when the chosen
    // button is known.
    reply.answer = hasCancel ? QlOneTime::Cancel : made[defaultIndex].second;
    for (const auto& [button, answer] : made)
        if (button == chosen) reply.answer = answer;
    // A cancelled box never reports the check, so the tick counts only together with a real
    // answer.
    reply.checked = check->isChecked() && reply.answer != QlOneTime::Cancel;
    return reply;
}
