/*
 * Exports the picture of a diagram row's left, right or base side to a file and remembers the file
 * name for that side. Call maps the four export members to ExportPicture and hands other members
 * to CZVNode. ExportPicture checks the target, finds the side's element and its diagram, opens a
 * view through the installed IZVDiagramPictures and renders it. The drawing code is reached only
 * through that pointer, so exports fail until Install has been called.
 */
#include "gemdi/app/automation/CZVNode.h"

#include <QDBusObjectPath>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

#include <cstdio>

#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/app/automation/CZVAutomationView.h"
#include "gemdi/app/automation/IZVDiagramPictures.h"
#include "gemdi/browser/rows/IBrNode.h"
#include "gemdi/engine/tree/IZVCmpObject.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "platform/util/QlPaths.h"

namespace {
// The pointer lives in a function so that it is initialised on first use, whatever the start-up
// order; Install and Instance share it by reference.
IZVDiagramPictures*& installed()
{
    static IZVDiagramPictures* seam = nullptr;
    return seam;
}

// Side of the view for a picture kind: 1 left, 2 right, 3 base.
int viewSide(CZVDiagramNode::Kind kind)
{
    // Merge would also give 3, but ExportPicture returns before it gets here with that kind.
    return kind == CZVDiagramNode::Left ? 1 : kind == CZVDiagramNode::Right ? 2 : 3;
}

// Whether Qt writes pictures of that extension.
bool writableFormat(const QString& extension)
{
    // Qt lists its formats in lower case, so "PNG" has to be lowered to match "png".
    const QByteArray format = extension.toLower().toLatin1();
    return !format.isEmpty() && QImageWriter::supportedImageFormats().contains(format);
}
// A file name part of its own: not empty, no folder in it, no control character.
bool plainNamePart(const QString& part)
{
    // "." and ".." hold no slash, so they need their own test to keep the name from standing for a
    // folder.
    if (part.isEmpty() || part == "." || part == "..") return false;
    for (const QChar c : part)
        if (c == '/' || c.category() == QChar::Other_Control) return false;
    return true;
}

// Pictures go only into an existing folder named absolutely, under a plain name and extension.
bool usablePictureTarget(const QString& folder, const QString& name, const QString& extension)
{
    const QFileInfo dir(folder);
    return !folder.isEmpty() && QDir::isAbsolutePath(folder) && dir.isDir() && !folder.contains(QChar(0)) &&
           plainNamePart(name) && plainNamePart(extension);
}
} // namespace

IZVDiagramPictures* IZVDiagramPictures::Instance() { return installed(); }
void IZVDiagramPictures::Install(IZVDiagramPictures* seam) { installed() = seam; }

const char* CZVDiagramNode::KindName(Kind kind)
{
    switch (kind) {
    case Left: return "Left";
    case Right: return "Right";
    case Base: return "Base";
    case Merge: return "Merge";
    }
    return "";
}

SZVReply CZVDiagramNode::Call(const QString& member, const QVariantList& args)
{
    // Arguments the client left out become empty strings, which the target check refuses with
    // E_INVALIDARG.
    const QString folder = args.value(0).toString(), name = args.value(1).toString(), ext = args.value(2).toString();
    if (member == "ExportRightPicture") return ExportPicture(Right, folder, name, ext);
    if (member == "ExportLeftPicture") return ExportPicture(Left, folder, name, ext);
    if (member == "ExportBasePicture") return ExportPicture(Base, folder, name, ext);
    if (member == "ExportMergePicture") return ExportPicture(Merge, folder, name, ext);
    return CZVNode::Call(member, args);
}

std::string CZVDiagramNode::MakePictureFileName(const std::string& folder, Kind kind, int down, int across,
                                                const std::string& name, const std::string& extension)
{
    const char letter = kind == Left ? 'L' : kind == Right ? 'R' : kind == Base ? 'B' : kind == Merge ? 'M' : '_';
    char pages[8];
    // The remainder keeps each number to two digits, so the text fits the buffer: down 1 and
    // across 12 give "0112", while 101 wraps to "01".
    std::snprintf(pages, sizeof pages, "%.2d%.2d", down % 100, across % 100);
    return folder + qlPathSeparator() + letter + pages + "_" + name + "." + extension;
}

SZVReply CZVDiagramNode::ExportPicture(Kind kind, const QString& folder, const QString& name,
                                       const QString& extension)
{
    // Kinds run from 4 to 7, so subtracting Left gives slots 0 to 3. The slot is cleared before
    // any check, so a failed export leaves an empty list and not the names of an earlier one.
    m_exported[kind - Left].clear();
    if (!usablePictureTarget(folder, name, extension)) return SZVReply::failed(E_INVALIDARG);
    IZVDiagramPictures* pictures = IZVDiagramPictures::Instance();
    if (!m_row || !pictures || !pictures->IsDiagramRow(m_row)) return SZVReply::failed();
    IZVTreeNode* node = m_row->getTreeNode();
    // A merge picture is always refused, but only after its target has been checked, so bad
    // arguments still give E_INVALIDARG.
    if (!node || kind == Merge) return SZVReply::failed();
    IDObject* element = nullptr;
    if (kind == Left) element = node->getLeftElement();
    if (kind == Right) element = node->getRightElement();
    // An element missing on the chosen side stays null and fails below, as for a row that exists
    // on one side only.
    if (kind == Base) element = node->getBase().getObject();
    IDObject* diagram = element ? pictures->DiagramOf(element) : nullptr;
    if (!diagram || !writableFormat(extension)) return SZVReply::failed();
    std::unique_ptr<IZVPictureView> view =
        pictures->OpenDiagramView(diagram, CZVAutomationView::DocumentOf(m_row->getView()), viewSide(kind), node);
    if (!view) return SZVReply::failed();
    int across = 1, down = 1;
    view->GetPageCount(across, down);
    bool written = true;
    if (across == 1 && down == 1) {
        const std::string file = MakePictureFileName(folder.toStdString(), kind, 1, 1, name.toStdString(),
                                                     extension.toStdString());
        QImage picture;
        // The format is passed explicitly in lower case, so the writer does not have to derive it
        // from the file name.
        QImageWriter writer(QString::fromStdString(file), extension.toLower().toLatin1());
        // A failed render stops before the writer is used.
        written = view->Render(picture) && writer.write(picture);
        if (written) m_exported[kind - Left].push_back(QString::fromStdString(file));
    }
    // This comes before the failure return so that a hidden frame is destroyed on both outcomes; a
    // visible one is left open.
    if (!view->IsFrameVisible()) view->DestroyFrame();
    if (!written) return SZVReply::failed();
    return SZVReply::of(QVariant::fromValue(
        QDBusObjectPath(QString::fromStdString(GetPath() + "/Pictures/" + KindName(kind)))));
}
