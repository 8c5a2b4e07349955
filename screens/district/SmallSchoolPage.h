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
    // The header line (Label1, lblSchoolId, lblSchoolName) followed by the page's fields.
    static tv::PageLayout withHeader(const QString& name, const QString& title, const QSize& canvas,
                                     const QVector<tv::PageField>& fields);

    explicit SmallSchoolPage(const tv::PageLayout& layout, QWidget* parent = nullptr);

    // The code shown: seven digits, or empty when no school is shown.
    QString SCHOOL_ID() const;
    // Shows the school: its code and its name as the LEA master gives it for the context's
    // report year, county and district (non-charter). An empty or Null value blanks both.
    void setSchoolId(const QVariant& schoolId, const clsGlobalParam& context);

    QLabel* lblSchoolId = nullptr;
    QLabel* lblSchoolName = nullptr;
};
