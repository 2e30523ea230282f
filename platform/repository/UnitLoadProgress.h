#pragma once
// The installed progress meter's bar while a project's units are read or written: told the units done
// so far of the units known, from the thread that started the work only (it owns the meter). The total
// grows as more units become known, so the bar runs on a fixed scale and never moves back.
#include <cstddef>
#include <cstdint>
#include <string>

class IPMeterGUI;
class IStatusLineProgressBar;

class UnitLoadProgress {
public:
    // The bar's total: positions are done * Scale / total.
    static constexpr std::uint32_t Scale = 1000;

    explicit UnitLoadProgress(std::string text) : m_text(std::move(text)) {}
    ~UnitLoadProgress() { finish(); }
    UnitLoadProgress(const UnitLoadProgress&) = delete;
    UnitLoadProgress& operator=(const UnitLoadProgress&) = delete;

    // total units known, done of them read.
    void reach(std::size_t total, std::size_t done);
    void finish();

private:
    std::string m_text;
    IPMeterGUI* m_meter = nullptr;
    IStatusLineProgressBar* m_bar = nullptr;
    std::uint32_t m_shown = 0;
};
