#pragma once
// The spell checker the menus may offer; none is installed by default. Constructing an object of a subclass
// installs it, destroying it uninstalls it.
class SpellChecker {
public:
    inline static SpellChecker* pSpellChecker = nullptr;

    SpellChecker() { pSpellChecker = this; }
    virtual ~SpellChecker()
    {
        if (pSpellChecker == this) pSpellChecker = nullptr;
    }
    SpellChecker(const SpellChecker&) = delete;
    SpellChecker& operator=(const SpellChecker&) = delete;

    virtual bool isAvailable() const = 0;
};
