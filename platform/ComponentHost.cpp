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

QString ComponentHost::libraryFile(const QString& component) const
{
    if (!isValidName(component))
        return {};
    const QDir folder(componentsFolder());
    for (const QString& name : candidateFiles(component)) {
        const QFileInfo info(folder.filePath(name));
        if (info.isFile())
            return info.absoluteFilePath();
    }
    return {};
}

QLibrary* ComponentHost::load(const QString& component, QString* why)
{
    const QString file = libraryFile(component);
    if (file.isEmpty()) {
        setWhy(why, QStringLiteral("The component %1 is not installed in %2.")
                        .arg(component, QDir::toNativeSeparators(componentsFolder())));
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
