#pragma once
// The report commands: the family's report generator started on the open comparison with a report
// template and an output format, detached, with an argument list. Its program, templates folder and
// further arguments come only from the user's profile, the command line's overrides and the factory
// default: never from a compared model's properties, which would let a model name the program run.
#include <string>
#include <string_view>
#include <vector>

class CZVReportGenerator {
public:
    struct Settings {
        std::string program;         // ScriboluxPath
        std::string templatesDir;    // ScriboluxTemplatesDir
        std::string extraArguments;  // Scrblxcmdline
        std::string productLocale;   // General::ProductLocale
    };
    CZVReportGenerator() = delete;

    static bool IsReportCommand(unsigned command);
    // The settings from the trusted places, "$QLNROOT" and "$QLROOT" replaced in both paths.
    static Settings ReadSettings();
    // The generator's arguments after its program for a report command (empty for another id).
    static std::vector<std::string> Arguments(unsigned command, const Settings& settings);
    // The command with a comparison manager: starts the generator; a failed start is shown.
    // Nothing happens without a manager. False when nothing was started.
    static bool Launch(unsigned command);
};
