#include <QtTest>

#include "commands/commandrouter.h"
#include "core/engine.h"
#include "crypt/cryptns.h"
#include "server/notifier.h"
#include "store/enginestore.h"
#include "testmain.h"

using namespace NVB::Engine;

// What SaveStorage lets into the store.
class TestStorageCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void shouldRefuseUnsafeRecords_data();
    void shouldRefuseUnsafeRecords();

private:
    QJsonObject save(const QString& prefix, const QJsonObject& params);

    QTemporaryDir m_dir;
    EngineStore m_store;
    Notifier m_notifier;
    Engine* m_engine = nullptr;
    CommandRouter* m_router = nullptr;
};

void TestStorageCommands::initTestCase()
{
    QVERIFY(m_store.open(m_dir.filePath(QStringLiteral("engine.db"))));
    m_notifier.setSink([](const QJsonObject&) {});
    m_engine = new Engine(&m_store, &m_notifier, this);
    m_router = new CommandRouter(m_engine);
}

void TestStorageCommands::cleanupTestCase()
{
    delete m_router;
}

QJsonObject TestStorageCommands::save(const QString& prefix, const QJsonObject& params)
{
    const QJsonObject request {{"type", "request"}, {"id", QUuid::createUuid().toString()}, {"command", "SaveStorage"},
        {"params",
            QJsonObject {{"ID", QUuid::createUuid().toString()}, {"displayName", "NAS"}, {"type", 33},
                {"prefix", prefix}, {"params", params}}}};
    return m_router->handle(request);
}

void TestStorageCommands::shouldRefuseUnsafeRecords_data()
{
    const QString secret = SHARED::cryptNS::encrypt_local_password(QStringLiteral("s3cret"));
    const QJsonObject good {{"Address", "nas"}, {"Path", "/srv/backup"}, {"User", "me"}, {"Password", secret}};
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QJsonObject>("params");
    QTest::addColumn<QString>("error");

    QTest::newRow("enciphered") << "office" << good << QString();
    QJsonObject clear = good;
    clear.insert("Password", "s3cret");
    QTest::newRow("clear password") << "office" << clear << "\"Password\" of the account is not enciphered";
    QJsonObject clearKey = good;
    clearKey.insert("PrivateKey", "-----BEGIN OPENSSH PRIVATE KEY-----");
    QTest::newRow("clear key") << "office" << clearKey << "\"PrivateKey\" of the account is not enciphered";
    QJsonObject number = good;
    number.insert("Password", 1234);
    QTest::newRow("secret of another type") << "office" << number << "not enciphered";
    QTest::newRow("parent prefix") << ".." << good << "\"..\" segment";
    QTest::newRow("prefix leaving root") << "../secret" << good << "\"..\" segment";
    QTest::newRow("current prefix") << "." << good << "\".\" segment";
    QJsonObject escaping = good;
    escaping.insert("Path", "/srv/backup/../../etc");
    QTest::newRow("path with parent") << "office" << escaping << "\"..\" segment";
}

void TestStorageCommands::shouldRefuseUnsafeRecords()
{
    QFETCH(QString, prefix);
    QFETCH(QJsonObject, params);
    QFETCH(QString, error);
    const int before = m_store.accounts().size();
    const QJsonObject reply = save(prefix, params);
    if (error.isEmpty()) {
        QCOMPARE(reply.value("status").toString(), QStringLiteral("success"));
        QCOMPARE(m_store.accounts().size(), before + 1);
        return;
    }
    QCOMPARE(reply.value("status").toString(), QStringLiteral("error"));
    QVERIFY2(
        reply.value("error_string").toString().contains(error), qPrintable(reply.value("error_string").toString()));
    QCOMPARE(m_store.accounts().size(), before);
}

NVB_TEST_GUILESS_MAIN(TestStorageCommands)
#include "tst_storagecommands.moc"
