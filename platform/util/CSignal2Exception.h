#pragma once
// Processor faults are not turned into exceptions here: a fault is a bug that must crash visibly, so
// these stay harmless scope objects and calls that keep the callers' shape.
inline void QL_disableSE() {}
inline void QL_enableSE() {}

class CSignal2Exception {
public:
    CSignal2Exception() = default;
    CSignal2Exception(const CSignal2Exception&) = delete;
    CSignal2Exception& operator=(const CSignal2Exception&) = delete;
};
