#pragma once
// One output window: a text in colours, shown in every window of its kind and appended to the
// kind's log file. The report writer and the merge code write through it.
#include <cstdint>
#include <string>

class IZVDockOutputWindow {
public:
    virtual ~IZVDockOutputWindow() = default;

    // The window's title (its tab label).
    virtual const std::string& GetTitle() const = 0;
    // Empties this window and every other window of its kind; the log file keeps its text.
    virtual void Clear() = 0;
    // Appends text in colour (0x00bbggrr) here, in every other window of the kind and to the log.
    virtual void Append(const std::string& text, std::uint32_t colour) = 0;
    // Sets (an empty path removes) the log file of the window's kind.
    virtual void SetLogFile(const std::string& path) = 0;
};
