#pragma once
// The installed progress meter's bar during a load: a step per unit file read, told from the
// loading thread only (it owns the meter). The total grows as files read list more units.
#include <cstddef>
#include <cstdint>
#include <string>

class IPMeterGUI;
class IStatusLineProgressBar;

class UnitLoadProgress {
public:
    explicit UnitLoadProgress(std::string text) : m_text(std::move(text)) {}
    ~UnitLoadProgress() { finish(); }
    UnitLoadProgress(const UnitLoadProgress&) = delete;
    UnitLoadProgress& operator=(const UnitLoadProgress&) = delete;

    // total units known, done of them read: the steps up to done.
    void reach(std::size_t total, std::size_t done);
    void finish();

private:
    std::string m_text;
    IPMeterGUI* m_meter = nullptr;
    IStatusLineProgressBar* m_bar = nullptr;
    std::size_t m_total = 0;
    std::size_t m_done = 0;
};
