// The command line: arguments are the input split at NUL bytes. Any arguments parse; the units
// they name, handed to a second instance in a parameter file, read back as they were.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gemdi/engine/manager/CZVSettingOverrides.h"
#include "tests/fuzz/FuzzParams.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> args{"zeltavine"};
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (;;) {
        std::size_t nul = rest.find('\0');
        args.emplace_back(rest.substr(0, nul));
        if (nul == std::string_view::npos) break;
        rest.remove_prefix(nul + 1);
    }
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());

    CZVSettingOverrides::reset();
    CZeltaVineParams params;
    params.ParseModeWord(args[1]);
    params.ParseCommandLine(int(argv.size()), argv.data());

    std::string text, why;
    if (!params.MakeParamText(text, why)) return 0;
    CZeltaVineParams second;
    second.ReadParamText(text);
    FuzzSupport::check(sameParamFileValues(second, params),
                       "the units of a command line read back otherwise from its parameter file", text);
    return 0;
}
