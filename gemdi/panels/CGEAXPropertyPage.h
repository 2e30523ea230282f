#pragma once
// The "Properties" page of a panel element: the property browser page in its frame; applying it
// writes the edited properties into the control and stores the control's property string in the
// element's graphic item.
#include <memory>

#include <QPointer>

#include "platform/fx/CPropertyPage.h"
#include "platform/fx/IPropertyPage.h"
#include "platform/fx/IPropertyPageSite.h"

class CGIControl;

inline constexpr unsigned IDD_AX_PAGE = 445;
inline constexpr int IDC_AX_FRAME = 1002;

class CGEAXPropertyPage : public CPropertyPage {
public:
    // The page takes the page object; control and item are not owned (item may be null).
    CGEAXPropertyPage(QObject* control, std::unique_ptr<IPropertyPage> page, CGIControl* item);
    ~CGEAXPropertyPage() override;

    bool OnInitDialog() override;
    bool OnApply() override;
    void OnDestroy() override;

    IPropertyPage* GetEmbeddedPage() const { return m_page.get(); }
    IPropertyPageSite& GetSite() { return m_site; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class XPropertyPageSite : public IPropertyPageSite {
    public:
        explicit XPropertyPageSite(CGEAXPropertyPage& page) : m_page(page) {}
        HRESULT OnStatusChange(uint32_t flags) override;
        HRESULT GetLocaleID(uint32_t* lcid) override;
        HRESULT GetPageContainer(void** container) override;
        HRESULT TranslateAccelerator(QEvent* message) override;

    private:
        CGEAXPropertyPage& m_page;
    };

    CGIControl* m_item;
    QPointer<QObject> m_control; // null once the control is gone
    std::unique_ptr<IPropertyPage> m_page;
    QWidget* m_frame = nullptr;
    PROPPAGEINFO m_pageInfo;
    XPropertyPageSite m_site{*this};
    bool m_active = false;
};
