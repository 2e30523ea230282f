#pragma once
// An object with a per-class member table: the table is both its dispatch interface (get and put
// by dispid) and its type information (names, types, flags).
#include <functional>
#include <vector>

#include "platform/fx/COleVariant.h"

inline constexpr unsigned FUNCFLAG_FHIDDEN = 0x40;
inline constexpr unsigned FUNCFLAG_FNONBROWSABLE = 0x400;

class CFxDispatch;

struct SFxMember {
    DISPID dispid = 0;
    const char* name = "";
    VARTYPE type = VT_EMPTY; // the member's type description
    unsigned flags = 0;      // FUNCFLAG_ bits
    std::function<COleVariant(const CFxDispatch&)> get;
    std::function<void(CFxDispatch&, const COleVariant&)> put; // gets a value of `type`
    std::function<void(CFxDispatch&)> notify;                  // after a put; may be empty
};

class CFxDispatch {
public:
    virtual ~CFxDispatch() = default;

    // The class's table, in declaration order.
    virtual const std::vector<SFxMember>& GetMembers() const = 0;

    const SFxMember* FindMember(DISPID dispid) const;
    const SFxMember* FindMember(const char* name) const; // exact, case-sensitive

    // False when there is no such member or it cannot be read.
    bool GetProperty(DISPID dispid, COleVariant& out) const;
    // Converts the value to the member's type (in the locale) first; false, nothing changed, when
    // there is no such member, it is read-only, or the value does not convert.
    bool SetProperty(DISPID dispid, const COleVariant& value, const QLocale& locale = QLocale());
};
