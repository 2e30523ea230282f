/*
 * Turns counts of finished units into positions on a status bar, which is made at the first usable
 * report and destroyed by finish.
 */
#include "platform/repository/UnitLoadProgress.h"

#include <algorithm>

#include "platform/repository/IPMeterGUI.h"

void UnitLoadProgress::reach(std::size_t total, std::size_t done)
{
    // Once a bar exists, the meter that made it is kept, even if another is installed meanwhile.
    IPMeterGUI* meter = m_bar ? m_meter : IPMeterGUI::_thePMeterGUI;
    if (!meter || total == 0) return;
    if (!m_bar) {
        m_bar = meter->CreateBar(Scale, m_text);
        if (!m_bar) return;
        m_meter = meter;
    }
    // A grown total may make the share smaller; the bar keeps what it showed.
    const auto position = std::uint32_t(std::min(done, total) * Scale / total);
    if (position <= m_shown) return;
    m_shown = position;
    m_meter->SetBarPosition(m_bar, position);
}

void UnitLoadProgress::finish()
{
    if (!m_bar) return;
    m_meter->DestroyBar(m_bar);
    m_bar = nullptr;
}
