#include "platform/ComponentHost.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QRegularExpression>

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
    if (!object)
        return nullptr;
    if (object->kind() != kind) {
        setWhy(why, refusal);
        return nullptr;
    }
    return std::unique_ptr<T>(static_cast<T*>(object.release()));
}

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

bool ComponentHost::isValidName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_]+$"));
    return pattern.match(name).hasMatch();
}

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
    const QDir dir(folder);
    for (const QString& name : candidateFiles(component)) {
        const QFileInfo info(dir.filePath(name));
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
            found.file = target;
        }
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
    if (QLibrary* loaded = m_libraries.value(file))
        return loaded;
    auto library = std::make_unique<QLibrary>(file);
    library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library->load()) {
        setWhy(why, QStringLiteral("The component %1 could not be loaded: %2").arg(component, library->errorString()));
        return nullptr;
    }
    const auto version = reinterpret_cast<tv_component_api_version_fn>(library->resolve("tv_component_api_version"));
    const auto factory = reinterpret_cast<tv_create_component_fn>(library->resolve("tv_create_component"));
    if (!version || !factory) {
        setWhy(why, QStringLiteral("The library of the component %1 is not a component of this program.").arg(component));
        library->unload();
        return nullptr;
    }
    if (version() != kComponentApiVersion) {
        setWhy(why, QStringLiteral("The component %1 was built for another version of this program.").arg(component));
        library->unload();
        return nullptr;
    }
    QLibrary* kept = library.release();
    m_libraries.insert(file, kept);
    return kept;
}

void ComponentHost::registerBuiltIn(const QString& component, tv_create_component_fn factory)
{
    if (factory)
        m_builtIn.insert(component, factory);
    else
        m_builtIn.remove(component);
}

std::unique_ptr<ComponentObject> ComponentHost::create(const QString& className, QString* why)
{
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
        factory = reinterpret_cast<tv_create_component_fn>(library->resolve("tv_create_component"));
    }
    std::unique_ptr<ComponentObject> object;
    try {
        object.reset(factory(klass.toLatin1().constData()));
    } catch (...) {
        object.reset();
    }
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
