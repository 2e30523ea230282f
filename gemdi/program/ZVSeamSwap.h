#pragma once
// Replaces one seam of the assembled program for the life of the guard and puts the assembled value
// back: the tests' doubles.
#include <utility>

template <class T>
class ZVSeamSwap {
public:
    ZVSeamSwap(T& seam, T replacement) : m_seam(seam), m_saved(std::move(seam)) { m_seam = std::move(replacement); }
    ~ZVSeamSwap() { m_seam = std::move(m_saved); }
    ZVSeamSwap(const ZVSeamSwap&) = delete;
    ZVSeamSwap& operator=(const ZVSeamSwap&) = delete;

private:
    T& m_seam;
    T m_saved;
};
