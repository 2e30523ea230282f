/*
 * Holds the fixed tables of the file format, versions and extensions, along with the process-wide
 * write version and the error type that carries file and line. Finding a file's root metaclass
 * needs only a bounded read of its start, which is handed to UnitReader.
 */
#include "platform/repository/UnitFormat.h"

#include <array>

#include "platform/repository/Metaclasses.h"
#include "platform/repository/UnitFileIO.h"
#include "platform/repository/UnitFileNames.h"
#include "platform/repository/UnitReader.h"

namespace {
FormatVersion g_writeVersion = FormatVersion::Current;

std::string errorWhat(const std::string& file, std::size_t line, const std::string& message)
{
    std::string out = file;
    if (line) out += ":" + std::to_string(line);
    out += ": ";
    out += message;
    return out;
}
} // namespace

// The base class is initialised first, so errorWhat still reads file before it is moved into
// m_file.
UnitFormatError::UnitFormatError(std::string file, std::size_t line, const std::string& message)
    : std::runtime_error(errorWhat(file, line, message)), m_file(std::move(file)), m_line(line), m_message(message)
{
}

std::string IProject::staticGetFileExtension() { return std::string(UnitFormat::projectExtension()); }

namespace UnitFormat {

const VersionInfo& info(FormatVersion version)
{
    static const VersionInfo current{"9.1.0", "12071436", 90100};
    static const VersionInfo v8_11{"8.11.0", "9499822", 81100};
    static const VersionInfo v8_10{"8.10.0", "6930133", 81000};
    switch (version) {
    case FormatVersion::V8_11_0: return v8_11;
    case FormatVersion::V8_10_0: return v8_10;
    case FormatVersion::Current: break;
    }
    // Current ends up here, as would a value outside the enumeration; the statics keep the
    // returned reference valid.
    return current;
}

FormatVersion writeVersion() { return g_writeVersion; }
void setWriteVersion(FormatVersion version) { g_writeVersion = version; }

std::string_view projectExtension() { return ".zvp"; }

std::string_view unitExtension(const MetaClass& mc)
{
    // The first match wins, so the order decides for a metaclass that passes several tests. The
    // project extension is spelt here and in projectExtension(), and the two must agree.
    if (mc.isA(IProject::staticMetaClass())) return ".zvp";
    if (mc.isA(ISubsystem::staticMetaClass())) return ".zvpkg";
    if (mc.isA(IVeryAbsDiagram::staticMetaClass())) return ".zvdgm";
    if (mc.isA(IComponent::staticMetaClass())) return ".zvcmp";
    if (mc.isA(IClassifier::staticMetaClass())) return ".zvcls";
    return ".zvu";
}

const std::array<std::string_view, 5>& unitExtensions()
{
    static constexpr std::array<std::string_view, 5> extensions = {".zvpkg", ".zvcls", ".zvcmp", ".zvdgm", ".zvu"};
    return extensions;
}

bool isUnitExtension(std::string_view extension)
{
    // ".ZVCLS" therefore matches, while "zvcls" without its dot does not.
    const std::string ext = UnitFileNames::lowerCase(extension);
    for (std::string_view unit : unitExtensions())
        if (ext == unit) return true;
    return false;
}

const MetaClass& peekRootMetaClass(const std::string& file)
{
    UnitFileIO::Buffer buffer;
    // The root has to be recognisable within the first 65536 bytes; the condition is true on
    // failure, since ReadFailure converts to true when it has a text.
    if (UnitFileIO::ReadFailure failure = UnitFileIO::readFileStart(file, buffer, 64 * 1024))
        throw UnitFormatError(file, 0, "cannot read: " + failure.text);
    return UnitReader::peekRoot(buffer.view(), file);
}

} // namespace UnitFormat
