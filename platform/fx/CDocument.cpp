/*
 * Ties a document's lifetime to its views and frames. Views are attached and detached through
 * AddView and RemoveView, and each change ends in OnChangedViewList, which closes a document left
 * without views if m_bAutoDelete is set. Closing destroys the frames, empties the contents and may
 * delete the object, so code that can lead there must not touch members afterwards. The steps that
 * destroy frames clear m_bAutoDelete first, to keep the closing from starting a second time inside
 * itself.
 */
#include "platform/fx/CDocument.h"

#include <QWidget>
#include <algorithm>
#include <fstream>

#include "platform/fx/CDocTemplate.h"
#include "platform/fx/CFrameWnd.h"
#include "platform/fx/CView.h"
#include "platform/fx/CWinApp.h"
#include "platform/fx/FxTexts.h"
#include "platform/util/IQlMessagePresenter.h"
#include "platform/util/QlNotify.h"
#include "platform/util/QlStrings.h"

namespace {

bool isShownFrame(CFrameWnd* frame)
{
    // isHidden tells whether the frame itself is hidden, so one inside a hidden parent still
    // counts as shown.
    QWidget* w = frame ? frame->GetWidget() : nullptr;
    return w && !w->isHidden() && !frame->IsDestroying();
}

} // namespace

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    // The views are detached directly, because RemoveView would call OnChangedViewList and could
    // start a close during destruction.
    for (CView* view : m_views) view->m_pDocument = nullptr;
    m_views.clear();
    if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

bool CDocument::OnNewDocument()
{
    DeleteContents();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const std::string& path)
{
    // The file is opened only to test that it can be read; loading is left to derived classes. The
    // old contents are dropped after the test, so a failed open leaves them alone.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        notifyUser(qlReplaceAll(FxText::CannotOpenDocument, "%s", path));
        return false;
    }
    DeleteContents();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const std::string&)
{
    SetModifiedFlag(false);
    return true;
}

void CDocument::OnCloseDocument()
{
    bool autoDelete = m_bAutoDelete;
    // With the flag still set, losing the last view would call this method again and delete the
    // document before the lines below run.
    m_bAutoDelete = false;
    DestroyFrames();
    m_bAutoDelete = autoDelete;
    DeleteContents();
    if (m_bAutoDelete) delete this;
}

void CDocument::DestroyFrames()
{
    // The front view is fetched anew on each pass, because destroying a frame changes the list. A
    // view without a frame, or whose frame is already being destroyed, is detached here so that
    // the loop moves on.
    while (!m_views.empty()) {
        CView* view = m_views.front();
        if (CFrameWnd* frame = view->GetParentFrame(); frame && !frame->IsDestroying())
            frame->DestroyWindow();
        else
            RemoveView(view);
    }
}

void CDocument::DestroyWithFrames()
{
    m_bAutoDelete = false;
    DestroyFrames();
    delete this;
}

bool CDocument::SaveModified()
{
    if (!IsModified()) return true;
    std::string name = m_title.empty() ? m_path : m_title;
    int answer = notifyUserAndAsk(qlReplaceAll(FxText::AskToSave, "%s", name), QlMB::YesNoCancel | QlMB::IconQuestion);
    if (answer == QlMB::IdCancel) return false;
    // A failed save answers false like Cancel, so the document stays open and its changes are not
    // lost.
    if (answer == QlMB::IdYes) return DoFileSave();
    return true;
}

bool CDocument::DoFileSave() { return OnSaveDocument(m_path); }

bool CDocument::CanCloseFrame(CFrameWnd* frame)
{
    // With two shown frames, closing the first asks nothing, as the document stays visible in the
    // other; closing the second asks to save.
    for (CView* view : m_views)
        if (view->GetParentFrame() != frame && isShownFrame(view->GetParentFrame())) return true;
    return SaveModified();
}

void CDocument::DeleteContents() {}

void CDocument::OnChangedViewList()
{
    if (m_views.empty() && m_bAutoDelete) {
        OnCloseDocument();
        return;
    }
    UpdateFrameTitles();
}

bool CDocument::IsModified() { return m_modified; }

void CDocument::SetModifiedFlag(bool modified) { m_modified = modified; }

void CDocument::UpdateAllViews(CView* sender, intptr_t hint, CObject* hintObject)
{
    // An OnUpdate may remove views, so the loop runs over a copy and skips those no longer in the
    // list.
    std::vector<CView*> views = m_views;
    for (CView* view : views)
        if (view != sender && std::find(m_views.begin(), m_views.end(), view) != m_views.end())
            view->OnUpdate(sender, hint, hintObject);
}

void CDocument::AddView(CView* view)
{
    if (!view || view->m_pDocument == this) return;
    // Leaving the old document can close it, if this was its last view.
    if (view->m_pDocument) view->m_pDocument->RemoveView(view);
    m_views.push_back(view);
    view->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* view)
{
    auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it == m_views.end()) return;
    m_views.erase(it);
    // Cleared before the notification, which may delete this document.
    view->m_pDocument = nullptr;
    OnChangedViewList();
}

std::vector<CFrameWnd*> CDocument::GetFrames() const
{
    std::vector<CFrameWnd*> frames;
    for (CView* view : m_views) {
        CFrameWnd* frame = view->GetParentFrame();
        if (frame && std::find(frames.begin(), frames.end(), frame) == frames.end()) frames.push_back(frame);
    }
    return frames;
}

void CDocument::SetTitle(const std::string& title)
{
    m_title = title;
    UpdateFrameTitles();
}

void CDocument::SetPathName(const std::string& path, bool addToMRU)
{
    m_path = path;
    // A title already set is kept, even when the path changes. With an empty title,
    // "/tmp/a/model.txt" gives "model.txt".
    if (m_title.empty()) {
        std::size_t slash = path.find_last_of('/');
        SetTitle(slash == std::string::npos ? path : path.substr(slash + 1));
    }
    if (addToMRU)
        if (CWinApp* app = AfxGetApp()) app->AddToRecentFileList(path);
}

void CDocument::UpdateFrameTitles()
{
    for (CFrameWnd* frame : GetFrames()) frame->OnUpdateFrameTitle();
}

bool CDocument::OnCmdMsg(unsigned id, FxCmd code, CCmdUI* ui)
{
    // A handler that destroys this document must answer true, because after false the next line
    // still reads a member.
    if (DispatchOwn(id, code, ui)) return true;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(id, code, ui);
}
