/*
 * Sets up the form 110 entry screen with one page and registers an opener for it, leaving the
 * shared behaviour to SmallSchoolScreen.
 */
#include "screens/district/frmBRL_SD_NSCHS_ADA.h"

#include "screens/district/ctlBRL_SD_NSCHS_ADA_1.h"
#include "shell/EntryScreens.h"

const tv::EntryScreenDeclaration& frmBRL_SD_NSCHS_ADA::formDeclaration()
{
    static const tv::EntryScreenDeclaration declared =
        declaration(110, QStringLiteral("frmBRL_SD_NSCHS_ADA"),
                    tv::declaredPage<ctlBRL_SD_NSCHS_ADA_1>());
    return declared;
}

void frmBRL_SD_NSCHS_ADA::registerScreen()
{
    tv::registerEntryScreen(QStringLiteral("BRL_SD_NSCHS_ADA"), tv::EntryScreen::opener<frmBRL_SD_NSCHS_ADA>());
}

// The unchecked cast relies on page 0 being the page type that formDeclaration() names, so both
// must change together.
frmBRL_SD_NSCHS_ADA::frmBRL_SD_NSCHS_ADA(const clsGlobalParam& context, QWidget* parent)
    : SmallSchoolScreen(110, formDeclaration(), context, parent),
      ctlBRL_SD_NSCHS_ADA_11(static_cast<ctlBRL_SD_NSCHS_ADA_1*>(page(0)))
{
    load();
}
