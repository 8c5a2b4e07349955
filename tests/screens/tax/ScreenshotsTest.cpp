#include "TaxTestSupport.h"

#include "screens/tax/frmTaxCopy.h"
#include "screens/tax/frmTaxMisc.h"

#include <QDir>

// Pictures of the two property-tax screens and the copy dialog for a reviewer to compare with
// the forms' layout; written only when TV_SCREENSHOT_DIR names a folder.
namespace {

class TaxScreenshots : public taxtest::ScreenTest {};

TEST_F(TaxScreenshots, TaxMiscAndCopy)
{
    const QString folder = qEnvironmentVariable("TV_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "TV_SCREENSHOT_DIR is not set";
    frmTax& f = open();
    EXPECT_TRUE(f.grab().save(QDir(folder).filePath(QStringLiteral("tax_opened.png"))));
    choose(QStringLiteral("County"));
    click(f.cmdMoveLast);
    type(QStringLiteral("Secured"), QStringLiteral("1234"));
    EXPECT_TRUE(f.grab().save(QDir(folder).filePath(QStringLiteral("tax_county.png"))));
    frmTaxCopy copy(f.GParam);
    copy.show();
    taxtest::settle();
    EXPECT_TRUE(copy.grab().save(QDir(folder).filePath(QStringLiteral("tax_copy.png"))));

    const clsGlobalParam c = taxtest::context(1, 30);
    gGlobalParam = c;
    frmTaxMisc misc(c);
    misc.show();
    taxtest::settle();
    EXPECT_TRUE(misc.grab().save(QDir(folder).filePath(QStringLiteral("taxmisc.png"))));
}

} // namespace
