#pragma once

#include "shell/EntryPage.h"

// The elementary and high variant of the block-grant screen's page 4: nonpublic-school and
// licensed-children's-institution ADA included in Section A, B-1 to B-10, with a bound box in
// both columns (twenty fields named after their columns; six spell the grade span "to" in lower
// case, which the binding ignores). No screen shows it yet. Each box keeps the state it is
// declared with: the page has no enabling rule and no whole-page methods.
class ctlAttCsBgEhs4 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlAttCsBgEhs4(QWidget* parent = nullptr);

    static tv::PageLayout layout();
};
