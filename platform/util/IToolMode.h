#pragma once
// The tool mode the family's libraries read: language, tool set, multi-language and reader switches.
class IToolMode {
public:
    static int m_Lang;          // 0 C++, 1 C, 2 Java, 4 Ada
    static int initialized;     // raised once by each start-up that set the mode

    static void setLang(int lang) { m_Lang = lang; }
    static int getLang() { return m_Lang; }
    static void setToolSet(int toolSet) { s_toolSet = toolSet; }
    static int getToolSet() { return s_toolSet; }
    static void setMultiLanguage(bool on) { s_multiLanguage = on; }
    static bool isMultiLanguage() { return s_multiLanguage; }
    static void setReaderMode(bool on) { s_readerMode = on; }
    static bool isReaderMode() { return s_readerMode; }

private:
    static int s_toolSet;
    static bool s_multiLanguage;
    static bool s_readerMode;
};

// Set at start-up: the running program is the comparison tool.
extern bool thisApplicationIsZeltaVine;
