#pragma once
// Texts met again and again while reading units (attribute names, metaclass names, unit files,
// owner paths, element names in references): small direct-mapped caches in front of the
// StringPool and the metaclass registry, shared by the readers of one load. They grow with the
// files read, so that a load of a few small units stays small.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct MetaClass;

template <class T, std::size_t kMaxSlots = 1024> class UnitTextCache {
public:
    static constexpr std::size_t kMinSlots = 16;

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

    // At least slots slots (at most kMaxSlots); growing forgets what was remembered.
    void fit(std::size_t slots)
    {
        slots = std::bit_ceil(std::clamp(slots, kMinSlots, kMaxSlots));
        if (slots <= m_entries.size()) return;
        m_entries = std::vector<Entry>(slots);
        m_mask = slots - 1;
    }
    std::size_t slots() const { return m_entries.size(); }

private:
    struct Entry {
        std::string text;
        T value{};
        bool used = false;
    };
    std::size_t slot(std::string_view text) const
    {
        std::uint64_t h = 1469598103934665603ull;
        for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
        return std::size_t(h ^ (h >> 29)) & m_mask;
    }
    std::vector<Entry> m_entries = std::vector<Entry>(kMinSlots);
    std::size_t m_mask = kMinSlots - 1;
};

struct UnitReaderCache {
    UnitTextCache<const MetaClass*> metaClasses;
    UnitTextCache<std::uint32_t> keys;      // attribute and reference names
    UnitTextCache<std::uint32_t> files;     // unit file names, checked when first met
    UnitTextCache<std::uint32_t, 8192> texts;   // owner paths and element names of references

    // Room in proportion to bytes of unit files about to be read (the most for a whole project).
    void fitTo(std::size_t bytes)
    {
        metaClasses.fit(bytes / 64);
        keys.fit(bytes / 64);
        files.fit(bytes / 64);
        texts.fit(bytes / 16);
    }
};
