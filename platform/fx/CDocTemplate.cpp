/*
 * Creates documents with their frames and views, and keeps a list of the open ones. Opening makes
 * the document, then the frame, then loads or initialises the contents, and updates the views
 * last. The list holds plain pointers: a document is entered when it is created and taken out by
 * its own destructor, so deleting a document is what shortens the list. Failures during opening
 * destroy whatever was made so far.
 */
#include "platform/fx/CDocTemplate.h"

#include <algorithm>

#include "platform/fx/CDocument.h"
#include "platform/fx/CFrameWnd.h"
#include "platform/fx/CMenu.h"
#include "platform/fx/CWaitCursor.h"
#include "platform/fx/FxTexts.h"
#include "platform/util/QlNotify.h"

bool CDocTemplate::OpenPath(CDocument* document, const char* path)
{
    bool opened;
    {
        // The inner block ends the wait cursor before a failed document is destroyed or the path
        // is set.
        CWaitCursor wait;
        opened = document->OnOpenDocument(path);
    }
    if (!opened) {
        // This deletes the document, so callers must not use their pointer after a false answer.
        document->DestroyWithFrames();
        return false;
    }
    document->SetPathName(path, true);
    return true;
}

CDocTemplate::CDocTemplate(unsigned resourceId, const CRuntimeClass* documentClass, const CRuntimeClass* frameClass,
                           const CRuntimeClass* viewClass)
    : m_nIDResource(resourceId), m_pDocClass(documentClass), m_pFrameClass(frameClass), m_pViewClass(viewClass)
{
}

CDocTemplate::~CDocTemplate() { DestroyAllDocuments(); }

// Each pass deletes the last document, whose destructor calls RemoveDocument; without that removal
// the loop would not end.
void CDocTemplate::DestroyAllDocuments()
{
    while (!m_documents.empty()) m_documents.back()->DestroyWithFrames();
}

CDocument* CDocTemplate::OpenDocumentFile(const char* path, bool makeVisible)
{
    CDocument* document = CreateNewDocument();
    if (!document) {
        notifyUser(FxText::FailedToCreateDocument);
        return nullptr;
    }
    // Destroying a failed frame can take away the document's last view, at which a document with
    // this flag set closes and deletes itself; the pointer used below would then dangle.
    bool autoDelete = document->m_bAutoDelete;
    document->m_bAutoDelete = false;   // a frame that fails must not take the document with it
    CFrameWnd* frame = CreateNewFrame(document, nullptr);
    document->m_bAutoDelete = autoDelete;
    if (!frame) {
        notifyUser(FxText::FailedToCreateDocument);
        document->DestroyWithFrames();
        return nullptr;
    }
    if (!path) {
        // Only a new document is titled here. One opened from a path keeps its title empty, so
        // that SetPathName can take the file name.
        SetDefaultTitle(document);
        if (!document->OnNewDocument()) {
            document->DestroyWithFrames();
            return nullptr;
        }
    } else if (!OpenPath(document, path)) {
        return nullptr;
    }
    // Comes last, so that the views first update when the contents are in place.
    InitialUpdateFrame(frame, document, makeVisible);
    return document;
}

CDocument* CDocTemplate::OpenDocumentFileWithoutFrame(const char* path)
{
    CDocument* document = CreateNewDocument();
    if (!document) {
        notifyUser(FxText::FailedToCreateDocument);
        return nullptr;
    }
    // The path must not be null here, as it is turned into a std::string; there is no new-document
    // branch.
    return OpenPath(document, path) ? document : nullptr;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    auto* document = FxCreateAs<CDocument>(m_pDocClass);
    if (!document) return nullptr;
    AddDocument(document);
    return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* document, CFrameWnd* other)
{
    auto* frame = FxCreateAs<CFrameWnd>(m_pFrameClass);
    if (!frame) return nullptr;
    CCreateContext context;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pCurrentDoc = document;
    context.m_pNewDocTemplate = this;
    context.m_pCurrentFrame = other;
    if (!frame->LoadFrame(m_nIDResource, &context)) {
        frame->DestroyWindow();
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* document, bool makeVisible)
{
    if (frame) frame->InitialUpdateFrame(document, makeVisible);
}

void CDocTemplate::SetDefaultTitle(CDocument* document)
{
    // The count goes up before use and never down: the first title is "Untitled1", and a closed
    // document's number is not given out again.
    document->SetTitle(m_docTypeName + std::to_string(++m_nUntitledCount));
}

void CDocTemplate::AddDocument(CDocument* document)
{
    if (!document || document->m_pDocTemplate == this) return;
    document->m_pDocTemplate = this;
    m_documents.push_back(document);
}

void CDocTemplate::RemoveDocument(CDocument* document)
{
    auto it = std::find(m_documents.begin(), m_documents.end(), document);
    if (it == m_documents.end()) return;
    m_documents.erase(it);
    // The document is not deleted here; this is also called from its destructor.
    document->m_pDocTemplate = nullptr;
}

bool CDocTemplate::SaveAllModified()
{
    for (CDocument* document : GetDocuments())
        if (!document->SaveModified()) return false;
    return true;
}

void CDocTemplate::CloseAllDocuments(bool)
{
    // Loops over a copy, since closing a document removes it from the list. The search only
    // compares pointers, so a document that went away with an earlier one is skipped without being
    // touched.
    for (CDocument* document : GetDocuments())
        if (std::find(m_documents.begin(), m_documents.end(), document) != m_documents.end())
            document->OnCloseDocument();
}

void CDocTemplate::SetMenu(std::unique_ptr<CMenu> menu) { m_menu = std::move(menu); }
