/*
 * Builds a fixed-size dialog from the program logo and two buttons, and composes a plain-text
 * report on the program and its surroundings. The version and fiscal year labels come from the
 * logo widget; the dialog keeps only pointers to them. The system info button runs StartSysInfo
 * through tv::runAction, which hands the report to the prompt service. The report is put together
 * afresh on each call.
 */
#include "shell/frmAbout.h"

#include "core/AppInfo.h"
#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/SettingsStore.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "shell/ProgramLogo.h"
#include "shell/modShell.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

frmAbout::frmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Tallyvane"));
    // This replaces the whole set of flags, so Qt::Dialog has to be repeated for the box to stay a
    // dialog window.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* picture3 = new tv::ProgramLogo(this);
    m_lblFiscalYear = picture3->lblFiscalYear();
    m_lblVersion = picture3->lblVersion();

    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);
    m_cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    m_cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));

    auto* right = new QVBoxLayout;
    // The stretch comes first, so it takes the spare height and pushes both buttons to the bottom.
    right->addStretch();
    right->addWidget(m_cmdOK);
    right->addWidget(m_cmdSysInfo);
    for (QPushButton* b : {m_cmdOK, m_cmdSysInfo})
        b->setMinimumWidth(120);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picture3);
    layout->addLayout(right);
    // The layout holds the dialog at its size hint, so it follows its contents and cannot be
    // resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // OK answers both Enter and Esc.
    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cmdSysInfo, &QPushButton::clicked, this, [this] {
        tv::runAction(QStringLiteral("frmAbout"), QStringLiteral("cmdSysInfo_Click"), [this] { StartSysInfo(); });
    });
    m_cmdOK->setFocus();
}

QString frmAbout::systemInformation()
{
    // Without gAdoUtils the path comes from the global parameters, so the report works then too.
    const QString database = gAdoUtils ? gAdoUtils->databaseFile() : gGlobalParam.MDBFile();
    QStringList lines;
    // Passing both values to one arg() call fills the places in a single pass, so a percent sign
    // inside a value is not taken for a place.
    lines << QStringLiteral("Tallyvane Version %1 (%2)").arg(tv::shownVersionText(), tv::versionDotted())
          << QStringLiteral("Qt version: %1").arg(QString::fromLatin1(qVersion()))
          << QStringLiteral("Operating system: %1 (%2 %3, %4)")
                 .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion(),
                      QSysInfo::currentCpuArchitecture())
          << QStringLiteral("Database: %1").arg(QDir::toNativeSeparators(database))
          << QStringLiteral("Settings: %1").arg(QDir::toNativeSeparators(tv::SettingsStore::location()));
    return lines.join(QLatin1Char('\n'));
}

void frmAbout::StartSysInfo()
{
    // The fields go by position: title, text, icon, buttons, default button. With OK the only
    // button, the answer is not looked at.
    tv::PromptService::instance().ask({tv::programTitle(), systemInformation(), tv::PromptIcon::Information,
                                       {tv::PromptButton::Ok}, tv::PromptButton::Ok});
}
