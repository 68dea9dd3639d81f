#include <QtTest>

#include <unistd.h>

#include "cloud/cloudconfig.h"
#include "cloud/cloudtype.h"
#include "cloud/getprefixoperation.h"
#include "cloud/listingobject.h"
#include "cloud/operationerror.h"
#include "cloud/operationmanager.h"
#include "cloud/operations/listcontainers.h"
#include "cloud/operations/listing.h"
#include "testmain.h"

using namespace NVL::Cloud;
using CloudConfig = QMap<QString, QVariant>;

// Runs against the OpenSSH server that tests/support/servers/sshd.sh starts;
// its folder comes in NVB_TEST_SSHD_DIR.
class TestSftpOperations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void shouldListRemotePath_data();
    void shouldListRemotePath();
    void shouldCheckConfigAndCompleteIt_data();
    void shouldCheckConfigAndCompleteIt();
    void shouldPassOnServersErrorForWrongPassword();
    void shouldRefuseKeyTheServerDoesNotKnow();
    void shouldRefuseUnknownHostKey();
    void shouldRefuseChangedHostKey();
    void shouldReportMissingRemotePath();
    void shouldListAndCreateContainers();
    void shouldFindBackupPrefixes();
    void shouldRefuseProxyHonestly();
    void shouldDropListingRemovedWhileRunning();
    void shouldIgnoreLateFinishOfRemovedListing();

private:
    enum class Auth { Key, Password };
    CloudConfig config(Auth auth) const;
    QSharedPointer<IOperation> runToEnd(const QSharedPointer<IOperation>& operation);
    static QString readFile(const QString& path);
    static QStringList names(const QJsonArray& data);

    QString m_dir;
    QString m_data;
    int m_port = 0;
    QString m_user;
    QString m_password;
    QString m_privateKey;
};

QString TestSftpOperations::readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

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
    m_dir = qEnvironmentVariable("NVB_TEST_SSHD_DIR");
    QString reason;
    if (m_dir.isEmpty())
        reason = QStringLiteral("NVB_TEST_SSHD_DIR is not set; run through ctest or start "
                                "tests/support/servers/sshd.sh yourself");
    else if (QFileInfo::exists(m_dir + QStringLiteral("/unavailable")))
        reason = readFile(m_dir + QStringLiteral("/unavailable")).trimmed();
    else if (!QFileInfo::exists(m_dir + QStringLiteral("/port")))
        reason = QStringLiteral("no SFTP test server runs in %1").arg(m_dir);
    if (!reason.isEmpty()) {
        const QByteArray text = QStringLiteral("SFTP test server unavailable: %1").arg(reason).toUtf8();
        // A skipped suite in CI would hide a broken SFTP client: when the
        // fixture ran as root, the server had everything it needs.
        if (qEnvironmentVariableIsSet("CI") || (!m_dir.isEmpty() && ::geteuid() == 0))
            QFAIL(text.constData());
        QSKIP(text.constData());
    }
    m_port = readFile(m_dir + QStringLiteral("/port")).trimmed().toInt();
    m_user = readFile(m_dir + QStringLiteral("/user")).trimmed();
    m_password = readFile(m_dir + QStringLiteral("/password")).trimmed();
    m_privateKey = readFile(m_dir + QStringLiteral("/user_key"));
    m_data = m_dir + QStringLiteral("/data");
    QVERIFY(m_port > 0);
    QVERIFY(!m_user.isEmpty());
    QVERIFY(!m_password.isEmpty());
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
        {Net::Sftp::KnownHostsFile, m_dir + QStringLiteral("/known_hosts")}};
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

void TestSftpOperations::shouldListRemotePath_data()
{
    QTest::addColumn<bool>("withKey");
    QTest::newRow("private key") << true;
    QTest::newRow("password") << false;
}

void TestSftpOperations::shouldListRemotePath()
{
    QFETCH(bool, withKey);

    const auto operation = runToEnd(OperationManager::instance().listing(
        config(withKey ? Auth::Key : Auth::Password), QString(), "/", QString(), 0));
    QVERIFY(operation);
    QVERIFY2(!operation->isError(), qPrintable(operation->errorMessage()));
    QCOMPARE(operation->state(), int(IOperation::Finished));
    const auto* listing = qobject_cast<Operation::Listing*>(operation.data());
    QCOMPARE(names(listing->data()), QStringList({"NVB_laptop/", "NVB_office/", "other/", "readme.txt"}));

    const auto deep = runToEnd(OperationManager::instance().listing(
        config(withKey ? Auth::Key : Auth::Password), m_data + "/NVB_office/", QString(), QString(), 0));
    QVERIFY2(!deep->isError(), qPrintable(deep->errorMessage()));
    const auto* deepListing = qobject_cast<Operation::Listing*>(deep.data());
    QCOMPARE(names(deepListing->data()), QStringList({"NVB_office/sub/", "NVB_office/sub/chunk.bin"}));
    QCOMPARE(Api::ListingObject(deepListing->data().last().toObject()).size(), qint64(1000));
}

void TestSftpOperations::shouldCheckConfigAndCompleteIt_data()
{
    QTest::addColumn<bool>("withKey");
    QTest::newRow("private key") << true;
    QTest::newRow("password") << false;
}

void TestSftpOperations::shouldCheckConfigAndCompleteIt()
{
    QFETCH(bool, withKey);

    CloudConfig given = config(withKey ? Auth::Key : Auth::Password);
    given.insert(Config::Network::Sftp::Path, m_data + QStringLiteral("/other/../NVB_office/"));
    given.insert(Config::Network::Port, QString::number(m_port));
    const auto operation = runToEnd(OperationManager::instance().checkConfig(given));
    QVERIFY2(!operation->isError(), qPrintable(operation->errorMessage()));
    QCOMPARE(operation->type(), OperationType::CheckConfig);
    const CloudConfig learnt = operation->cloudConfig();
    QCOMPARE(learnt.value(Config::Network::Sftp::Path).toString(), m_data + QStringLiteral("/NVB_office"));
    QCOMPARE(learnt.value(Config::Network::Port).toInt(), m_port);
    QCOMPARE(learnt.value(Config::Id), given.value(Config::Id));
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
    wrong.insert(Config::Network::Sftp::PrivateKey, readFile(m_dir + QStringLiteral("/other_host_key")));
    const auto operation = runToEnd(OperationManager::instance().listing(wrong, QString(), "/", QString(), 0));
    QCOMPARE(operation->errorCode(), int(OperationError::AuthenticationFailed));

    CloudConfig garbage = config(Auth::Key);
    garbage.insert(Config::Network::Sftp::PrivateKey, QStringLiteral("-----BEGIN OPENSSH PRIVATE KEY-----\nnope\n"));
    const auto unreadable = runToEnd(OperationManager::instance().listing(garbage, QString(), "/", QString(), 0));
    QCOMPARE(unreadable->errorCode(), int(OperationError::InvalidConfig));
}

void TestSftpOperations::shouldRefuseUnknownHostKey()
{
    QTemporaryDir empty;
    CloudConfig given = config(Auth::Key);
    const QString knownHosts = empty.filePath(QStringLiteral("known_hosts"));
    given.insert(Config::Network::Sftp::KnownHostsFile, knownHosts);
    const auto operation = runToEnd(OperationManager::instance().listing(given, QString(), "/", QString(), 0));
    QCOMPARE(operation->errorCode(), int(OperationError::HostKeyNotTrusted));
    const QString message = operation->errorMessage();
    QVERIFY2(message.contains(QStringLiteral("is unknown")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("SHA256:")), qPrintable(message));
    QVERIFY2(message.contains(knownHosts), qPrintable(message));
    QVERIFY2(!QFileInfo::exists(knownHosts), "an unknown key is never learnt silently");
}

void TestSftpOperations::shouldRefuseChangedHostKey()
{
    CloudConfig given = config(Auth::Password);
    given.insert(Config::Network::Sftp::KnownHostsFile, m_dir + QStringLiteral("/known_hosts_changed"));
    const auto operation = runToEnd(OperationManager::instance().checkConfig(given));
    QCOMPARE(operation->errorCode(), int(OperationError::HostKeyNotTrusted));
    QVERIFY2(operation->errorMessage().contains(QStringLiteral("has changed")), qPrintable(operation->errorMessage()));
}

void TestSftpOperations::shouldReportMissingRemotePath()
{
    CloudConfig given = config(Auth::Key);
    given.insert(Config::Network::Sftp::Path, m_data + QStringLiteral("/no-such-folder"));
    const auto operation = runToEnd(OperationManager::instance().listing(given, QString(), "/", QString(), 0));
    QCOMPARE(operation->errorCode(), int(OperationError::NotFound));
    QVERIFY2(
        operation->errorMessage().contains(QStringLiteral("no-such-folder")), qPrintable(operation->errorMessage()));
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

void TestSftpOperations::shouldRefuseProxyHonestly()
{
    CloudConfig given = config(Auth::Key);
    given.insert(Config::Network::UseProxy, true);
    const auto operation = runToEnd(OperationManager::instance().checkConfig(given));
    QCOMPARE(operation->errorCode(), int(OperationError::NotSupported));
}

void TestSftpOperations::shouldDropListingRemovedWhileRunning()
{
    QPointer<IOperation> watch;
    {
        QSharedPointer<IOperation> operation
            = OperationManager::instance().listing(config(Auth::Password), QString(), QString(), QString(), 0);
        watch = operation.data();
        operation->run();
        QCOMPARE(operation->state(), int(IOperation::Running));
        operation->remove();
        QCOMPARE(OperationManager::instance().count(), 0);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(watch.isNull());
    // The worker finishes its session with nobody to report to.
    QVERIFY(OperationManager::instance().waitForDone(60000));
    QCoreApplication::processEvents();
}

void TestSftpOperations::shouldIgnoreLateFinishOfRemovedListing()
{
    // As a dialog does: it holds the operation, the user cancels, the pointer
    // is cleared; a finish arriving afterwards must find nothing to do.
    QSharedPointer<IOperation> held
        = OperationManager::instance().listing(config(Auth::Key), QString(), "/", QString(), 0);
    int reactions = 0;
    connect(held.data(), &IOperation::finished, this, [&reactions]() { ++reactions; });
    const QPointer<IOperation> watch = held.data();
    held->run();
    held->remove();
    const QSharedPointer<IOperation> keptAlive = held;
    held.reset();

    QVERIFY(OperationManager::instance().waitForDone(60000));
    QTest::qWait(50);
    QCOMPARE(reactions, 0);
    QVERIFY(watch);
    QCOMPARE(keptAlive->state(), int(IOperation::Cancelled));
    QVERIFY(!keptAlive->isComplite());
}

NVB_TEST_GUILESS_MAIN(TestSftpOperations)
#include "tst_sftpoperations.moc"
