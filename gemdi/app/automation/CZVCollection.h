#pragma once
// A collection of the object model (org.quillane.ZeltaVine.IZVCollection), made at each call from
// what its path names: a node's child rows, its attribute rows, one column of texts, or the files of
// its last picture export. Items are object paths (nodes, attributes) or texts; the array form is
// one variant holding an array of text variants, or the null form (an empty array) until filled.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <string>
#include <vector>

#include "gemdi/app/automation/SZVReply.h"

class CZVNodeBase;

class CZVCollection {
public:
    // The nodes of the row's child rows, in the grid's order (the row inserts its children first).
    // Node objects are made only for the items asked for.
    static CZVCollection CreateForChildren(CZVNodeBase& node);
    // One attribute object per attribute name of the row.
    static CZVCollection CreateForAttributes(const CZVNodeBase& node);
    // One text item per text.
    static CZVCollection CreateFromTexts(const QStringList& texts);
    // The array form only; no items. An empty list keeps the null form.
    static CZVCollection CreateArrayFromTexts(const std::vector<std::string>& texts);

    SZVReply Call(const QString& member, const QVariantList& args);
    SZVReply get_Count() const;
    SZVReply get_Item(int index) const;
    SZVReply get_Items() const;

    // The null form of a VARIANT on the bus: a variant holding an empty array of variants.
    static QVariant NullVariant();

private:
    enum class Source { Items, Children, Array };
    Source m_source = Source::Items;
    CZVNodeBase* m_node = nullptr;   // children
    QVariantList m_items;            // items: object paths or texts
    QStringList m_array;             // array form
    int m_count = 0;
};
