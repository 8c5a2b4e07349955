// The keyring module: the system keyring through QtKeychain, loaded by SecretStore when first needed.
#include "exchange/KeyringModule.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <qt6keychain/keychain.h>

#include <functional>
#include <memory>

namespace {

struct KeyringAnswer {
    bool answered = false;
    QKeychain::Error error = QKeychain::OtherError;
    QString value;
};

KeyringAnswer runJob(QKeychain::Job* job, const std::function<QString(QKeychain::Job*)>& read = {})
{
    // The answer outlives a timed-out wait: a late job writes into it, not into a gone frame.
    auto answer = std::make_shared<KeyringAnswer>();
    // The caller holds this loop as a wait of the program's: typing is held, presses refused.
    QEventLoop loop;
    QPointer<QEventLoop> waiting(&loop);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    QObject::connect(job, &QKeychain::Job::finished, [answer, waiting, read](QKeychain::Job* done) {
        answer->answered = true;
        answer->error = done->error();
        if (done->error() == QKeychain::NoError && read)
            answer->value = read(done);
        if (waiting)
            waiting->quit();
    });
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    job->start();
    if (!answer->answered)
        loop.exec();
    KeyringAnswer result = *answer;
    answer->value.fill(QChar(0));
    return result;
}

bool keyringRead(const QString& service, const QString& name, QString* value)
{
    auto* job = new QKeychain::ReadPasswordJob(service);
    job->setKey(name);
    const KeyringAnswer answer =
        runJob(job, [](QKeychain::Job* done) { return static_cast<QKeychain::ReadPasswordJob*>(done)->textData(); });
    if (!answer.answered || answer.error != QKeychain::NoError)
        return false;
    *value = answer.value;
    return true;
}

bool keyringWrite(const QString& service, const QString& name, const QString& value)
{
    auto* job = new QKeychain::WritePasswordJob(service);
    job->setKey(name);
    job->setTextData(value);
    const KeyringAnswer answer = runJob(job);
    return answer.answered && answer.error == QKeychain::NoError;
}

void keyringRemove(const QString& service, const QString& name)
{
    auto* job = new QKeychain::DeletePasswordJob(service);
    job->setKey(name);
    runJob(job);
}

const tv::keyring::Functions kFunctions{&keyringRead, &keyringWrite, &keyringRemove};

}  // namespace

extern "C" Q_DECL_EXPORT const tv::keyring::Functions* tv_keyring_functions(int interfaceVersion)
{
    return interfaceVersion == tv::keyring::kInterfaceVersion ? &kFunctions : nullptr;
}
