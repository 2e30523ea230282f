#pragma once
// The common part of the small controls' "Settings" pages: the element's host window and graphic
// item (neither owned), the transfer between fields and dialog, and one property get or put on the
// control per value.
#include "platform/fx/COleVariant.h"
#include "platform/fx/CPropertyPage.h"

class CAxWindow;
class CGIControl;
class QButtonGroup;
class QComboBox;
class QGroupBox;

class CControlSettingsPage : public CPropertyPage {
public:
    CControlSettingsPage(unsigned templateId, CAxWindow* window, CGIControl* graphicItem);

    CAxWindow* GetWindow() const { return m_window; }
    CGIControl* GetGraphicItem() const { return m_graphicItem; }

    void DoDataExchange(CDataExchange* dx) final;

    // A child of the page by its control id.
    template <class W>
    W* Item(int id) const
    {
        return findChild<W*>(QString::number(id));
    }

protected:
    // true: dialog into fields; false: fields into dialog.
    virtual void Exchange(bool saveAndValidate) = 0;

    // Property reads; false (value untouched) without window or when the control refuses.
    bool GetShort(DISPID dispid, int& value) const;
    bool GetBool(DISPID dispid, bool& value) const;
    void Put(DISPID dispid, const COleVariant& value) const;

    // A titled group of radio buttons with the ids first, first + 1 ...; each may carry a picture.
    QGroupBox* AddRadioGroup(const QString& title, int firstId, const std::vector<QString>& texts,
                             const std::vector<int>& pictures = {});
    // The index of the checked button of group firstId, -1 for none; and the other way.
    int CheckedRadio(int firstId) const;
    void CheckRadio(int firstId, int index);

private:
    CAxWindow* m_window;
    CGIControl* m_graphicItem;
    std::vector<std::pair<int, QButtonGroup*>> m_groups;
};
