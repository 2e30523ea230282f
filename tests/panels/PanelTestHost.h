#pragma once
// A recording host and the editor's window chain (view > viewport > host window) for control tests.
#include <memory>
#include <vector>

#include <QImage>
#include <QWidget>

#include "platform/geditor/IGEAXHost.h"

class CGEAXCtrl;

class CRecordingHost : public IGEAXHost {
public:
    float zoom = 1.0f;
    bool allowInteraction = true;
    bool allowBlinking = false;
    int prepareDrawCalls = 0;
    std::vector<bool> preparePaintFlags;
    std::vector<float> floatValues;
    std::vector<bool> boolValues;

    CAxWindow* window = nullptr;
    COleControl* control = nullptr;
    CGIControl* item = nullptr;
    CAxWindow* GetAXWindow() override { return window; }
    COleControl* GetControl() override { return control; }
    CGIControl* GetGraphicItem() override { return item; }
    void GetZoom(float* first, float* second) override;
    void PrepareDraw(QPainter* dc, bool paint) override;
    void OnBoolValueChanged(bool value) override { boolValues.push_back(value); }
    void OnFloatValueChanged(float value) override { floatValues.push_back(value); }
    bool IsBlinkingAllowed() override { return allowBlinking; }
    bool IsInteractionAllowed(unsigned, QPoint) override { return allowInteraction; }
};

// view (200 x 200) > viewport (its size) > host window > control, shown and exposed.
struct SEditorChain {
    std::unique_ptr<QWidget> view;
    QWidget* viewport = nullptr;
    QWidget* hostWindow = nullptr;
    explicit SEditorChain(QRect hostRect, QSize viewSize = QSize(200, 200));
    void Adopt(CGEAXCtrl& control); // the control fills the host window
};

// The control painted into an image of its size with a painter handed in.
QImage PaintToImage(CGEAXCtrl& control);
// The control painted through its own paint event (the host's zoom applies).
QImage GrabImage(CGEAXCtrl& control);
// Whether image shows the picture's part source at the place target.topLeft() (size of target).
bool ShowsPicture(const QImage& image, const QRect& target, const QImage& picture, QPoint source = QPoint(0, 0));
// The image saved as PNG in a temporary folder and read back.
QImage ThroughPng(const QImage& image, const char* name);
