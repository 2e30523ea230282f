/*
 * Constructing a RecordingMeter puts it in _thePMeterGUI and destroying it leaves null there, so a
 * test keeps one alive for the length of the operation it watches. The meter owns its bars by
 * value and hands out raw pointers to them. A position sent through SetBarPosition is appended to
 * that bar's own list. DestroyBar only counts, so a bar's text and positions can still be read
 * once the operation has ended.
 */
#pragma once
// An installed progress meter that records its bars' positions and whether any call came from a
// thread other than the one that made it.
#include <algorithm>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/repository/IPMeterGUI.h"
#include "platform/repository/UnitLoadProgress.h"

struct RecordingBar : IStatusLineProgressBar {
    std::uint32_t total = 0;
    std::string text;
    std::vector<std::uint32_t> positions;
    void Init(std::uint32_t t, const std::string&, std::uint32_t) override { total = t; }
    void SetPosition(std::uint32_t p) override { positions.push_back(p); }
    void Finish() override {}
    void Reset() override {}
    // Forward only, each position once, ending full.
    bool RisesToTheEnd() const
    {
        // is_sorted accepts equal neighbours, so adjacent_find has to rule them out: 3, 3, Scale
        // is sorted but fails.
        return !positions.empty() && std::is_sorted(positions.begin(), positions.end()) &&
               std::adjacent_find(positions.begin(), positions.end()) == positions.end() &&
               positions.back() == UnitLoadProgress::Scale;
    }
};

struct RecordingMeter : IPMeterGUI {
    RecordingMeter() { _thePMeterGUI = this; }
    ~RecordingMeter() override { _thePMeterGUI = nullptr; }
    std::vector<RecordingBar> bars;   // reserved: the pointers handed out stay valid
    std::thread::id owner = std::this_thread::get_id();
    bool otherThread = false;
    int destroyed = 0;
    IStatusLineProgressBar* CreateBar(std::uint32_t total, const std::string& text) override
    {
        otherThread |= std::this_thread::get_id() != owner;
        if (bars.capacity() == 0) bars.reserve(64);
        // A full vector gives null here, because growing it would move the bars and leave the
        // earlier pointers dangling.
        if (bars.size() == bars.capacity()) return nullptr;
        bars.emplace_back();
        bars.back().total = total;
        bars.back().text = text;
        return &bars.back();
    }
    void DestroyBar(IStatusLineProgressBar*) override
    {
        otherThread |= std::this_thread::get_id() != owner;
        ++destroyed;
    }
    void SetBarPosition(IStatusLineProgressBar* b, std::uint32_t p) override
    {
        otherThread |= std::this_thread::get_id() != owner;
        b->SetPosition(p);
    }
    void ResetBar(IStatusLineProgressBar*) override {}
};
