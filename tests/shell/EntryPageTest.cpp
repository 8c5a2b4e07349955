/*
 * Builds entry pages from declared layouts and drives them with real key presses, focus changes
 * and record binding, then checks what a user or a saved record would see. The two layout
 * functions supply the pages, and Host puts them under a tab strip in a shown, active window, so
 * focus can run from one page to the next. Tests of enabling rules skip the window and call
 * SetLEAType or applyTagRule on a bare page. After a focus change the tests call settle() before
 * reading the result, because the pages react through the event loop. The last tests check the
 * grade codes and the LEA flags read from a test database, and can save a picture of a page.
 */
#include "core/LeaAttributes.h"
#include "core/RecordBinding.h"
#include "core/clsGlobalParam.h"
#include "platform/ControlTag.h"
#include "platform/MaskDateBox.h"
#include "platform/MaskNumBox.h"
#include "platform/MaskTextBox.h"
#include "platform/Twips.h"
#include "shell/EntryPage.h"
#include "shell/ctlTabCombo.h"
#include "support/TestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using tv::EntryPage;
using tv::PageField;
using tv::PageLayout;

namespace {

// A grade-span page in the manner of the attendance pages: two columns of lines, the
// Elementary column first in the tab order, one line far down and one box far to the right.
PageLayout gradePage()
{
    // Places and sizes are in twips and become pixels when the page is built. The tabAt numbers
    // differ from the order of declaration on purpose: focus goes down the Elementary boxes (1 to
    // 3), then to WIDE (4), then down the High School boxes (5 to 7) and last to the date (8),
    // while columns() keeps the order below. Tests that compare lists rely on both orders, so
    // moving a line or renumbering a tab changes their expected values.
    PageLayout l;
    l.name = QStringLiteral("ctlTest_1");
    l.canvas = QSize(14000, 9480);
    l.rule = tv::LeaRule::Grades;
    l.fields = {
        PageField::columnHeading(QStringLiteral("lblFieldsHE"), QStringLiteral("Elementary"), {6820, 300, 1500, 336}),
        PageField::columnHeading(QStringLiteral("lblFieldsHH"), QStringLiteral("High School"), {8440, 300, 1500, 336}),
        PageField::heading(QStringLiteral("lblFieldsH"), QStringLiteral("Regular ADA for $year$"), {180, 540, 8000, 300}),
        PageField::label(QStringLiteral("lblFields"), QStringLiteral("Kindergarten"), {180, 960, 5800, 300}),
        PageField::lineNumber(QStringLiteral("lblFields1"), QStringLiteral("A-1"), {6100, 960, 600, 300}),
        PageField::number(QStringLiteral("ELEM_K"), {6820, 960, 1500, 300}, QStringLiteral("K")).tip(QStringLiteral("Kindergarten:")).tabAt(1),
        PageField::number(QStringLiteral("HIGH_K"), {8440, 960, 1500, 300}, QStringLiteral("disabled")).tabAt(5),
        PageField::label(QStringLiteral("lblFields"), QStringLiteral("Grades 1 - 3"), {180, 1380, 5800, 300}),
        PageField::number(QStringLiteral("ELEM_1TO3"), {6820, 1380, 1500, 300}, QStringLiteral("O;T;3")).tabAt(2),
        PageField::number(QStringLiteral("HIGH_9TO12"), {8440, 1380, 1500, 300}, QStringLiteral("9;A;B;C")).tabAt(6),
        PageField::label(QStringLiteral("lblFields"), QStringLiteral("Extended Year"), {180, 8460, 5800, 420}),
        PageField::number(QStringLiteral("ELEM_EXT"), {6820, 8460, 1500, 300}, QStringLiteral("K;O;T;3;4;5;6;7;8")).tabAt(3),
        PageField::number(QStringLiteral("HIGH_EXT"), {8440, 8460, 1500, 300}, QStringLiteral("9;A;B;C")).tabAt(7),
        PageField::number(QStringLiteral("WIDE"), {12300, 1380, 1500, 300}, QStringLiteral("K;9")).tabAt(4),
        PageField::date(QStringLiteral("START_DATE"), {6820, 1800, 1500, 300}).tabAt(8),
    };
    return l;
}

PageLayout secondPage()
{
    // The fields have no tabAt, and the focus tests expect them in the order declared: ELEM_HOURS,
    // HIGH_HOURS, CONTACT. CONTACT has no tag, so the district type leaves it open.
    PageLayout l;
    l.name = QStringLiteral("ctlTest_2");
    l.canvas = QSize(10800, 4020);
    l.rule = tv::LeaRule::Words;
    l.fields = {
        PageField::number(QStringLiteral("ELEM_HOURS"), {6820, 600, 1500, 300}, QStringLiteral("elem"), QString::fromLatin1(PageField::kCountFormat), 0),
        PageField::number(QStringLiteral("HIGH_HOURS"), {8440, 600, 1500, 300}, QStringLiteral("high"), QString::fromLatin1(PageField::kCountFormat), 0),
        PageField::text(QStringLiteral("CONTACT"), {6820, 1000, 3000, 300}).maxChars(20),
    };
    return l;
}

clsGlobalParam context(int low, int high, const QString& districtType = QStringLiteral("UNIFIED"))
{
    // The report year stays at its default, which the title test below shows to be 2003.
    clsGlobalParam c;
    c.GradeEditLow = qint16(low);
    c.GradeEditHigh = qint16(high);
    c.DistrictType = districtType;
    return c;
}

tv::FieldInfo field(const char* name, tv::FieldType type)
{
    tv::FieldInfo f;
    f.name = QString::fromLatin1(name);
    f.type = type;
    return f;
}

void settle()
{
    // One pass may not be enough: handling an event can queue further work, such as a focus move
    // that follows a page change. The passes do not wait for timers that have yet to run out.
    for (int i = 0; i < 6; ++i)
        QApplication::processEvents();
}

// A host form with the strip and the two pages, wired as the entry screens wire them.
struct Host {
    // Must stay the first member: the strip and the pages below are created with form.get() as
    // their parent, and members are initialized in the order declared. The form then deletes them,
    // which is why they are plain pointers.
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    ctlTabCombo* strip = new ctlTabCombo(form.get());
    EntryPage* page1 = new EntryPage(gradePage(), form.get());
    EntryPage* page2 = new EntryPage(secondPage(), form.get());
    bool dirty = false;

    explicit Host(QSize size = QSize(900, 700), const clsGlobalParam& ctx = context(0, 12),
                  const std::function<void(Host&)>& prepare = {})
    {
        // Each strip entry is tied to its page by the page's object name. The callback given to
        // connectPageToHost captures this, so a Host has to stay where it was constructed.
        strip->setParentForm(form.get());
        strip->AddItem(QStringLiteral("Regular ADA"), page1->objectName());
        strip->AddItem(QStringLiteral("Hours"), page2->objectName());
        for (EntryPage* page : {page1, page2})
            tv::connectPageToHost(page, strip, [this] { dirty = true; });
        page2->hide();
        form->resize(size);
        tv::layoutEntryPages(form.get(), strip, {page1, page2}, size.height() - tv::twips::toPixelsY(400, form.get()));
        page1->SetLEAType(ctx);
        page2->SetLEAType(ctx);
        // Runs after the LEA rules have been applied and before the window is shown, so a test can
        // close more fields or attach a spy before the first page takes the focus.
        if (prepare)
            prepare(*this);
        // The window has to be active before ShowPage, since QApplication::focusWidget() is null
        // while no window of the program is active. ASSERT macros cannot be used in a constructor,
        // so a failed wait is recorded and the constructor goes on. ShowPage counts from 1.
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        strip->ShowPage(1);
        settle();
    }

    QWidget* focused() const { return QApplication::focusWidget(); }
    // Gives an empty name when nothing has the focus, so a comparison fails with a readable
    // message. press() has no such fallback and needs a focused widget.
    QString focusedName() const { return focused() ? focused()->objectName() : QString(); }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(focused(), key, modifiers);
        settle();
    }
};

bool fullyVisible(EntryPage* page, QWidget* box)
{
    // Maps the box into the visible part of the scroll area and asks for the whole rectangle, not
    // an overlap. With a visible part 300 pixels wide, a box 100 wide at x = 250 ends at 349 and
    // counts as not visible.
    const QRect inViewport(box->mapTo(page->viewport()->viewport(), QPoint(0, 0)), box->size());
    return page->viewport()->viewport()->rect().contains(inViewport);
}

TEST(EntryPage, BuildsTheDeclaredControlsAtTheirPlaces)
{
    EntryPage::setResidence(0, 0);  // unset, whatever a page built before set it
    EntryPage page(gradePage());
    auto* kinder = page.numberBox(QStringLiteral("ELEM_K"));
    // Boxes are looked up by column name, but their object names carry a "txt" prefix; labels keep
    // their declared name. That is why the focus tests compare with names such as "txtELEM_K".
    ASSERT_NE(kinder, nullptr);
    EXPECT_EQ(kinder->objectName(), QStringLiteral("txtELEM_K"));
    EXPECT_EQ(tv::controlTag(kinder), QStringLiteral("K"));
    EXPECT_EQ(kinder->toolTip(), QStringLiteral("Kindergarten:"));
    EXPECT_EQ(kinder->displayFormat(), QStringLiteral("#,##0.00;(#,##0.00)"));
    // Compared through the same twips conversion rather than fixed pixel counts, so the check
    // holds at any screen resolution.
    EXPECT_EQ(kinder->geometry(), tv::twips::toPixels(QRect(6820, 960, 1500, 300), &page));
    EXPECT_EQ(kinder->parentWidget(), page.canvas());
    EXPECT_EQ(page.canvas()->size(), tv::twips::toPixels(QSize(14000, 9480), &page));
    EXPECT_FALSE(page.field(QStringLiteral("HIGH_K"))->isEnabled());  // designed disabled by its Tag

    auto* heading = qobject_cast<QLabel*>(page.control(QStringLiteral("lblFieldsHE")));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text(), QStringLiteral("Elementary"));
    EXPECT_TRUE(heading->font().bold());
    EXPECT_EQ(heading->geometry(), tv::twips::toPixels(QRect(6820, 300, 1500, 336), &page));

    // Controls() has to list the page's own scaffolding (sentinels, scroll bars, picture boxes)
    // along with the declared fields.
    QStringList names;
    for (QWidget* w : page.Controls())
        names << w->objectName();
    for (const char* name : {"txtDUMMYOnReachEndFocus", "txtDUMMYOnReachEnd", "picParent", "picChild", "HScroll1",
                             "VScroll1", "picDummy", "lblFields", "txtSTART_DATE"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
    // The order is that of declaration, not of the tabs: HIGH_K comes second although its tab is
    // 5. Labels and headings give no column, and a box closed by its tag is still listed.
    EXPECT_EQ(page.columns(), (QStringList{"ELEM_K", "HIGH_K", "ELEM_1TO3", "HIGH_9TO12", "ELEM_EXT", "HIGH_EXT", "WIDE",
                                           "START_DATE"}));
    EXPECT_EQ(EntryPage::RES_COUNTY_ID(), QStringLiteral("0"));
}

// The fault: a screen reader said "edit" and no more for a page's boxes.
TEST(EntryPage, EachBoxIsNamedByItsLinesCaptionAndCodeAndItsColumnHeading)
{
    Host host;
    struct Case {
        const char* column;
        const char* name;
    };
    // A box takes its caption and code from the labels on its own line: at y = 960 there is the
    // code A-1, at y = 1380 there is none, so those names have no code. The section heading
    // "Regular ADA" also reaches over the Elementary boxes (180 + 8000 = 8180, past their left
    // edge at 6820) but must not get into the name. HIGH_K is closed and is named all the same.
    const Case cases[] = {
        {"ELEM_K", "Kindergarten A-1, Elementary"},
        {"HIGH_K", "Kindergarten A-1, High School"},
        {"ELEM_1TO3", "Grades 1 - 3, Elementary"},
        {"HIGH_EXT", "Extended Year, High School"},
        {"WIDE", "Grades 1 - 3"},  // far right, under no heading: its line's caption still
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.column);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(host.page1->field(QLatin1String(k.column)));
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->text(QAccessible::Name).toStdString(), k.name);
    }
    // The line's caption is the buddy of its first box; a caption changed later renames it.
    auto* caption = host.page1->canvas()->findChild<QLabel*>(QStringLiteral("lblFields"));
    // Three labels share the name "lblFields"; the buddy check that follows confirms that the one
    // found is the Kindergarten line's.
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->buddy(), host.page1->field(QStringLiteral("ELEM_K")));
    caption->setText(QStringLiteral("Transitional Kindergarten"));
    // Hiding and showing the page makes it work out the names again; the test does not expect
    // setText alone to rename the box.
    host.page1->hide();
    host.page1->show();
    EXPECT_EQ(host.page1->field(QStringLiteral("ELEM_K"))->accessibleName().toStdString(),
              "Transitional Kindergarten A-1, Elementary");
    // A name set by hand stays.
    host.page1->field(QStringLiteral("HIGH_K"))->setAccessibleName(QStringLiteral("Closed"));
    host.page1->hide();
    host.page1->show();
    EXPECT_EQ(host.page1->field(QStringLiteral("HIGH_K"))->accessibleName().toStdString(), "Closed");
}

TEST(EntryPage, EnterAndTabVisitTheEnabledFieldsThenReachTheEnd)
{
    Host host(QSize(900, 700), context(0, 8));  // K-8: the High School boxes are closed
    QSignalSpy ends(host.page1, &EntryPage::OnReachEnd);
    EXPECT_EQ(host.focusedName(), QStringLiteral("txtELEM_K"));  // the host's Tab after OnEnter

    // Tabs 2, 3 and 4, then straight to 8, because the boxes at 5, 6 and 7 are closed. Return and
    // Tab alternate in the loop, so both keys are shown to move the focus; the keypad's Enter
    // follows after it.
    const char* expected[] = {"txtELEM_1TO3", "txtELEM_EXT", "txtWIDE", "txtSTART_DATE"};
    for (size_t i = 0; i < std::size(expected); ++i) {
        host.press(i % 2 == 0 ? Qt::Key_Return : Qt::Key_Tab);
        EXPECT_EQ(host.focusedName(), QString::fromLatin1(expected[i]));
    }
    EXPECT_EQ(ends.count(), 0);
    // Past the last open box the page reports its end once and the next page takes over.
    host.press(Qt::Key_Enter);
    EXPECT_EQ(ends.count(), 1);
    EXPECT_TRUE(host.page2->isVisible());
    EXPECT_FALSE(host.page1->isVisible());
    EXPECT_EQ(host.focusedName(), QStringLiteral("txtELEM_HOURS"));

    // From the last field of the last page, back to the first page.
    host.press(Qt::Key_Tab);  // a unified district: the words page keeps both boxes open
    EXPECT_EQ(host.focusedName(), QStringLiteral("txtHIGH_HOURS"));
    // The first of these two presses goes to CONTACT, which is open for any district type; the
    // second leaves the last page and wraps round to page 1.
    host.press(Qt::Key_Tab);
    host.press(Qt::Key_Tab);
    EXPECT_TRUE(host.page1->isVisible());
    EXPECT_EQ(host.focusedName(), QStringLiteral("txtELEM_K"));
    EXPECT_EQ(host.strip->CurrentIndex(), 1);
}

// The fault: Shift+Tab in the first box sent the focus back into it, so nothing before the page
// could be reached.
TEST(EntryPage, ShiftTabInTheFirstFieldLeavesThePageBackwards)
{
    Host host;
    // The spy is attached after Host has shown the page, so the first entry is not counted.
    // OnEnter is the signal on which the host moves the focus into the first box; were it sent on
    // Shift+Tab, the focus would come straight back.
    QSignalSpy enters(host.page1, &EntryPage::OnEnter);
    ASSERT_EQ(host.focusedName(), QStringLiteral("txtELEM_K"));
    host.press(Qt::Key_Backtab);
    EXPECT_EQ(enters.count(), 0);
    EXPECT_FALSE(host.page1->isAncestorOf(host.focused())) << host.focusedName().toStdString();
    // Tab enters it again at its first box.
    host.press(Qt::Key_Tab);
    EXPECT_EQ(host.focusedName(), QStringLiteral("txtELEM_K"));
}

TEST(EntryPage, AHostMayKeepTheFocusOnTheEntrySentinel)
{
    QWidget form;
    auto* page = new EntryPage(secondPage(), &form);
    bool enter = false;
    // The last argument is asked when the focus arrives at the entry sentinel: false leaves it
    // there, true lets the host move it on to the first open box. It reads enter by reference, so
    // the test can change the answer later. There is no strip and no change callback here.
    tv::connectPageToHost(page, nullptr, {}, [&enter] { return enter; });
    page->resize(600, 300);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    page->setFocus();
    settle();
    EXPECT_EQ(QApplication::focusWidget(), page->entrySentinel());
    enter = true;
    // The focus first has to leave the sentinel, since setFocus on a widget that already has it
    // sends no focus event and the host would not be asked again.
    page->field(QStringLiteral("ELEM_HOURS"))->setFocus();
    settle();
    page->entrySentinel()->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), page->field(QStringLiteral("ELEM_HOURS")));
}

TEST(EntryPage, APageWithoutOpenFieldsPassesTheFocusOn)
{
    // A span past the last grade opens no grade box of page 1; its date box is closed too.
    QSignalSpy* ends = nullptr;
    // The spy is created inside prepare because page1 exists only once Host is being built, and
    // the end it must record is reported during the constructor's own ShowPage(1). Attached
    // afterwards it would count 0.
    Host host(QSize(900, 700), context(13, 13), [&ends](Host& h) {
        h.page1->setFieldEnabled(QStringLiteral("START_DATE"), false);
        ends = new QSignalSpy(h.page1, &EntryPage::OnReachEnd);
    });
    // Declared after host, so the spy is destroyed before the page it watches.
    std::unique_ptr<QSignalSpy> owner(ends);
    EXPECT_FALSE(host.page1->hasEnabledField());
    EXPECT_EQ(ends->count(), 1);
    EXPECT_TRUE(host.page2->isVisible());
    EXPECT_EQ(host.focusedName(), QStringLiteral("txtELEM_HOURS"));

    // With no page able to hold the focus the strip stops instead of going round for ever.
    host.page2->setFieldEnabled(QStringLiteral("ELEM_HOURS"), false);
    host.page2->setFieldEnabled(QStringLiteral("HIGH_HOURS"), false);
    host.page2->setFieldEnabled(QStringLiteral("CONTACT"), false);
    settle();
    // Page 1 reports its end a second time, page 2 has no open field either, and the strip comes
    // to rest on page 1. A count of 2 shows that page 1 was asked just once more.
    host.strip->ShowPage(1);
    settle();
    EXPECT_EQ(ends->count(), 2);
    EXPECT_EQ(host.strip->CurrentIndex(), 1);
}

TEST(EntryPage, EveryFocusedBoxComesFullyIntoViewInASmallWindow)
{
    // Small enough that the page has to scroll both ways: at 96 dpi a pixel is 15 twips, so ELEM_K
    // starts about 455 pixels across and ELEM_EXT 564 pixels down, both outside a 360 by 220
    // window.
    Host host(QSize(360, 220));
    QScrollBar* v = host.page1->vScroll();
    QScrollBar* h = host.page1->hScroll();
    EXPECT_TRUE(v->isVisible());
    EXPECT_TRUE(h->isVisible());
    const QStringList order{"txtELEM_K", "txtELEM_1TO3", "txtELEM_EXT", "txtWIDE", "txtHIGH_K", "txtHIGH_9TO12",
                            "txtHIGH_EXT", "txtSTART_DATE"};
    bool scrolledDown = false, scrolledRight = false;
    for (const QString& name : order) {
        auto* box = host.page1->findChild<QWidget*>(name);
        // HIGH_K is closed by its tag, and a disabled widget does not take the focus.
        if (!box->isEnabled())
            continue;
        box->setFocus(Qt::TabFocusReason);
        settle();
        ASSERT_EQ(host.focused(), box);
        EXPECT_TRUE(fullyVisible(host.page1, box)) << name.toStdString();
        // Kept over the whole loop, because a later box may bring a scroll bar back to 0.
        scrolledDown = scrolledDown || v->value() > 0;
        scrolledRight = scrolledRight || h->value() > 0;
    }
    EXPECT_TRUE(scrolledDown);
    EXPECT_TRUE(scrolledRight);

    // Moving back up through the page keeps each box in view too.
    host.page1->field(QStringLiteral("HIGH_EXT"))->setFocus(Qt::TabFocusReason);
    settle();
    host.page1->field(QStringLiteral("ELEM_K"))->setFocus(Qt::BacktabFocusReason);
    settle();
    EXPECT_TRUE(fullyVisible(host.page1, host.page1->field(QStringLiteral("ELEM_K"))));
}

TEST(EntryPage, ChangesAreMarkedOnlyOnUserEdits)
{
    Host host;
    QSignalSpy changed(host.page1, &EntryPage::PropChanged);
    QSignalSpy edited(host.page1, &EntryPage::fieldEdited);

    tv::Recordset rs({field("ELEM_K", tv::FieldType::Double),
                      field("HIGH_K", tv::FieldType::Double),
                      field("ELEM_1TO3", tv::FieldType::Double),
                      field("HIGH_9TO12", tv::FieldType::Double),
                      field("ELEM_EXT", tv::FieldType::Double),
                      field("HIGH_EXT", tv::FieldType::Double),
                      field("WIDE", tv::FieldType::Double),
                      field("START_DATE", tv::FieldType::Date)});
    // Values follow the field list above. ELEM_1TO3 is null, to show that loading an empty value
    // is no edit, and HIGH_K gets a negative number although its box is closed.
    rs.appendStoredRow({1234.5, -12.0, QVariant(), 3.0, 4.0, 5.0, 6.0, QDateTime(QDate(2003, 9, 2), QTime(0, 0))});
    rs.moveFirst();
    tv::SetValuesFromRs(rs, host.page1->Controls(), false);
    // Writes by code, mixed with loads from the record, must leave no mark. The last load restores
    // the record's values, so HIGH_K shows -12 in the format's parentheses.
    host.page1->setValue(QStringLiteral("WIDE"), 7);
    tv::SetValuesFromRs(rs, host.page1->Controls(), true);
    tv::SetValuesFromRs(rs, host.page1->Controls(), false);
    settle();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(host.dirty);
    EXPECT_EQ(host.page1->numberBox(QStringLiteral("HIGH_K"))->text(), QStringLiteral("(12.00)"));

    // Typing.
    ASSERT_EQ(host.focusedName(), QStringLiteral("txtELEM_K"));
    // Two keystrokes give two marks. The value saved below is 99, so the first digit replaces the
    // 1234.5 that was loaded instead of being added to it.
    QTest::keyClicks(host.focused(), QStringLiteral("99"));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(host.dirty);
    EXPECT_EQ(edited.last().at(0).toString(), QStringLiteral("ELEM_K"));

    // A code write after a user edit: still no mark, and the next user edit is marked.
    host.page1->setValue(QStringLiteral("ELEM_1TO3"), 1234);
    EXPECT_EQ(changed.count(), 2);
    host.press(Qt::Key_Return);
    ASSERT_EQ(host.focusedName(), QStringLiteral("txtELEM_1TO3"));
    QApplication::clipboard()->setText(QStringLiteral("(1,000.25)"));
    // A paste is one edit, whatever its length. The thousands comma is dropped and the parentheses
    // are read as a minus sign; the pasted figure replaces the 1234 written by code.
    QTest::keyClick(host.focused(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(host.page1->value(QStringLiteral("ELEM_1TO3")), -1000.25);

    // Clearing.
    host.press(Qt::Key_Tab);
    ASSERT_EQ(host.focusedName(), QStringLiteral("txtELEM_EXT"));
    QTest::keyClick(host.focused(), Qt::Key_Delete);
    EXPECT_EQ(changed.count(), 4);
    EXPECT_EQ(edited.last().at(0).toString(), QStringLiteral("ELEM_EXT"));

    // Saving hands the binding numbers, at the precision typed.
    host.press(Qt::Key_Tab);
    // Closed boxes are saved too: HIGH_K cannot be typed in, yet its -12 has to come back
    // unchanged. The cleared ELEM_EXT reads back as 0.
    tv::SetValuesInRs(rs, host.page1->Controls());
    EXPECT_EQ(rs.value("ELEM_K").toDouble(), 99.0);
    EXPECT_EQ(rs.value("ELEM_1TO3").toDouble(), -1000.25);
    EXPECT_EQ(rs.value("ELEM_EXT").toDouble(), 0.0);
    EXPECT_EQ(rs.value("HIGH_K").toDouble(), -12.0);
    EXPECT_EQ(rs.value("START_DATE").toDateTime().date(), QDate(2003, 9, 2));
}

struct GradeCase {
    const char* name;
    int low;
    int high;
    // Listed in the order of columns(), since the test compares the lists element by element.
    QStringList open;
};

class EntryPageGradeRule : public ::testing::TestWithParam<GradeCase> {};

TEST_P(EntryPageGradeRule, OpensTheBoxesOfTheSpan)
{
    const GradeCase& c = GetParam();
    EntryPage page(gradePage());
    // Twice, and after another span, to show that each call starts afresh.
    page.SetLEAType(context(0, 12));
    page.SetLEAType(context(c.low, c.high));
    page.SetLEAType(context(c.low, c.high));
    QStringList open;
    for (const QString& column : page.columns()) {
        if (page.isFieldEnabled(column))
            open << column;
    }
    EXPECT_EQ(open, c.open) << c.name;
    // Opening and closing boxes must leave the tip as declared.
    EXPECT_EQ(page.field(QStringLiteral("ELEM_K"))->toolTip(), QStringLiteral("Kindergarten:"));
}

// A box opens when at least one element of its tag is a grade code in the span. Grades 0 to 8 give
// K, O, T and 3 to 8: ELEM_K (K) opens, HIGH_9TO12 (9;A;B;C) stays closed, and WIDE (K;9) opens
// through its K. Grades 1 to 3 give O, T and 3, so WIDE closes while ELEM_EXT opens. START_DATE
// has no tag and is open in each case; HIGH_K, tagged "disabled", in none. A lowest grade above
// the highest gives no codes at all.
INSTANTIATE_TEST_SUITE_P(
    Spans, EntryPageGradeRule,
    ::testing::Values(
        GradeCase{"K-8 district", 0, 8, {"ELEM_K", "ELEM_1TO3", "ELEM_EXT", "WIDE", "START_DATE"}},
        GradeCase{"9-12 district", 9, 12, {"HIGH_9TO12", "HIGH_EXT", "WIDE", "START_DATE"}},
        GradeCase{"K-12 district", 0, 12, {"ELEM_K", "ELEM_1TO3", "HIGH_9TO12", "ELEM_EXT", "HIGH_EXT", "WIDE", "START_DATE"}},
        // The span's "13" must not open the box of grade 3.
        GradeCase{"span to grade 13", 9, 13, {"HIGH_9TO12", "HIGH_EXT", "WIDE", "START_DATE"}},
        GradeCase{"kindergarten only", 0, 0, {"ELEM_K", "ELEM_EXT", "WIDE", "START_DATE"}},
        GradeCase{"grades 1-3", 1, 3, {"ELEM_1TO3", "ELEM_EXT", "START_DATE"}},
        GradeCase{"lowest above highest", 5, 2, {"START_DATE"}}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in these names, so "K-8 district"
        // becomes "K_8_district". Two case names must not become equal through this.
        QString n = QString::fromLatin1(info.param.name);
        n.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
        return n.toStdString();
    });

TEST(EntryPageWordRule, DistrictTypesCloseTheOtherSchoolLevel)
{
    PageLayout l;
    l.name = QStringLiteral("ctlWords_1");
    l.canvas = QSize(6000, 3000);
    l.rule = tv::LeaRule::Words;
    l.fields = {
        PageField::number(QStringLiteral("E"), {100, 100, 1500, 300}, QStringLiteral("elem")),
        PageField::number(QStringLiteral("H"), {100, 500, 1500, 300}, QStringLiteral("high")),
        PageField::number(QStringLiteral("ED"), {100, 900, 1500, 300}, QStringLiteral("elem;disabled")),
        PageField::number(QStringLiteral("D"), {100, 1300, 1500, 300}, QStringLiteral("disabled")),
        PageField::number(QStringLiteral("N"), {100, 1700, 1500, 300}),
        PageField::heading(QStringLiteral("lblTitle"), QStringLiteral("$year$ ($pyear$, $ppyear$)"), {100, 2100, 5000, 300}),
    };
    // Case does not matter, and "ELEMENTARY" counts as "elem"; a unified or empty type closes
    // neither level. ED shows that "disabled" wins over a matching word. One page serves all the
    // cases, so going from "ELEM" to "high" also shows that H is opened again.
    struct Case {
        const char* type;
        QStringList open;
    } cases[] = {{"Elem", {"E", "N"}},     {"ELEMENTARY", {"E", "N"}}, {"ELEM", {"E", "N"}},
                 {"high", {"H", "N"}},     {"HIGH", {"H", "N"}},       {"UNIFIED", {"E", "H", "N"}},
                 {"", {"E", "H", "N"}}};
    EntryPage page(l);
    for (const Case& c : cases) {
        clsGlobalParam ctx = context(0, 12, QString::fromLatin1(c.type));
        page.SetLEAType(ctx);
        QStringList open;
        for (const QString& column : page.columns()) {
            if (page.isFieldEnabled(column))
                open << column;
        }
        EXPECT_EQ(open, c.open) << c.type;
    }
    auto* title = qobject_cast<QLabel*>(page.control(QStringLiteral("lblTitle")));
    // $year$ shortens the second year, while $pyear$ and $ppyear$ write both in full, one and two
    // years back. The second call must fill in the declared caption again, not the text already
    // shown, where no tokens are left to replace.
    EXPECT_EQ(title->text(), QStringLiteral("2003 - 04 (2002 - 2003, 2001 - 2002)"));
    clsGlobalParam later = context(0, 12);
    later.ReportYear = 2004;
    page.SetLEAType(later);
    EXPECT_EQ(title->text(), QStringLiteral("2004 - 05 (2003 - 2004, 2002 - 2003)"));
}

TEST(EntryPageTagRule, FormKindAndTrackTagsAreDecidedByThePage)
{
    PageLayout l;
    l.name = QStringLiteral("ctlKinds_1");
    l.canvas = QSize(6000, 3000);
    l.rule = tv::LeaRule::None;
    l.fields = {
        PageField::number(QStringLiteral("ONE"), {100, 100, 1500, 300}, QStringLiteral("1")),
        PageField::number(QStringLiteral("TWO"), {100, 500, 1500, 300}, QStringLiteral("2")),
        PageField::number(QStringLiteral("W"), {100, 900, 1500, 300}, QStringLiteral("W")),
        PageField::text(QStringLiteral("DATER"), {100, 1300, 1500, 300}, QStringLiteral("Z")),
        PageField::number(QStringLiteral("UNTAGGED"), {100, 1700, 1500, 300}),
    };
    EntryPage page(l);
    page.setFieldEnabled(QStringLiteral("UNTAGGED"), false);
    page.SetLEAType(context(0, 12));  // no rule: nothing changes
    EXPECT_FALSE(page.isFieldEnabled(QStringLiteral("UNTAGGED")));
    // A kind-1 form shows the "1" and "W" fields; "Z" is compared exactly like any kind.
    page.applyTagRule([](const QStringList& elements, QWidget*) -> std::optional<bool> {
        // The rule gets the elements of the field's tag. True opens the field, false closes it,
        // and nullopt leaves it as it was, so DATER stays open.
        if (elements.contains(QStringLiteral("Z")))
            return std::nullopt;
        return elements.contains(QStringLiteral("1")) || elements.contains(QStringLiteral("W"));
    });
    EXPECT_TRUE(page.isFieldEnabled(QStringLiteral("ONE")));
    EXPECT_FALSE(page.isFieldEnabled(QStringLiteral("TWO")));
    EXPECT_TRUE(page.isFieldEnabled(QStringLiteral("W")));
    EXPECT_TRUE(page.isFieldEnabled(QStringLiteral("DATER")));
    EXPECT_FALSE(page.isFieldEnabled(QStringLiteral("UNTAGGED")));
    // Goes back to the declared state, which also undoes the closing by hand: UNTAGGED was closed
    // through setFieldEnabled and opens again.
    page.resetEnabling();
    EXPECT_TRUE(page.isFieldEnabled(QStringLiteral("TWO")));
    EXPECT_TRUE(page.isFieldEnabled(QStringLiteral("UNTAGGED")));
}

TEST(EntryPageLeaFlags, ReadsTheFlagsOfTheContextsLea)
{
    tvtest::TestDatabase db;
    auto& conn = db.connection();
    const auto participating = conn.query(QStringLiteral(
        "SELECT COUNTY_ID, SCHOOL_DISTRICT_ID FROM qor_leas WHERE STAT_TYPE = 'OPEN' AND LEA_TYPE = 3 "
        "AND FISCAL_YEAR = 2003 AND AdultEdCOEParticipation = -1"));
    const auto other = conn.query(QStringLiteral(
        "SELECT COUNTY_ID, SCHOOL_DISTRICT_ID FROM qor_leas WHERE STAT_TYPE = 'OPEN' AND LEA_TYPE = 3 "
        "AND FISCAL_YEAR = 2003 AND AdultEdCOEParticipation = 0"));
    // The LEAs are looked up in the test data instead of being fixed here. One without the flag
    // must exist; the checks for one with it run only if the data has such an LEA. The flag is
    // stored as -1 for yes.
    ASSERT_FALSE(other.isEmpty());

    clsGlobalParam ctx;
    ctx.CountyID = other.value("COUNTY_ID").toInt();
    ctx.DistrictID = other.value("SCHOOL_DISTRICT_ID").toInt();
    EXPECT_FALSE(tv::leaHasFlag(ctx, QStringLiteral("AdultEdCOEParticipation")));
    if (!participating.isEmpty()) {
        ctx.CountyID = participating.value("COUNTY_ID").toInt();
        ctx.DistrictID = participating.value("SCHOOL_DISTRICT_ID").toInt();
        // The flag's name is matched without regard to case. The LEA was selected with LEA_TYPE 3,
        // so passing 3 keeps the answer and passing 2 turns it to false.
        EXPECT_TRUE(tv::leaHasFlag(ctx, QStringLiteral("adultedcoeparticipation")));
        EXPECT_TRUE(tv::leaHasFlag(ctx, QStringLiteral("AdultEdCOEParticipation"), 3));
        EXPECT_FALSE(tv::leaHasFlag(ctx, QStringLiteral("AdultEdCOEParticipation"), 2));
    }
    // Put into a condition as it stands, this text would hold for any row; it has to end in a
    // DbError instead of an answer.
    EXPECT_THROW(tv::leaHasFlag(ctx, QStringLiteral("1 = 1 OR STAT_TYPE")), tv::DbError);
}

TEST(EntryPageGrades, CodesOfTheSpan)
{
    // Grades 0 to 12 have one character each: K, O, T, the digits 3 to 9, then A, B, C. Outside
    // that range gradeCode gives the plain number, and "13" has two characters, one of them a 3.
    // Tag elements therefore have to be compared with whole codes, not searched for in joined
    // text.
    EXPECT_EQ(tv::gradeSpanCodes(0, 8), QStringLiteral("KOT345678"));
    EXPECT_EQ(tv::gradeSpanCodes(9, 12), QStringLiteral("9ABC"));
    EXPECT_EQ(tv::gradeSpanCodes(0, 12), QStringLiteral("KOT3456789ABC"));
    EXPECT_EQ(tv::gradeSpanCodes(5, 2), QString());
    EXPECT_EQ(tv::gradeCode(13), QStringLiteral("13"));
    EXPECT_EQ(tv::gradeCode(-1), QStringLiteral("-1"));
}

// Saves a picture of a page when TV_PAGE_SNAPSHOT names a file, to look at the layout.
TEST(EntryPageSnapshot, SavesAPictureWhenAsked)
{
    const QString path = qEnvironmentVariable("TV_PAGE_SNAPSHOT");
    if (path.isEmpty())
        GTEST_SKIP() << "set TV_PAGE_SNAPSHOT to a .png path";
    Host host(QSize(960, 420), context(0, 8));
    // One positive and one negative figure, the latter in a closed box, and the focus in a third
    // box, so that the picture shows these states side by side.
    host.page1->numberBox(QStringLiteral("ELEM_K"))->setValue(1234.5);
    host.page1->numberBox(QStringLiteral("HIGH_K"))->setValue(-12);
    host.page1->field(QStringLiteral("ELEM_1TO3"))->setFocus();
    settle();
    EXPECT_TRUE(host.form->grab().save(path));
}

} // namespace
