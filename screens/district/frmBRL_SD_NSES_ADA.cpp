/*
 * Sets up the form 111 entry screen in the same way as form 110, with its own page type and
 * catalogue name.
 */
#include "screens/district/frmBRL_SD_NSES_ADA.h"

#include "screens/district/ctlBRL_SD_NSES_ADA_1.h"
#include "shell/EntryScreens.h"

const tv::EntryScreenDeclaration& frmBRL_SD_NSES_ADA::formDeclaration()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const tv::EntryScreenDeclaration declared =
        declaration(111, QStringLiteral("frmBRL_SD_NSES_ADA"),
                    tv::declaredPage<ctlBRL_SD_NSES_ADA_1>());
    return declared;
}

void frmBRL_SD_NSES_ADA::registerScreen()
{
    tv::registerEntryScreen(QStringLiteral("BRL_SD_NSES_ADA"), tv::EntryScreen::opener<frmBRL_SD_NSES_ADA>());
}

frmBRL_SD_NSES_ADA::frmBRL_SD_NSES_ADA(const clsGlobalParam& context, QWidget* parent)
    : SmallSchoolScreen(111, formDeclaration(), context, parent),
      ctlBRL_SD_NSES_ADA_11(static_cast<ctlBRL_SD_NSES_ADA_1*>(page(0)))
{
    load();
}
