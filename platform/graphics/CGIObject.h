#pragma once
// A graphic item of a diagram. Items are owned by their chart or by their parent item; what
// they show and how they look is kept in the element's generic storage.
#include <string>
#include <string_view>

#include "platform/repository/IDObject.h"

class CGIChart;
class CGIParent;
class IGITransform;

class CGIObject : public IDObject {
    QL_METACLASS(CGIObject)
public:
    // The model element shown (reference "modelObject"); resolved in the item's project, never loaded.
    IDObject* GetModelObject() const;
    IDObject* GetCoreObject() const { return GetModelObject(); }
    // The handle of the model element, null when the item shows none.
    const IHandle* getModelHandle() const;
    void SetModelObject(const IDObject* element);

    // The chart the item lies in (its nearest owner that is a chart), null outside any chart.
    CGIChart* GetChart() const;
    // Puts the item into chart when it is not inside it yet.
    void SetItsChart(CGIChart* chart);
    // The item that holds this one (null when the chart holds it directly).
    CGIObject* GetParent() const;
    // Moves the item under parent (false when it cannot move there).
    bool SetParent(CGIParent* parent);
    // Composes into transform the mapping from the item's coordinates to the chart's: its own
    // transform and its parents'. Items keep chart coordinates, so every level is the identity.
    void ConcatAllTransforms(IGITransform& transform) const;
    // Finishes an item made in memory (a copy too): it carries the current archive version.
    virtual void PostCreate();

    std::string getName() const { return getAttr("name"); }
    void setName(std::string name) { setAttr("name", std::move(name)); }
    // The element type number of the item: the stored one, else its class's (0 when neither).
    int getElementType() const;
    // Whether the item stores a type number or its class has one.
    bool hasElementType() const;
    void setElementType(int type);

    // Format properties are stored as attributes named "Format.<name>".
    void SetFormatProperty(std::string_view name, std::string value);
    std::string GetFormatProperty(std::string_view name) const;

protected:
    // Packs with references add "children": the handles of the nested items, in order.
    void packDerived(PackedObject& packed, int mode) const override;
    bool isDerivedReference(AttrKey key) const override;
};
