#pragma once
// Texts met again and again while reading units (attribute names, metaclass names, unit files,
// owner paths, element names in references): small direct-mapped caches in front of the
// StringPool and the metaclass registry, shared by the readers of one load.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct MetaClass;

template <class T, std::size_t kSlots = 1024> class UnitTextCache {
public:
    // The remembered answer for text, else miss(text), remembered for next time.
    template <class Miss> T get(std::string_view text, Miss&& miss)
    {
        Entry& e = m_entries[slot(text)];
        if (e.used && e.text == text) return e.value;
        T value = miss(text);
        e.text.assign(text);
        e.value = value;
        e.used = true;
        return value;
    }

private:
    struct Entry {
        std::string text;
        T value{};
        bool used = false;
    };
    static std::size_t slot(std::string_view text)
    {
        std::uint64_t h = 1469598103934665603ull;
        for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
        return std::size_t(h ^ (h >> 29)) & (kSlots - 1);
    }
    std::vector<Entry> m_entries = std::vector<Entry>(kSlots);
};

struct UnitReaderCache {
    UnitTextCache<const MetaClass*> metaClasses;
    UnitTextCache<std::uint32_t> keys;      // attribute and reference names
    UnitTextCache<std::uint32_t> files;     // unit file names, checked when first met
    UnitTextCache<std::uint32_t, 8192> texts;   // owner paths and element names of references
};
