#include "platform/MaskNumBox.h"
#include "screens/selpa/ctlSeSNF_1.h"
#include "screens/selpa/frmNewRecSNF.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The placement type opens (0) or closes (1) the boxes tagged "C", ADA and special education
// costs, and leaves them as they are for any other type; student count and related costs never
// change.
TEST(ctlSeSNF_1, TypeSwitchesTheCBoxesOnly)
{
    struct Case {
        int type;
        bool startEnabled;
        bool cBoxes;
    };
    const Case cases[] = {{0, false, true}, {1, true, false}, {2, false, false}, {2, true, true}};
    const clsGlobalParam context = tvtest::sampleDistrictContext();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ctlSeSNF_1 page;
        for (const char* column : {"ADA", "SpEdCosts"})
            page.setFieldEnabled(QLatin1String(column), c.startEnabled);
        page.setFieldEnabled(QStringLiteral("StudentCount"), true);
        page.setFieldEnabled(QStringLiteral("RelatedCosts"), true);
        page.setPlacementType(c.type);
        page.SetLEAType(context);
        EXPECT_EQ(page.isFieldEnabled(QStringLiteral("ADA")), c.cBoxes);
        EXPECT_EQ(page.isFieldEnabled(QStringLiteral("SpEdCosts")), c.cBoxes);
        EXPECT_TRUE(page.isFieldEnabled(QStringLiteral("StudentCount")));
        EXPECT_TRUE(page.isFieldEnabled(QStringLiteral("RelatedCosts")));
    }
}

// The boxes are bound by name in tab order with their formats; a value written by
// code raises no change; the facility lines give back what was written.
TEST(ctlSeSNF_1, BoxesFormatsAndFacilityLines)
{
    ctlSeSNF_1 page;
    EXPECT_EQ(page.columns(), (QStringList{QStringLiteral("ADA"), QStringLiteral("SpEdCosts"),
                                           QStringLiteral("StudentCount"), QStringLiteral("RelatedCosts")}));
    QStringList order;
    for (QWidget* w : page.tabOrder())
        order << w->objectName();
    EXPECT_EQ(order, (QStringList{QStringLiteral("txtADA"), QStringLiteral("txtSpEdCosts"),
                                  QStringLiteral("txtStudentCount"), QStringLiteral("txtRelatedCosts")}));
    QSignalSpy changed(&page, &tv::EntryPage::PropChanged);
    page.setValue(QStringLiteral("ADA"), 12.5);
    page.setValue(QStringLiteral("StudentCount"), 1234);
    page.setValue(QStringLiteral("SpEdCosts"), -12);
    EXPECT_EQ(page.numberBox(QStringLiteral("ADA"))->text(), QStringLiteral("12.50"));
    EXPECT_EQ(page.numberBox(QStringLiteral("StudentCount"))->text(), QStringLiteral("1,234"));
    EXPECT_EQ(page.numberBox(QStringLiteral("SpEdCosts"))->text(), QStringLiteral("(12.00)"));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_DOUBLE_EQ(page.value(QStringLiteral("RelatedCosts")), 0.0);

    SnfFacility shown;
    shown.name = QStringLiteral("Children's Care Home of the Northern Coast and Valley Communities");
    shown.zip = QStringLiteral("95570");
    page.showFacility(shown);
    EXPECT_EQ(page.SNFName(), shown.name);
    EXPECT_EQ(page.SNFZipCode(), QStringLiteral("95570"));
    EXPECT_TRUE(page.SNFLicense().isEmpty());
    page.showFacility({});
    EXPECT_TRUE(page.SNFName().isEmpty());
}

} // namespace
