#pragma once
// An option-tree row for a file name (mode 0: an edit with a browse button), a multi-line text
// (mode 1) or a font (mode 2: an edit with a font button). The choosers can be replaced (tests).
#include <functional>
#include <string>

#include "platform/gui/COptionTreeItem.h"

class QLineEdit;
class QPlainTextEdit;

class OptionTreeItemFileEdit : public COptionTreeItem {
    Q_OBJECT
public:
    enum Mode { FileMode = 0, MultiLineMode = 1, FontMode = 2 };
    // Answers the chosen text for the current one; false: nothing chosen.
    using Chooser = std::function<bool(QWidget* parent, Mode mode, std::string& text)>;

    explicit OptionTreeItemFileEdit(Mode mode) : m_mode(mode) {}
    Kind GetKind() const override { return Kind::FileEdit; }
    Mode GetMode() const { return m_mode; }

    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;
    // Runs the chooser of the mode (file or font); the multi-line mode has none.
    void OnBrowse();
    static void SetChooser(Chooser chooser);

protected:
    QWidget* CreateEditor(QWidget* parent) override;

private:
    Mode m_mode;
    std::string m_initial;
    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_text = nullptr;
};
