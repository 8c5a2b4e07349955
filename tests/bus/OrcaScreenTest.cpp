// An entry screen as an Orca user meets it, held to what Orca itself says (see OrcaTestSupport.h).
// The faults: form 45 for a charter school reporting hours opened on its greyed page 2 with the
// focus on the page's hidden start, and Orca said only the window's title; a refused figure was
// never spoken (Orca echoed the keys typed, and the box fell back to its value in silence).
#include "OrcaTestSupport.h"
#include "support/UserSteps.h"

#include "platform/AccessibleControls.h"
#include "platform/AccessibleNames.h"
#include "platform/MaskNumBox.h"
#include "shell/EntryScreen.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>

namespace {

class OrcaScreenTest : public bustest::OrcaTest {};

// Whether the focus is on a control that takes it (no stop that passes it on).
bool onAControl(const QWidget& window)
{
    const QWidget* w = QApplication::focusWidget();
    return w && w->window() == &window && w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus) &&
           !w->property(tv::kSilentFocusProperty).toBool();
}

TEST_F(OrcaScreenTest, Form45OpensOnAControlOrcaNamesAndARefusedFigureIsHeard)
{
    open("Sam Rowanbeck", "mnuPeriod_Annual", "mnuLEA_Charter_Attendance", 72640, 5730177,
         QStringLiteral("ATT_CS_BG_U"), [this](tv::EntryScreen& screen) {
             ASSERT_TRUE(QTest::qWaitFor([&] { return onAControl(screen); }, tvtest::kBackstopMs))
                 << "no control has the focus as the screen opens";
             QWidget* opening = QApplication::focusWidget();
             ASSERT_NO_FATAL_FAILURE(expectOrcaSays(
                 QStringLiteral("the control the screen opens on (%1)").arg(opening->objectName()),
                 QStringLiteral(".*%1.*").arg(QRegularExpression::escape(tv::spokenName(opening)))));

             // On to a figure by Tab, as the user goes, and a letter typed into it.
             for (int i = 0; i < 40 && !qobject_cast<tv::MaskNumBox*>(QApplication::focusWidget()); ++i)
                 key(Qt::Key_Tab);
             auto* box = qobject_cast<tv::MaskNumBox*>(QApplication::focusWidget());
             ASSERT_NE(box, nullptr) << "Tab reached no figure";
             ASSERT_NO_FATAL_FAILURE(expectOrcaSays(QStringLiteral("the figure's box (%1)").arg(box->objectName()),
                                                    QStringLiteral(".*%1.*").arg(
                                                        QRegularExpression::escape(tv::spokenName(box)))));
             key(Qt::Key_X);
             ASSERT_FALSE(box->refusal().isEmpty()) << "the letter was not refused";
             ASSERT_NO_FATAL_FAILURE(expectOrcaSays(QStringLiteral("the refusal"),
                                                    QStringLiteral(".*%1.*").arg(
                                                        QRegularExpression::escape(box->refusal()))));
         });
}

} // namespace
