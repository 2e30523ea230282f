/*
 * Reads settings through the process-wide profile service, as text or as a bool; the bool read
 * goes through the text read, so both follow the same lookup.
 */
#include "platform/util/QlEnvVar.h"

#include "platform/util/IAppProfileInterface.h"
#include "platform/util/IAppProfileService.h"

int qlGetEnvVar(std::string_view section, std::string_view key, std::string& value, const char* def)
{
    bool found = IAppProfileService::ProcessService().GetProfileValue(section, key, value,
                                                                      def ? std::string_view(def) : std::string_view());
    // A null def becomes empty text, because a std::string must not be assigned a null pointer.
    if (!found) value = def ? def : "";
    return found ? 1 : 0;
}

bool qlGetEnvVarBool(std::string_view section, std::string_view key, bool def)
{
    std::string text;
    bool result = def;
    if (qlGetEnvVar(section, key, text)) IAppProfileInterface::String2Bool(text, result);
    return result;
}
