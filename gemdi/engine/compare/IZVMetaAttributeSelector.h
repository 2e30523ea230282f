#pragma once
// Decides which attributes take part in a comparison: every attribute.
#include <string>
#include <string_view>

class IZVMetaAttributeSelector {
public:
    virtual ~IZVMetaAttributeSelector() = default;
    virtual bool isSelected(std::string_view name) const;
};

// Every attribute except those of a comma-separated list (exact names, blanks kept).
class IZVListAttributesSelector : public IZVMetaAttributeSelector {
public:
    explicit IZVListAttributesSelector(std::string_view list);
    bool isSelected(std::string_view name) const override;

private:
    std::string m_list;   // "," + list + ","
};
