/*
 * Looks up the names and texts of a result code in one constant table, which the accessors share
 * through find. A code that is not listed, S_OK and S_FALSE among them, gets the general entry, so
 * a lookup always has a text to give.
 */
#include "gemdi/app/automation/ZVHResult.h"

#include <string_view>

namespace {
struct Entry {
    HRESULT hr;
    const char* name;
    const char* text;
    const char* errorName;
    const char* message;
};
// Error names and messages are spelled out in full, so the accessors can hand out pointers to
// constant data without building strings.
constexpr Entry kEntries[] = {
    {E_FAIL, "E_FAIL", "Unspecified error", "org.quillane.ZeltaVine.Error.E_FAIL", "Unspecified error (0x80004005)"},
    {E_POINTER, "E_POINTER", "Invalid pointer", "org.quillane.ZeltaVine.Error.E_POINTER",
     "Invalid pointer (0x80004003)"},
    {E_INVALIDARG, "E_INVALIDARG", "The parameter is incorrect", "org.quillane.ZeltaVine.Error.E_INVALIDARG",
     "The parameter is incorrect (0x80070057)"},
};
constexpr Entry kOther{0, "HRESULT", "Error", "org.quillane.ZeltaVine.Error.HRESULT", "Error"};

const Entry& find(HRESULT hr)
{
    for (const Entry& e : kEntries)
        if (e.hr == hr) return e;
    return kOther;
}
} // namespace

namespace ZVHResult {
const char* name(HRESULT hr) { return find(hr).name; }
const char* text(HRESULT hr) { return find(hr).text; }
const char* errorName(HRESULT hr) { return find(hr).errorName; }
std::string_view errorMessage(HRESULT hr) { return find(hr).message; }
} // namespace ZVHResult
