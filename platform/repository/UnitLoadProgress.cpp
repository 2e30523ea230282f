#include "platform/repository/UnitLoadProgress.h"

#include "platform/repository/IPMeterGUI.h"

void UnitLoadProgress::reach(std::size_t total, std::size_t done)
{
    IPMeterGUI* meter = m_bar ? m_meter : IPMeterGUI::_thePMeterGUI;
    if (!meter || total == 0) return;
    if (!m_bar) {
        m_bar = meter->CreateBar(std::uint32_t(total), m_text);
        if (!m_bar) return;
        m_meter = meter;
        m_total = total;
    } else if (total > m_total) {
        m_bar->Init(std::uint32_t(total), m_text, 0);   // more units listed by the files read
        m_total = total;
        m_meter->SetBarPosition(m_bar, std::uint32_t(m_done));
    }
    while (m_done < done) m_meter->SetBarPosition(m_bar, std::uint32_t(++m_done));
}

void UnitLoadProgress::finish()
{
    if (!m_bar) return;
    m_meter->DestroyBar(m_bar);
    m_bar = nullptr;
}
