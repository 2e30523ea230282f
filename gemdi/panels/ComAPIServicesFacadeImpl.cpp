#include "gemdi/panels/ComAPIServicesFacadeImpl.h"

#include <algorithm>

namespace {
// The program's module: its handle is the address of this object.
const char g_module = 0;
} // namespace

ComAPIServicesFacadeImpl& ComAPIServicesFacadeImpl::Install()
{
    static ComAPIServicesFacadeImpl facade;
    return facade;
}

const char* ComAPIServicesFacadeImpl::KeepString(std::string_view text)
{
    // the buffer is reused while it is large enough, and grows by doubling
    if (m_kept.capacity() < text.size()) m_kept.reserve(std::max({text.size(), 2 * m_kept.capacity(), std::size_t{256}}));
    m_kept.assign(text);
    return m_kept.c_str();
}

const void* ComAPIServicesFacadeImpl::GetModuleInstance() const { return &g_module; }
