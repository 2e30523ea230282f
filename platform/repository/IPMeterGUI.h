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

