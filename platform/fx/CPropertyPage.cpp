/*
 * Runs a page's one-time set-up and its transfer between controls and fields. A failed transfer
 * leaves DoDataExchange through an exception private to this code, which UpdateData turns into
 * false.
 */
#include "platform/fx/CPropertyPage.h"

#include "platform/fx/CDataExchange.h"

namespace {
struct SExchangeFailed {};
} // namespace

CPropertyPage::CPropertyPage(unsigned templateId, QString caption, QWidget* parent)
    : QWidget(parent), m_templateId(templateId), m_caption(std::move(caption))
{
}

CPropertyPage::~CPropertyPage() = default;

QWidget* CPropertyPage::GetDlgItem(int id) const { return findChild<QWidget*>(QString::number(id)); }

bool CPropertyPage::EnsureInitialized()
{
    if (m_initialized) return true;
    // Set before OnInitDialog runs, so a nested call from there returns at once instead of
    // recursing.
    m_initialized = true;
    OnInitDialog();
    return true;
}

bool CPropertyPage::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void CPropertyPage::DoDataExchange(CDataExchange*) {}

bool CPropertyPage::UpdateData(bool saveAndValidate)
{
    CDataExchange dx(*this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const SExchangeFailed&) {
        return false;
    }
    return true;
}

void CDataExchange::Fail()
{
    // Focus moves before the throw, which ends the exchange at the first failing control.
    if (QWidget* control = m_pDlgWnd->GetDlgItem(m_idLastControl)) control->setFocus();
    throw SExchangeFailed{};
}
