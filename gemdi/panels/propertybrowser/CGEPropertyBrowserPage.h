#pragma once
// The property browser page: the grid over the first object's properties in a page object that a
// host page shows; Apply writes every modified property to every object.
#include <vector>

#include <QPointer>
#include <QWidget>

#include "gemdi/panels/propertybrowser/CGEPropertyHolder.h"
#include "gemdi/panels/propertybrowser/CGEPropBrowseWnd.h"
#include "platform/fx/IPropertyPage.h"


inline constexpr unsigned IDD_PROPERTY_BROWSER = 446;

class CGEPropertyBrowserPage : public IPropertyPage {
public:
    CGEPropertyBrowserPage();
    ~CGEPropertyBrowserPage() override;
    CGEPropertyBrowserPage(const CGEPropertyBrowserPage&) = delete;
    CGEPropertyBrowserPage& operator=(const CGEPropertyBrowserPage&) = delete;

    HRESULT SetPageSite(IPropertyPageSite* site) override;
    HRESULT Activate(QWidget* parent, const QRect& rect, bool modal) override;
    HRESULT Deactivate() override;
    HRESULT GetPageInfo(PROPPAGEINFO* info) override;
    HRESULT SetObjects(uint32_t count, QObject* const* objects) override;
    HRESULT Show(int command) override;
    HRESULT Move(const QRect& rect) override;
    HRESULT IsPageDirty() override;
    HRESULT Apply() override;
    HRESULT Help(const QString& helpDir) override;
    HRESULT TranslateAccelerator(QEvent* message) override;

    CGEPropBrowseWnd* GetGrid() const { return m_grid; }
    QWidget* GetDialog() const { return m_dialog; }
    const CGEPropertyHolder& GetHolder() const { return m_holder; }
    bool IsDirty() const { return m_dirty; }

    // The grid's WM_PB_PROPERTYCHANGED.
    void OnPropertyChanged();

private:
    void OnInitDialog();
    void FillGrid();
    QRect GridRect() const;
    void RedrawGrid();

    IPropertyPageSite* m_site = nullptr;
    std::vector<QPointer<QObject>> m_objects; // an object that goes is skipped
    QString m_title;
    bool m_dirty = false;
    QPointer<QWidget> m_dialog; // dies with the window it is shown in
    QPointer<CGEPropBrowseWnd> m_grid;
    CGEPropertyHolder m_holder;
};

// The one page object of this kind the bridge makes.
class CAllPrpPage : public CGEPropertyBrowserPage {};
