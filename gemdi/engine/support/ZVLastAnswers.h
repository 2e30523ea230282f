#pragma once
// The last answers to a question whose answer a key alone fixes for the life of the process
// (a metaclass: metaclasses are static and their bases never change; an interned attribute
// key): a direct-mapped table of Slots entries, one per thread (Tag tells the questions apart).
// Nothing makes an answer stale, so the tables are never emptied. Siblings come in runs of one
// metaclass: one slot keeps the last answer, more keep the last per slot.
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/util/QlPointerHash.h"

template <class Key, class Answer, std::size_t Slots, class Tag> class ZVLastAnswers {
    static_assert(Slots != 0 && (Slots & (Slots - 1)) == 0, "a power-of-two number of slots");
    static_assert(std::is_trivially_copyable_v<Answer>, "answers are copied out of the table");

public:
    // The answer for key: ask() when the slot of key holds another key's answer.
    template <class Ask> [[gnu::always_inline]] static Answer get(const Key& key, Ask&& ask)
    {
        Slot& slot = forThread().m_slots[place(key)];
        if (slot.known && slot.key == key) [[likely]]
            return slot.answer;
        return fill(slot, key, ask);
    }

private:
    struct Slot {
        Key key{};
        Answer answer{};
        bool known = false;
    };
    static std::size_t place(const Key& key)
    {
        if constexpr (Slots == 1)
            return 0;
        else if constexpr (std::is_pointer_v<Key>)
            return std::size_t(qlPointerHash(key)) & (Slots - 1);
        else if constexpr (std::is_integral_v<Key>)
            return std::size_t(key) & (Slots - 1);
        else
            return std::size_t(key.hash()) & (Slots - 1);
    }
    template <class Ask> [[gnu::noinline]] static Answer fill(Slot& slot, const Key& key, Ask& ask)
    {
        // ask() may ask again (naming one element names others): the slot is set after it.
        const Answer answer = ask();
        slot.key = key;
        slot.answer = answer;
        slot.known = true;
        return answer;
    }
    static ZVLastAnswers& forThread()
    {
        thread_local ZVLastAnswers table;
        return table;
    }

    std::array<Slot, Slots> m_slots{};
};
