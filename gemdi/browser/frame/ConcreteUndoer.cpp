/*
 * Replays a transaction through the base class, then brings the views up to date with the result.
 * The replay hook calls the refresh, which takes the last view on the undo manager's list as
 * sender, picks a document and updates that sender after the other views.
 */
#include "gemdi/browser/frame/ConcreteUndoer.h"

#include "platform/fx/CDocument.h"
#include "platform/fx/CFrameWnd.h"
#include "platform/fx/CView.h"
#include "platform/fx/CWinApp.h"
#include "platform/fx/IEnvironmentInterface.h"
#include "platform/gui/CVWMainFrmInterface.h"

ConcreteUndoer* ConcreteUndoer::Instance()
{
    if (!The_undoer) The_undoer = new ConcreteUndoer;
    return dynamic_cast<ConcreteUndoer*>(The_undoer);
}

void ConcreteUndoer::startTransaction(void* viewParams, int kind, bool flag, int type)
{
    Undoer::startTransaction(viewParams, kind, flag, type);
}

void ConcreteUndoer::_unpack(Transaction& transaction, void* viewParams)
{
    Undoer::_unpack(transaction, viewParams);
    RefreshViewsAfterUnpack();
}

void ConcreteUndoer::RefreshViewsAfterUnpack()
{
    CView* sender = views().empty() ? nullptr : static_cast<CView*>(views().back());
    IEnvironmentInterface* env = IEnvironmentInterface::Instance();
    // A sender without a document is treated like a missing one: the environment's first document
    // is refreshed instead.
    CDocument* document = sender && sender->GetDocument() ? sender->GetDocument()
                          : env                           ? env->GetFirstDocument()
                                                          : nullptr;
    if (!document || !AfxGetMainWnd()) return;
    CVWMainFrmInterface* frame = CVWMainFrmInterface::getHelper();
    CView* active = frame ? frame->GetActiveView() : nullptr;
    document->UpdateAllViews(sender, kUndoHint, active);
    // UpdateAllViews passes over its sender, as in MFC, so the sender is looked up here. A null
    // sender matches no view.
    for (CView* view : document->GetViews())
        if (view == sender) {
            // The sender is refreshed as well: its scene must show the chart as it is again.
            view->OnUpdate(sender, kUndoHint, active);
            if (view->GetParentFrame()) view->GetParentFrame()->ActivateFrame(-1);
        }
}
