#pragma once

#include "shell/EntryPage.h"

#include <QVariant>

class clsGlobalParam;
class QLabel;

// The page of the necessary small school screens: the framework's frame and focus stops, a
// header line with the page title, the school code in seven digits (lblSchoolId) and the school's
// name (lblSchoolName), and the page's own fields below. No LEA rule: every field is open.
class SmallSchoolPage : public tv::EntryPage {
    Q_OBJECT

public:
    // The header line (Label1, lblSchoolId, lblSchoolName) followed by the page's fields; the
    // lefts of the title, code and name where a page places them elsewhere.
    static tv::PageLayout withHeader(const QString& name, const QString& title, const QSize& canvas,
                                     const QVector<tv::PageField>& fields, int titleLeft = 120, int codeLeft = 5760,
                                     int nameLeft = 6720);

    // A line of the page: its caption (which, with a colon, is the tool tip of caption and box),
    // its number such as "A-1" and its box, a number box or, with an empty format, a date box.
    // A number box keeps the decimals its format shows.
    struct Line {
        const char* number;
        const char* caption;
        const char* column;
        const char* format;
        int boxLeft;
        int top;
    };
    static QVector<tv::PageField> lineFields(const QVector<Line>& lines);

    explicit SmallSchoolPage(const tv::PageLayout& layout, QWidget* parent = nullptr);

    // The code shown: seven digits, or empty when no school is shown.
    QString SCHOOL_ID() const;
    // Shows the school: its code and its name as the LEA master gives it for the context's
    // report year, county and district (non-charter). An empty or Null value blanks both.
    void setSchoolId(const QVariant& schoolId, const clsGlobalParam& context);

    QLabel* lblSchoolId = nullptr;
    QLabel* lblSchoolName = nullptr;
};
