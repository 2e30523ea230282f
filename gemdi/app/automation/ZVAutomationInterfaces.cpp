/*
 * Splits the introspection XML into one entry per interface, so that a lookup by short name finds
 * both the interface's own XML and the argument types of its methods. The text is parsed on the
 * first lookup and the resulting table serves the rest of the run. An unknown name is an ordinary
 * answer here, not an error.
 */
#include "gemdi/app/automation/ZVAutomationInterfaces.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>

#include "gemdi/app/automation/ZVAutomationXml.h"

namespace {
struct Interface {
    QString xml;
    // Method name to the joined types of its in arguments. A method that takes none is still
    // present, with an empty string, so it differs from an unknown one.
    QHash<QString, QString> inSignatures;
};

// Read once from the XML: each interface's element, written again on its own, and its methods.
const QHash<QString, Interface>& interfaces()
{
    static const QHash<QString, Interface> table = [] {
        QHash<QString, Interface> t;
        QXmlStreamReader reader(QString::fromUtf8(ZVAutomationXml::kText));
        Interface* current = nullptr;
        QString* method = nullptr;
        std::unique_ptr<QXmlStreamWriter> writer;
        while (!reader.atEnd()) {
            reader.readNext();
            const auto name = reader.name();
            if (reader.isStartElement() && name == u"interface") {
                const QString full = reader.attributes().value("name").toString();
                // The key is what remains after the prefix's length:
                // org.quillane.ZeltaVine.IZVNode is stored as IZVNode. The pointer is used only
                // until the end tag, before the next insertion could move the entry.
                current = &t[full.mid(int(QString(ZVAutomationInterfaces::kPrefix).size()))];
                writer = std::make_unique<QXmlStreamWriter>(&current->xml);
                // Only start and end tags are copied, not the whitespace between them, so the
                // writer has to lay out the lines itself.
                writer->setAutoFormatting(true);
            }
            if (!current) continue;
            if (reader.isStartElement()) {
                writer->writeStartElement(name.toString());
                writer->writeAttributes(reader.attributes());
                // The arguments follow their method's start tag, so this pointer collects them in
                // document order: in arguments of types s and i give si.
                if (name == u"method") method = &current->inSignatures[reader.attributes().value("name").toString()];
                if (method && name == u"arg" && reader.attributes().value("direction") == u"in")
                    *method += reader.attributes().value("type").toString();
            } else if (reader.isEndElement()) {
                writer->writeEndElement();
                if (name == u"interface") {
                    writer.reset();
                    current = nullptr;
                    method = nullptr;
                }
            }
        }
        return t;
    }();
    return table;
}
} // namespace

namespace ZVAutomationInterfaces {

const char* Xml() { return ZVAutomationXml::kText; }

QString InterfaceXml(const QString& interface)
{
    const auto it = interfaces().find(interface);
    return it == interfaces().end() ? QString() : it->xml;
}

bool FindMethod(const QString& interface, const QString& member, QString& inSignature)
{
    const auto it = interfaces().find(interface);
    if (it == interfaces().end()) return false;
    const auto m = it->inSignatures.find(member);
    if (m == it->inSignatures.end()) return false;
    inSignature = *m;
    return true;
}

} // namespace ZVAutomationInterfaces
