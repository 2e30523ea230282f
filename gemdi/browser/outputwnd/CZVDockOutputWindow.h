#pragma once
// An output window on a read-only QTextEdit: each text in its colour, mirrored to the other
// windows of its kind and to the kind's log file (CZVOutputWindowCore). Commands: Clear, Copy,
// Paste (nothing: the text is read-only), Select All, Print and New Window.
// While the window is hidden (a batch run's, or a tab behind another) appended texts wait and
// go into the control at once when it is shown or its text is read.
#include <QString>
#include <QWidget>

#include <cstdint>
#include <utility>
#include <vector>

#include "gemdi/browser/output/CZVOutputWindowCore.h"
#include "platform/fx/CWnd.h"

class CZVRichEditCtrl;

class CZVDockOutputWindow : public QWidget, public CWnd, public CZVOutputWindowCore {
public:
    explicit CZVDockOutputWindow(enumZVOutpuWindow kind, QWidget* parent = nullptr);
    ~CZVDockOutputWindow() override;

    QWidget* GetWidget() override { return this; }
    // The control, with every text appended so far.
    CZVRichEditCtrl* RichEdit() const
    {
        flushPending();
        return m_edit;
    }
    std::size_t TextLength() const override { return m_length; }
    void ShowInBar() override;

    void OnNewWindow();
    void OnPrint();
    // Prints the text; the default asks for a printer with the print dialog (tests replace it).
    static void SetPrintHook(void (*print)(CZVRichEditCtrl& edit));

protected:
    void AppendText(const std::string& normalized, std::uint32_t colour) override;
    void ClearText() override;
    bool CopyTextFrom(CZVOutputWindowCore& peer) override;
    void showEvent(QShowEvent* event) override;

private:
    void scrollToEnd();
    // Puts the waiting texts into the control, in one edit.
    void flushPending() const;

    CZVRichEditCtrl* m_edit;
    std::size_t m_length = 0;
    // Texts appended while hidden, runs of one colour each.
    mutable std::vector<std::pair<QString, std::uint32_t>> m_pending;
};

// 0x00bbggrr as a Qt colour.
class QColor;
QColor zvColour(std::uint32_t colorref);
