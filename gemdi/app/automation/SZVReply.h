#pragma once
// The answer of one automation call: its result code and, on success, its out values.
#include <QVariant>
#include <QVariantList>

#include "gemdi/app/automation/ZVHResult.h"

struct SZVReply {
    HRESULT hr = S_OK;
    QVariantList out;

    static SZVReply failed(HRESULT code = E_FAIL) { return {code, {}}; }
    static SZVReply ok() { return {S_OK, {}}; }
    static SZVReply of(QVariant value) { return {S_OK, {std::move(value)}}; }
};
