#pragma once
// Names, descriptions and code texts of generated elements, made from word lists by hash.
#include <cstdint>
#include <string>

namespace namemaker {

enum class Style {
    Package,     // "ThermalSensorPkg"
    Class,       // "RemoteValveController"
    Attribute,   // "primaryBuffer"
    Operation,   // "calibrateSensor"
    Argument,    // "aRemoteSample"
    State,       // "ChargingBattery"
    Event,       // "evStartMotor"
};

// A name of two or more words. prefix picks the first word; stem picks the rest and is injective for
// a fixed rotate: siblings given distinct stems (below 4096) and their owner's rotate never share a name.
std::string name(Style style, std::uint64_t prefix, std::uint32_t stem, std::uint32_t rotate);

// A plain sentence of minLen to maxLen characters.
std::string sentence(std::uint64_t h, std::size_t minLen, std::size_t maxLen);

// A short statement of code ("itsMotor->adjust(level);").
std::string code(std::uint64_t h);

} // namespace namemaker
