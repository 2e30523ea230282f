/*
 * Turns a number into label text with a stored printf format, which is scanned first because
 * snprintf would read arguments that were not passed if the format asked for them.
 */
#include "gemdi/panels/ScaleValueFormat.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
// Moves p past a run of digits and returns its length, 0 if there is none.
int digits(const char*& p)
{
    int n = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        ++n;
        ++p;
    }
    return n;
}
} // namespace

bool IsSafeScaleValueFormat(const QString& format)
{
    const QByteArray bytes = format.toUtf8();
    if (bytes.size() > 200) return false;
    int conversions = 0;
    for (const char* p = bytes.constData(); *p; ++p) {
        if (*p != '%') continue;
        ++p;
        if (*p == '%') continue;
        while (*p && std::strchr("-+ #0", *p)) ++p;
        if (digits(p) > 2) return false;
        if (*p == '.') {
            ++p;
            if (digits(p) > 2) return false;
        }
        if (*p == 'l') ++p;
        // The end of the text is tested separately because strchr also finds the terminating zero.
        // A "*" width fails here, as it would take a second argument.
        if (!*p || !std::strchr("fFeEgG", *p)) return false;
        ++conversions;
    }
    // "%5.1f%%" counts one conversion and passes; 12.34 then gives " 12.3%".
    return conversions == 1;
}

QString FormatScaleValue(const QString& format, double value)
{
    const QByteArray fmt = IsSafeScaleValueFormat(format) ? format.toUtf8() : QByteArray("%.0f");
    // checked above: one floating conversion, bounded width and precision
    const int needed = std::snprintf(nullptr, 0, fmt.constData(), value);
    // The first snprintf call only measures, so the buffer fits the text exactly.
    if (needed < 0) return QString();
    std::vector<char> buffer(static_cast<size_t>(needed) + 1);
    std::snprintf(buffer.data(), buffer.size(), fmt.constData(), value);
    return QString::fromUtf8(buffer.data(), needed);
}
