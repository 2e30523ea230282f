#pragma once
// Refreshes of model elements and views that the repository asks for, queued and performed by the
// next flush while the left mouse button is up. The first request's kind, value and elements win
// until then; the views flag of every request counts.
#include <cstdint>
#include <vector>

#include "platform/repository/IHandle.h"

class CDocument;
class CGIChart;
class CView;
class IDObject;

class CQlnModelRefresh {
public:
    static CQlnModelRefresh& Instance();

    void request(std::uintptr_t kind, std::uintptr_t value, const std::vector<IDObject*>* objects, bool alsoViews);
    // Each chart of the graphic items among objects (or a chart itself), once and in first-seen
    // order, refreshes the objects; then the request is queued.
    void requestGraphicsRefresh(std::uintptr_t kind, std::uintptr_t value, const std::vector<IDObject*>* objects,
                                bool alsoViews);
    // Nothing while the left mouse button is down.
    void flush(CDocument* document);

    bool IsPending() const { return m_pending; }
    bool IsViewsPending() const { return m_viewsPending; }
    std::uintptr_t GetKind() const { return m_kind; }
    std::uintptr_t GetValue() const { return m_value; }
    // The requested elements; after a flush the ones found again by their handles.
    const std::vector<IDObject*>& GetObjects() const { return m_objects; }

    // What the graphic parts do, set by their owners: a chart refreshes objects, a view tells
    // whether it is a graphic-editor view. Unset, charts refresh nothing and no view is one.
    // refreshChart may stay empty: the views draw a chart's items from the model.
    struct Hooks {
        void (*refreshChart)(CGIChart& chart, const std::vector<IDObject*>& objects) = nullptr;
        bool (*isGraphicEditorView)(CView& view) = nullptr;
    };
    static void SetHooks(const Hooks& hooks);
    static const Hooks& GetHooks();
    // Forgets what is pending (tests).
    void Reset();

private:
    CQlnModelRefresh() = default;

    bool m_pending = false;
    bool m_viewsPending = false;
    std::uintptr_t m_kind = 0;
    std::uintptr_t m_value = 0;
    std::vector<IDObject*> m_objects;
    std::vector<IHandle> m_handles;
    bool m_hasHandles = false;
};
