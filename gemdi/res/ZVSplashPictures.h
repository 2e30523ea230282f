#pragma once
// The splash screen's pictures (650 x 503), drawn here, one per tool locale: "KO", "TW", "CN" and
// any other. Needs a running QGuiApplication (fonts).
#include <QColor>
#include <QImage>
#include <string_view>

inline constexpr int kZVSplashWidth = 650;
inline constexpr int kZVSplashHeight = 503;

QImage ZVSplashImage(std::string_view toolLocaleName);
// The colour the locale's picture is filled with (tests find it).
QColor ZVSplashBackground(std::string_view toolLocaleName);
