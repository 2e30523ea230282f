#include "platform/gui/CAboutDlg.h"

#include "platform/util/QlVersion.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QString programName(int context) { return context == 1 ? QStringLiteral("ZeltaVine") : QStringLiteral("Quillane"); }

} // namespace

CAboutDlg::CAboutDlg(int context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName("CAboutDlg");
    setWindowTitle(QStringLiteral("About %1").arg(programName(context)));
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(programName(context), this);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    layout->addWidget(name);
    layout->addWidget(new QLabel(QStringLiteral("Version %1, build %2")
                                     .arg(QString::fromStdString(qlGetCurrentVersionId()),
                                          QString::fromStdString(qlGetBuildNumber())),
                                 this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}
