/*
 * Sets up the one-page EDS_CS screen on the entry-screen host, with its own row of buttons.
 * formDeclaration builds the declaration once, on the first call, and later calls share it. The
 * constructor passes it to the host and loads the rows, while registerScreen makes the screen and
 * its report designer known by name.
 */
#include "screens/charter/frmEDS_CS.h"

#include "printing/modReports.h"
#include "screens/charter/ctlEDS_CS_1.h"
#include "screens/charter/rptEDS_CS.h"
#include "shell/EntryScreens.h"

namespace {

const QString kForm = QStringLiteral("EDS_CS");

} // namespace

const tv::EntryScreenDeclaration& frmEDS_CS::formDeclaration()
{
    static const tv::EntryScreenDeclaration declared = [] {
        tv::EntryScreenDeclaration d;
        d.module = QStringLiteral("frmEDS_CS");
        d.captionNamesSchool = true;
        d.table = kForm;
        d.printTable = kForm;
        d.saveStampsCheck = true;
        d.notesBySchool = true;
        d.pages = {{QStringLiteral("ctlEDS_CS_11"), QStringLiteral("Additional Funding"), 75,
                    tv::declaredPage<ctlEDS_CS_1>()}};
        // Save first, then the Check/Save that is never enabled, Delete, Cancel and Close.
        const QStringList order{"cmdRecalculate", "cmdEditCheck", "cmdDelete", "cmdCancel", "cmdClose"};
        QVector<tv::EntryButton> buttons;
        // The outer loop sets the order; a name that standardButtons lacks is simply left out.
        for (const QString& name : order) {
            for (const tv::EntryButton& standard : tv::EntryScreenDeclaration::standardButtons()) {
                if (standard.name == name)
                    buttons.append(standard);
            }
        }
        for (int i = 0; i < buttons.size(); ++i) {
            // Each button starts 1230 twips after the one before: 2460, 3690, 4920 and so on. With
            // a width of 1152 that leaves a gap of 78.
            buttons[i].twips = QRect(2460 + 1230 * i, 60, 1152, 312);
            if (buttons[i].name == QLatin1String("cmdEditCheck"))
                buttons[i].state = tv::EntryButtonState::Never;
        }
        d.buttons = buttons;
        return d;
    }();
    return declared;
}

void frmEDS_CS::registerScreen()
{
    tv::registerEntryScreen(kForm, tv::EntryScreen::opener<frmEDS_CS>());
    tv::report::registerReportDesigner(QStringLiteral("rptEDS_CS"), [] { return std::make_unique<rptEDS_CS>(); });
}

// The cast relies on ctlEDS_CS_1 being the declaration's first page.
frmEDS_CS::frmEDS_CS(const clsGlobalParam& context, QWidget* parent)
    : tv::EntryScreen(formDeclaration(), context, parent), rsEDS_CS(rows()),
      ctlEDS_CS_11(static_cast<ctlEDS_CS_1*>(page(0)))
{
    load();
}
