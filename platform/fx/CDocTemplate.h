#pragma once
// A document template: makes documents of one class with their frames and views, keeps the open
// ones, and may carry the menu the main frame shows while one of its frames is active.
#include <memory>
#include <string>
#include <vector>

#include "platform/fx/CCmdTarget.h"

class CDocument;
class CFrameWnd;
class CMenu;

class CDocTemplate : public CCmdTarget {
public:
    CDocTemplate(unsigned resourceId, const CRuntimeClass* documentClass, const CRuntimeClass* frameClass,
                 const CRuntimeClass* viewClass);
    // Deletes the documents still open, with their frames.
    ~CDocTemplate() override;

    unsigned GetResourceId() const { return m_nIDResource; }
    const CRuntimeClass* GetDocumentClass() const { return m_pDocClass; }
    const CRuntimeClass* GetFrameClass() const { return m_pFrameClass; }
    const CRuntimeClass* GetViewClass() const { return m_pViewClass; }

    // In this order: the document, its frame and view; a new document (null path) gets its default
    // title and OnNewDocument, else OnOpenDocument under the wait cursor and then SetPathName (the
    // recent files); a failure destroys the frames and the document and answers null; then
    // InitialUpdateFrame, shown when makeVisible.
    virtual CDocument* OpenDocumentFile(const char* path, bool makeVisible = true);
    // The document of path without a frame of its own (a run that shows none): OnOpenDocument
    // under the wait cursor and SetPathName; a failure destroys the document and any frames it
    // made and answers null.
    CDocument* OpenDocumentFileWithoutFrame(const char* path);
    virtual CDocument* CreateNewDocument();
    // A frame of the frame class with a view of the view class on the document; null on failure.
    virtual CFrameWnd* CreateNewFrame(CDocument* document, CFrameWnd* other);
    virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* document, bool makeVisible = true);
    // "<type name><n>"; the type name is "Untitled" unless set.
    virtual void SetDefaultTitle(CDocument* document);
    void SetDocTypeName(std::string name) { m_docTypeName = std::move(name); }

    std::vector<CDocument*> GetDocuments() const { return m_documents; }
    virtual void AddDocument(CDocument* document);
    virtual void RemoveDocument(CDocument* document);
    // SaveModified of each document; false at the first refusal.
    virtual bool SaveAllModified();
    // OnCloseDocument of each document.
    virtual void CloseAllDocuments(bool endSession);
    // Deletes every document left, with its frames, without the closing steps (shut-down).
    void DestroyAllDocuments();

    // The menu the main frame shows while a frame of this template is active; null: the main
    // frame's own.
    void SetMenu(std::unique_ptr<CMenu> menu);
    CMenu* GetMenu() const { return m_menu.get(); }

private:
    // OnOpenDocument under the wait cursor, then SetPathName; a failure destroys the document
    // with its frames.
    static bool OpenPath(CDocument* document, const char* path);

    unsigned m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
    std::vector<CDocument*> m_documents;
    std::unique_ptr<CMenu> m_menu;
    std::string m_docTypeName = "Untitled";
    unsigned m_nUntitledCount = 0;
};

// The template of the main frame's child windows.
class CMultiDocTemplate : public CDocTemplate {
public:
    using CDocTemplate::CDocTemplate;
};
