#pragma once
// The property sheet of a panel element: its pages as tabs, OK, Cancel and Apply. Apply and OK
// apply every page, shown or not, in their order; OK closes only while every page validates.
#include <functional>
#include <vector>

#include <QDialog>

class CPropertyPage;
class QPushButton;
class QTabWidget;

class CGEPropertySheet : public QDialog {
public:
    // Takes the pages (those that are no CPropertyPage are deleted).
    CGEPropertySheet(const QString& caption, const std::vector<QWidget*>& pages, QWidget* parent = nullptr);
    ~CGEPropertySheet() override;

    // Runs the sheet: the runner when one is set (tests), else modally. Answers QDialog::Accepted or
    // Rejected.
    int DoModal();
    using Runner = std::function<int(CGEPropertySheet& sheet)>;
    static void SetRunner(Runner runner);

    const std::vector<CPropertyPage*>& GetPages() const { return m_pages; }
    QTabWidget* GetTabs() const { return m_tabs; }
    QPushButton* GetApplyButton() const { return m_apply; }
    // The buttons' work: false when a page does not validate (the sheet stays).
    bool ApplyAll();
    bool PressOK();
    void PressCancel();

private:
    void ShowPage(int index);

    QTabWidget* m_tabs = nullptr;
    QPushButton* m_apply = nullptr;
    std::vector<CPropertyPage*> m_pages;
};
