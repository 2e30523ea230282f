#pragma once
// The family's about box: the product, its version and build number, and OK.
#include <QDialog>

class QLabel;

class CAboutDlg : public QDialog {
public:
    // context: which product the box speaks of; 1 is the comparison tool.
    explicit CAboutDlg(int context = 1, QWidget* parent = nullptr);

    // Shows the box modally; answers QlMB::IdOK once closed.
    int DoModal();

    QString GetProductText() const;
    QString GetVersionText() const;
    QString GetBuildText() const;

private:
    QLabel* m_product;
    QLabel* m_version;
    QLabel* m_build;
};
