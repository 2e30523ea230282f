#pragma once
// An output window on a read-only QTextEdit: each text in its colour, mirrored to the other
// windows of its kind and to the kind's log file (CZVOutputWindowCore). Commands: Clear, Copy,
// Paste (nothing: the text is read-only), Select All, Print and New Window.
#include <QWidget>

#include "gemdi/browser/output/CZVOutputWindowCore.h"
#include "platform/fx/CWnd.h"

class CZVRichEditCtrl;

class CZVDockOutputWindow : public QWidget, public CWnd, public CZVOutputWindowCore {
public:
    explicit CZVDockOutputWindow(enumZVOutpuWindow kind, QWidget* parent = nullptr);
    ~CZVDockOutputWindow() override;

    QWidget* GetWidget() override { return this; }
    CZVRichEditCtrl* RichEdit() const { return m_edit; }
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

private:
    void scrollToEnd();

    CZVRichEditCtrl* m_edit;
    std::size_t m_length = 0;
};

// 0x00bbggrr as a Qt colour.
class QColor;
QColor zvColour(std::uint32_t colorref);
