#pragma once
// A control whose member table a test writes: every member keeps its value by dispid; a read-only
// member takes no put. Predefined values, when given, come through IPerPropertyBrowsing.
#include <map>
#include <string>
#include <vector>

#include "gemdi/panels/CGEAXCtrl.h"
#include "platform/fx/IPerPropertyBrowsing.h"

struct STestMember {
    DISPID dispid;
    std::string name;
    VARTYPE type;                       // the value's type
    const SFxTypeDesc* desc = nullptr;  // null: the plain type
    unsigned flags = 0;
    unsigned invoke = INVOKE_VARIABLE;
    bool readOnly = false;
    int params = 1;
};

class CTestPropertyCtrl : public CGEAXCtrl, public IPerPropertyBrowsing {
public:
    explicit CTestPropertyCtrl(std::vector<STestMember> members);

    const std::vector<SFxMember>& GetMembers() const override { return m_members; }

    std::map<DISPID, COleVariant> values;
    int puts = 0;

    // Predefined values by dispid.
    struct SPredefined {
        std::vector<QString> texts;
        std::vector<uint32_t> cookies;
        std::vector<COleVariant> values;
    };
    std::map<DISPID, SPredefined> predefined;
    bool browsingFails = false;
    HRESULT GetPredefinedStrings(DISPID dispid, std::vector<QString>& texts, std::vector<uint32_t>& cookies) override;
    HRESULT GetPredefinedValue(DISPID dispid, uint32_t cookie, COleVariant& value) override;

protected:
    void OnDraw(QPainter&, const QRect&, const QRect&) override {}

private:
    std::vector<std::string> m_names;
    std::vector<SFxMember> m_members;
};
