#pragma once
// Progress bars of long repository operations; the program installs the implementation.
#include <cstdint>
#include <string>

class IStatusLineProgressBar {
public:
    virtual ~IStatusLineProgressBar() = default;
    virtual void Init(std::uint32_t total, const std::string& text, std::uint32_t dialogMode) = 0;
    virtual void SetPosition(std::uint32_t position) = 0;
    virtual void Finish() = 0;
    virtual void Reset() = 0;
};

class IPMeterGUI {
public:
    // The installed progress meter (null: progress is not shown).
    inline static IPMeterGUI* _thePMeterGUI = nullptr;

    virtual ~IPMeterGUI()
    {
        if (_thePMeterGUI == this) _thePMeterGUI = nullptr;
    }
    virtual IStatusLineProgressBar* CreateBar(std::uint32_t total, const std::string& text) = 0;
    virtual void DestroyBar(IStatusLineProgressBar* bar) = 0;
    virtual void SetBarPosition(IStatusLineProgressBar* bar, std::uint32_t position) = 0;
    virtual void ResetBar(IStatusLineProgressBar* bar) = 0;
};

// A bar of the installed meter for the scope of a long operation whose amount of work may grow as
// it goes: step(done, total) shows done of total; nothing without a meter.
class PMeterScope {
public:
    explicit PMeterScope(const std::string& text)
        : m_meter(IPMeterGUI::_thePMeterGUI), m_bar(m_meter ? m_meter->CreateBar(kScale, text) : nullptr)
    {
    }
    ~PMeterScope()
    {
        if (m_bar && IPMeterGUI::_thePMeterGUI == m_meter) m_meter->DestroyBar(m_bar);
    }
    PMeterScope(const PMeterScope&) = delete;
    PMeterScope& operator=(const PMeterScope&) = delete;
    void step(std::uint64_t done, std::uint64_t total)
    {
        if (m_bar && total) m_meter->SetBarPosition(m_bar, std::uint32_t(done * kScale / total));
    }

private:
    static constexpr std::uint32_t kScale = 1000;
    IPMeterGUI* m_meter;
    IStatusLineProgressBar* m_bar;
};
