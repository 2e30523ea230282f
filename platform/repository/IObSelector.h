#pragma once
// Predicates over elements, used with ISelectorIterator.
#include <memory>
#include <string>
#include <string_view>

class IDObject;
struct MetaClass;

class IObSelector {
public:
    virtual ~IObSelector() = default;
    virtual bool isSelected(const IDObject* element) const = 0;
};

// Named elements (INObject) of exactly this name.
class IByNameSelector : public IObSelector {
public:
    explicit IByNameSelector(std::string name) : m_name(std::move(name)) {}
    bool isSelected(const IDObject* element) const override;

private:
    std::string m_name;
};

// Elements whose user class name is exactly this one (no subclasses).
class IByExactTypeSelector : public IObSelector {
public:
    explicit IByExactTypeSelector(std::string usrClassName) : m_usrClassName(std::move(usrClassName)) {}
    bool isSelected(const IDObject* element) const override;

private:
    std::string m_usrClassName;
};

// Elements of this metaclass or one derived from it.
class IByTypeSelector : public IObSelector {
public:
    explicit IByTypeSelector(const MetaClass& metaClass) : m_metaClass(metaClass) {}
    bool isSelected(const IDObject* element) const override;

private:
    const MetaClass& m_metaClass;
};

// Both selectors accept the element.
class IAndSelector : public IObSelector {
public:
    IAndSelector(std::unique_ptr<IObSelector> first, std::unique_ptr<IObSelector> second)
        : m_first(std::move(first)), m_second(std::move(second))
    {
    }
    bool isSelected(const IDObject* element) const override;

private:
    std::unique_ptr<IObSelector> m_first;
    std::unique_ptr<IObSelector> m_second;
};

// Units stored in a file of their own.
class IsSaveUnitSelector : public IObSelector {
public:
    bool isSelected(const IDObject* element) const override;
};
