#pragma once
// The base of the dialogs the dialog pane shows: it keeps its first size, so that the pane can scroll
// when it is smaller, and the enabled state of its controls between uses. Controls are the child widgets
// with a positive "controlId" property.
#include <QWidget>
#include <map>

class CMainZVDialogView;

class CDBModelessDialogWrapper : public QWidget {
    Q_OBJECT
public:
    explicit CDBModelessDialogWrapper(unsigned templateId = 0, QWidget* parent = nullptr);

    static void SetControlId(QWidget* control, int id);
    static int ControlId(const QWidget* control);

    unsigned TemplateId() const { return m_templateId; }
    // Makes the dialog's window inside the view; false when it makes nothing.
    virtual bool CreateInView(CMainZVDialogView* view);
    virtual void OnShow(bool show) { (void)show; }
    virtual void OnHide() {}
    virtual void SetOwner(QWidget* owner) { m_owner = owner; }
    QWidget* Owner() const { return m_owner; }
    // Disables every control (with on).
    virtual void DisableControls(bool on);
    // Data exchange from the controls before the dialog is hidden; true when it succeeded.
    virtual bool UpdateData() { return true; }
    // Data exchange, then IDOK to the owner.
    virtual void OnOK();

    // The size at the first call (the client size then), afterwards the kept one.
    void GetInitialSize(int& width, int& height);
    void SaveControlStates();
    void RestoreControlStates();
    void SetControlReadOnly(int id, bool readOnly);
    QWidget* Control(int id) const;

signals:
    // IDOK to the owner.
    void Confirmed();

private:
    QWidget* m_owner = nullptr;
    unsigned m_templateId;
    std::map<int, bool> m_controlStates;
    int m_initialWidth = 0;
    int m_initialHeight = 0;
};

// The empty dialog shown when nothing is selected.
class CDBNullDialog : public CDBModelessDialogWrapper {
    Q_OBJECT
public:
    static constexpr unsigned kTemplateId = 30252;
    CDBNullDialog() : CDBModelessDialogWrapper(kTemplateId) {}
    bool CreateInView(CMainZVDialogView* view) override;
};
