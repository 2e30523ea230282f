#pragma once
// A page of a property sheet: a QWidget whose dialog template is a layout with the controls' ids as
// object names. The sheet initialises a page when it is first shown and applies every page.
#include <QString>
#include <QWidget>

class CDataExchange;

class CPropertyPage : public QWidget {
public:
    explicit CPropertyPage(unsigned templateId = 0, QString caption = {}, QWidget* parent = nullptr);
    ~CPropertyPage() override;

    unsigned GetTemplateId() const { return m_templateId; }
    QString GetCaption() const { return m_caption; }
    void SetCaption(QString caption) { m_caption = std::move(caption); }

    // The control of the id, or null.
    QWidget* GetDlgItem(int id) const;

    // Runs OnInitDialog once; true when the page was initialised by this call or before.
    bool EnsureInitialized();
    bool IsInitialized() const { return m_initialized; }

    // Fields to controls (false) or controls to fields (true); false when a save failed.
    bool UpdateData(bool saveAndValidate = true);

    virtual bool OnInitDialog();
    virtual void DoDataExchange(CDataExchange* dx);
    virtual void OnOK() {}
    virtual void OnCancel() {}
    virtual bool OnApply() { return true; }
    // The sheet goes: the page's window is about to be destroyed.
    virtual void OnDestroy() {}

private:
    unsigned m_templateId;
    QString m_caption;
    bool m_initialized = false;
};
