#pragma once
// The child frame of a sequence chart: the view with its lifeline header above it.
#include <memory>

#include "platform/geditor/CGEMDIChildWnd.h"

class CGEHeaderController;

class CHeaderMDIChildWnd : public CGEMDIChildWnd {
    FX_DECLARE_DYNCREATE(CHeaderMDIChildWnd)
public:
    CHeaderMDIChildWnd();
    ~CHeaderMDIChildWnd() override;

    // Makes the view of the context; a CGEView gets a header controller.
    bool OnCreateClient(CCreateContext* context) override;
    void RecalcLayout() override;
    CGEHeaderController* GetHeaderController() const { return m_header.get(); }

protected:
    void PlaceView(CView* view) override;

private:
    std::unique_ptr<CGEHeaderController> m_header;
    QWidget* m_client = nullptr;
};
