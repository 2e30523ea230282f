/*
 * Answers the build texts fixed at compile time, and reads locale, clock and user from the system
 * anew at each call.
 */
#include "platform/util/QlVersion.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

#include "platform/util/QlStrings.h"

#ifndef QL_BUILD_NUMBER
#define QL_BUILD_NUMBER "0"
#endif
#ifndef QL_VERSION_ID
#define QL_VERSION_ID "0.0"
#endif

namespace {
std::string formatNow(const char* format)
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!::localtime_r(&now, &local)) return {};
    char buf[64];
    std::size_t n = std::strftime(buf, sizeof buf, format, &local);
    // strftime answers 0 when the text does not fit buf, which gives an empty string here.
    return std::string(buf, n);
}
} // namespace

std::string qlGetBuildNumber() { return QL_BUILD_NUMBER; }

std::string qlGetCurrentVersionId() { return QL_VERSION_ID; }

std::string ToolLocaleName()
{
    std::string locale;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // The first variable that is not empty decides, even when no language below matches:
        // LC_ALL=C gives "EN" whatever LANG says.
        if (v && *v) {
            locale = qlToLowerAscii(v);
            break;
        }
    }
    if (locale.rfind("ko", 0) == 0) return "KO";
    // These must come before plain zh, which matches them too: "zh_TW.UTF-8" is lowered to
    // "zh_tw.utf-8" and gives "TW".
    if (locale.rfind("zh_tw", 0) == 0 || locale.rfind("zh_hk", 0) == 0) return "TW";
    if (locale.rfind("zh", 0) == 0) return "CN";
    if (locale.rfind("ja", 0) == 0) return "JA";
    return "EN";
}

std::string qlGetCurrentDate() { return formatNow("%Y-%m-%d"); }

std::string qlGetCurrentTime() { return formatNow("%H:%M:%S"); }

std::string qlGetCurrentUser()
{
    // pw points to storage that a later call may overwrite; the returned string is a copy.
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name) return pw->pw_name;
    const char* user = std::getenv("USER");
    return user ? std::string(user) : std::string();
}
