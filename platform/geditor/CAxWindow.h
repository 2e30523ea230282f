#pragma once
// The window that hosts one panel control: the control fills it.
#include <QWidget>

class COleControl;

class CAxWindow : public QWidget {
public:
    explicit CAxWindow(QWidget* parent = nullptr);
    ~CAxWindow() override;

    // The window takes the control as its child (and owns it from then on).
    void AttachControl(COleControl* control);
    COleControl* GetControl() const { return m_control; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    COleControl* m_control = nullptr;
};
