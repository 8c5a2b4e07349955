/*
 * Registers the menu action for the ASCII export and carries one run from the grids' selection to
 * its log. The click handler validates the selection, copies the selected LEAs and the single
 * program into an AsciiExportRun, gets a path from chooseFile() and hands the run to
 * ExportAsciiFile() on the shared connection. An empty path means the user cancelled, except for a
 * form refused in the period, which goes to the export without one. Small scope guards undo the
 * busy pointer, the disabled main window and the moved LEA row, so early returns and exceptions
 * need no cleanup of their own.
 */
#include "exchange/AsciiExportCommand.h"

#include "certification/CertificationSupport.h"
#include "core/AppInfo.h"
#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "core/WorkModes.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "exchange/AsciiExport.h"
#include "shell/MainGrids.h"
#include "shell/MainLists.h"
#include "shell/MenuCommands.h"
#include "shell/Selection.h"
#include "shell/frmMain.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

namespace tv::exchange {

namespace {

const QString kModule = QStringLiteral("frmMain");

// The path the user chose in the save dialog, or nothing when cancelled. The dialog takes a typed
// name with quotation marks for a list of quoted names and answers only the quoted part, so the
// typed text itself is read; a name a file cannot hold is refused and offered again fitted.
QString chooseFile(const QString& displayName)
{
    // Starts as a bare name, so the first dialog opens in the Export folder; after a refusal it
    // holds a full path, which makes the new dialog open in the folder the user had reached.
    QString proposed = proposedAsciiFileName(displayName);
    for (;;) {
        QFileDialog files(nullptr, QString(), QDir(tv::programFolder()).filePath(QStringLiteral("Export")),
                          QStringLiteral("Text (*.txt)"));
        files.setObjectName(QStringLiteral("dlgImportExport"));
        files.setAcceptMode(QFileDialog::AcceptSave);
        files.setFileMode(QFileDialog::AnyFile);
        files.setDefaultSuffix(QStringLiteral("txt"));
        files.selectFile(proposed);
        if (tv::PromptService::instance().execDialog(files) != QDialog::Accepted)
            return {};
        // A native dialog has no such box and answers the name as typed.
        const auto* typedBox = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QString typed = typedBox && !typedBox->text().trimmed().isEmpty() ? typedBox->text().trimmed()
                                                                                : files.selectedFiles().value(0);
        if (typed.isEmpty())
            return {};
        // Only the part after the last slash: "sub/a.txt" gives "a.txt" and "sub/" gives an empty
        // name, for which the dot count below is 0 == 0 and so is refused too.
        const QString name = QFileInfo(typed).fileName();
        // A typed absolute path stays as it is; a relative one is taken from the folder the dialog
        // shows, not from the process's working directory.
        const QString path = QDir(files.directory()).absoluteFilePath(typed);
        // A name of dots only, or none after a folder's slash, would become a hidden ".txt" file.
        if (name.count(QLatin1Char('.')) == name.size()) {
            tv::showMessage(QStringLiteral("\"%1\" names no file, so nothing was written.\n"
                                           "The save box offers the form's own name again.")
                                .arg(typed),
                            tv::PromptIcon::Warning);
            proposed = QDir(files.directory()).filePath(proposedAsciiFileName(displayName));
            continue;
        }
        // Only the last part is tested, so characters in the folder names, such as a drive's
        // colon, are not refused here.
        const QString unfit = unfitFileNameCharacters(name);
        if (unfit.isEmpty())
            return asciiExportPath(path);
        // One phrase for each kind: the printable characters themselves, the control characters once.
        QStringList shown;
        // Counts different control characters, since unfit lists each character once. A name with
        // ?, * and one tab is reported as "? * or a control character"; with a tab alone the
        // phrase stands by itself.
        int controls = 0;
        for (const QChar c : unfit) {
            if (c.category() == QChar::Other_Control)
                ++controls;
            else
                shown << QString(c);
        }
        QString held = shown.join(QStringLiteral(" "));
        if (controls > 0) {
            const QString phrase = controls == 1 ? QStringLiteral("a control character") : QStringLiteral("control characters");
            held = held.isEmpty() ? phrase : held + QStringLiteral(" or ") + phrase;
        }
        tv::showMessage(QStringLiteral("A file name cannot hold %1, so nothing was written under the name\n%2\n"
                                       "The save box offers the name again with blanks in their place.")
                            .arg(held, name),
                        tv::PromptIcon::Warning);
        // The folder comes from the resolved path, so "sub/a?.txt" is offered again as "a .txt"
        // inside sub rather than in the dialog's own folder.
        proposed = QDir(QFileInfo(path).absolutePath()).filePath(fittedFileName(name));
    }
}

// The destructor turns the pointer back on even when the work throws. Keep each scope free of
// messages and dialogs, as both uses below do.
struct BusyPointer {
    BusyPointer() { tv::ScreenMouseEnabled(false); }
    ~BusyPointer() { tv::ScreenMouseEnabled(true); }
};

} // namespace

void registerAsciiExportCommand()
{
    tv::registerMenuCommand(QStringLiteral("mnuNew_ExportASCII"), [](frmMain& window) {
        tv::runAction(kModule, QStringLiteral("mnuNew_ExportASCII_Click"), [&] { mnuNew_ExportASCII_Click(window); });
    });
}

void mnuNew_ExportASCII_Click(frmMain& window)
{
    if (!tv::servedInThisMode(QStringLiteral("Exporting ASCII Data"), tv::ModeBoundWork::CertifiedData))
        return;
    // Taken before validation and the save dialog, so the time the user spends there falls after
    // the start of the run.
    const QDateTime started = QDateTime::currentDateTime();
    MainGrids* grids = MainGrids::of(window);
    if (!grids)
        throw std::logic_error("the main window has no grids to select from");
    Selection& selection = grids->selection();
    tv::MainLists& lists = window.lists();
    // Read before ValidateSelection(); kept moves the lists back to this row however the handler
    // ends, after the inner block has released the main window.
    const int leaRow = lists.leaPosition();
    struct RowKept {
        tv::MainLists& lists;
        int row;
        ~RowKept() { lists.moveLeaTo(row); }
    } kept{lists, leaRow};

    if (!selection.ValidateSelection(true, true, Selection::Run::AsciiExport))
        return;
    // These are the positions as validation left them, which need not equal leaRow.
    SavedLeaPosition = lists.leaPosition();
    SavedFormPosition = grids->formPosition();
    if (lists.leaPosition() < 1) {
        tv::showMessage(QStringLiteral("Operation not valid. Cannot continue"), tv::PromptIcon::Critical);
        window.activateWindow();
        return;
    }

    AsciiExportRun run;
    AsciiExportResult result;
    {
        tv::certification::MainWindowDisabled disabled;
        selection.mintLEACount = 0;
        Selection::Rows leas;
        Selection::Rows programs;
        {
            BusyPointer busy;
            leas = selection.GetSelected();
            programs = selection.GetSelectedProgram();
        }
        // The first failing test wins: with neither an LEA nor a program selected, only the LEA
        // message appears.
        QString refusal;
        if (leas.isEmpty())
            refusal = QStringLiteral("Select one or more LEA(s) and try again");
        else if (programs.isEmpty())
            refusal = Selection::selectProgramsMessage(true);
        else if (programs.size() > 1)
            refusal = QStringLiteral("Only one program can be selected for export. Try again");
        if (!refusal.isEmpty()) {
            tv::showMessage(refusal);
            window.activateWindow();
            return;
        }
        const QStringList& form = programs.first();
        // Exactly one program row is left here. value() gives an empty text for a missing column,
        // so a short row yields form number 0 instead of an out-of-range access.
        run.displayName = form.value(0);
        run.formNo = form.value(1).toInt();
        run.formName = form.value(2);
        // Columns 0, 1 and 4 of a selected row fill district, school and county, in the member
        // order of AsciiExportLea.
        for (const QStringList& lea : leas)
            run.leas.append({lea.value(0), lea.value(1), lea.value(4)});
        run.year = clsGlobalParam::global().ReportYear;
        run.period = clsGlobalParam::global().ReportPeriod;
        // run.finished stays invalid, so the log takes the current time for its date.
        run.started = started;
        // A form that does not travel as ASCII in the period asks for no file: the log says why.
        const bool refused = !asciiExportRefusal(run.formName, run.formNo, run.period).isEmpty();
        if (!refused)
            run.path = chooseFile(run.displayName);
        // A refused form is still passed on with its empty path, because ExportAsciiFile()
        // supplies the log that explains it. A cancelled dialog skips both export and log.
        if (refused || !run.path.isEmpty()) {
            {
                BusyPointer busy;
                result = ExportAsciiFile(tv::sharedConnection(), run);
            }
            // The log is read while the main window is still disabled beneath it.
            if (result.ok)
                tv::TransferStatus(result.log);
            else
                tv::showMessage(QStringLiteral("The ASCII export of %1 failed; no file was written.\n%2")
                                    .arg(run.displayName, result.error),
                                tv::PromptIcon::Critical);
        }
    }
    // Reached after a finished, failed or cancelled export alike, but not after the early returns
    // above, which leave the buttons and the forms grid as they were.
    window.cmdSelection(0)->setEnabled(false);
    window.cmdSelection(1)->setEnabled(false);
    lists.setFormsGridEnabled(false);
    window.activateWindow();
}

} // namespace tv::exchange
