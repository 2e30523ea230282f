/*
 * Turns positions of a long operation into percent steps on a progress control laid over the
 * status line. Init builds the label and the control, SetPosition and Finish advance them, and the
 * destructor removes them. Without a status bar the percentages are still tracked but nothing is
 * drawn.
 */
#include "gemdi/browser/frame/CStatusLineProgressBar.h"

#include "platform/fx/IEnvironmentInterface.h"

#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

#include <algorithm>

namespace {
constexpr int kProgressPane = 1;
} // namespace

CStatusLineProgressBar::CStatusLineProgressBar(std::uint32_t total, const std::string& text) { Init(total, text, 0); }

CStatusLineProgressBar::~CStatusLineProgressBar() { DestroyControls(); }

std::uint32_t CStatusLineProgressBar::Percentage(std::uint32_t position, std::uint32_t total)
{
    if (total == 0) return 100;
    // The division is done in double, so a large position can't overflow as position * 100 would
    // in 32 bits. The result is cut, not rounded: 2 of 3 gives 66.
    const double pct = double(position) / double(total) * 100.0;
    return std::uint32_t(std::min(pct, 100.0));
}

void CStatusLineProgressBar::Init(std::uint32_t total, const std::string& text, std::uint32_t dialogMode)
{
    // Must come before the fields are set, because it also clears m_text. It lets Init be called
    // again on a bar that already has controls.
    DestroyControls();
    m_total = total;
    m_text = text;
    m_dialogMode = dialogMode;
    m_shown = 0;
    IEnvironmentGUIInterface_Classic* gui = IAbsEnvironmentInterface::CurrentEnvironmentGUIInterface();
    QStatusBar* status = gui ? gui->GetStatusBar() : nullptr;
    if (!status) return;
    const QWidget* pane = status->findChild<QWidget*>(QString("StatusPane%1").arg(kProgressPane));
    // Without the pane an empty rectangle at the right edge stands in, so the bar may use the
    // whole width.
    const QRect paneRect = pane ? pane->geometry() : QRect(status->width(), 0, 0, status->height());
    const int sample = QFontMetrics(status->font()).horizontalAdvance(kSampleText);
    const int height = std::max(paneRect.height(), QFontMetrics(status->font()).height());

    m_label = new QLabel(QString::fromStdString(m_text), status);
    m_label->setObjectName("StatusProgressLabel");
    m_label->setFont(status->font());
    m_label->setGeometry(3, 3, sample, height);
    m_label->show();

    m_control = new QProgressBar(status);
    m_control->setObjectName("StatusProgressBar");
    m_control->setRange(0, 100);
    m_control->setValue(0);
    m_control->setTextVisible(false);
    // With a label width of 200 and a pane starting at 600, the bar starts at 205 and is 345 wide,
    // ending 50 before the pane. A narrow window still gets 10.
    m_control->setGeometry(sample + 5, 2, std::max(paneRect.left() - sample - 55, 10), height);
    m_control->show();
    m_control->raise();
    m_label->raise();
}

int CStatusLineProgressBar::GetControlValue() const { return m_control ? m_control->value() : -1; }

void CStatusLineProgressBar::Step(int steps)
{
    if (!m_control) return;
    m_control->setValue(std::min(m_control->value() + steps, 100));
    // Loading runs without the event loop: paint now.
    m_control->repaint();
}

void CStatusLineProgressBar::SetPosition(std::uint32_t position)
{
    if (m_label) m_label->setText(QString::fromStdString(m_text));
    const std::uint32_t pct = Percentage(position, m_total);
    // The control moves only forward. Going from 40 to 55 adds 15, while a lower percentage adds 1
    // and m_shown takes the lower figure, so the two can differ.
    if (pct < m_shown)
        Step(1);
    else if (pct > m_shown)
        Step(int(pct - m_shown));
    m_shown = pct;
}

void CStatusLineProgressBar::Finish()
{
    if (m_shown < 100) Step(int(100 - m_shown));
    m_shown = 100;
}

// The control keeps its value; Init is what puts it back to 0.
void CStatusLineProgressBar::Reset() { m_shown = 0; }

void CStatusLineProgressBar::DestroyControls()
{
    // The status bar is the parent and may have deleted the controls already; the QPointers are
    // then null and deleting them does nothing.
    delete m_label.data();
    delete m_control.data();
    m_text.clear();
}
