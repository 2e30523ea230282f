#pragma once
// A document: the data its views show. Commands reach it after its view, and go on to its template.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/fx/CCmdTarget.h"

class CDocTemplate;
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget {
public:
    CDocument();
    ~CDocument() override;

    virtual bool OnNewDocument();
    // The default fails, naming the file, when the file cannot be read.
    virtual bool OnOpenDocument(const std::string& path);
    // The default clears the modified flag and succeeds.
    virtual bool OnSaveDocument(const std::string& path);
    // Destroys every frame of the document, then DeleteContents, then deletes the document when
    // m_bAutoDelete.
    virtual void OnCloseDocument();
    // Unmodified: true. Modified: asks to save (Yes, No, Cancel); Yes saves (DoFileSave), No
    // agrees, Cancel refuses.
    virtual bool SaveModified();
    virtual bool DoFileSave();
    // Closing the document's last frame asks SaveModified.
    virtual bool CanCloseFrame(CFrameWnd* frame);
    virtual void DeleteContents();
    // The last view went: closes the document when m_bAutoDelete.
    virtual void OnChangedViewList();

    virtual bool IsModified();
    virtual void SetModifiedFlag(bool modified = true);

    // OnUpdate of every view but the sender.
    void UpdateAllViews(CView* sender, intptr_t hint = 0, CObject* hintObject = nullptr);
    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const { return m_views; }
    // The frames of the views, each once, in view order.
    std::vector<CFrameWnd*> GetFrames() const;

    virtual void SetTitle(const std::string& title);
    const std::string& GetTitle() const { return m_title; }
    // Sets the path; the title too while it is empty; with addToMRU the path joins the recent files.
    virtual void SetPathName(const std::string& path, bool addToMRU = true);
    const std::string& GetPathName() const { return m_path; }
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    void UpdateFrameTitles();

    // The document, then its template.
    bool OnCmdMsg(unsigned id, FxCmd code, CCmdUI* ui = nullptr) override;

    bool m_bAutoDelete = true;

private:
    friend class CDocTemplate;
    // Destroys the frames and the document without the close steps (a failed open).
    void DestroyWithFrames();
    void DestroyFrames();

    CDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_views;
    std::string m_title;
    std::string m_path;
    bool m_modified = false;
};
