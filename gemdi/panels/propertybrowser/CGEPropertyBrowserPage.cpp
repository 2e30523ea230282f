/*
 * Shows the properties of the first selected object in a grid and writes the edited ones back to
 * all selected objects. SetObjects loads the holder and Activate builds the dialog and grid; they
 * may come in either order, since both end in FillGrid. A change in the grid reaches
 * OnPropertyChanged, which marks the page dirty and tells the site, and Apply then does the
 * writing. The grid is given raw pointers to properties the holder owns, so it must be emptied
 * before the holder is cleared.
 */
#include "gemdi/panels/propertybrowser/CGEPropertyBrowserPage.h"

#include <QKeyEvent>
#include <algorithm>
#include <QFontMetrics>
#include <QLocale>
#include <QWidget>

#include "gemdi/panels/propertybrowser/CGEPropBrowseWnd.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/fx/CFxDispatch.h"
#include "platform/fx/FxDefs.h"
#include "platform/fx/IPropertyPageSite.h"
#include "platform/util/IQlMessagePresenter.h"
#include "platform/util/QlNotify.h"

namespace {
constexpr unsigned kTitle = 65102;
constexpr unsigned kApplyFailed = 46941;
constexpr QSize kTemplateUnits(271, 245);
constexpr int kGridInsetUnits = 4;

// Dialog units to pixels in the widget's font.
QSize dialogUnits(const QWidget* widget, QSize units)
{
    const QFontMetrics fm = widget ? widget->fontMetrics() : QFontMetrics(QFont());
    const int baseX = fm.averageCharWidth(), baseY = fm.height();
    // Horizontal units are quarters of the average character width, vertical ones eighths of the
    // font height. With a width of 6 and a height of 16, the 271 x 245 template becomes 406 x 490
    // pixels. Multiplying before dividing keeps the integer rounding to the last step.
    return QSize(units.width() * baseX / 4, units.height() * baseY / 8);
}
} // namespace

CGEPropertyBrowserPage::CGEPropertyBrowserPage() : m_title(QString::fromUtf8(ZVStringTable::get(kTitle))) {}

CGEPropertyBrowserPage::~CGEPropertyBrowserPage()
{
    // Empties and removes the grid before the holder destroys the properties it was given.
    Deactivate();
    m_holder.Clear();
}

HRESULT CGEPropertyBrowserPage::SetPageSite(IPropertyPageSite* site)
{
    m_site = site;
    return S_OK;
}

HRESULT CGEPropertyBrowserPage::GetPageInfo(PROPPAGEINFO* info)
{
    if (!info) return E_POINTER;
    info->title = m_title;
    // Without a widget the default font is measured, because the size may be asked for before a
    // dialog exists.
    info->size = dialogUnits(nullptr, kTemplateUnits);
    info->docString.clear();
    info->helpFile.clear();
    info->helpContext = 0;
    return S_OK;
}

HRESULT CGEPropertyBrowserPage::Activate(QWidget* parent, const QRect& rect, bool)
{
    // A second Activate replaces the dialog of the first, so the page has at most one.
    Deactivate();
    m_dialog = new QWidget(parent);
    m_dialog->setObjectName(QString::number(IDD_PROPERTY_BROWSER));
    m_dialog->setGeometry(rect);
    OnInitDialog();
    return S_OK;
}

QRect CGEPropertyBrowserPage::GridRect() const
{
    const QSize inset = dialogUnits(m_dialog, QSize(kGridInsetUnits, kGridInsetUnits));
    return m_dialog->rect().adjusted(inset.width(), inset.height(), -inset.width(), -inset.height());
}

void CGEPropertyBrowserPage::OnInitDialog()
{
    m_grid = new CGEPropBrowseWnd;
    m_grid->SetPropertyChangedHandler([this] { OnPropertyChanged(); });
    m_grid->Create(m_dialog, GridRect(), IDC_PROPERTY_GRID);
    FillGrid();
}

void CGEPropertyBrowserPage::FillGrid()
{
    // Without a grid the properties just stay in the holder until OnInitDialog calls this again.
    if (!m_grid) return;
    m_grid->ResetContent();
    for (int i = 0; i < m_holder.GetCount(); ++i) m_grid->AddProperty(m_holder.GetAt(i));
}

HRESULT CGEPropertyBrowserPage::Deactivate()
{
    if (m_grid) m_grid->ResetContent();
    m_grid = nullptr;
    // The QPointer is null if the parent window has already destroyed the dialog, and deleting
    // null does nothing.
    delete m_dialog.data();
    m_dialog = nullptr;
    return S_OK;
}

HRESULT CGEPropertyBrowserPage::SetObjects(uint32_t count, QObject* const* objects)
{
    if (!objects) return E_POINTER;
    // nothing may point at the properties about to go
    if (m_grid) m_grid->ResetContent();
    m_objects.assign(objects, objects + count);
    m_holder.Clear();
    if (count != 0) {
        // Only the first object decides what is listed. If it is null or no CFxDispatch, the call
        // fails with holder and grid already emptied.
        auto* dispatch = dynamic_cast<CFxDispatch*>(m_objects.front().data());
        if (!dispatch) return E_FAIL;
        m_holder.Load(dispatch);
    }
    FillGrid();
    return S_OK;
}

HRESULT CGEPropertyBrowserPage::Show(int command)
{
    if (m_dialog) m_dialog->setVisible(command != SW_HIDE);
    return S_OK;
}

HRESULT CGEPropertyBrowserPage::Move(const QRect& rect)
{
    // Needs an active dialog, unlike Show, which ignores the call without one.
    if (!m_dialog) return E_UNEXPECTED;
    m_dialog->setGeometry(rect);
    if (m_grid) m_grid->setGeometry(GridRect());
    return S_OK;
}

HRESULT CGEPropertyBrowserPage::IsPageDirty() { return m_dirty ? S_OK : S_FALSE; }

HRESULT CGEPropertyBrowserPage::Help(const QString&) { return E_NOTIMPL; }

void CGEPropertyBrowserPage::OnPropertyChanged()
{
    // The site hears only of the change from clean to dirty; further edits are silent until Apply
    // clears the flag.
    if (m_dirty) return;
    m_dirty = true;
    if (m_site) m_site->OnStatusChange(PROPPAGESTATUS_DIRTY | PROPPAGESTATUS_VALIDATE);
}

void CGEPropertyBrowserPage::RedrawGrid()
{
    if (m_grid) m_grid->viewport()->repaint();
}

HRESULT CGEPropertyBrowserPage::Apply()
{
    if (m_objects.empty()) {
        m_dirty = false;
        RedrawGrid();
        return S_OK;
    }
    // Both lists are needed because a property is written once per object and can succeed on one
    // and fail on another. If the first object takes it and the second refuses, it is in both
    // lists, stays modified, and the next Apply writes it to both objects again.
    std::vector<CGEProperty*> written, refused;
    for (const QPointer<QObject>& object : m_objects) {
        auto* dispatch = dynamic_cast<CFxDispatch*>(object.data());
        if (!dispatch) continue;
        for (int i = 0; i < m_holder.GetCount(); ++i) {
            CGEProperty* p = m_holder.GetAt(i);
            if (!p->m_modified) continue;
            // Runs before m_value is read below, so a value still being edited in the grid can
            // reach the property in time.
            if (m_grid) m_grid->CommitEdit(p);
            bool done = false;
            // An object value is first set by reference; if that is refused, the ordinary put
            // below gets its turn.
            if (p->m_value.vt() == VT_DISPATCH) done = dispatch->SetPropertyRef(p->m_dispid, p->m_value);
            if (!done) done = dispatch->SetProperty(p->m_dispid, p->m_value);
            if (done) written.push_back(p);
            else {
                refused.push_back(p);
                notifyUserAndAsk(ZVStringTable::get(kApplyFailed), QlMB::IconError, 0, 2);
            }
        }
    }
    // a refused property stays marked, and the page dirty, until the control takes a value
    for (CGEProperty* p : written)
        if (std::find(refused.begin(), refused.end(), p) == refused.end()) p->m_modified = 0;
    m_dirty = !refused.empty();
    RedrawGrid();
    return S_OK;
}

HRESULT CGEPropertyBrowserPage::TranslateAccelerator(QEvent* message)
{
    if (!message) return S_FALSE;
    const QEvent::Type t = message->type();
    // These three event types are all delivered as QKeyEvent, which is what makes the static_cast
    // below valid.
    const bool key = t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ShortcutOverride;
    // False from PreTranslateKey means the grid has used up the key, reported to the host as S_OK.
    // S_FALSE leaves the key to the host.
    if (key && m_grid && !m_grid->PreTranslateKey(static_cast<QKeyEvent*>(message))) return S_OK;
    return S_FALSE;
}
