/*
 * Builds the about box from a product name chosen by context and the version and build strings,
 * read once at construction. The text getters return what the labels show.
 */
#include "platform/gui/CAboutDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/util/IQlMessagePresenter.h"
#include "platform/util/QlVersion.h"

namespace {

// The product names of the about contexts.
QString productOf(int context)
{
    switch (context) {
    case 1: return QStringLiteral("ZeltaVine");
    // Any context other than 1 falls back to the application's own name.
    default: return QApplication::applicationName();
    }
}

} // namespace

CAboutDlg::CAboutDlg(int context, QWidget* parent)
    : QDialog(parent), m_product(new QLabel(productOf(context))),
      m_version(new QLabel(QStringLiteral("Version %1").arg(QString::fromStdString(qlGetCurrentVersionId())))),
      m_build(new QLabel(QStringLiteral("Build %1").arg(QString::fromStdString(qlGetBuildNumber()))))
{
    setWindowTitle(QStringLiteral("About %1").arg(m_product->text()));
    setObjectName("aboutBox");
    QFont big = m_product->font();
    // pixelSize is -1 for a font sized in points, hence the fixed 24; a 13-pixel font becomes 26.
    big.setPixelSize(big.pixelSize() > 0 ? big.pixelSize() * 2 : 24);
    big.setBold(true);
    m_product->setFont(big);
    m_product->setObjectName("aboutProduct");
    m_version->setObjectName("aboutVersion");
    m_build->setObjectName("aboutBuild");

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // The layout gives the labels and buttons, made without a parent, to the dialog, which then
    // deletes them.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_product);
    layout->addWidget(m_version);
    layout->addWidget(m_build);
    layout->addStretch();
    layout->addWidget(buttons);
}

int CAboutDlg::DoModal()
{
    // The result is ignored, so closing with Escape also answers IdOK.
    exec();
    return QlMB::IdOK;
}

QString CAboutDlg::GetProductText() const { return m_product->text(); }
QString CAboutDlg::GetVersionText() const { return m_version->text(); }
QString CAboutDlg::GetBuildText() const { return m_build->text(); }
