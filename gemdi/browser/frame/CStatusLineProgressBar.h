#pragma once
// A progress bar in the main window's status line: a label and a 0..100 percent control over the
// message pane, made when the program's GUI interface has a status bar (else it shows nothing).
// A total of 0 counts as done, and no position shows more than 100 percent.
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <cstdint>
#include <string>

#include "platform/repository/IPMeterGUI.h"


class CStatusLineProgressBar : public IStatusLineProgressBar {
public:
    CStatusLineProgressBar(std::uint32_t total, const std::string& text);
    ~CStatusLineProgressBar() override;

    void Init(std::uint32_t total, const std::string& text, std::uint32_t dialogMode) override;
    void SetPosition(std::uint32_t position) override;
    void Finish() override;
    void Reset() override;

    std::uint32_t GetShownPercentage() const { return m_shown; }
    std::uint32_t GetTotal() const { return m_total; }
    // The control's value; -1 without controls.
    int GetControlValue() const;
    QProgressBar* GetControl() const { return m_control; }
    QLabel* GetLabel() const { return m_label; }

    // The percentage a position shows: 0..100, 100 for a total of 0.
    static std::uint32_t Percentage(std::uint32_t position, std::uint32_t total);
    // The sample text whose width the label gets.
    static constexpr const char* kSampleText = "Loading DIAGRAMDIAGRAM...";

private:
    void Step(int steps);
    void DestroyControls();

    std::uint32_t m_shown = 0;
    std::uint32_t m_total = 0;
    std::string m_text;
    std::uint32_t m_dialogMode = 0;
    QPointer<QLabel> m_label;
    QPointer<QProgressBar> m_control;
};
