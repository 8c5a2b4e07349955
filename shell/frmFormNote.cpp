/*
 * Edits the one note kept for a form, LEA, year and period, in a modal window. ShowFormNote ties
 * the dialog to the caller's context, loads the stored note, takes it as the clean text and only
 * then opens. Reads and writes build their key from that context, so GParam must be set before
 * anything but the constructor runs. m_savedText is the baseline: save and delete move it, Cancel
 * returns to it, and closing asks only when the box differs from it. A second, usually hidden part
 * lists and deletes the LEA's answers of no kind, apart from the note.
 */
#include "shell/frmFormNote.h"

#include "core/ErrorReport.h"
#include "core/FormNotes.h"
#include "core/FormStatus.h"
#include "core/NoteKinds.h"
#include "core/PromptService.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "platform/Connection.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Forms whose saved data count for the whole district, whatever the school.
bool dataTestSkipsSchool(const QString& formName)
{
    // Compared with the name in capitals, so any spelling of the form matches; an entry added here
    // must itself be in capitals.
    static const QStringList upperCase{"COUNTYREVENUELIMITFORMO", "BASICAID", "SELPAADAALLOC", "ATTCOECCSE", "ATTCOE",
                                       "SPEDTAXALLOC", "TAXMISC", "TAX", "CHARTERREVENUELIMITK12", "DISTRICTLIMITK12",
                                       "ROCPSCHOOLREVLOCAL", "ROCPLOCAL", "ROCPDISTRICT", "ROCPSCHOOL", "HIGHRISKYOUTH", "GATE"};
    // Compared letter for letter: "ATT_SD" skips the school, "Att_Sd" does not.
    static const QStringList exact{"SE_ROZER_ROCPH", "ATT_SD_SUPP", "ATT_SD_BS", "ATT_SD", "BRL_SD_CSP_NEW",
                                   "BRL_SD_NSCHS_ADA", "BRL_SD_NSHS_ADA", "BRL_SD_NSES_ADA"};
    return upperCase.contains(formName.toUpper()) || exact.contains(formName);
}

// Only blanks are trimmed: a note may end in a line break.
QString trimBlanks(const QString& text)
{
    // For "  a \n" start stops at 2 and end stays at 5, since the last character is a line break,
    // giving "a \n". For three blanks start reaches 3, the second loop never runs and the result
    // is empty.
    int start = 0, end = int(text.size());
    while (start < end && text[start] == ' ')
        ++start;
    while (end > start && text[end - 1] == ' ')
        --end;
    return text.mid(start, end - start);
}

} // namespace

frmFormNote::frmFormNote(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmFormNote");
    setWindowTitle("Note");
    txtformnote = new QPlainTextEdit(this);
    // No caption stands beside the box: the window's title says what it holds.
    txtformnote->setAccessibleName(QStringLiteral("Note"));
    txtformnote->setObjectName("txtformnote");
    // Tab types a tab character into the note instead of moving on to the buttons.
    txtformnote->setTabChangesFocus(false);
    cmdSave = new QPushButton("&Save", this);
    cmdCancel = new QPushButton("&Cancel", this);
    cmdDelete = new QPushButton("&Delete", this);
    cmdClose = new QPushButton("Clos&e", this);
    cmdSave->setObjectName("cmdSave");
    cmdCancel->setObjectName("cmdCancel");
    cmdDelete->setObjectName("cmdDelete");
    cmdClose->setObjectName("cmdClose");
    // Push buttons in a dialog are auto-default unless told otherwise; switched off, Enter presses
    // none of them by default.
    for (QPushButton* b : {cmdSave, cmdCancel, cmdDelete, cmdClose}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdSave, cmdCancel, cmdDelete, cmdClose})
        buttons->addWidget(b);
    lblNoKind = new QLabel(this);
    lblNoKind->setObjectName("lblNoKind");
    lblNoKind->setWordWrap(true);
    // The label shows stored text, so anything in it that looks like markup must appear as typed.
    lblNoKind->setTextFormat(Qt::PlainText);
    lblNoKind->hide();
    cmdDeleteNoKind = new QPushButton("Delete &Answers of No Kind", this);
    cmdDeleteNoKind->setObjectName("cmdDeleteNoKind");
    cmdDeleteNoKind->setAutoDefault(false);
    cmdDeleteNoKind->hide();
    auto* noKind = new QHBoxLayout;
    noKind->addWidget(lblNoKind, 1);
    noKind->addWidget(cmdDeleteNoKind, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtformnote);
    layout->addLayout(buttons);
    layout->addLayout(noKind);
    // The chain ends back at the text box; the hidden delete button is passed over until it is
    // shown.
    setTabOrder(cmdSave, cmdCancel);
    setTabOrder(cmdCancel, cmdDelete);
    setTabOrder(cmdDelete, cmdClose);
    setTabOrder(cmdClose, cmdDeleteNoKind);
    setTabOrder(cmdDeleteNoKind, txtformnote);
    // Twips are 1440 to the inch, so this is about 6 by 2.75 inches: 577 by 264 pixels at 96 dpi.
    resize(tv::twips::toPixels(QSize(8655, 3960), this));

    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdDeleteNoKind, &QPushButton::clicked, this, [this] { cmdDeleteNoKind_Click(); });
}

QString frmFormNote::trimmedText() const
{
    return trimBlanks(txtformnote->toPlainText());
}

// Both sides are trimmed the same way, so a blank added before or after the note is no change,
// while an added line break is one.
bool frmFormNote::isChanged() const
{
    return trimmedText() != m_savedText;
}

// Built afresh from the context at each call, so it follows the period RefreshData has clamped.
tv::FormNoteKey frmFormNote::noteKey() const
{
    const clsGlobalParam& ctx = *GParam;
    return {ctx.ReportYear, ctx.ReportPeriod, ctx.CountyID, ctx.DistrictID, ctx.SchoolId, ctx.formname};
}

void frmFormNote::RefreshData()
{
    clsGlobalParam& ctx = *GParam;
    // Must come before noteKey() reads the period: 0 becomes 1 and 7 becomes 3, and the note is
    // looked up under the clamped value.
    ctx.ReportPeriod = qBound(1, ctx.ReportPeriod, 3);
    // Found under any spelling of the form's name, as the delete and the import find it.
    const QString stored = tv::storedFormNote(tv::sharedConnection(), noteKey());
    // With nothing stored the box is left as it is, which is empty in a newly built dialog.
    if (!stored.isEmpty())
        txtformnote->setPlainText(stored);
    tv::setTitleWithNames(*this, QStringList{"Notes for " + ctx.FormDisplayName, ctx.FiscalYearText, ctx.PeriodText,
                                             ctx.CountyName, ctx.DistrictName}
                                     .join(" \\ "));
    showNotesOfNoKind();
}

// Looks up by LEA, year and period without the form name, so the same list appears whichever
// form's note is open. It runs at load and again after a delete, keeping label and button shown or
// hidden together.
void frmFormNote::showNotesOfNoKind()
{
    const clsGlobalParam& ctx = *GParam;
    const QStringList notes = tv::notesOfNoKind(
        tv::sharedConnection(), {ctx.ReportYear, ctx.ReportPeriod, ctx.CountyID, ctx.DistrictID, ctx.SchoolId});
    if (notes.isEmpty()) {
        lblNoKind->hide();
        cmdDeleteNoKind->hide();
        return;
    }
    // The count is filled in before the notes are joined on, so a "%1" inside a note is left
    // alone.
    lblNoKind->setText(QStringLiteral("This LEA's certification answers are kept under no kind the program makes in %1 "
                                      "note(s), which no screen, report or export reads (the export leaves them home): ")
                           .arg(notes.size())
                       + notes.join(QStringLiteral("; ")) + QLatin1Char('.'));
    cmdDeleteNoKind->setAccessibleDescription(lblNoKind->text());
    lblNoKind->show();
    cmdDeleteNoKind->show();
}

void frmFormNote::cmdDeleteNoKind_Click()
{
    tv::PromptRequest ask;
    ask.title = tv::programTitle();
    ask.text = QStringLiteral("If you click yes you won't be able to undo this Delete Operation. Are you sure you want to "
                              "delete this LEA's certification answers of no kind ?");
    ask.icon = tv::PromptIcon::Information;
    ask.buttons = {tv::PromptButton::Yes, tv::PromptButton::No};
    ask.defaultButton = tv::PromptButton::No;
    if (tv::PromptService::instance().ask(ask) != tv::PromptButton::Yes)
        return;
    int deleted = 0;
    const clsGlobalParam& ctx = *GParam;
    // A failed delete returns before the list is read again and before any count is told.
    if (!tv::runAction("frmFormNote", "cmdDeleteNoKind_Click", [&] {
            tv::Connection& c = tv::sharedConnection();
            tv::Transaction tx(c);
            deleted = tv::deleteNotesOfNoKind(c, {ctx.ReportYear, ctx.ReportPeriod, ctx.CountyID, ctx.DistrictID,
                                                  ctx.SchoolId});
            tx.commit();
        }))
        return;
    showNotesOfNoKind();
    focusText();
    tv::showMessage(QStringLiteral("%1 note(s) of certification answers of no kind deleted.").arg(deleted));
}

// The order matters: the context is set before the load, and the baseline is taken after it. If
// the load fails, the window never opens, so an unread note cannot be overwritten from an empty
// box.
void frmFormNote::ShowFormNote(clsGlobalParam& context, QWidget* parent)
{
    frmFormNote dialog(parent);
    dialog.GParam = &context;
    if (!tv::runAction("frmFormNote", "RefreshData", [&] { dialog.RefreshData(); }))
        return;
    dialog.activate();
    tv::PromptService::instance().execDialog(dialog);
}

void frmFormNote::activate()
{
    m_savedText = trimmedText();
    focusText();
}

void frmFormNote::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    focusText();
}

// The window opens in its text, after the stored note: with the focus on "&Save" a user who typed
// at once lost the letters, and the first blank pressed the button and saved an empty note.
void frmFormNote::focusText()
{
    txtformnote->setFocus(Qt::OtherFocusReason);
    txtformnote->moveCursor(QTextCursor::End);
}

// The form's name is also its table's name. The throw for an unknown table is caught by the
// runAction around the save, which then counts as failed.
bool frmFormNote::formHasData() const
{
    const clsGlobalParam& ctx = *GParam;
    tv::Connection& c = tv::sharedConnection();
    const QString table = c.canonicalTable(ctx.formname);
    if (table.isEmpty())
        throw tv::DbError(QStringLiteral("The form table %1 does not exist.").arg(ctx.formname));
    // A table name cannot be a bound parameter, so it is quoted into the text; the values are
    // bound and must be listed in the order of their question marks.
    QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE county_id = ? AND school_district_id = ? AND fiscal_year = ? "
                                 "AND period_id = ?")
                      .arg(tv::quoteIdentifier(table));
    QVariantList params{ctx.CountyID, ctx.DistrictID, ctx.ReportYear, ctx.ReportPeriod};
    // The school's condition and its value are added together, keeping marks and values equal in
    // number.
    if (!dataTestSkipsSchool(ctx.formname)) {
        sql += QStringLiteral(" AND SCHOOL_ID = ?");
        params << ctx.SchoolId;
    }
    return c.scalar(sql + " LIMIT 1", params).isValid();
}

// Has two ways of not saving: false after telling the user that the form has no data, or an
// exception from the database, which makes the caller's runAction fail.
bool frmFormNote::saveNote()
{
    const QString text = trimmedText();
    const clsGlobalParam& ctx = *GParam;
    if (!formHasData()) {
        const QString form = ctx.FormDisplayName.isEmpty() ? ctx.formname : ctx.FormDisplayName;
        tv::showMessage(QStringLiteral("Cannot save now! The notes of %1 can be saved once the form's data has been "
                                       "saved.")
                            .arg(form));
        return false;
    }
    // Saved under the form's own name, in place of every spelling an earlier version filed it under.
    tv::saveFormNote(tv::sharedConnection(), noteKey(), text);
    return true;
}

void frmFormNote::cmdSave_Click()
{
    bool saved = false;
    // A failed write leaves the text unsaved, so closing still offers to save it.
    if (!tv::runAction("frmFormNote", "cmdSave_Click", [&] { saved = saveNote(); }))
        return;
    if (saved)
        tv::showMessage("Notes saved");
    // A refused text counts as saved too, so closing asks nothing.
    m_savedText = trimmedText();
}

// Returns to the last clean text without reading the database, and leaves the window open.
void frmFormNote::cmdCancel_Click()
{
    txtformnote->setPlainText(m_savedText);
}

void frmFormNote::cmdDelete_Click()
{
    // Tests the untrimmed text, so a box holding only blanks still goes on to the question.
    if (txtformnote->toPlainText().isEmpty()) {
        tv::showMessage("Nothing to delete");
        return;
    }
    tv::PromptRequest ask;
    ask.title = tv::programTitle();
    ask.text = "If you click yes you won't be able to undo this Delete Operation. Are you sure you want to delete "
               "these Notes ?";
    ask.icon = tv::PromptIcon::Information;
    ask.buttons = {tv::PromptButton::Yes, tv::PromptButton::No};
    ask.defaultButton = tv::PromptButton::No;
    if (tv::PromptService::instance().ask(ask) != tv::PromptButton::Yes)
        return;
    tv::runAction("frmFormNote", "cmdDelete_Click", [&] {
        const tv::FormNoteKey key = noteKey();
        // The arguments run year, district, county, school, form, period, unlike the key's own
        // order; they are easily swapped.
        tv::VelkNotesDeletion(key.fiscalYear, key.districtId, key.countyId, key.schoolId, key.formName, key.periodId);
    });
    // Box and baseline are emptied together, so closing afterwards asks nothing.
    txtformnote->clear();
    m_savedText.clear();
}

// An emptied box does not delete the note: with "ab" saved and the box blank, "ab" is put back,
// nothing counts as changed and the window closes without a question.
void frmFormNote::cmdClose_Click()
{
    if (trimmedText().isEmpty())
        txtformnote->setPlainText(m_savedText);
    close();
}

// No drops the edits. Yes saves, and only a failed write stops the close; a save refused for want
// of form data has shown its message and the window still closes.
void frmFormNote::closeEvent(QCloseEvent* event)
{
    if (!m_unloading && isChanged()) {
        tv::PromptRequest ask;
        ask.title = "Save Data?";
        ask.text = "Do you want to save the data?";
        ask.icon = tv::PromptIcon::Question;
        ask.buttons = {tv::PromptButton::Yes, tv::PromptButton::No};
        ask.defaultButton = tv::PromptButton::No;
        // A write that failed keeps the dialog open with the text.
        if (tv::PromptService::instance().ask(ask) == tv::PromptButton::Yes &&
            !tv::runAction("frmFormNote", "Form_Unload", [&] { saveNote(); })) {
            event->ignore();
            return;
        }
    }
    // Set before done(), so a further close event passes without asking again.
    m_unloading = true;
    event->accept();
    done(QDialog::Accepted);
}
