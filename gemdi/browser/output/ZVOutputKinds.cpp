/*
 * Supplies the titles, control ids and messages of the window kinds, and the line-end conversion
 * that every append passes through.
 */
#include "gemdi/browser/output/ZVOutputKinds.h"

#include <string>

#include "gemdi/res/ZVStringTable.h"

namespace ZVOutputKinds {

std::string_view title(enumZVOutpuWindow kind)
{
    switch (kind) {
    case enumZVOutpuWindow::DiffReport: return "Difference Report";
    case enumZVOutpuWindow::MergeActivityLog: return "Merge Activity Log";
    case enumZVOutpuWindow::MergeReport: return "Merge Report";
    }
    // A value outside the three cases gets an empty title.
    return {};
}

unsigned textId(enumZVOutpuWindow kind)
{
    return kind == enumZVOutpuWindow::MergeActivityLog ? LogTextId : ReportTextId;
}

std::string failedLogFileText(std::string_view path)
{
    return "Failed to create log file " + std::string(path) + "\n";
}

std::string_view overflowNotice() { return ZVStringTable::get(47588); }

std::string normalizeLineEnds(std::string_view text)
{
    std::string out;
    // Room for one added CR per 16 bytes; a text with more line feeds only makes the buffer grow.
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Taking both characters here keeps an existing CR LF from gaining a second CR: "a\nb\r\n"
        // becomes "a\r\nb\r\n".
        if (c == '\r' && i + 1 < text.size()) {
            // The character after a carriage return is taken as it is.
            out.push_back(c);
            out.push_back(text[++i]);
            continue;
        }
        if (c == '\n') out.push_back('\r');
        out.push_back(c);
    }
    return out;
}

} // namespace ZVOutputKinds
