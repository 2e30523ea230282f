#pragma once
// Scope guard over the repository writer's format version: the current format on entry and on
// exit; the switches select an older format for the saves in between.
#include "platform/repository/UnitFormat.h"

class CQlnRepFormatVersion {
public:
    CQlnRepFormatVersion() { UnitFormat::setWriteVersion(FormatVersion::Current); }
    ~CQlnRepFormatVersion() { UnitFormat::setWriteVersion(FormatVersion::Current); }
    CQlnRepFormatVersion(const CQlnRepFormatVersion&) = delete;
    CQlnRepFormatVersion& operator=(const CQlnRepFormatVersion&) = delete;

    static void useFormat813() { UnitFormat::setWriteVersion(FormatVersion::V8_11_0); }
    static void useFormat811() { UnitFormat::setWriteVersion(FormatVersion::V8_10_0); }
};
