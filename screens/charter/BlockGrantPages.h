#pragma once

#include "screens/charter/AttCsRlPages.h"
#include "shell/EntryPage.h"

#include <QString>

// The kind (TYPE) of the charter block-grant row shown: 1 resident ADA, 11 non-resident ADA,
// 2 supplemental hours and days of operation; 0 until a block-grant row is shown. The pages
// enable their boxes by it.
extern int gRecordType;

namespace blockgrantpages {

// A cell of an ADA page's grid that its line does not use: a grey box named as given, showing
// 0 in its format (0.00), never bound (its name does not begin with "txt"), never in the tab order, never changed.
QWidget* addPlaceholder(tv::EntryPage* page, const QString& name, const QRect& twips, const QString& tag,
                        const QString& toolTip, int integerDigits = 7,
                        const QString& format = QString::fromLatin1(tv::PageField::kAmountFormat));

// The ADA pages' rule (pages 1 and 4): a control whose Tag reads as the number 1 opens for the
// ADA kinds (1 and 11) and closes for any other kind; with no kind yet (0) nothing changes.
void applyAdaKindRule(tv::EntryPage& page);

} // namespace blockgrantpages

// What the host of form 45 (frmATT_CS_BG_U) uses of its pages 2 and 3 beyond the entry page:
// the questions and the track choice are the charter attendance pages' shared ones. Values set
// through their members are code's writes: they never raise PropChanged.
using BlockGrantHoursPage = AttCsRlQuestionPage;
using BlockGrantTrackPage = AttCsRlTrackPage;
