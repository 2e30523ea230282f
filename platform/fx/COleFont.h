#pragma once
// A font object: members 0 Name, 2 Size (points, VT_CY), 3 Bold, 4 Italic, 5 Underline,
// 6 Strikethrough, 7 Weight, 8 Charset; there is no member 1.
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
};
