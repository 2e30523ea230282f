/*
 * Embeds an IPropertyPage in the frame widget of a dialog page. The constructor takes the page's
 * caption and size, OnInitDialog gives it the site, the control and the frame in that order, and
 * OnApply lets it write to the control before the control's property string goes into the graphic
 * item. OnDestroy hides and deactivates it, and the destructor runs that step before releasing the
 * page.
 */
#include "gemdi/panels/CGEAXPropertyPage.h"

#include <QLocale>
#include <QVBoxLayout>

#include "gemdi/panels/ControlPropertyString.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/fx/FxDefs.h"
#include "platform/graphics/CGIItems.h"
#include "platform/util/QlNotify.h"

namespace {
constexpr unsigned kTitle = 65102;
constexpr unsigned kNotStored = 46743;
} // namespace

CGEAXPropertyPage::CGEAXPropertyPage(QObject* control, std::unique_ptr<IPropertyPage> page, CGIControl* item)
    : CPropertyPage(IDD_AX_PAGE, QStringLiteral("AX")), m_item(item), m_control(control), m_page(std::move(page))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 2);
    m_frame = new QWidget(this);
    m_frame->setObjectName(QString::number(IDC_AX_FRAME));
    layout->addWidget(m_frame, 1);
    if (m_page && SUCCEEDED(m_page->GetPageInfo(&m_pageInfo))) {
        SetCaption(QString::fromUtf8(ZVStringTable::get(kTitle)));
        m_frame->setMinimumSize(m_pageInfo.size);
    }
}

CGEAXPropertyPage::~CGEAXPropertyPage()
{
    OnDestroy();
    m_page.reset();
    m_control = nullptr;
}

bool CGEAXPropertyPage::OnInitDialog()
{
    if (!m_page) return true;
    const QRect rect = m_frame->geometry();
    QObject* objects[] = {m_control.data()};
    if (FAILED(m_page->SetPageSite(&m_site))) return true;
    // A control that is already gone is passed as a count of 0, so the null entry is not offered
    // as an object.
    if (FAILED(m_page->SetObjects(m_control ? 1 : 0, objects))) return true;
    if (FAILED(m_page->Activate(this, rect, true))) return true;
    // Set only after all three steps succeeded; resizeEvent and OnDestroy leave a page alone that
    // was not activated.
    m_active = true;
    m_page->Show(SW_SHOW);
    return true;
}

void CGEAXPropertyPage::resizeEvent(QResizeEvent* event)
{
    CPropertyPage::resizeEvent(event);
    if (m_active && m_page) m_page->Move(m_frame->geometry());
}

bool CGEAXPropertyPage::OnApply()
{
    // Must come first, so that the string saved below contains the edits.
    if (m_page) m_page->Apply();
    if (!m_item || !m_control) return true;
    const QString text = SaveAXControlProperties(m_control);
    if (text == kFailedPropertyString) {
        // the stored string stays as it was rather than being wiped
        notifyUser(ZVStringTable::get(kNotStored), 2);
        return true;
    }
    m_item->SetFormatProperty(kControlPropertiesFormat, text.toStdString());
    return true;
}

void CGEAXPropertyPage::OnDestroy()
{
    if (!m_active || !m_page) return;
    // Clearing the flag makes a second call, such as the destructor's, do nothing.
    m_active = false;
    m_page->Show(SW_HIDE);
    m_page->Deactivate();
}

HRESULT CGEAXPropertyPage::XPropertyPageSite::OnStatusChange(uint32_t) { return S_OK; }

HRESULT CGEAXPropertyPage::XPropertyPageSite::GetLocaleID(uint32_t* lcid)
{
    if (!lcid) return E_POINTER;
    *lcid = static_cast<uint32_t>(QLocale().language());
    return S_OK;
}

HRESULT CGEAXPropertyPage::XPropertyPageSite::GetPageContainer(void**) { return E_FAIL; }

HRESULT CGEAXPropertyPage::XPropertyPageSite::TranslateAccelerator(QEvent* message)
{
    return m_page.m_page && m_page.m_page->TranslateAccelerator(message) == S_OK ? S_OK : S_FALSE;
}
