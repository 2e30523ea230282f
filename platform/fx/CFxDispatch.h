#pragma once
// An object with a per-class member table: the table is both its dispatch interface (get and put
// by dispid) and its type information (names, types, flags).
#include <functional>
#include <vector>

#include "platform/fx/COleVariant.h"
#include "platform/fx/FxTypeDesc.h"

inline constexpr unsigned FUNCFLAG_FHIDDEN = 0x40;
inline constexpr unsigned FUNCFLAG_FNONBROWSABLE = 0x400;
inline constexpr unsigned VARFLAG_FREADONLY = 0x1;
inline constexpr unsigned VARFLAG_FHIDDEN = 0x40;
inline constexpr unsigned VARFLAG_FNONBROWSABLE = 0x400;

// How a member is invoked: 0 for a property (a variable of the type information), else a function.
inline constexpr unsigned INVOKE_VARIABLE = 0;
inline constexpr unsigned INVOKE_FUNC = 1;
inline constexpr unsigned INVOKE_PROPERTYGET = 2;
inline constexpr unsigned INVOKE_PROPERTYPUT = 4;
inline constexpr unsigned INVOKE_PROPERTYPUTREF = 8;

class CFxDispatch;

struct SFxMember {
    DISPID dispid = 0;
    const char* name = "";
    VARTYPE type = VT_EMPTY; // the member's type description
    unsigned flags = 0;      // FUNCFLAG_ bits
    std::function<COleVariant(const CFxDispatch&)> get;
    std::function<void(CFxDispatch&, const COleVariant&)> put; // gets a value of `type`
    std::function<void(CFxDispatch&)> notify;                  // after a put; may be empty
    const SFxTypeDesc* desc = nullptr; // the full description; null: the plain `type`
    const char* doc = "";              // the documentation string
    unsigned invoke = INVOKE_VARIABLE;
    int params = 0;                    // a function's parameter count (a put has one, the value)
};

class CFxDispatch {
public:
    virtual ~CFxDispatch() = default;

    // The class's table, in declaration order.
    virtual const std::vector<SFxMember>& GetMembers() const = 0;

    const SFxMember* FindMember(DISPID dispid) const;
    const SFxMember* FindMember(const char* name) const; // exact, case-sensitive

    // The first member of the dispid that can be read (written) is the one a get (put) goes to.
    // False when there is no such member or it cannot be read.
    bool GetProperty(DISPID dispid, COleVariant& out) const;
    // Converts the value to the member's type (in the locale) first; false, nothing changed, when
    // there is no such member, it is read-only, or the value does not convert.
    bool SetProperty(DISPID dispid, const COleVariant& value, const QLocale& locale = QLocale());
    // The put by reference: only a put-by-reference function of the dispid takes it.
    bool SetPropertyRef(DISPID dispid, const COleVariant& value);
};
