// Run under a real X server with a window manager (run-under-wm.sh): an entry screen opened from
// the forms grid is 740 x 520 pixels with the frame the window manager drew around it. The
// fault: the frame was read when the screen was shown, before the window manager had added it,
// so openbox's frame (1, 1, 20 and 5 pixels) came on top: 742 x 545.
#include "shell/GridsTestSupport.h"

#include "WindowManagerSupport.h"

#include "support/UserSteps.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

class EntryScreenSize : public shelltest::GridsTest {};

// Calls `seen` after each event of a kind the widget receives.
class EventWatch : public QObject {
public:
    EventWatch(QWidget& widget, QEvent::Type type, std::function<void()> seen)
        : m_type(type), m_seen(std::move(seen))
    {
        widget.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == m_type)
            m_seen();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_seen;
};

TEST_F(EntryScreenSize, AScreenOpensAt740By520WithItsFrame)
{
    frmMain* main = logOn("Jordan Okafor");
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(wmtest::waitUntilPlaced(*main));
    press(grids().leaGrid(), 0, grids().leaModel().column("DISTRICT_NAME"));
    GridView& forms = grids().formsGrid();
    // ATT_SD_BS keeps a fixed size.
    for (const QString form : {QStringLiteral("ATT_SD"), QStringLiteral("GATE"), QStringLiteral("ATT_SD_BS")}) {
        SCOPED_TRACE(form.toStdString());
        const int row = formRow(form);
        ASSERT_GE(row, 0);
        QSize outer;
        std::string seen;
        prompts().queueDialog([&](QDialog& dialog) {
            // Painted once the window manager has framed it, as a user first sees it.
            bool paintedFramed = false;
            EventWatch painted(dialog, QEvent::Paint, [&] {
                paintedFramed = paintedFramed || wmtest::frameExtents(dialog).has_value();
            });
            QTimer::singleShot(0, &dialog, [&] {
                // Then placed by the window manager as Qt holds it: a size asked once the frame
                // was known has reached the server.
                const bool placed = QTest::qWaitFor(
                    [&] { return paintedFramed && wmtest::placedByTheWindowManager(dialog); }, tvtest::kBackstopMs);
                outer = placed ? wmtest::frameOnTheServer(dialog).size() : QSize();
                seen = wmtest::placementSeen(dialog);
                tvtest::picture(dialog, QStringLiteral("entry-screen-%1-under-openbox").arg(form));
                if (auto* close = dialog.findChild<QPushButton*>(QStringLiteral("cmdClose")))
                    QTest::mouseClick(close, Qt::LeftButton);
                else
                    dialog.reject();
            });
            return dialog.exec();
        });
        press(forms, row, FormsGridModel::FORM_DISPLAY_NAME);
        QTest::keyClick(&forms, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return outer.isValid() || !seen.empty(); }, tvtest::kBackstopMs));
        EXPECT_EQ(outer, QSize(740, 520)) << seen;
    }
}

} // namespace
