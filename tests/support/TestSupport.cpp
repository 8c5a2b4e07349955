/*
 * Supplies what the tests share: a temporary database behind the global gAdoUtils, scripted
 * answers to prompts and dialogs, sample contexts and rows, and ways to damage, lock or check a
 * database file. The scope types change program-wide state in their constructors and set it back
 * in their destructors, so they must live as long as the code under test uses it. The plain
 * functions work on the file or connection they are given, except resetStartupState, which clears
 * the globals themselves.
 */
#include "core/DatabaseBackup.h"
#include "support/TestSupport.h"

#include "core/DatabaseBuilder.h"
#include "core/SettingsStore.h"
#include "core/AppInfo.h"
#include "core/DatabaseLock.h"
#include "core/ClaimHolder.h"
#include "core/clsMyAdoUtils.h"
#include "core/modMain.h"
#include "core/modValidationCalculation.h"
#include "core/SqliteHandle.h"
#include "platform/ComponentHost.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <sqlite3.h>

namespace {

// Each descriptor open now, with the file it names.
std::map<int, std::string> openDescriptors()
{
    // Linux lists a process's descriptors as links in /proc/self/fd. Where that folder cannot be
    // opened the map is empty.
    std::map<int, std::string> out;
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir)
        return out;
    // Reading the folder takes a descriptor too. It is closed before the function returns, so it
    // is not reported.
    const int own = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        // The entries "." and ".." are not numbers: strtol stops at their first character.
        if (end == entry->d_name || *end != '\0' || fd == own)
            continue;
        char target[4096];
        // readlink writes no closing zero, so the length it returns sets the end of the string. A
        // link that cannot be read gives an empty name.
        const ssize_t n = ::readlink((std::string("/proc/self/fd/") + entry->d_name).c_str(), target, sizeof target - 1);
        out[int(fd)] = std::string(target, n > 0 ? size_t(n) : 0);
    }
    ::closedir(dir);
    return out;
}

// Read as the program loads, before any of its own code has opened anything.
const std::map<int, std::string> kInherited = openDescriptors();

} // namespace

namespace tvtest {

// Compares number and target together. If descriptor 5 was inherited as a pipe, then closed and
// used again for a database file, the number is known but the target differs, so the file is
// listed.
QStringList descriptorsOpened()
{
    QStringList out;
    for (const auto& [fd, target] : openDescriptors()) {
        const auto inherited = kInherited.find(fd);
        if (inherited == kInherited.end() || inherited->second != target)
            out << QString::fromLocal8Bit(target.c_str());
    }
    return out;
}

// The connection goes into the global gAdoUtils, where the program's own code finds it. There is
// one such global, so a second TestDatabase alive at the same time would replace the first one's
// connection.
TestDatabase::TestDatabase(bool withSampleData)
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    m_path = QDir(m_dir.path()).filePath(QStringLiteral("Data/REZARA.db"));
    tv::createDatabase(m_path, withSampleData);
    gAdoUtils = std::make_unique<clsMyAdoUtils>(m_path);
    gAdoUtils->OpenConn();
}

TestDatabase::~TestDatabase()
{
    // The connection goes first, in the destructor's body, while the folder that holds its file is
    // still there.
    gAdoUtils.reset();
    gConnectionString.clear();
}

tv::Connection& TestDatabase::connection()
{
    return gAdoUtils->Conn();
}

bool ScriptedPrompts::wasAsked(const QString& part) const
{
    // Looks through each prompt asked so far, not only the last. The comparison heeds upper and
    // lower case.
    return std::any_of(asked.begin(), asked.end(), [&](const Asked& a) { return a.whole().contains(part); });
}

tv::PromptButton ScriptedPrompts::ask(const tv::PromptRequest& request)
{
    // Recorded before it is answered, so an answer function that looks at `asked` finds its own
    // question as the last entry.
    asked.append({request.title, request.text, request.details, tv::returnAnswer(request), tv::closeAnswer(request)});
    // The answer leaves the queue before it runs, so a question asked from inside it gets the next
    // one. With the queue empty, the default answer is given.
    if (!m_answers.isEmpty())
        return m_answers.takeFirst()(request);
    return m_default;
}

int ScriptedPrompts::execDialog(QDialog& dialog)
{
    // A dialog without an object name is listed by its window title.
    dialogsShown << (dialog.objectName().isEmpty() ? dialog.windowTitle() : dialog.objectName());
    // A dialog nobody prepared for is turned down at once, so a test does not hang in it.
    if (m_dialogs.isEmpty())
        return QDialog::Rejected;
    auto handler = m_dialogs.takeFirst();
    return handler(dialog);
}

PromptScope::PromptScope()
{
    auto scripted = std::make_unique<ScriptedPrompts>();
    // The service takes ownership, so the plain pointer is fetched before the move. It is good
    // until the destructor installs the previous service.
    m_prompts = scripted.get();
    m_previous = tv::PromptService::install(std::move(scripted));
}

PromptScope::~PromptScope()
{
    tv::PromptService::install(std::move(m_previous));
}

QString writeFromAnotherProgram(const QString& databaseFile)
{
    // A second connection to the same file stands for the other program. Only the write is inside
    // the try: a failure to open goes on to the caller.
    tv::Connection other(databaseFile);
    other.open(false, 200);
    try {
        // Sets the column to its own value: the data stay the same, yet SQLite needs the write
        // lock for it, so a lock held elsewhere shows as an error text.
        other.execute(QStringLiteral(
            "UPDATE PY_CORRECTION_REASON SET PY_REASON_DESC = PY_REASON_DESC WHERE PY_REASON_CODE = 1"));
        return QStringLiteral("written");
    } catch (const tv::DbError& e) {
        return e.userText();
    }
}

// The fields get the names in the order given and all share one type.
tv::Recordset makeRecordset(const QStringList& names, tv::FieldType type)
{
    QVector<tv::FieldInfo> fields;
    for (const QString& name : names) {
        tv::FieldInfo f;
        f.name = name;
        f.type = type;
        fields.append(f);
    }
    return tv::Recordset(fields);
}

bool makeProgramFolder(const QString& program)
{
    for (const char* folder : {"Import", "Export", "Help", "components"})
        if (!QDir(program).mkpath(QLatin1String(folder)))
            return false;
    // QFile::copy never overwrites, so a component already in place counts as success and is left
    // as it is.
    const QString component = QDir(program).filePath(QStringLiteral("components/libTallyvaneSample.so"));
    return QFileInfo::exists(component)
           || QFile::copy(QDir(builtComponentsFolder()).filePath(QStringLiteral("libTallyvaneSample.so")), component);
}

// Returns an empty string for a sound file, otherwise what SQLite says is wrong. The handle is
// read-only, so the check does not change the file it judges.
QString sqliteQuickCheck(const QString& databaseFile)
{
    tv::SqliteHandle db(databaseFile, SQLITE_OPEN_READONLY);
    if (!db.ok())
        return db.error();
    sqlite3_stmt* stmt = nullptr;
    // The argument 1 stops the check at the first problem. `rc` then carries the outcome of
    // preparing or of the first step, and only SQLITE_ROW means there is a verdict to read.
    int rc = sqlite3_prepare_v2(db.get(), "PRAGMA quick_check(1)", -1, &stmt, nullptr);
    QString verdict;
    if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW)
        verdict = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    // The verdict was copied into a QString above, because the column's text dies with the
    // statement. Finalizing a null statement, as after a failed prepare, does nothing.
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW)
        return db.error();
    return verdict == QLatin1String("ok") ? QString() : verdict;
}

// An empty `relative` gives the source root itself, and an absolute path comes back unchanged.
QString sourcePath(const QString& relative)
{
    const QByteArray root = qgetenv("TV_SOURCE_DIR");
    return QDir(QString::fromLocal8Bit(root)).filePath(relative);
}

// Hands over each .cpp file under the listed folders, with its name relative to the source root.
// It has to return void: ASSERT_TRUE leaves the function at the first file that does not open, and
// the files after it are not read.
void readProgramSources(const std::function<void(const QString& name, const QString& text)>& read)
{
    const QDir root(sourcePath(QString()));
    for (const char* folder : {"platform", "core", "printing", "shell", "screens", "parameters", "batch", "certification",
                               "exchange", "components", "modules", "app"}) {
        QDirIterator files(root.filePath(QLatin1String(folder)), {QStringLiteral("*.cpp")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
            read(root.relativeFilePath(path), QString::fromUtf8(f.readAll()));
        }
    }
}

} // namespace tvtest

namespace tvtest {

QString builtComponentsFolder()
{
    return QDir(QString::fromLocal8Bit(qgetenv("TV_BINARY_DIR"))).filePath(QStringLiteral("components"));
}

BuiltComponentsScope::BuiltComponentsScope()
{
    tv::ComponentHost::instance().setComponentsFolder(builtComponentsFolder());
}

BuiltComponentsScope::~BuiltComponentsScope()
{
    tv::ComponentHost::instance().setComponentsFolder(QString());
}

} // namespace tvtest

namespace tvtest {

// Sends key events instead of calling setText, so the box's validator, mask and textEdited signal
// act as they do for a user.
void retype(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    // Under an input mask the blanks stay after the delete, so the cursor is put on the first of
    // them before typing.
    if (!box->inputMask().isEmpty())
        box->setCursorPosition(0);
    QTest::keyClicks(box, text);
}

void expectWholeProgress(const QList<int>& told)
{
    // The assertion returns early, so first() and last() are not called on an empty list.
    ASSERT_GE(told.size(), 2);
    EXPECT_EQ(told.first(), 0);
    EXPECT_EQ(told.last(), 100);
    // Repeats are allowed: 0, 40, 40, 100 passes, while 0, 60, 50, 100 fails.
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
}

// Adds a table that the program does not know and overwrites one of its pages, so the damage shows
// only to something that reads the whole file.
void damageUnreadPage(const QString& databaseFile)
{
    qint64 pageSize = 0;
    qint64 pages = 0;
    {
        tv::Connection db(databaseFile);
        db.open();
        // Compacted first, so the new table's pages are the file's last ones.
        db.execute(QStringLiteral("VACUUM"));
        db.execute(QStringLiteral("CREATE TABLE UnreadBallast (ID INTEGER PRIMARY KEY, Payload BLOB)"));
        tv::Transaction tx(db);
        // The rows must fill many pages. With pages of 4096 bytes two rows fit on one, so 64 rows
        // take 32 of them.
        for (int i = 0; i < 64; ++i)
            db.execute(QStringLiteral("INSERT INTO UnreadBallast (Payload) VALUES (zeroblob(1500))"));
        tx.commit();
        pageSize = db.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
        pages = db.scalar(QStringLiteral("PRAGMA page_count")).toLongLong();
    }
    // The block above has ended the connection, so SQLite no longer has the file open while its
    // bytes are changed. The size check confirms that the file holds all the counted pages.
    QFile file(databaseFile);
    // Pages count from 1, so this offset is the start of the last page but one: of 100 pages of
    // 4096 bytes, page 99 at byte 401408.
    if (!file.open(QIODevice::ReadWrite) || file.size() != pages * pageSize || !file.seek((pages - 2) * pageSize)
        || file.write(QByteArray(int(pageSize), '\xA5')) != pageSize)
        throw std::runtime_error("the database file could not be damaged");
}

void leaveLockOfKilledCopy(const QString& databaseFile)
{
    QFile lock(tv::DatabaseLock::lockFileOf(databaseFile));
    // Truncate drops what an earlier lock file held, so only these four lines remain.
    if (!lock.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("the lock file could not be written");
    // Process numbers above the kernel's limit never run.
    lock.write(QStringLiteral("user=ann\nmachine=%1\nprocess=99999999\nsince=2003-11-04T09:00:00Z\n")
                   .arg(QSysInfo::machineHostName())
                   .toUtf8());
}

namespace {

// Returns the whole trimmed content, which is one line for the files read here. A file that cannot
// be opened gives an empty array, and claimOfThisBoot then tries its second path for the machine
// id.
QByteArray firstLineOf(const char* path)
{
    QFile file(QString::fromLatin1(path));
    file.open(QIODevice::ReadOnly);
    return file.readAll().trimmed();
}

} // namespace

// Composes a claim as lines of "name=value". The boot id, the host name and the current time are
// real; the process number and namespace come from the caller. Without a database file, or when it
// cannot be examined, the claim has no device and file lines and keeps the system's machine id.
QByteArray claimOfThisBoot(qint64 process, const QByteArray& pidNamespace, const QString& databaseFile)
{
    QByteArray id = firstLineOf("/etc/machine-id");
    if (id.isEmpty())
        id = firstLineOf("/var/lib/dbus/machine-id");
    // This version names the machine by the program's id of it, and the file it opened.
    QByteArray file;
    struct stat st {};
    if (!databaseFile.isEmpty() && ::stat(QFile::encodeName(databaseFile).constData(), &st) == 0) {
        // Both change together: the program's own id of the machine goes with the device and inode
        // numbers that identify the opened file.
        id = tv::claim::thisMachineId().toLatin1();
        file = "device=" + QByteArray::number(major(st.st_dev)) + ':' + QByteArray::number(minor(st.st_dev)) +
               "\nfile=" + QByteArray::number(qulonglong(st.st_ino)) + "\n";
    }
    return "user=ann\nmachine=" + QSysInfo::machineHostName().toUtf8() + "\nmachineid=" + id + "\nboot=" +
           firstLineOf("/proc/sys/kernel/random/boot_id") + "\nprocess=" + QByteArray::number(process) +
           "\nstarted=123456789\n" + (pidNamespace.isEmpty() ? QByteArray() : "pidns=" + pidNamespace + "\n") +
           "since=" + QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toUtf8() + "\n" + file;
}

// These values belong to the process, not to a test, so without this a later test would start with
// what an earlier one left.
void resetStartupState()
{
    closeSharedConnection();
    gConnectionString.clear();
    gGlobalParam = clsGlobalParam();
    gPeriodSetting.clear();
    gValidateClassName.clear();
    gCalculateClassName.clear();
    tv::setProgramFolder(QString());
    tv::ComponentHost::instance().setComponentsFolder(QString());
    tv::ComponentHost::instance().setProbeMemory({}, {});
    tv::SettingsStore::useFile(QString());
}

// The rows come in four pairs: each EXPORT_FILE_INFO row has an LEA_FORMS_STATUS row with the same
// LEA, school and certificate number, and its certified date equals the status row's last export
// date. Keep both sides in step when changing one. The pairs differ in the edit check, which is at
// the same time as the last change, one second before it, or an hour after it; one certificate
// number is negative.
void addCertificationRowsNoScreenMakes(tv::Connection& connection)
{
    static const char* const statements[] = {
        R"(INSERT INTO "EXPORT_FILE_INFO" ("FORM_GROUP_NAME", "FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "SCHOOL_NAME", "SCHOOL_DISTRICT_NAME", "CERTIFICATE", "CERTIFIED_DATE", "CONTACT", "PHONE", "FAX", "EMAIL", "IMPORTED"))"
        R"( VALUES ('HighRiskYouth', 2003, 2, 57, 72610, 0, NULL, 'Larkspur Hollow Elementary', 255, '2003-11-03T09:00:00', 'Dana Pruitt', '5305550111', '5305550112', 'dana.pruitt@example.org', 'Yes');)",
        R"(INSERT INTO "EXPORT_FILE_INFO" ("FORM_GROUP_NAME", "FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "SCHOOL_NAME", "SCHOOL_DISTRICT_NAME", "CERTIFICATE", "CERTIFIED_DATE", "CONTACT", "PHONE", "FAX", "EMAIL", "IMPORTED"))"
        R"( VALUES ('HighRiskYouth', 2003, 2, 57, 72640, 0, NULL, 'Millrace Valley Unified', 305419896, '2003-11-02T08:00:00', 'Sam Whitcombe', '5305550141', '5305550142', 'sam.whitcombe@example.org', 'Yes');)",
        R"(INSERT INTO "EXPORT_FILE_INFO" ("FORM_GROUP_NAME", "FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "SCHOOL_NAME", "SCHOOL_DISTRICT_NAME", "CERTIFICATE", "CERTIFIED_DATE", "CONTACT", "PHONE", "FAX", "EMAIL", "IMPORTED"))"
        R"( VALUES ('ATT_CS_BG_U', 2003, 2, 57, 72610, 5730029, 'Riverstone Academy Charter', 'Larkspur Hollow Elementary', 169552957, '2003-11-06T11:00:00', 'Robin Keel', '5305550151', '5305550152', 'robin.keel@example.org', 'Yes');)",
        R"(INSERT INTO "EXPORT_FILE_INFO" ("FORM_GROUP_NAME", "FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "SCHOOL_NAME", "SCHOOL_DISTRICT_NAME", "CERTIFICATE", "CERTIFIED_DATE", "CONTACT", "PHONE", "FAX", "EMAIL", "IMPORTED"))"
        R"( VALUES ('ATT_CS_BG_U', 2003, 2, 57, 10577, 5730037, 'Tallyvane County Community Charter', 'Tallyvane Sample County Office of Education', -559038737, '2003-11-07T09:00:00', 'Quinn Harlow', '5305550161', '', 'quinn.harlow@example.org', 'Yes');)",
        R"(INSERT INTO "LEA_FORMS_STATUS" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FORM_NO", "NUM_RECORD", "NUM_ERROR", "NUM_WARNING", "LAST_EDIT_CHECK_DATE", "LAST_MODIFIED_DATE", "CERTIFICATE_NUMBER", "LAST_EXPORT_DATE", "LAST_IMPORT_DATE", "PY_FORMS_CORRECTED", "PY_REASON_CODE"))"
        R"( VALUES (2003, 2, 57, 72610, 0, 212, 0, 0, 0, '2003-11-03T09:00:00', '2003-11-03T09:00:00', 255, '2003-11-03T09:00:00', NULL, 'No', 0);)",
        R"(INSERT INTO "LEA_FORMS_STATUS" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FORM_NO", "NUM_RECORD", "NUM_ERROR", "NUM_WARNING", "LAST_EDIT_CHECK_DATE", "LAST_MODIFIED_DATE", "CERTIFICATE_NUMBER", "LAST_EXPORT_DATE", "LAST_IMPORT_DATE", "PY_FORMS_CORRECTED", "PY_REASON_CODE"))"
        R"( VALUES (2003, 2, 57, 72640, 0, 212, 0, 0, 0, '2003-11-01T07:59:59', '2003-11-01T08:00:00', 305419896, '2003-11-02T08:00:00', NULL, 'No', 0);)",
        R"(INSERT INTO "LEA_FORMS_STATUS" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FORM_NO", "NUM_RECORD", "NUM_ERROR", "NUM_WARNING", "LAST_EDIT_CHECK_DATE", "LAST_MODIFIED_DATE", "CERTIFICATE_NUMBER", "LAST_EXPORT_DATE", "LAST_IMPORT_DATE", "PY_FORMS_CORRECTED", "PY_REASON_CODE"))"
        R"( VALUES (2003, 2, 57, 72610, 5730029, 45, 0, 0, 0, '2003-11-06T10:00:00', '2003-11-06T09:00:00', 169552957, '2003-11-06T11:00:00', NULL, 'No', 0);)",
        R"(INSERT INTO "LEA_FORMS_STATUS" ("FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FORM_NO", "NUM_RECORD", "NUM_ERROR", "NUM_WARNING", "LAST_EDIT_CHECK_DATE", "LAST_MODIFIED_DATE", "CERTIFICATE_NUMBER", "LAST_EXPORT_DATE", "LAST_IMPORT_DATE", "PY_FORMS_CORRECTED", "PY_REASON_CODE"))"
        R"( VALUES (2003, 2, 57, 10577, 5730037, 45, 0, 0, 0, '2003-11-06T10:00:00', '2003-11-06T09:00:00', -559038737, '2003-11-07T09:00:00', '2003-11-08T09:00:00', 'No', 0);)",
    };
    for (const char* sql : statements)
        connection.execute(QString::fromUtf8(sql));
}

// The amounts agree with each other: cost 98500 less threshold 5000 leaves the excess cost 93500.
// The LEA is the one of sampleDistrictContext.
void addP2CostPoolClaim(tv::Connection& connection)
{
    connection.execute(QStringLiteral(
        "INSERT INTO SeCostPool (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, SelpaLocation, Name, "
        "Address, City, State, Zip, LicenseNumber, UserAdded, TOLMERAStudentID, StudentBirthDate, StudentPlacementDate, "
        "TotalNonPubSinglePlace, ThreSmallSELPA, ThreSmallOtherSELPA, Thre, ExcessCost) VALUES (2003, 2, 57, 72630, 0, 57, "
        "'Harborlight Academy', '120 Tidewater Road', 'Port Alder', 'CA', '95501', 'NPS-4471', 0, 'CB0000000101', "
        "'1991-04-17T00:00:00', '2003-08-25T00:00:00', 98500, NULL, 5000, 5000, 93500)"));
}

// Fields not set here keep the defaults of clsGlobalParam. sampleFormContext starts from this and
// replaces the LEA, period and form, so a change here reaches the entry screen tests as well.
clsGlobalParam sampleDistrictContext()
{
    clsGlobalParam ctx;
    ctx.ReportYear = 2003;
    ctx.ReportPeriod = 2;
    ctx.PeriodText = QStringLiteral("P-2");
    ctx.CountyID = 57;
    ctx.DistrictID = 72630;
    ctx.SchoolId = 0;
    ctx.FormNo = 21;
    ctx.formname = QStringLiteral("ATT_SD");
    ctx.LogonUserGroup = 3;
    ctx.UserGroup = 3;
    return ctx;
}

clsGlobalParam sampleReportContext(tv::Connection& db, int group, int district)
{
    clsGlobalParam g;
    g.CountyID = 57;
    g.CountyName = QStringLiteral("Tallyvane Sample");
    g.ReportYear = 2003;
    g.ReportPeriod = 2;
    g.PeriodText = QStringLiteral("P-2");
    g.FiscalYearText = QStringLiteral("FY 2003-04");
    g.LogonUserGroup = group;
    g.UserGroup = group;
    g.DistrictID = district;
    // The region is read from the database, so it fits the sample LEA given. School 0 picks the
    // LEA's own row, not one of its schools.
    g.AURegion = db.scalar(QStringLiteral("SELECT SELPA_AU_REGION FROM qor_leas WHERE FISCAL_YEAR = 2003 AND "
                                          "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0"),
                           {district})
                     .toString();
    g.bSelpaAu = group == 5;
    return g;
}

QString expectOneBackup(const QString& databaseFile, const QString& what)
{
    const QDir folder(tv::backupFolderOf(databaseFile));
    // Hidden files are listed too, so a leftover working file beside the backup makes the count
    // wrong and fails the test.
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(names.size(), 1) << names.join(QStringLiteral(", ")).toStdString();
    // EXPECT_EQ does not stop the function, so this keeps names[0] from being read off an empty
    // list.
    if (names.size() != 1)
        return {};
    // For REZARA.db and the text "before import" a fitting name is "REZARA 2003-11-04 09-00 before
    // import.db". Both texts are escaped, so a dot or bracket in them stands for itself.
    const QRegularExpression named(QStringLiteral("^") + QRegularExpression::escape(QFileInfo(databaseFile).completeBaseName())
                                   + QStringLiteral(" \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d ")
                                   + QRegularExpression::escape(what) + QStringLiteral("\\.db$"));
    EXPECT_TRUE(named.match(names[0]).hasMatch()) << names[0].toStdString();
    const QString path = folder.filePath(names[0]);
    tv::Connection copy(path);
    copy.open();
    EXPECT_EQ(copy.scalar(QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
    return path;
}

} // namespace tvtest

namespace tvtest {

// Tries the groups in turn and returns the first one the file could be given. Without root rights
// chown succeeds only for a group the process belongs to, so an empty result is a normal outcome
// that callers must handle.
std::optional<gid_t> giveOtherGroup(const QString& path)
{
    // The process's own group is passed over, as it would make no difference to test. An owner of
    // -1 leaves the file's owner unchanged.
    for (const gid_t gid : {gid_t(100), gid_t(34), gid_t(37), gid_t(4)})
        if (gid != ::getegid() && ::getgrgid(gid) && ::chown(QFile::encodeName(path).constData(), uid_t(-1), gid) == 0)
            return gid;
    return std::nullopt;
}

} // namespace tvtest
