#pragma once
// Element identity: a 128-bit GUID with its text forms.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QlId {
public:
    QlId() = default;
    QlId(std::uint64_t hi, std::uint64_t lo) : m_hi(hi), m_lo(lo) {}

    bool isNull() const { return m_hi == 0 && m_lo == 0; }
    void setNewUUID();                     // random version-4 UUID
    static QlId newUUID();

    // "8-4-4-4-12" lower-case hex, the form the unit files use.
    std::string getGuidStr() const;
    // "GUID " + getGuidStr(), the form shown to users.
    std::string getQlIdStr() const;
    // Parses the getGuidStr() form (braces and upper case also accepted).
    static std::optional<QlId> fromString(std::string_view text);

    std::size_t getHashKey() const;
    std::uint64_t hi() const { return m_hi; }
    std::uint64_t lo() const { return m_lo; }

    friend bool operator==(const QlId&, const QlId&) = default;
    friend auto operator<=>(const QlId&, const QlId&) = default;

private:
    std::uint64_t m_hi = 0;
    std::uint64_t m_lo = 0;
};

template <> struct std::hash<QlId> {
    std::size_t operator()(const QlId& id) const noexcept { return id.getHashKey(); }
};
