#pragma once
// The automation interfaces as the introspection XML (org.quillane.ZeltaVine.xml, the type library)
// describes them: per interface its XML and the in-signature of each method.
#include <QHash>
#include <QString>

namespace ZVAutomationInterfaces {
inline constexpr const char* kBusName = "org.quillane.ZeltaVine";
inline constexpr const char* kPrefix = "org.quillane.ZeltaVine.";

// The whole XML document.
const char* Xml();
// The <interface> element of the interface ("IZVNode"); empty for an unknown one.
QString InterfaceXml(const QString& interface);
// Whether the interface has the method, and its in-signature.
bool FindMethod(const QString& interface, const QString& member, QString& inSignature);
} // namespace ZVAutomationInterfaces
