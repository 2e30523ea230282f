/*
 * Turns a test's member list into the dispatch table that property code reads. Values live in a
 * map by dispid: the getters read it, and the setters write it and count each put. The browsing
 * methods answer from a second map, which the test fills before it opens an editor.
 */
#include "tests/panels/CTestPropertyCtrl.h"

namespace {
CTestPropertyCtrl& T(CFxDispatch& d) { return dynamic_cast<CTestPropertyCtrl&>(d); }
const CTestPropertyCtrl& T(const CFxDispatch& d) { return dynamic_cast<const CTestPropertyCtrl&>(d); }
} // namespace

CTestPropertyCtrl::CTestPropertyCtrl(std::vector<STestMember> members)
{
    // The table keeps pointers into these strings, so all names are stored before the first
    // c_str() is taken. Adding one later could move them and leave the pointers dangling.
    m_names.reserve(members.size());
    for (const STestMember& m : members) m_names.push_back(m.name);
    for (std::size_t i = 0; i < members.size(); ++i) {
        const STestMember& m = members[i];
        SFxMember member;
        member.dispid = m.dispid;
        member.name = m_names[i].c_str();
        member.type = m.type;
        member.flags = m.flags;
        member.desc = m.desc;
        member.invoke = m.invoke;
        member.params = m.invoke == INVOKE_VARIABLE ? 0 : m.params;
        const DISPID id = m.dispid;
        // The id is captured by value, as the loop's variables are gone by the time of the call. A
        // member without a value reads as an empty variant.
        member.get = [id](const CFxDispatch& d) {
            const auto& v = T(d).values;
            const auto it = v.find(id);
            return it == v.end() ? COleVariant() : it->second;
        };
        if (!m.readOnly)
            member.put = [id](CFxDispatch& d, const COleVariant& v) {
                T(d).values[id] = v;
                ++T(d).puts;
            };
        m_members.push_back(std::move(member));
    }
}

HRESULT CTestPropertyCtrl::GetPredefinedStrings(DISPID dispid, std::vector<QString>& texts, std::vector<uint32_t>& cookies)
{
    if (browsingFails) return E_FAIL;
    const auto it = predefined.find(dispid);
    if (it == predefined.end()) return E_NOTIMPL;
    texts = it->second.texts;
    cookies = it->second.cookies;
    return S_OK;
}

HRESULT CTestPropertyCtrl::GetPredefinedValue(DISPID dispid, uint32_t cookie, COleVariant& value)
{
    const auto it = predefined.find(dispid);
    if (it == predefined.end()) return E_FAIL;
    // A cookie without a value at the same index is skipped, so a short value list ends in E_FAIL.
    for (std::size_t i = 0; i < it->second.cookies.size(); ++i)
        if (it->second.cookies[i] == cookie && i < it->second.values.size()) {
            value = it->second.values[i];
            return S_OK;
        }
    return E_FAIL;
}
