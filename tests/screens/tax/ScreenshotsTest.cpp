#include "TaxTestSupport.h"

#include "screens/shared/frmTaxCopy.h"
#include "screens/tax/frmTaxMisc.h"
#include "support/UserSteps.h"

// The two property-tax screens and the copy dialog as a user reads them: every field inside its
// window and no caption cut off (pictured too when TV_SCREENSHOT_DIR names a folder).
namespace {

class TaxScreenshots : public taxtest::ScreenTest {};

TEST_F(TaxScreenshots, TaxMiscAndCopyShowTheirFieldsWhole)
{
    frmTax& f = open();
    tvtest::expectReadable(f, QStringLiteral("tax_opened"));
    choose(QStringLiteral("County"));
    click(f.cmdMoveLast);
    type(QStringLiteral("Secured"), QStringLiteral("1234"));
    tvtest::expectReadable(f, QStringLiteral("tax_county"));
    frmTaxCopy copy(f.GParam);
    copy.show();
    taxtest::settle();
    tvtest::expectReadable(copy, QStringLiteral("tax_copy"));

    const clsGlobalParam c = taxtest::context(1, 30);
    gGlobalParam = c;
    frmTaxMisc misc(c);
    misc.show();
    taxtest::settle();
    tvtest::expectReadable(misc, QStringLiteral("taxmisc"));
}

} // namespace
