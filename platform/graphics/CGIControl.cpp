/*
 * Keeps a panel control's settings as text attributes of the item, so the getters parse on each
 * call and fall back to a default when the text is missing or unusable.
 */
#include "platform/graphics/CGIItems.h"
#include "platform/repository/Undoer.h"

std::string CGIControl::GetMetaClassName() const
{
    const std::string* text = findAttr("metaclassName");
    return text ? *text : std::string();
}

bool CGIControl::IsInOutControl() const
{
    const std::string* text = findAttr("inOut");
    return text && *text == "1";
}

int CGIControl::GetDirection() const
{
    const std::string* text = findAttr("direction");
    if (!text || text->size() != 1 || (*text)[0] < '0' || (*text)[0] > '2') return 0;
    return (*text)[0] - '0';
}

void CGIControl::SetDirection(int direction)
{
    if (direction < 0 || direction > 2) return;
    // Recorded before the attribute is written; an out-of-range direction has returned by then and
    // leaves no undo entry.
    Undoer::instance()->recordChange(*this);
    setAttr("direction", std::to_string(direction));
}
