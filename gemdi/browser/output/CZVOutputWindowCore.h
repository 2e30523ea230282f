#pragma once
// What every output window does whatever shows it: its kind, title and text limit, line-end
// normalisation, the overflow notice, mirroring to its peers and the log file. A class that shows
// the text gives the four primitives below.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gemdi/browser/output/IZVDockOutputWindow.h"
#include "gemdi/browser/output/ZVOutputKinds.h"

class CZVOutputWindowCore : public IZVDockOutputWindow {
public:
    explicit CZVOutputWindowCore(enumZVOutpuWindow kind, std::size_t textLimit = ZVOutputKinds::DefaultTextLimit);
    ~CZVOutputWindowCore() override;
    CZVOutputWindowCore(const CZVOutputWindowCore&) = delete;
    CZVOutputWindowCore& operator=(const CZVOutputWindowCore&) = delete;

    const std::string& GetTitle() const override { return m_title; }
    void Clear() override;
    void Append(const std::string& text, std::uint32_t colour) override;
    void SetLogFile(const std::string& path) override;

    enumZVOutpuWindow GetKind() const { return m_kind; }
    std::size_t GetTextLimit() const { return m_textLimit; }
    void SetTextLimit(std::size_t limit) { m_textLimit = limit; }
    // Appends to this window alone (no peers, no log): normalised, with the overflow rule.
    void AppendColoredText(const std::string& text, std::uint32_t colour);

    // Characters shown now (line ends counted as CR LF).
    virtual std::size_t TextLength() const = 0;
    // Shows the window's tab and its bar.
    virtual void ShowInBar() {}

protected:
    // Appends normalised text in colour at the end.
    virtual void AppendText(const std::string& normalized, std::uint32_t colour) = 0;
    virtual void ClearText() = 0;
    // Takes over the text and colours of the first peer it can copy (a new window's start).
    void CopyFromFirstPeer();
    // Replaces this window's text by the peer's; false for a peer of another class.
    virtual bool CopyTextFrom(CZVOutputWindowCore& peer) = 0;

private:
    enumZVOutpuWindow m_kind;
    std::string m_title;
    std::size_t m_textLimit;
};
