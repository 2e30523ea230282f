/*
 * Shows a set of property pages as tabs and carries OK, Cancel and Apply to them. A page is
 * initialized when its tab is first shown; validation, cancelling and OnDestroy skip pages that
 * were not, while OnApply goes to every page. Both OK and Apply finish checking before the first
 * page is applied, so a refusal leaves nothing half applied by the sheet.
 */
#include "platform/geditor/CGEPropertySheet.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/fx/CPropertyPage.h"
#include "platform/gui/PropertyPageFlag.h"

namespace {
CGEPropertySheet::Runner& runner()
{
    // A local static is built on first use, so a runner can be set even during static
    // initialization.
    static CGEPropertySheet::Runner r;
    return r;
}
} // namespace

void CGEPropertySheet::SetRunner(Runner r) { runner() = std::move(r); }

CGEPropertySheet::CGEPropertySheet(const QString& caption, const std::vector<QWidget*>& pages, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    layout->addWidget(m_tabs);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    layout->addWidget(buttons);
    m_apply = buttons->button(QDialogButtonBox::Apply);
    for (QWidget* widget : pages) {
        auto* page = dynamic_cast<CPropertyPage*>(widget);
        if (!page) {
            // The sheet has taken the widgets over, so one that cannot become a tab is deleted
            // here.
            delete widget;
            continue;
        }
        m_pages.push_back(page);
        m_tabs->addTab(page, page->GetCaption());
    }
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) { ShowPage(index); });
    connect(buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, [this] { PressOK(); });
    connect(buttons->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this, [this] { PressCancel(); });
    connect(m_apply, &QPushButton::clicked, this, [this] { ApplyAll(); });
    // The first addTab made tab 0 current before the signal was connected, so its page is
    // initialized by hand.
    if (!m_pages.empty()) ShowPage(0);
}

CGEPropertySheet::~CGEPropertySheet()
{
    // The pages are child widgets and still exist here; the base destructor deletes them
    // afterwards.
    for (CPropertyPage* page : m_pages)
        if (page->IsInitialized()) page->OnDestroy();
}

void CGEPropertySheet::ShowPage(int index)
{
    // The tab widget reports -1 when it has no current tab. Other indexes match m_pages, since
    // both were filled together.
    if (index >= 0 && index < int(m_pages.size())) m_pages[std::size_t(index)]->EnsureInitialized();
}

bool CGEPropertySheet::ApplyAll()
{
    for (CPropertyPage* page : m_pages)
        if (page->IsInitialized() && !page->UpdateData(true)) return false;
    for (CPropertyPage* page : m_pages) page->OnApply();
    return true;
}

bool CGEPropertySheet::PressOK()
{
    // A page refuses by clearing this flag in its OnOK. It is set first, so that an earlier
    // refusal does not count again.
    bIsPropertyPageOK = true;
    for (CPropertyPage* page : m_pages) {
        if (page->IsInitialized()) page->OnOK();
        if (!bIsPropertyPageOK) return false;
    }
    for (CPropertyPage* page : m_pages) page->OnApply();
    accept();
    return true;
}

void CGEPropertySheet::PressCancel()
{
    for (CPropertyPage* page : m_pages)
        if (page->IsInitialized()) page->OnCancel();
    reject();
}

int CGEPropertySheet::DoModal()
{
    if (runner()) return runner()(*this);
    return exec();
}
