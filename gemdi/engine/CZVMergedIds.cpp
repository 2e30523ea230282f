/*
 * Stores a parsable "GUID " id in parsed form; a malformed one falls through and is tracked as
 * text.
 */
#include "gemdi/engine/CZVMergedIds.h"

bool CZVMergedIds::insert(std::string_view id)
{
    constexpr std::string_view prefix = "GUID ";
    if (id.starts_with(prefix))
        if (const std::optional<QlId> parsed = QlId::fromString(id.substr(prefix.size())))
            return m_ids.insert(*parsed).second;
    return m_texts.emplace(id).second;
}
