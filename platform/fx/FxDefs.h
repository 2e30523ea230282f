#pragma once
// Framework basics: the object root, creatable-class records, message, command and show numbers.
#include <cstdint>

class CObject {
public:
    virtual ~CObject() = default;
};

// A creatable class: document templates make their documents, frames and views through these.
struct CRuntimeClass {
    const char* m_lpszClassName;
    CObject* (*m_pfnCreateObject)();
    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
};

// An object of the class as T; null (nothing left over) when the class is missing or no T.
template <class T>
T* FxCreateAs(const CRuntimeClass* cls)
{
    CObject* object = cls ? cls->CreateObject() : nullptr;
    T* typed = dynamic_cast<T*>(object);
    if (!typed) delete object;
    return typed;
}

// Inside a class body: gives the class a static GetThisClass() that creates it with its default
// constructor. Leaves the access at public.
#define FX_DECLARE_DYNCREATE(cls)                                                                  \
public:                                                                                            \
    static const CRuntimeClass* GetThisClass()                                                     \
    {                                                                                              \
        static const CRuntimeClass c{#cls, []() -> CObject* { return new cls; }};                 \
        return &c;                                                                                 \
    }

// Window messages (the classic numbers).
inline constexpr unsigned WM_CLOSE = 0x0010;
inline constexpr unsigned WM_COMMAND = 0x0111;
inline constexpr unsigned WM_TIMER = 0x0113;
inline constexpr unsigned WM_USER = 0x0400;

// The framework's standard commands.
inline constexpr unsigned ID_FILE_NEW = 0xE100;             // command 57600
inline constexpr unsigned ID_FILE_OPEN = 0xE101;            // command 57601
inline constexpr unsigned ID_FILE_CLOSE = 0xE102;
inline constexpr unsigned ID_FILE_SAVE = 0xE103;
inline constexpr unsigned ID_FILE_SAVE_AS = 0xE104;
inline constexpr unsigned ID_FILE_PRINT_SETUP = 0xE106;     // command 57606
inline constexpr unsigned ID_FILE_PRINT = 0xE107;
inline constexpr unsigned ID_FILE_PRINT_PREVIEW = 0xE109;   // command 57609
inline constexpr unsigned ID_FILE_MRU_FILE1 = 0xE110;       // command 57616
inline constexpr unsigned ID_FILE_MRU_FILE16 = 0xE11F;      // command 57631
inline constexpr unsigned ID_APP_ABOUT = 0xE140;            // command 57664
inline constexpr unsigned ID_APP_EXIT = 0xE141;
inline constexpr unsigned ID_HELP_FINDER = 0xE143;          // command 57667
inline constexpr unsigned ID_CONTEXT_HELP = 0xE145;         // command 57669
inline constexpr unsigned ID_HELP = 0xE146;                 // command 57670
inline constexpr unsigned ID_DEFAULT_HELP = 0xE147;         // command 57671
inline constexpr unsigned ID_VIEW_TOOLBAR = 0xE800;         // command 59392
inline constexpr unsigned ID_VIEW_STATUS_BAR = 0xE801;      // command 59393

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_RESTORE = 9;
