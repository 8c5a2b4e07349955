#include "AttSdTestSupport.h"

#include <QDir>

// Pictures of the four pages for a reviewer to compare with the form's layout; written only
// when TV_SCREENSHOT_DIR names a folder.
namespace {

class Screenshots : public attsd::ScreenTest {};

TEST_F(Screenshots, EachPageOfForm21)
{
    const QString folder = qEnvironmentVariable("TV_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "TV_SCREENSHOT_DIR is not set";
    frmATT_SD& f = open();
    typeAndMove(QStringLiteral("1,234.50"));
    typeAndMove(QStringLiteral("-12.5"));
    for (int page = 1; page <= 4; ++page) {
        showPage(page);
        EXPECT_TRUE(f.grab().save(QDir(folder).filePath(QStringLiteral("att_sd_page%1.png").arg(page))));
    }
}

} // namespace
