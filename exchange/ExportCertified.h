#pragma once

#include "exchange/ExchangeFile.h"
#include "exchange/ExportSelection.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QString>
#include <QVector>
#include <functional>
#include <stdexcept>

namespace tv {
class Connection;
}

// The certified export run without widgets: decides every selected form and LEA by its status
// row, writes the rows of the pairs that passed into a new private temporary file, holds it to the
// import's own checks (a group they would refuse stays home, with its line, and the file is made
// again without it), seals it, and moves it into the Export folder under its final name.
// Only then are the export dates and EXPORT_FILE_INFO rows written to the working database, in
// one transaction; a failure anywhere leaves no date, row, file or temporary behind.
class ExportRun {
public:
    struct Context {
        // Of the screen's context (the logon LEA).
        qint64 countyId = 0, districtId = 0, schoolId = 0;
        // Of the global context.
        qint64 globalSchoolId = 0, logonDistrictId = 0;
        int logonUserGroup = 0, reportYear = 0, reportPeriod = 0;
        int userGroup = 0;  // the kind of LEA listed in the main window
        bool selpaAu = false;
        bool differentSelpaLocation = false;  // the LEA's SELPA reporting AU lies in another county
        QString username, userPhone, userFax, userEmail;
        QString districtName, schoolName;
        int major = 3, minor = 1, revision = 8;
    };
    struct Request {
        QVector<ExportSelection::LeaRow> leas;
        QVector<ExportSelection::SelectedProgram> programs;
        bool selpaExport = false, partial = false, corrections = false;
        int programExportType = 0;
        // The kinds of LEA (lea_type) whose whole group the user ticked: the checked forms of the
        // LEAs of those kinds that the list closes, which it no longer lists, are named too.
        QList<int> wholeKinds;
        // Answers whether a shared form was left unchecked in the LEA's own kind (the screen's tree).
        std::function<bool(int formNo, int leaType)> invalidShared;
    };
    struct Result {
        bool refused = false;   // corrected LEAs outside corrections mode
        QString message;        // the refusal
        bool exported = false;
        QString fileName;       // without folder
        QString log;
        bool selpaNotice = false;  // tell the user to export SELPA data through a partial selection
    };
    // Thrown when the run fails; nothing it wrote is left behind.
    struct Failure : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    ExportRun(tv::Connection& working, Context context, QString exportFolder, QString password);

    // Runs once; an empty run repeats itself once (a new run with a new start time) as the
    // screen's retry counter says.
    Result run(const Request& request);

    // The start time of each run.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };

    // Told as each form and LEA is decided, for the screen to show its progress.
    std::function<void()> progress;
    // Told at each named stage, in order: "snapshot", "chosen", "built", "checked", "cut", "seal",
    // "rename", "commit" (a file made again repeats "built" and "checked"). Tests inject a failure
    // there; the benchmark times the steps between.
    std::function<void(const QString& stage)> faultHook;

    int retryCounter() const { return m_retry; }

    // The mode in which corrections are exported, as a line names it: "corrections mode (Period >
    // Corrected > P-2)"; empty for P-1, which has none.
    static QString correctionsMode(int period);

    // The LEAs of the logon's scope the LEA list closes (lea_type third), which the screen no
    // longer lists: a county office's and an auditor's county, a district's own district and its
    // charter schools, a charter school itself. A school is one of them only as a charter school,
    // as the screen lists schools.
    static QVector<ExportSelection::LeaRow> closedLeas(tv::Connection& c, const Context& ctx);

    // The key derivation limits of the file (the benchmark times the derivation apart).
    ExchangeFile::KdfLimits kdfLimits = ExchangeFile::defaultLimits();

private:
    struct Pair {
        int formNo;
        qint64 district, school, county;
    };
    // Where the log tells a pair's outcome (a part of it), its form's name and table, and its
    // status row's count of rows.
    struct PairLine {
        int part;
        QString form;
        QString table;
        QVariant records;  // as stored, told only where no import row names the pair
    };
    // An LEA's codes and kind as numbers, read once for every program of the run.
    struct LeaCodes {
        qint64 county, district, school;
        int type;
    };
    // The log as the run tells it, its parts in order, and the pairs that travel so far.
    struct Told {
        QStringList parts;
        QVector<Pair> pairs;
        QVector<PairLine> pairLines;
        int failures = 0;  // groups chosen that do not travel, counted where each is told
        bool selpaNotice = false;
        bool corrected = false;  // a chosen form of a chosen LEA is marked a correction
    };
    // The rows that travel beside the groups (LEA notes, contacts, the county model): one its
    // import would refuse stays home alone, with its own line, and the rest travels.
    struct SideTable {
        const char* table;    // in upper case
        const char* line;     // what its line says of it: "Note Not Exported"
        const char* counted;  // what the ending counts: "LEA note(s)"
    };
    static const QVector<SideTable>& sideTables();
    // A row beside the groups left out: its table (upper case), its LEA as the log names it, and why.
    struct SideRow {
        QString table, lea, why;
    };
    // What the file as built makes of the pairs: the rows written of each (-1 where no import
    // row names it), the pairs (by index) its import would refuse, each with its log line
    // ("{form}" standing for the form's name, "{save}" for the control that saves it checked),
    // and the rows beside the groups newly left out.
    struct Built {
        QVector<int> written;
        QMap<int, QString> leftOut;
        QVector<SideRow> sideRows;
    };
    // The temporary tables and the attached file of a run, gone when it ends.
    struct RunTables;
    // Traces the rows the file's checks refuse to the pairs they travel with.
    class Check;

    Result runOnce(const Request& request, const QDateTime& start, bool& empty);
    void stage(const QString& name) const;
    // Why the run is refused (corrected forms chosen outside corrections mode); empty when it is not.
    QString refusal(const Request& request, bool corrected) const;
    // Every chosen form of every chosen LEA decided by its status row and told.
    Told choose(const Request& request);
    // What the run makes of a form of an LEA before its status row is read.
    enum class Choice {
        Chosen,     // one of the LEA's kind that the logon exports
        OutOfKind,  // a form of another kind of LEA
        Skipped,    // outside the logon's county or district, or unchecked in the LEA's own branch
    };
    Choice chosen(const Request& request, int programType, int formNo, const ExportSelection::LeaRow& lea,
                  const LeaCodes& codes, bool& selpaNotice) const;
    // Builds the file and holds it to its import's checks until they take it, each group left
    // out told in its place; the rows written of each pair that travels.
    QVector<int> buildChecked(Told& told, const QString& plainPath, const QDateTime& start, bool corrections,
                              RunTables& tables);
    // Seals the file, gives it its name in the Export folder and records the export; its path.
    QString write(const QString& plainPath, const QString& fileName, const QDateTime& start);
    // The log with its head, its parts and the run's ending: completed only when every chosen
    // group and every row beside them travelled, and nothing exported said when no file was written.
    QString logOf(const Told& told, const QString& head, bool exported) const;
    // Writes the file attached as tv_export from the working database's rows of the pairs.
    void buildFile(const QVector<Pair>& pairs, const QDateTime& start);
    // The file as written, held to the checks of its import: what they make of the pairs.
    Built checkedPairs(const QVector<Pair>& pairs, const QString& plainPath, bool corrections);
    // The file attached as tv_export made ready to travel, once its import takes it.
    void finishFile();
    void writeWorking(const QDateTime& start);

    tv::Connection& m_working;
    Context m_ctx;
    QString m_exportFolder;
    QString m_password;
    int m_retry = 0;
    // The rows beside the groups the run leaves out, by their table (upper case) and rowid.
    QHash<QString, QVector<qint64>> m_leftOutRows;
    // Of those, the rows no step of the sender's mends (its own county model): told, not counted.
    int m_unmendedRows = 0;
};
