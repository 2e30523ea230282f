#pragma once
// The family's about box: the program's name, version and build number, and an OK button.
#include <QDialog>

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    // context: which program of the family asks (1: the comparison tool).
    explicit CAboutDlg(int context, QWidget* parent = nullptr);
    int GetContext() const { return m_context; }

private:
    int m_context;
};
