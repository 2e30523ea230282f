/*
 * Builds names, sentences and code snippets by using hash values as indexes into lists of 64
 * words. Nothing is kept between calls, so equal arguments give equal texts. A name joins a word
 * chosen by prefix with one or two nouns chosen by stem; the nouns carry the uniqueness, the first
 * word adds variety. Sentences and code draw from a generator seeded with the hash, so the number
 * and order of draws shape the result. Editing or reordering a list changes the generated texts
 * and so calls for a new kGeneratorVersion.
 */
#include "bench/NameMaker.h"

#include <array>
#include <cctype>

#include "bench/GenHash.h"

namespace namemaker {
namespace {

using Words = std::array<const char*, 64>;

// Every word has exactly one capital (or none), so concatenated names parse back into their words.
constexpr Words kNouns = {
    "Sensor", "Motor", "Valve", "Channel", "Buffer", "Message", "Signal", "Packet", "Frame", "Driver",
    "Engine", "Controller", "Monitor", "Manager", "Scheduler", "Counter", "Timer", "Display", "Battery",
    "Pressure", "Heater", "Cooler", "Filter", "Router", "Socket", "Session", "Record", "Report", "Account",
    "Ledger", "Order", "Payment", "Invoice", "Customer", "Vehicle", "Wheel", "Brake", "Steering", "Camera",
    "Antenna", "Beacon", "Cabin", "Light", "Switch", "Relay", "Module", "Bridge", "Gateway", "Profile",
    "Policy", "Thread", "Queue", "Stream", "Cache", "Index", "Table", "Matrix", "Vector", "Sample", "Limit",
    "Range", "Offset", "Volume", "Target"};

// The array type fixes the size, not the word count: a list one word short still compiles and
// leaves a null pointer at its end, which would be appended as a string.
constexpr Words kQualifiers = {
    "Primary", "Backup", "Remote", "Local", "Digital", "Analog", "Thermal", "Hydraulic", "Electric",
    "Optical", "Central", "Auxiliary", "Virtual", "Physical", "Default", "Shared", "Private", "Public",
    "Secure", "Smart", "Linear", "Rotary", "Dynamic", "Static", "Global", "Nested", "Internal", "External",
    "Upper", "Lower", "Front", "Inner", "Outer", "Basic", "Extended", "Generic", "Custom", "Legacy",
    "Modern", "Rapid", "Steady", "Manual", "Automatic", "Serial", "Parallel", "Cyclic", "Single", "Double",
    "Master", "Spare", "Reserve", "Safety", "Service", "Control", "Status", "Config", "Diagnostic",
    "Network", "Power", "Ambient", "Cargo", "Flight", "Optimal", "Medical"};

// Verbs are in lower case because they open operation names: "reset" with stem 2 and rotate 0
// gives "resetValve".
constexpr Words kVerbs = {
    "update", "compute", "reset", "start", "pause", "resume", "apply", "check", "verify", "handle",
    "notify", "fetch", "write", "store", "import", "clear", "enable", "disable", "attach", "detach",
    "launch", "close", "transmit", "receive", "publish", "collect", "measure", "adjust", "calibrate",
    "validate", "convert", "encode", "decode", "parse", "format", "render", "schedule", "cancel", "retry",
    "select", "insert", "remove", "append", "merge", "split", "arrange", "filter", "report", "register",
    "release", "acquire", "secure", "unlock", "refresh", "restore", "backup", "connect", "initialize",
    "shutdown", "process", "evaluate", "estimate", "predict", "balance"};

// Shared by states and events; an event puts "ev" in front, as in "evRunningMotor".
constexpr Words kStates = {
    "Initial", "Running", "Stopped", "Starting", "Stopping", "Faulted", "Paused", "Ready", "Active",
    "Standby", "Calibrating", "Charging", "Waiting", "Loading", "Saving", "Sending", "Receiving", "Locked",
    "Unlocked", "Opening", "Closing", "Heating", "Cooling", "Armed", "Disarmed", "Tracking", "Searching",
    "Aligning", "Holding", "Braking", "Cruising", "Parking", "Docking", "Booting", "Updating", "Recovering",
    "Degraded", "Offline", "Online", "Suspended", "Resuming", "Testing", "Monitoring", "Measuring",
    "Filling", "Draining", "Rotating", "Moving", "Landing", "Climbing", "Descending", "Hovering", "Scanning",
    "Sleeping", "Waking", "Listening", "Talking", "Blocked", "Granted", "Denied", "Pending", "Expired",
    "Closed", "Opened"};

// The word "the" stands here five times, so it is drawn about five times as often as "each".
constexpr Words kLinks = {
    "the", "each", "every", "a", "its", "the", "one", "this", "the", "any", "all", "no", "the", "some",
    "that", "the", "for", "with", "from", "into", "over", "under", "after", "before", "while", "when",
    "and", "or", "of", "to", "by", "on", "keeps", "holds", "sends", "reads", "writes", "owns", "tracks",
    "checks", "stores", "starts", "stops", "limits", "counts", "drives", "feeds", "maps", "shows", "logs",
    "waits", "uses", "makes", "gives", "takes", "moves", "locks", "opens", "closes", "sets", "gets",
    "runs", "ends", "marks"};

void appendLower(std::string& out, const char* word)
{
    // The position is taken before appending so that just the first letter of the new word
    // changes. The cast matters because tolower is undefined for negative char values other than
    // EOF.
    std::size_t at = out.size();
    out += word;
    out[at] = char(std::tolower(static_cast<unsigned char>(out[at])));
}

// With 64 words the index is the low six bits of h.
const char* pick(const Words& words, std::uint64_t h) { return words[h % words.size()]; }

// One noun for stems below 64, two above: the word count tells them apart.
void appendStem(std::string& out, std::uint32_t stem, std::uint32_t rotate = 0)
{
    // At rotate 0, stem 5 gives "Message" and stem 70 gives "SignalMotor" (70 % 64 = 6, 70 / 64 =
    // 1). The stem can be recovered from the nouns up to 4095; beyond that, pairs start to repeat.
    // rotate shifts just the first noun, and an overflowing sum does no harm because 2^32 is a
    // multiple of 64.
    out += kNouns[(stem + rotate) % 64];
    if (stem >= 64) out += kNouns[(stem / 64) % 64];
}

} // namespace

std::string name(Style style, std::uint64_t prefix, std::uint32_t stem, std::uint32_t rotate)
{
    std::string out;   // most names fit the string's own buffer
    // The stem is handled alike in all styles; they differ in the list for the first word, its
    // case and the fixed text around it.
    switch (style) {
    case Style::Package:
        out += pick(kQualifiers, prefix);
        appendStem(out, stem, rotate);
        out += "Pkg";
        break;
    case Style::Class:
        out += pick(kQualifiers, prefix);
        appendStem(out, stem, rotate);
        break;
    case Style::Attribute:
        appendLower(out, pick(kQualifiers, prefix));
        appendStem(out, stem, rotate);
        break;
    case Style::Operation:
        out += pick(kVerbs, prefix);
        appendStem(out, stem, rotate);
        break;
    case Style::Argument:
        out += 'a';
        out += pick(kQualifiers, prefix);
        appendStem(out, stem, rotate);
        break;
    case Style::State:
        out += pick(kStates, prefix);
        appendStem(out, stem, rotate);
        break;
    case Style::Event:
        out += "ev";
        out += pick(kStates, prefix);
        appendStem(out, stem, rotate);
        break;
    }
    return out;
}

std::string sentence(std::uint64_t h, std::size_t minLen, std::size_t maxLen)
{
    genhash::Rng rng(h);
    // Needs minLen <= maxLen: otherwise the unsigned difference wraps, or the modulus becomes
    // zero.
    std::size_t target = minLen + std::size_t(rng.next() % (maxLen - minLen + 1));
    std::string out;
    out.reserve(target + 16);
    while (out.size() < target) {
        std::uint64_t r = rng.next();
        if (!out.empty()) out += ' ';
        // The word index is taken from bit 8 upwards, so it does not reuse the low bits of r
        // directly.
        switch (r % 3) {
        case 0: appendLower(out, pick(kQualifiers, r >> 8)); break;
        case 1: appendLower(out, pick(kNouns, r >> 8)); break;
        default: out += pick(kLinks, r >> 8); break;
        }
    }
    // One place is kept for the full stop: with maxLen 40, a text of 45 characters is cut to 39,
    // possibly inside a word.
    if (out.size() > maxLen - 1) out.resize(maxLen - 1);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    out[0] = char(std::toupper(static_cast<unsigned char>(out[0])));
    out += '.';
    return out;
}

std::string code(std::uint64_t h)
{
    genhash::Rng rng(h);
    std::string out;
    out.reserve(48);
    // The first draw picks the form of the statement and the later ones fill it. The draws stand
    // in separate statements, which fixes their order; two in one call's arguments could be
    // evaluated either way round.
    switch (rng.next() % 3) {
    case 0:
        out += "its";
        // Modulo 64 keeps the stem to a single noun.
        appendStem(out, std::uint32_t(rng.next() % 64));
        out += "->";
        out += pick(kVerbs, rng.next());
        out += '(';
        appendLower(out, pick(kNouns, rng.next()));
        out += ");";
        break;
    case 1:
        out += "return ";
        appendLower(out, pick(kQualifiers, rng.next()));
        appendStem(out, std::uint32_t(rng.next() % 64));
        out += " * ";
        out += std::to_string(rng.next() % 1000);
        out += ';';
        break;
    default:
        out += "if (";
        appendLower(out, pick(kNouns, rng.next()));
        out += " > ";
        out += std::to_string(rng.next() % 100);
        out += ") { ";
        out += pick(kVerbs, rng.next());
        appendStem(out, std::uint32_t(rng.next() % 64));
        out += "(); }";
        break;
    }
    return out;
}

} // namespace namemaker
