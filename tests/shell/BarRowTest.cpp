#include "shell/BarButton.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

struct Control {
    int left;
    int width;
    bool hidden = false;
};

struct RowCase {
    const char* what;
    int barWidth;
    std::vector<Control> declared;
    std::vector<int> lefts;  // where each control ends up (a hidden one stays where it was)
    int barAfter;            // the bar's width after the fit
    std::vector<int> tops = {};  // where each control's row is; empty: where declared (5)
};

void PrintTo(const RowCase& c, std::ostream* out)
{
    *out << c.what;
}

// Controls of 10 pixels' height on a bar, placed and fitted as an entry screen's bar is.
class BarRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(BarRowTest, TheRowIsApartAndInsideItsBar)
{
    const RowCase& c = GetParam();
    QWidget bar;
    bar.resize(c.barWidth, 20);
    std::vector<QWidget*> controls;
    QList<QWidget*> row;
    for (const Control& d : c.declared) {
        auto* w = new QWidget(&bar);
        w->setGeometry(d.left, 5, d.width, 10);
        if (d.hidden)
            w->hide();
        controls.push_back(w);
        row << w;
    }
    tv::fitBarRow(row);
    for (size_t i = 0; i < controls.size(); ++i) {
        EXPECT_EQ(controls[i]->x(), c.lefts[i]) << c.what << ": control " << i;
        EXPECT_EQ(controls[i]->y(), c.tops.empty() ? 5 : c.tops[i]) << c.what << ": control " << i;
        EXPECT_LE(controls[i]->geometry().bottom(), bar.height() - 1) << c.what << ": control " << i << " below the bar";
    }
    EXPECT_EQ(bar.width(), c.barAfter) << c.what;
    for (size_t i = 0; i < controls.size(); ++i) {
        if (controls[i]->isHidden())
            continue;
        EXPECT_LE(controls[i]->geometry().right(), bar.width() - 1) << c.what << ": control " << i << " past the bar";
        for (size_t j = i + 1; j < controls.size(); ++j) {
            if (!controls[j]->isHidden()) {
                EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry())) << c.what << ": " << i << ", " << j;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BarRowTest,
    ::testing::Values(
        RowCase{"apart as declared", 200, {{0, 40}, {50, 40}, {100, 40}}, {0, 50, 100}, 200},
        RowCase{"a widened button pushes the next right", 200, {{0, 60}, {50, 40}, {100, 40}}, {0, 60, 100}, 200},
        // The fault: a hidden control pushed the shown ones right, past the bar's end.
        RowCase{"a hidden control takes no room", 140, {{0, 60, true}, {50, 40}, {95, 40}}, {0, 50, 95}, 140},
        // The fault: the last control was pushed past the bar's end.
        RowCase{"pushed past the end, pulled back into the bar", 135, {{0, 40}, {60, 40}, {90, 40}}, {0, 55, 95}, 135},
        RowCase{"each pulled back as far as the one after it needs", 142, {{0, 40}, {45, 60}, {100, 40}}, {0, 42, 102}, 142},
        // Before, such a bar widened past its window (at 200 % on a small screen).
        RowCase{"a bar too narrow for its row takes it in rows", 100, {{0, 60}, {50, 60}}, {0, 0}, 100, {5, 20}},
        RowCase{"rows as many as it takes", 130, {{0, 60}, {50, 60}, {100, 60}}, {0, 62, 0}, 130, {5, 5, 20}}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return "case" + std::to_string(info.index); });

} // namespace
