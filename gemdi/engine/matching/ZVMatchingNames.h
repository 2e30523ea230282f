#pragma once
// Matching names: the key under which an element is paired with its counterparts on the
// other sides. Most elements match by name; overloaded operations, stereotypes, execution
// occurrences, classifier roles and ambiguous siblings get a calculated key. The keys are
// never shown; they only have to agree for corresponding elements.
// The contexts are the element's owners on the two other sides (either may be null).
#include <cstdint>
#include <string>

class IDObject;

class ZVMatchingNames {
public:
    static constexpr const char* Separator = ".:";

    struct Options {
        std::uint32_t mode = 4;     // the comparison manager's mode
        bool serverMode = false;    // comparing against the model server: ids instead of names
    };

    // The matching name of any element (what CZeltaVineManager::getMatchingName answers).
    static std::string getMatchingName(const IDObject* element, const IDObject* context1,
                                       const IDObject* context2, const Options& options);

    // The calculated names of the individual kinds.
    static std::string operationName(const IDObject* operation, const IDObject* context1,
                                     const IDObject* context2);
    static std::string stereotypeName(const IDObject* stereotype);
    static std::string executionOccurrenceName(const IDObject* occurrence, const IDObject* context1,
                                               const IDObject* context2, const Options& options);
    static std::string classifierRoleName(const IDObject* role, const IDObject* context1,
                                          const IDObject* context2);
    static std::string generalName(const IDObject* element, const IDObject* context1,
                                   const IDObject* context2, const Options& options);
};
