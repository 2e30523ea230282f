// The comparison parameter file: any text reads; what reads and can be written writes a text
// that reads back to the same values and writes the same text again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/FuzzParams.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CZeltaVineParams read;
    read.ReadParamText(std::string_view(reinterpret_cast<const char*>(data), size));
    std::string text, why;
    if (!read.MakeParamText(text, why)) {
        FuzzSupport::check(!why.empty(), "a refused parameter text gives no reason");
        return 0;
    }
    CZeltaVineParams again;
    again.ReadParamText(text);
    FuzzSupport::check(sameParamFileValues(read, again), "a written parameter file reads back other values", text);
    std::string twice;
    FuzzSupport::check(again.MakeParamText(twice, why) && twice == text, "a parameter file writes other text", text);
    return 0;
}
