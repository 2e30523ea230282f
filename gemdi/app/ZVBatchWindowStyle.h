#pragma once
// The style of a batch run's windows, which are never shown: Fusion (the offscreen platform's),
// without the standard pictures of title bars and dock buttons (reading them loads every image
// reader of the installation).
#include <QProxyStyle>

class ZVBatchWindowStyle : public QProxyStyle {
public:
    ZVBatchWindowStyle();
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    // Makes it the application's style, before the first window.
    static void install();
};
