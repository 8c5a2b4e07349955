#pragma once

#include "shell/EntryPage.h"

// The two pages of the high-risk youth screen (form 212): five whole numbers each, first-time
// offenders on lines and transitioning youth on lines B-1 to B-5, with no Tags. Page 1
// keeps the grade-span rule and page 2 the district-word rule; with no Tags neither changes
// anything, and the host calls neither.
class ctlHighRisk_1 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlHighRisk_1(QWidget* parent = nullptr);
    static tv::PageLayout layout();
};

class ctlHighRisk_2 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlHighRisk_2(QWidget* parent = nullptr);
    static tv::PageLayout layout();
};

namespace tv::highrisk {

// The five line captions, shared by both pages, the report and the stand-in rules.
const QStringList& lineCaptions();
// The five columns of a group: suffix "FT" or "TY".
QStringList columns(const QString& suffix);

} // namespace tv::highrisk
