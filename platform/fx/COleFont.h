#pragma once
// A font object: members 0 Name, 2 Size (points, VT_CY), 3 Bold, 4 Italic, 5 Underline,
// 6 Strikethrough, 7 Weight, 8 Charset; there is no member 1.
#include <functional>

#include <QFont>
#include <QString>

#include "platform/fx/CFxDispatch.h"

class COleFont : public CFxDispatch {
public:
    COleFont() = default;
    COleFont(const QString& name, double points, int16_t weight);

    const std::vector<SFxMember>& GetMembers() const override;

    QString m_name = QStringLiteral("Ariel");
    double m_size = 8.0; // points
    int16_t m_weight = 400;
    int16_t m_charset = 0;
    bool m_italic = false;
    bool m_underline = false;
    bool m_strikethrough = false;

    // The Qt font at the zoom (pixel size from points at 96 dots per inch).
    QFont ToQFont(double zoom = 1.0) const;

    // Called after a member of the font is written through its table: the owner's notification
    // sink. A copy of the font has none, and assigning a font to this one keeps this one's.
    void SetChangeSink(std::function<void()> sink) { m_sink.call = std::move(sink); }
    void NotifyChanged() const
    {
        if (m_sink.call) m_sink.call();
    }

private:
    struct SChangeSink {
        std::function<void()> call;
        SChangeSink() = default;
        SChangeSink(const SChangeSink&) {}
        SChangeSink& operator=(const SChangeSink&) { return *this; }
    };
    SChangeSink m_sink;
};
