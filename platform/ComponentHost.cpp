/*
 * Turns a name such as "Tax.Rate" into an object made by a built-in factory or by a library from
 * the components folder. For a library, create calls load, which has lookUp find the file and
 * probe try it in a child process before it is mapped into this one. Verdicts are kept by file and
 * content stamp, so an unchanged library is not tried twice in a run, and passes can outlive the
 * run through the two functions given to setProbeMemory. Loaded libraries stay in m_libraries
 * under their canonical path. A step that refuses hands its reason back through `why`.
 */
#include "platform/ComponentHost.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <sodium.h>

namespace tv {

namespace {
void setWhy(QString* why, const QString& text)
{
    if (why)
        *why = text;
}

// The created object as the class it was asked for; null, with the refusal as the reason, when it
// is of another kind.
template <typename T>
std::unique_ptr<T> ofKind(std::unique_ptr<ComponentObject> object, ComponentKind kind, const QString& refusal,
                          QString* why)
{
    // create has set the reason already, so it is left as it stands.
    if (!object)
        return nullptr;
    // kind() is what makes the cast below valid: an object answering Calculate has to be a
    // clsCalculate. One of another kind is destroyed on return, since this function owns it.
    if (object->kind() != kind) {
        setWhy(why, refusal);
        return nullptr;
    }
    return std::unique_ptr<T>(static_cast<T*>(object.release()));
}

constexpr int kDefaultProbeTimeLimitMs = 10000;

QString secondsText(int milliseconds)
{
    // Dividing by 1000.0 keeps fractions: 1500 gives "1.5 seconds", 10000 gives "10 seconds" and
    // 1000 gives "1 second".
    const QString number = QString::number(milliseconds / 1000.0);
    return number == QLatin1String("1") ? QStringLiteral("1 second") : number + QStringLiteral(" seconds");
}

// The child's last line of output starting with `prefix`, without it.
QString reported(const QByteArray& output, const QByteArray& prefix)
{
    // Searched from the end, so a later report wins over an earlier one; trimmed also drops the
    // carriage return of a Windows line end.
    const QList<QByteArray> lines = output.split('\n');
    for (auto line = lines.crbegin(); line != lines.crend(); ++line)
        if (line->startsWith(prefix))
            return QString::fromUtf8(line->mid(prefix.size())).trimmed();
    return {};
}

// Runs the test program on the library and answers why it refuses it, empty when it passed.
QString runProbe(const QString& program, const QString& file, int limitMs)
{
    if (!QFileInfo(program).isFile())
        return QStringLiteral("the test program %1 is missing").arg(QDir::toNativeSeparators(program));
    // One deadline covers starting and running: when the start takes 3000 of 10000 ms, 7000 are
    // left for the answer.
    const QDeadlineTimer deadline(limitMs);
    QProcess child;
    // Error output passes through to this program's own; standard output stays captured, because
    // the verdict is read from it.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, {file});
    if (!child.waitForStarted(int(deadline.remainingTime())))
        return QStringLiteral("the test program %1 could not be started: %2")
            .arg(QDir::toNativeSeparators(program), child.errorString());
    // The child sees the end of its input at once, so code that reads from it does not wait there
    // until the limit.
    child.closeWriteChannel();
    // At least 1 ms is waited, even when the start has used up the whole limit.
    if (!child.waitForFinished(int(qMax<qint64>(1, deadline.remainingTime())))) {
        child.kill();
        // Gives the killed child time to end before its QProcess is destroyed; the limit keeps
        // this wait from lasting forever.
        child.waitForFinished(5000);
        return QStringLiteral("it did not answer within %1").arg(secondsText(limitMs));
    }
    // On a crash the exit code is the number of the signal that ended the child.
    if (child.exitStatus() == QProcess::CrashExit)
        return QStringLiteral("it stopped the test program (signal %1)").arg(child.exitCode());
    const QByteArray output = child.readAllStandardOutput();
    // Exit code 0 alone is no pass: a library that ends the process with exit(0) while it loads
    // gives the code but not the line.
    if (child.exitCode() == 0 && reported(output, "probe: ") == QLatin1String("passed"))
        return {};
    const QString refusal = reported(output, "probe refused: ");
    if (child.exitCode() == 2 && !refusal.isEmpty())
        return refusal;
    return QStringLiteral("it ended the test program with exit code %1").arg(child.exitCode());
}

// What the library holds, not its size and time: another library copied in with the same size and
// time is another library, and is tried again. Every start stamps every library, so the hash is
// the fast BLAKE2b; a stamp remembered under an older hash matches none, so that library is tried
// once more and remembered anew.
QString stampOf(const QString& file)
{
    // An empty stamp means the file could not be read; probe and probeRefusal both test for it
    // before they compare.
    QFile content(file);
    if (!content.open(QIODevice::ReadOnly))
        return {};
    // Picks the hash's fastest form for this processor; without it the plain form still hashes.
    [[maybe_unused]] const int ready = sodium_init();
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES);
    // Reads in blocks, so the size of the library does not matter for memory: 150000 bytes can
    // come as 65536, 65536 and 18928.
    QByteArray block(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 read = content.read(block.data(), block.size());
        if (read < 0)
            return {};
        if (read == 0)
            break;
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(block.constData()),
                                  static_cast<unsigned long long>(read));
    }
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash_final(&state, digest, sizeof digest);
    // The interface version stands in front, so raising kComponentApiVersion makes every
    // remembered stamp differ and each library is tried again. fromRawData does not copy the
    // digest, but toHex builds its own array while the digest still lives.
    return QStringLiteral("%1|blake2b:%2")
        .arg(kComponentApiVersion)
        .arg(QString::fromLatin1(QByteArray::fromRawData(reinterpret_cast<const char*>(digest), sizeof digest).toHex()));
}

// Ends the path in a slash, so that a prefix test stops at a folder's border: "/opt/app/" does not
// match "/opt/application/x", which "/opt/app" would. The root has its slash already.
QString canonicalInside(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

// The order counts, since lookUp settles on the first name it finds: on Linux the component Tax is
// looked for as libTax.so, then as Tax.so.
QStringList candidateFiles(const QString& component)
{
#if defined(Q_OS_WIN)
    return {component + QStringLiteral(".dll"), QStringLiteral("lib") + component + QStringLiteral(".dll")};
#elif defined(Q_OS_MACOS)
    return {QStringLiteral("lib") + component + QStringLiteral(".dylib"),
            QStringLiteral("lib") + component + QStringLiteral(".so"), component + QStringLiteral(".so")};
#else
    return {QStringLiteral("lib") + component + QStringLiteral(".so"), component + QStringLiteral(".so")};
#endif
}
} // namespace

ComponentHost& ComponentHost::instance()
{
    static ComponentHost host;
    return host;
}

ComponentHost::~ComponentHost()
{
    // Libraries are left mapped: objects created from them may still be alive at exit.
    for (QLibrary* library : std::as_const(m_libraries))
        delete library;  // deleting a QLibrary does not unload it
}

// A folder set by hand wins; setting an empty one returns to "components" beside the program.
// Whether it exists is for lookUp to find out.
QString ComponentHost::componentsFolder() const
{
    if (!m_folder.isEmpty())
        return m_folder;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("components"));
}

void ComponentHost::setComponentsFolder(const QString& folder)
{
    m_folder = folder;
}

QString ComponentHost::probeProgram() const
{
    if (!m_probeProgram.isEmpty())
        return m_probeProgram;
#if defined(Q_OS_WIN)
    const QString name = QStringLiteral("tallyvane-probe.exe");
#else
    const QString name = QStringLiteral("tallyvane-probe");
#endif
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

void ComponentHost::setProbeProgram(const QString& program)
{
    m_probeProgram = program;
}

int ComponentHost::probeTimeLimit() const
{
    // Zero or a negative limit means the default, so runProbe gets a positive one.
    return m_probeTimeLimit > 0 ? m_probeTimeLimit : kDefaultProbeTimeLimitMs;
}

void ComponentHost::setProbeTimeLimit(int milliseconds)
{
    m_probeTimeLimit = milliseconds;
}

// Either function may be left empty: probe tests each before calling it, and then simply does
// without that half of the memory.
void ComponentHost::setProbeMemory(ProbeRecall recall, ProbeRemember remember)
{
    m_recall = std::move(recall);
    m_remember = std::move(remember);
}

// Answers from this run's verdicts and starts no child. Empty means passed, but also not tried
// yet, changed since it was tried, or not found.
QString ComponentHost::probeRefusal(const QString& component) const
{
    const QString file = lookUp(component).file;
    if (file.isEmpty())
        return {};
    const auto known = m_verdicts.constFind(file);
    if (known == m_verdicts.constEnd() || known->stamp.isEmpty() || known->stamp != stampOf(file))
        return {};
    return known->refusal;
}

QString ComponentHost::probe(const QString& file)
{
    const QString stamp = stampOf(file);
    // An unreadable file is refused without a verdict being stored, so the next call looks at it
    // afresh.
    if (stamp.isEmpty())
        return QStringLiteral("its file %1 cannot be read").arg(QDir::toNativeSeparators(file));
    const auto known = m_verdicts.constFind(file);
    if (known != m_verdicts.constEnd() && known->stamp == stamp)
        return known->refusal;
    // The hash turns a path of any length and script into 40 plain characters. It only names the
    // entry; whether the library is the same one is decided by the stamp.
    const QString key =
        QString::fromLatin1(QCryptographicHash::hash(file.toUtf8(), QCryptographicHash::Sha1).toHex());
    if (m_recall && m_recall(key) == stamp) {
        m_verdicts.insert(file, {stamp, {}});
        return {};
    }
    const QString refusal = runProbe(probeProgram(), file, probeTimeLimit());
    // Refusals are stored as well, so asking again in this run does not repeat a crash or a full
    // wait while the content is unchanged.
    m_verdicts.insert(file, {stamp, refusal});
    // Only passes are kept between runs: a refused file is tried again, in case the cause was
    // the machine's rather than the library's.
    if (refusal.isEmpty() && m_remember)
        m_remember(key, stamp);
    return refusal;
}

// Where the folder leads once links are followed; empty when it does not exist.
QString ComponentHost::folderTarget() const
{
    return QFileInfo(componentsFolder()).canonicalFilePath();
}

// Empty when the folder may be used, and also when it does not exist, which lookUp reports by
// itself. With /opt/tv/components a link to /opt/tv/parts is accepted, one to /srv/parts is
// refused.
QString ComponentHost::folderRefusal() const
{
    // cleanPath removes a final slash; with it, absolutePath below would answer the folder itself
    // instead of the one that holds it.
    const QString folder = QDir::cleanPath(QFileInfo(componentsFolder()).absoluteFilePath());
    const QString target = folderTarget();
    if (target.isEmpty())
        return {};
    const QString holder = QFileInfo(folder).absolutePath();
    // The holder is resolved too: a program folder that is itself reached through a link would
    // otherwise never match the resolved target.
    const QString canonicalHolder = QFileInfo(holder).canonicalFilePath();
    if (!canonicalHolder.isEmpty() && target.startsWith(canonicalInside(canonicalHolder)))
        return {};
    return QStringLiteral("The components folder %1 is refused: it leads to %2, outside the folder %3 that holds it.")
        .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(target), QDir::toNativeSeparators(holder));
}

bool ComponentHost::isValidName(const QString& name)
{
    // A plain loop rather than a pattern: a pattern's "$" also matches before a final line break,
    // and the start need not load the pattern compiler for this.
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) {
        // Plain ASCII only, so a name can hold no slash or point that would change the path built
        // from it, and toLatin1 in create loses nothing.
        return c == QLatin1Char('_') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
               || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    });
}

// Answers either a file or a refusal. `absent` is set just when none of the candidate names is
// there, so a library that is present but refused does not count as absent.
ComponentHost::Lookup ComponentHost::lookUp(const QString& component) const
{
    Lookup found;
    const QString folder = componentsFolder();
    const QString shown = QDir::toNativeSeparators(folder);
    if (!isValidName(component)) {
        found.refusal = QStringLiteral("The component name \"%1\" is refused: only letters, digits and underscores "
                                       "are allowed.")
                            .arg(component);
        return found;
    }
    // Links are followed to where they lead, and that place must lie in the folder itself.
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    if (canonicalFolder.isEmpty() || !QFileInfo(canonicalFolder).isDir()) {
        found.refusal = QStringLiteral("The components folder %1 does not exist.").arg(shown);
        return found;
    }
    // A folder that is itself a link leading elsewhere would make every library in it "inside".
    const QString folderRefused = folderRefusal();
    if (!folderRefused.isEmpty()) {
        found.refusal = folderRefused;
        return found;
    }
    const QDir dir(folder);
    for (const QString& name : candidateFiles(component)) {
        const QFileInfo info(dir.filePath(name));
        // exists() follows links and is false for one that leads nowhere; isSymLink keeps such a
        // link from being passed over as not installed.
        if (!info.exists() && !info.isSymLink())
            continue;
        const QString target = info.canonicalFilePath();
        if (target.isEmpty()) {
            found.refusal = QStringLiteral("The library %1 of the component %2 leads to no file.")
                                .arg(QDir::toNativeSeparators(info.absoluteFilePath()), component);
        } else if (!target.startsWith(canonicalFolder + QLatin1Char('/'))) {
            found.refusal = QStringLiteral("The library of the component %1 is refused: it leads to %2, outside the "
                                           "components folder %3.")
                                .arg(component, QDir::toNativeSeparators(target), shown);
        } else if (!QFileInfo(target).isFile()) {
            found.refusal = QStringLiteral("The library %1 of the component %2 is not a file.")
                                .arg(QDir::toNativeSeparators(info.absoluteFilePath()), component);
        } else {
            // The resolved path is the key for verdicts and loaded libraries, so two links to one
            // library share both.
            found.file = target;
        }
        // The first name found decides, even when it is refused; the next one is not tried in its
        // place.
        return found;
    }
    found.absent = true;
    found.refusal = QStringLiteral("The component %1 is not installed in %2.").arg(component, shown);
    return found;
}

QString ComponentHost::libraryFile(const QString& component) const
{
    return lookUp(component).file;
}

bool ComponentHost::isAbsent(const QString& component) const
{
    return lookUp(component).absent;
}

QLibrary* ComponentHost::load(const QString& component, QString* why)
{
    const Lookup found = lookUp(component);
    const QString file = found.file;
    if (file.isEmpty()) {
        setWhy(why, found.refusal);
        return nullptr;
    }
    // A library already loaded is used as it is, with neither a stamp nor a probe, even if its
    // file has changed since.
    if (QLibrary* loaded = m_libraries.value(file))
        return loaded;
    // A library that would crash or hang while it loads or creates its objects does so in the
    // child, not here.
    const QString refusal = probe(file);
    if (!refusal.isEmpty()) {
        setWhy(why, QStringLiteral("The component %1 could not be loaded: %2.").arg(component, refusal));
        return nullptr;
    }
    auto library = std::make_unique<QLibrary>(file);
    // Missing symbols then make load() fail here with a reason, rather than at some later call.
    library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library->load()) {
        setWhy(why, QStringLiteral("The component %1 could not be loaded: %2").arg(component, library->errorString()));
        return nullptr;
    }
    const auto version = reinterpret_cast<tv_component_api_version_fn>(library->resolve("tv_component_api_version"));
    const auto factory = reinterpret_cast<tv_create_component_fn>(library->resolve("tv_create_component"));
    if (!version || !factory) {
        setWhy(why, QStringLiteral("The library of the component %1 is not a component of this program.").arg(component));
        // Deleting the QLibrary would leave the library mapped, so a refused one is unloaded
        // explicitly.
        library->unload();
        return nullptr;
    }
    // Compared before the factory is ever called here, because objects may cross over only when
    // both sides were built for the same interface.
    if (version() != kComponentApiVersion) {
        setWhy(why, QStringLiteral("The component %1 was built for another version of this program.").arg(component));
        library->unload();
        return nullptr;
    }
    QLibrary* kept = library.release();
    m_libraries.insert(file, kept);
    return kept;
}

// A built-in factory goes before a library of the same name: create then does not look in the
// folder at all. A null factory takes the entry out again.
void ComponentHost::registerBuiltIn(const QString& component, tv_create_component_fn factory)
{
    if (factory)
        m_builtIn.insert(component, factory);
    else
        m_builtIn.remove(component);
}

std::unique_ptr<ComponentObject> ComponentHost::create(const QString& className, QString* why)
{
    // Split at the first point: "Tax.Rate" gives Tax and Rate. "Tax.Rate.Old" leaves "Rate.Old",
    // refused for its point, and "Tax" or ".Rate" leaves an empty part, refused too.
    const qsizetype dot = className.indexOf(QLatin1Char('.'));
    const QString component = dot < 0 ? QString() : className.left(dot);
    const QString klass = dot < 0 ? QString() : className.mid(dot + 1);
    if (!isValidName(component) || !isValidName(klass)) {
        setWhy(why, QStringLiteral("The component class \"%1\" is refused: a class is named by a component and a "
                                   "class joined by a point, each of letters, digits and underscores only.")
                        .arg(className));
        return nullptr;
    }
    tv_create_component_fn factory = m_builtIn.value(component);
    if (!factory) {
        QLibrary* library = load(component, why);
        if (!library)
            return nullptr;
        // load keeps only libraries in which this symbol was found, so it resolves here.
        factory = reinterpret_cast<tv_create_component_fn>(library->resolve("tv_create_component"));
    }
    std::unique_ptr<ComponentObject> object;
    try {
        // The bytes of the class name live just until this call returns, so a factory must not
        // hold on to the pointer.
        object.reset(factory(klass.toLatin1().constData()));
    } catch (const std::exception& e) {
        setWhy(why, QStringLiteral("The component %1 failed to create its class %2: it threw \"%3\".")
                        .arg(component, klass, QString::fromLocal8Bit(e.what())));
        return nullptr;
    } catch (...) {
        setWhy(why, QStringLiteral("The component %1 failed to create its class %2: it threw an exception of "
                                   "unknown type.")
                        .arg(component, klass));
        return nullptr;
    }
    // A factory answers null for a class it does not know.
    if (!object) {
        setWhy(why, QStringLiteral("The component %1 has no class %2.").arg(component, klass));
        return nullptr;
    }
    return object;
}

std::unique_ptr<clsCalculate> ComponentHost::createCalculate(const QString& className, QString* why)
{
    return ofKind<clsCalculate>(create(className, why), ComponentKind::Calculate,
                                QStringLiteral("The class %1 is not a calculation class.").arg(className), why);
}

std::unique_ptr<clsValidate> ComponentHost::createValidate(const QString& className, QString* why)
{
    return ofKind<clsValidate>(create(className, why), ComponentKind::Validate,
                               QStringLiteral("The class %1 is not an edit-check class.").arg(className), why);
}

} // namespace tv
