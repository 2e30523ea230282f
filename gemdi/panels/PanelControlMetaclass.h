#pragma once
// The panel control metaclasses: names from the string table, compared exactly.
#include <string>

class IGEAXHost;

enum class EPanelMetaclass {
    Knob = 1244,
    Gauge = 1245,
    Meter = 1246,
    Led = 1247,
    OnOffSwitch = 1248,
    MatrixDisplay = 1249,
    DigitalDisplay = 1250,
    LevelIndicator = 1251,
    TextBox = 1252,
    Slider = 1253,
    None = 0,
};

std::string PanelMetaclassName(EPanelMetaclass metaclass);
// The row of name among the rows that make controls, in the table's order; None when no row matches.
EPanelMetaclass FindPanelMetaclass(const std::string& name);
// The metaclass name of the host's graphic item; empty without host or item.
std::string PanelMetaclassOf(IGEAXHost* host);
