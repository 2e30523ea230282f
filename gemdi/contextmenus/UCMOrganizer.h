#pragma once
// The builder of the unified context menus. No provider is registered yet; start-up makes one on
// the heap and keeps it for the life of the process.
class UCMOrganizer {
public:
    UCMOrganizer();
    // The organizer made last (null: none).
    static UCMOrganizer* Instance();

private:
    int m_contextKind = 0;
};
