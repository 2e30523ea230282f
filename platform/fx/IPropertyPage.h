#pragma once
// A property page object: shown inside a host page, given the objects it edits (controls, as
// QObjects that are dispatch objects), applied by the host.
#include <cstdint>

#include <QRect>
#include <QSize>
#include <QString>

#include "platform/fx/FxResult.h"

class IPropertyPageSite;
class QEvent;
class QObject;
class QWidget;

struct PROPPAGEINFO {
    QString title;
    QSize size;
    QString docString;
    QString helpFile;
    uint32_t helpContext = 0;
};

class IPropertyPage {
public:
    virtual ~IPropertyPage() = default;
    virtual HRESULT SetPageSite(IPropertyPageSite* site) = 0;
    virtual HRESULT Activate(QWidget* parent, const QRect& rect, bool modal) = 0;
    virtual HRESULT Deactivate() = 0;
    virtual HRESULT GetPageInfo(PROPPAGEINFO* info) = 0;
    virtual HRESULT SetObjects(uint32_t count, QObject* const* objects) = 0;
    virtual HRESULT Show(int command) = 0; // SW_SHOW, SW_HIDE
    virtual HRESULT Move(const QRect& rect) = 0;
    virtual HRESULT IsPageDirty() = 0;     // S_OK dirty, S_FALSE clean
    virtual HRESULT Apply() = 0;
    virtual HRESULT Help(const QString& helpDir) = 0;
    virtual HRESULT TranslateAccelerator(QEvent* message) = 0; // S_OK handled, else S_FALSE
};
