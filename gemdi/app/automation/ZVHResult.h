#pragma once
// The result codes of the automation calls, with the names and texts their bus errors carry.
#include <cstdint>
#include <string_view>

using HRESULT = std::int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_FAIL = HRESULT(0x80004005u);
inline constexpr HRESULT E_POINTER = HRESULT(0x80004003u);
inline constexpr HRESULT E_INVALIDARG = HRESULT(0x80070057u);

inline constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
inline constexpr bool FAILED(HRESULT hr) { return hr < 0; }

namespace ZVHResult {
// "E_FAIL", "E_POINTER", "E_INVALIDARG", else "HRESULT".
const char* name(HRESULT hr);
// "Unspecified error", "Invalid pointer", "The parameter is incorrect", else "Error".
const char* text(HRESULT hr);
// The bus error name: "org.quillane.ZeltaVine.Error." + name.
const char* errorName(HRESULT hr);
// The bus error message: text, then the code in hex: "Unspecified error (0x80004005)".
std::string_view errorMessage(HRESULT hr);
} // namespace ZVHResult
