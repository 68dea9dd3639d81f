#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include "cloud/cloudconfig.h"
#include "cloud/cloudtype.h"
#include "cloud/getprefixoperation.h"
#include "cloud/knownhosts.h"
#include "cloud/listingobject.h"
#include "cloud/operationerror.h"
#include "cloud/operationmanager.h"
#include "cloud/operations/listcontainers.h"
#include "cloud/operations/listing.h"
#include "cloud/sshprivatekey.h"
#include "core/bytename.h"
#include "sftptestserver.h"
#include "testmain.h"

using namespace NVL::Cloud;
using CloudConfig = QMap<QString, QVariant>;
using NvbTest::SftpTestServer;

// Runs against the OpenSSH server that tests/support/servers/sshd.sh starts;
// its folder comes in NVB_TEST_SSHD_DIR.
class TestSftpOperations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void shouldListRemotePathAndCompleteConfig_data();
    void shouldListRemotePathAndCompleteConfig();
    void shouldPassOnServersErrorForWrongPassword();
    void shouldRefuseKeyTheServerDoesNotKnow();
    void shouldOfferUnknownHostKeyAndConnectOnceAccepted();
    void shouldNameBothFingerprintsOfChangedHostKey();
    void shouldEndStalledServerAndFreeWorkers();
    void shouldListAndEnterFolderWithLatin1Name();
    void shouldLogInWithEncryptedKeyAndItsPassphrase();
    void shouldLogInThroughKeyboardInteractive();
    void shouldRefuseBadPrefixPathOrProxy_data();
    void shouldRefuseBadPrefixPathOrProxy();
    void shouldListAndCreateContainers();
    void shouldFindBackupPrefixes();
    void shouldDropListingRemovedWhileRunning();

private:
    enum class Auth { Key, Password };
    CloudConfig config(Auth auth) const;
    QSharedPointer<IOperation> runToEnd(const QSharedPointer<IOperation>& operation);
    static QStringList names(const QJsonArray& data);

    QString m_dir;
    QString m_data;
    int m_port = 0;
    QString m_user;
    QString m_password;
    QString m_privateKey;
    int m_stallPort = 0;
    int m_kbdPort = 0;
};

QStringList TestSftpOperations::names(const QJsonArray& data)
{
    QStringList result;
    for (const QJsonValue& value : data) {
        const Api::ListingObject object(value.toObject());
        result.append(object.name() + (object.isFolder() ? QStringLiteral("/") : QString()));
    }
    return result;
}

void TestSftpOperations::initTestCase()
{
    const SftpTestServer server;
    if (!server.require(__FILE__, __LINE__))
        return;
    m_dir = server.dir();
    m_port = server.port();
    m_user = server.user();
    m_password = server.password();
    m_privateKey = SftpTestServer::readFile(server.path(QStringLiteral("user_key")));
    m_data = server.path(QStringLiteral("data"));
    m_stallPort = server.text(QStringLiteral("stall_port")).toInt();
    m_kbdPort = server.text(QStringLiteral("kbd_port")).toInt();
    QVERIFY(m_stallPort > 0);
    QVERIFY(m_kbdPort > 0);
    QVERIFY(m_privateKey.contains(QStringLiteral("PRIVATE KEY")));
}

void TestSftpOperations::init()
{
    // The test runs as root and writes the remote folder directly; the server
    // reads it as the test user.
    QDir data(m_data);
    for (const QString& entry : data.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        QVERIFY(QFileInfo(data.filePath(entry)).isDir() ? QDir(data.filePath(entry)).removeRecursively()
                                                        : data.remove(entry));
    QVERIFY(data.mkpath(QStringLiteral("NVB_office/sub")));
    QVERIFY(data.mkpath(QStringLiteral("NVB_laptop")));
    QVERIFY(data.mkpath(QStringLiteral("other")));
    QFile file(data.filePath(QStringLiteral("NVB_office/sub/chunk.bin")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1000, 'x'));
    file.close();
    QFile note(data.filePath(QStringLiteral("readme.txt")));
    QVERIFY(note.open(QIODevice::WriteOnly));
    note.close();
}

void TestSftpOperations::cleanup()
{
    QVERIFY(OperationManager::instance().waitForDone(60000));
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(OperationManager::instance().count(), 0);
}

CloudConfig TestSftpOperations::config(Auth auth) const
{
    namespace Net = Config::Network;
    CloudConfig config {{Config::Id, QUuid::createUuid()}, {Config::Type, Name::Sftp},
        {Net::Address, QStringLiteral("127.0.0.1")}, {Net::Port, m_port}, {Net::KeepAlive, true},
        {Net::UseProxy, false}, {Net::Sftp::Path, m_data}, {Net::Sftp::User, m_user},
        {Net::Sftp::KnownHostsFile, m_dir + QStringLiteral("/known_hosts")},
        {Net::Sftp::GlobalKnownHostsFile, m_dir + QStringLiteral("/no-global-known-hosts")}};
    if (auth == Auth::Key)
        config.insert(Net::Sftp::PrivateKey, m_privateKey);
    else
        config.insert(Net::Sftp::Password, m_password);
    return config;
}

QSharedPointer<IOperation> TestSftpOperations::runToEnd(const QSharedPointer<IOperation>& operation)
{
    if (!operation)
        return operation;
    QSignalSpy spy(operation.data(), &IOperation::finished);
    operation->run();
    if (!spy.wait(60000))
        qWarning("operation did not finish");
    operation->remove();
    return operation;
}

void TestSftpOperations::shouldListRemotePathAndCompleteConfig_data()
{
    QTest::addColumn<bool>("withKey");
    QTest::newRow("private key") << true;
    QTest::newRow("password") << false;
}

void TestSftpOperations::shouldListRemotePathAndCompleteConfig()
{
    QFETCH(bool, withKey);
    const CloudConfig given = config(withKey ? Auth::Key : Auth::Password);
    const auto operation = runToEnd(OperationManager::instance().listing(given, QString(), "/", QString(), 0));
    QVERIFY2(!operation->isError(), qPrintable(operation->errorMessage()));
    QCOMPARE(operation->state(), int(IOperation::Finished));
    const auto* listing = qobject_cast<Operation::Listing*>(operation.data());
    QCOMPARE(names(listing->data()), QStringList({"NVB_laptop/", "NVB_office/", "other/", "readme.txt"}));

    const auto deep
        = runToEnd(OperationManager::instance().listing(given, m_data + "/NVB_office/", QString(), QString(), 0));
    QVERIFY2(!deep->isError(), qPrintable(deep->errorMessage()));
    const auto* deepListing = qobject_cast<Operation::Listing*>(deep.data());
    QCOMPARE(names(deepListing->data()), QStringList({"NVB_office/sub/", "NVB_office/sub/chunk.bin"}));
    QCOMPARE(Api::ListingObject(deepListing->data().last().toObject()).size(), qint64(1000));

    CloudConfig roundabout = given;
    roundabout.insert(Config::Network::Sftp::Path, m_data + QStringLiteral("/other/../NVB_office/"));
    roundabout.insert(Config::Network::Port, QString::number(m_port));
    const auto checked = runToEnd(OperationManager::instance().checkConfig(roundabout));
    QVERIFY2(!checked->isError(), qPrintable(checked->errorMessage()));
    const CloudConfig learnt = checked->cloudConfig();
    QCOMPARE(learnt.value(Config::Network::Sftp::Path).toString(), m_data + QStringLiteral("/NVB_office"));
    QCOMPARE(learnt.value(Config::Network::Port).toInt(), m_port);
    QCOMPARE(learnt.value(Config::Id), roundabout.value(Config::Id));
}

void TestSftpOperations::shouldPassOnServersErrorForWrongPassword()
{
    CloudConfig wrong = config(Auth::Password);
    wrong.insert(Config::Network::Sftp::Password, QStringLiteral("not-the-password"));
    const auto operation = runToEnd(OperationManager::instance().checkConfig(wrong));
    QVERIFY(operation->isError());
    QCOMPARE(operation->errorCode(), int(OperationError::AuthenticationFailed));
    QVERIFY2(
        operation->errorMessage().contains(QStringLiteral("Access denied")), qPrintable(operation->errorMessage()));
    QVERIFY2(operation->errorMessage().contains(m_user), qPrintable(operation->errorMessage()));
    QVERIFY(!operation->errorMessage().contains(QStringLiteral("not-the-password")));
}

void TestSftpOperations::shouldRefuseKeyTheServerDoesNotKnow()
{
    // The host's key is a valid private key, but not one the login accepts.
    CloudConfig wrong = config(Auth::Key);
    wrong.insert(
        Config::Network::Sftp::PrivateKey, SftpTestServer::readFile(m_dir + QStringLiteral("/other_host_key")));
    const auto operation = runToEnd(OperationManager::instance().listing(wrong, QString(), "/", QString(), 0));
    QCOMPARE(operation->errorCode(), int(OperationError::AuthenticationFailed));

    CloudConfig garbage = config(Auth::Key);
    garbage.insert(Config::Network::Sftp::PrivateKey, QStringLiteral("-----BEGIN OPENSSH PRIVATE KEY-----\nnope\n"));
    const auto unreadable = runToEnd(OperationManager::instance().listing(garbage, QString(), "/", QString(), 0));
    QCOMPARE(unreadable->errorCode(), int(OperationError::InvalidConfig));
}

void TestSftpOperations::shouldOfferUnknownHostKeyAndConnectOnceAccepted()
{
    QTemporaryDir home;
    const QString knownHosts = home.filePath(QStringLiteral("ssh/known_hosts"));
    CloudConfig given = config(Auth::Key);
    given.insert(Config::Network::Sftp::KnownHostsFile, knownHosts);
    const auto refused = runToEnd(OperationManager::instance().listing(given, QString(), "/", QString(), 0));
    QCOMPARE(refused->errorCode(), int(OperationError::HostKeyNotTrusted));
    QVERIFY2(!QFileInfo::exists(knownHosts), "an unknown key is never learnt silently");
    const QString fingerprint = SftpTestServer::readFile(m_dir + QStringLiteral("/host_fingerprint")).trimmed();
    const CloudConfig offered = refused->cloudConfig();
    QCOMPARE(offered.value(Config::Network::Sftp::OfferedHostKeyFingerprint).toString(), fingerprint);
    QVERIFY2(refused->errorMessage().contains(fingerprint), qPrintable(refused->errorMessage()));
    QVERIFY(!refused->errorMessage().contains(QStringLiteral("ssh-keyscan")));

    QCOMPARE(KnownHosts::accept(offered), QString());
    QVERIFY(SftpTestServer::readFile(knownHosts).startsWith(QStringLiteral("[127.0.0.1]:%1 ssh-ed25519 ").arg(m_port)));
    const auto accepted = runToEnd(OperationManager::instance().listing(given, QString(), "/", QString(), 0));
    QVERIFY2(!accepted->isError(), qPrintable(accepted->errorMessage()));

    // Accepted for that host:port only: the same server under another port
    // is still a stranger.
    CloudConfig otherPort = given;
    otherPort.insert(Config::Network::Port, m_kbdPort);
    otherPort.insert(Config::Network::Sftp::Password, m_password);
    otherPort.remove(Config::Network::Sftp::PrivateKey);
    const auto stranger = runToEnd(OperationManager::instance().checkConfig(otherPort));
    QCOMPARE(stranger->errorCode(), int(OperationError::HostKeyNotTrusted));

    // The machine-wide file counts as well.
    CloudConfig global = config(Auth::Key);
    global.insert(Config::Network::Sftp::KnownHostsFile, home.filePath(QStringLiteral("empty")));
    global.insert(Config::Network::Sftp::GlobalKnownHostsFile, m_dir + QStringLiteral("/known_hosts"));
    const auto viaGlobal = runToEnd(OperationManager::instance().checkConfig(global));
    QVERIFY2(!viaGlobal->isError(), qPrintable(viaGlobal->errorMessage()));
}

void TestSftpOperations::shouldNameBothFingerprintsOfChangedHostKey()
{
    CloudConfig given = config(Auth::Password);
    given.insert(Config::Network::Sftp::KnownHostsFile, m_dir + QStringLiteral("/known_hosts_changed"));
    const auto operation = runToEnd(OperationManager::instance().checkConfig(given));
    QCOMPARE(operation->errorCode(), int(OperationError::HostKeyNotTrusted));
    const QString message = operation->errorMessage();
    QVERIFY2(message.contains(QStringLiteral("has changed")), qPrintable(message));
    QProcess keygen;
    keygen.start(QStringLiteral("ssh-keygen"), {"-l", "-E", "sha256", "-f", m_dir + "/other_host_key.pub"});
    QVERIFY(keygen.waitForFinished(10000));
    const QString recorded = QString::fromUtf8(keygen.readAllStandardOutput()).section(QLatin1Char(' '), 1, 1);
    QVERIFY(recorded.startsWith(QStringLiteral("SHA256:")));
    QVERIFY2(message.contains(recorded), qPrintable(message));
    QVERIFY2(message.contains(SftpTestServer::readFile(m_dir + QStringLiteral("/host_fingerprint")).trimmed()),
        qPrintable(message));
    QCOMPARE(operation->cloudConfig().value(Config::Network::Sftp::KnownHostKeyFingerprint).toString(), recorded);
}

void TestSftpOperations::shouldEndStalledServerAndFreeWorkers()
{
    OperationManager& manager = OperationManager::instance();
    CloudConfig stalled = config(Auth::Password);
    stalled.insert(Config::Network::Port, m_stallPort);
    stalled.insert(Config::Network::Sftp::Timeout, 2);

    // Its login succeeds, then SFTP never answers: the deadline ends it.
    QElapsedTimer clock;
    clock.start();
    const auto ended = runToEnd(manager.listing(stalled, QString(), "/", QString(), 0));
    QCOMPARE(ended->errorCode(), int(OperationError::Timeout));
    QVERIFY2(ended->errorMessage().contains(QStringLiteral("did not answer within 2 s while starting SFTP")),
        qPrintable(ended->errorMessage()));
    QVERIFY2(clock.elapsed() < 20000, "the deadline of each step holds");

    // Cancel closes the connection: the worker is free at once, not after
    // the (long) deadline.
    stalled.insert(Config::Network::Sftp::Timeout, 120);
    QSharedPointer<IOperation> cancelled = manager.listing(stalled, QString(), "/", QString(), 0);
    cancelled->run();
    QTest::qWait(1500);
    QCOMPARE(manager.runningJobs(), 1);
    clock.restart();
    cancelled->remove();
    QTRY_COMPARE_WITH_TIMEOUT(manager.runningJobs(), 0, 5000);
    QVERIFY(clock.elapsed() < 5000);

    // Eight stalled operations pending do not hold back a healthy server.
    QList<QSharedPointer<IOperation>> pending;
    for (int i = 0; i < 8; ++i) {
        pending.append(manager.listing(stalled, QString(), "/", QString(), 0));
        pending.last()->run();
    }
    const auto healthy = runToEnd(manager.listing(config(Auth::Key), QString(), "/", QString(), 0));
    QVERIFY2(!healthy->isError(), qPrintable(healthy->errorMessage()));
    QCOMPARE(healthy->state(), int(IOperation::Finished));
    QCOMPARE(manager.runningJobs(), 8);

    // What the application does at exit: every worker stops, promptly.
    clock.restart();
    QVERIFY(manager.stopWorkers(10000));
    QVERIFY(clock.elapsed() < 10000);
    QCOMPARE(manager.runningJobs(), 0);
    for (const auto& operation : qAsConst(pending))
        operation->remove();
}

void TestSftpOperations::shouldListAndEnterFolderWithLatin1Name()
{
    // "café" written by an old Latin-1 system: the name is no UTF-8.
    const QByteArray latin1 = QFile::encodeName(m_data) + "/caf\xe9";
    const QByteArray innerFile = latin1 + "/inside.txt";
    // QDir cannot name these bytes, so the next init() could not remove them.
    const auto removeRaw = qScopeGuard([latin1, innerFile]() {
        ::unlink(innerFile.constData());
        ::rmdir(latin1.constData());
    });
    QVERIFY(::mkdir(latin1.constData(), 0755) == 0);
    FILE* file = ::fopen(innerFile.constData(), "w");
    QVERIFY(file);
    ::fclose(file);

    const auto top = runToEnd(OperationManager::instance().listing(config(Auth::Key), QString(), "/", QString(), 0));
    QVERIFY2(!top->isError(), qPrintable(top->errorMessage()));
    QString folderKey;
    for (const QJsonValue& value : qobject_cast<Operation::Listing*>(top.data())->data()) {
        const Api::ListingObject object(value.toObject());
        if (NVL::ByteName::encode(object.name()) == QByteArray("caf\xe9"))
            folderKey = object.name();
    }
    QVERIFY2(!folderKey.isEmpty(), "the Latin-1 folder is listed under a name that maps back to its bytes");
    QCOMPARE(NVL::ByteName::display(folderKey), QStringLiteral("caf\\xe9"));

    const auto entered = runToEnd(
        OperationManager::instance().listing(config(Auth::Key), folderKey + QLatin1Char('/'), "/", QString(), 0));
    QVERIFY2(!entered->isError(), qPrintable(entered->errorMessage()));
    QCOMPARE(names(qobject_cast<Operation::Listing*>(entered.data())->data()),
        QStringList({folderKey + QStringLiteral("/inside.txt")}));

    const auto everything
        = runToEnd(OperationManager::instance().listing(config(Auth::Key), QString(), QString(), QString(), 0));
    QVERIFY2(!everything->isError(), qPrintable(everything->errorMessage()));
    QVERIFY(names(qobject_cast<Operation::Listing*>(everything.data())->data())
                .contains(folderKey + QStringLiteral("/inside.txt")));
}

void TestSftpOperations::shouldLogInWithEncryptedKeyAndItsPassphrase()
{
    const SshPrivateKey::Loaded key = SshPrivateKey::read(m_dir + QStringLiteral("/enc_key"));
    QCOMPARE(key.error, QString());
    QVERIFY(key.encrypted);
    QVERIFY(!SshPrivateKey::read(m_dir + QStringLiteral("/user_key")).encrypted);

    CloudConfig given = config(Auth::Key);
    given.insert(Config::Network::Sftp::PrivateKey, key.text);
    const auto locked = runToEnd(OperationManager::instance().checkConfig(given));
    QCOMPARE(locked->errorCode(), int(OperationError::InvalidConfig));
    QVERIFY2(locked->errorMessage().contains(QStringLiteral("passphrase")), qPrintable(locked->errorMessage()));

    given.insert(Config::Network::Sftp::Passphrase,
        SftpTestServer::readFile(m_dir + QStringLiteral("/enc_passphrase")).trimmed());
    const auto unlocked = runToEnd(OperationManager::instance().checkConfig(given));
    QVERIFY2(!unlocked->isError(), qPrintable(unlocked->errorMessage()));
}

void TestSftpOperations::shouldLogInThroughKeyboardInteractive()
{
    CloudConfig given = config(Auth::Password);
    given.insert(Config::Network::Port, m_kbdPort);
    const auto operation = runToEnd(OperationManager::instance().listing(given, QString(), "/", QString(), 0));
    QVERIFY2(!operation->isError(), qPrintable(operation->errorMessage()));

    given.insert(Config::Network::Sftp::Password, QStringLiteral("not-the-password"));
    const auto wrong = runToEnd(OperationManager::instance().checkConfig(given));
    QCOMPARE(wrong->errorCode(), int(OperationError::AuthenticationFailed));
}

void TestSftpOperations::shouldRefuseBadPrefixPathOrProxy_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("proxy");
    QTest::addColumn<int>("code");
    const int invalid = int(OperationError::InvalidName);
    QTest::newRow("parent") << QStringLiteral("../") << QString() << false << invalid;
    QTest::newRow("parent then name") << QStringLiteral("../data/NVB_") << QString() << false << invalid;
    QTest::newRow("inner parent") << QStringLiteral("NVB_office/../../") << QString() << false << invalid;
    QTest::newRow("current") << QStringLiteral("./NVB_") << QString() << false << invalid;
    QTest::newRow("missing folder") << QString() << QStringLiteral("/no-such-folder") << false
                                    << int(OperationError::NotFound);
    QTest::newRow("proxy") << QString() << QString() << true << int(OperationError::NotSupported);
}

void TestSftpOperations::shouldRefuseBadPrefixPathOrProxy()
{
    QFETCH(QString, prefix);
    QFETCH(QString, path);
    QFETCH(bool, proxy);
    QFETCH(int, code);
    CloudConfig given = config(Auth::Key);
    given.insert(Config::Network::Sftp::Path, m_data + path);
    given.insert(Config::Network::UseProxy, proxy);
    const auto operation = runToEnd(OperationManager::instance().listing(given, prefix, "/", QString(), 0));
    QCOMPARE(operation->errorCode(), code);
    if (!path.isEmpty())
        QVERIFY2(operation->errorMessage().contains(path.mid(1)), qPrintable(operation->errorMessage()));
}

void TestSftpOperations::shouldListAndCreateContainers()
{
    const auto created = runToEnd(
        OperationManager::instance().createContainer(config(Auth::Key), QJsonObject {{"Name", "made-by-test"}}));
    QVERIFY2(!created->isError(), qPrintable(created->errorMessage()));
    QVERIFY(QFileInfo(m_data + QStringLiteral("/made-by-test")).isDir());

    const auto again = runToEnd(
        OperationManager::instance().createContainer(config(Auth::Key), QJsonObject {{"Name", "made-by-test"}}));
    QVERIFY(again->isError());

    const auto listed = runToEnd(OperationManager::instance().listContainers(config(Auth::Password)));
    QVERIFY2(!listed->isError(), qPrintable(listed->errorMessage()));
    const auto* list = qobject_cast<Operation::ListContainers*>(listed.data());
    QStringList containers;
    for (const QJsonValue& value : list->data())
        containers.append(value.toObject().value("Name").toString());
    QCOMPARE(containers, QStringList({"NVB_laptop", "NVB_office", "made-by-test", "other"}));
}

void TestSftpOperations::shouldFindBackupPrefixes()
{
    NVB::Operation::GetPrefixOperation operation(config(Auth::Key), QStringLiteral("NVB_"));
    QSignalSpy finished(&operation, &NVB::Operation::GetPrefixOperation::finished);
    QSignalSpy error(&operation, &NVB::Operation::GetPrefixOperation::error);
    operation.exec();
    QVERIFY(finished.wait(60000));
    QCOMPARE(error.count(), 0);
    QCOMPARE(finished.first().at(1).toStringList(), QStringList({"laptop", "office"}));
}

void TestSftpOperations::shouldDropListingRemovedWhileRunning()
{
    // As a dialog does: it holds the operation, the user cancels, the pointer
    // is cleared; the worker ends its session with nobody to report to, and
    // a finish arriving afterwards finds nothing to do.
    QSharedPointer<IOperation> held
        = OperationManager::instance().listing(config(Auth::Password), QString(), QString(), QString(), 0);
    int reactions = 0;
    connect(held.data(), &IOperation::finished, this, [&reactions]() { ++reactions; });
    const QPointer<IOperation> watch = held.data();
    held->run();
    QCOMPARE(held->state(), int(IOperation::Running));
    held->remove();
    QCOMPARE(OperationManager::instance().count(), 0);
    QSharedPointer<IOperation> keptAlive = held;
    held.reset();
    QVERIFY(OperationManager::instance().waitForDone(60000));
    QTest::qWait(50);
    QCOMPARE(reactions, 0);
    QCOMPARE(keptAlive->state(), int(IOperation::Cancelled));
    QVERIFY(!keptAlive->isComplite());
    keptAlive.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(watch.isNull());
}

NVB_TEST_GUILESS_MAIN(TestSftpOperations)
#include "tst_sftpoperations.moc"
