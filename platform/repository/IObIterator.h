#pragma once
// Walks over elements: first(), then next() until it answers null.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class IDObject;
class IObSelector;

class IObIterator {
public:
    virtual ~IObIterator() = default;
    virtual IDObject* first() = 0;
    virtual IDObject* next() = 0;
};

// The aggregates of one element, in model order. The walk reads the aggregate list as it is at
// each step; it must not be changed while walking.
class IAggregatesIterator : public IObIterator {
public:
    explicit IAggregatesIterator(const IDObject* owner) : m_owner(owner) {}
    IDObject* first() override;
    IDObject* next() override;

protected:
    const IDObject* m_owner;
    std::size_t m_next = 0;
};

// The aggregates of one element that are units.
class IUnitAggregatesIterator : public IAggregatesIterator {
public:
    using IAggregatesIterator::IAggregatesIterator;
    IDObject* first() override;
    IDObject* next() override;

private:
    IDObject* skipToUnit(IDObject* o);
};

// The elements of another walk that a selector accepts.
class ISelectorIterator : public IObIterator {
public:
    ISelectorIterator(std::unique_ptr<IObIterator> walk, std::unique_ptr<IObSelector> selector);
    ~ISelectorIterator() override;
    IDObject* first() override;
    IDObject* next() override;

private:
    IDObject* skip(IDObject* o);
    std::unique_ptr<IObIterator> m_walk;
    std::unique_ptr<IObSelector> m_selector;
};

// A whole tree, pre-order: the root first, then what the level walk gives for each element,
// depth first.
class IRecursiveIterator : public IObIterator {
public:
    using LevelFactory = std::function<std::unique_ptr<IObIterator>(const IDObject*)>;
    // Without a factory each level is an IAggregatesIterator.
    explicit IRecursiveIterator(IDObject* root, LevelFactory level = {});
    ~IRecursiveIterator() override;
    IDObject* first() override;
    IDObject* next() override;

private:
    std::unique_ptr<IObIterator> makeLevel(const IDObject* o) const;
    IDObject* m_root;
    LevelFactory m_level;
    std::vector<std::unique_ptr<IObIterator>> m_stack;
    IDObject* m_current = nullptr;
};
