#include <QtTest>

#include "cloud/cloudconfig.h"
#include "cloud/storageaccountconfigformat.h"
#include "cloud/storageaccountconverter.h"
#include "crypt/cryptns.h"
#include "testmain.h"

namespace C = NVL::Cloud::Config;
namespace R = NVB::Info::StorageAccountConfigFormat;
using NVB::Info::StorageAccountConverter;
using NVL::Cloud::Type;

using Config = QMap<QString, QVariant>;
Q_DECLARE_METATYPE(Config)

class TestStorageAccountConverter : public QObject
{
    Q_OBJECT

private slots:
    void shouldNeverStoreAClearSecret_data();
    void shouldNeverStoreAClearSecret();
    void shouldWriteRecordKeysNotConfigurationKeys();
    void shouldStoreSignatureAsInteger_data();
    void shouldStoreSignatureAsInteger();
    void shouldSplitBackblazeContainer();
    void shouldFailOnUndecipherableSecret();
    void shouldRefuseUnknownType();

private:
    static Config config(Type type, const Config& values);
};

Config TestStorageAccountConverter::config(Type type, const Config& values)
{
    Config result = values;
    result.insert(C::Type, NVL::Cloud::TypeName.value(type));
    return result;
}

void TestStorageAccountConverter::shouldNeverStoreAClearSecret_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<Config>("values");
    QTest::addColumn<QStringList>("secrets");

    QTest::newRow("S3") << 11
                        << Config {{C::AmazonS3Like::AccessKey, "AKIA"}, {C::AmazonS3Like::SecretKey, "s3-secret"},
                               {C::AmazonS3Like::Signature::Key, "V4"},
                               {NVL::Cloud::OperationConfig::ContainerName, "bucket"},
                               {NVL::Cloud::Api::Config::Http::Endpoint, "minio.local:9000"},
                               {NVL::Cloud::Api::Config::Http::UseSsl, false}}
                        << QStringList {"s3-secret"};
    QTest::newRow("Azure") << 3
                           << Config {{C::AzureBlob::Username, "acct"}, {C::AzureBlob::Password, "azure-secret"},
                                  {C::AzureBlob::AccountTypes::Key, "Public"},
                                  {NVL::Cloud::OperationConfig::ContainerName, "c"}}
                           << QStringList {"azure-secret"};
    QTest::newRow("B2") << 31
                        << Config {{C::BackBlaze::AccountId, "kid"}, {C::BackBlaze::ApplicationKey, "b2-secret"},
                               {NVL::Cloud::OperationConfig::ContainerName, "id42|bucket"}}
                        << QStringList {"b2-secret"};
    QTest::newRow("Google keys") << 7
                                 << Config {{C::GoogleStorage::AuthType, 0},
                                        {C::GoogleStorage::Auth_AccessAndSecretKey::AccessKey, "GOOG"},
                                        {C::GoogleStorage::Auth_AccessAndSecretKey::SecretKey, "g-secret"}}
                                 << QStringList {"g-secret"};
    QTest::newRow("Google service account")
        << 7
        << Config {{C::GoogleStorage::AuthType, 1},
               {C::GoogleStorage::Auth_ServiceAccount::ServiceAccount, "svc@example.iam"},
               {C::GoogleStorage::Auth_ServiceAccount::ProjectId, "project-77"},
               {C::GoogleStorage::Auth_ServiceAccount::PrivateKey, "cHJpdmF0ZQ=="}}
        << QStringList {"svc@example.iam", "project-77", "cHJpdmF0ZQ=="};
    QTest::newRow("Google installed app")
        << 7
        << Config {{C::GoogleStorage::AuthType, 2},
               {C::GoogleStorage::Auth_InstalledApplication::ProjectId, "project-88"},
               {C::GoogleStorage::Auth_InstalledApplication::RefreshToken, "refresh-token"}}
        << QStringList {"project-88", "refresh-token"};
    QTest::newRow("OpenStack") << 6
                               << Config {{C::OpenStack::Username, "swift"}, {C::OpenStack::ApiKey, "swift-secret"},
                                      {C::OpenStack::AuthType, 3}, {C::OpenStack::Auth_Keystore_V3::DomainName, "dom"},
                                      {C::OpenStack::Auth_Keystore_V3::UseScope::Key, 1},
                                      {C::OpenStack::Auth_Keystore_V3::UseScope::ProjectId, "p1"},
                                      {C::OpenStack::Auth_Keystore_V3::Region, "RegionOne"}}
                               << QStringList {"swift-secret"};
    QTest::newRow("SFTP password") << 33
                                   << Config {{C::Network::Address, "127.0.0.1"}, {C::Network::Port, 2222},
                                          {C::Network::KeepAlive, true}, {C::Network::UseProxy, false},
                                          {C::Network::Sftp::Path, "/srv/backup"}, {C::Network::Sftp::User, "backup"},
                                          {C::Network::Sftp::Password, "sftp-secret"}}
                                   << QStringList {"sftp-secret"};
    QTest::newRow("SFTP key") << 33
                              << Config {{C::Network::Address, "host"}, {C::Network::Sftp::User, "backup"},
                                     {C::Network::Sftp::PrivateKey, "-----BEGIN OPENSSH PRIVATE KEY-----\nabc\n"}}
                              << QStringList {"-----BEGIN OPENSSH PRIVATE KEY-----\nabc\n"};
}

void TestStorageAccountConverter::shouldNeverStoreAClearSecret()
{
    QFETCH(int, type);
    QFETCH(Config, values);
    QFETCH(QStringList, secrets);

    const Config original = config(static_cast<Type>(type), values);
    QString error;
    const QJsonObject record = StorageAccountConverter::toRecord(original, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(record.value(R::AccountType).toInt(), type);

    for (auto it = record.constBegin(); it != record.constEnd(); ++it) {
        const QString text = it.value().toVariant().toString();
        for (const QString& secret : secrets)
            QVERIFY2(!text.contains(secret), qPrintable(QStringLiteral("%1 holds a clear secret").arg(it.key())));
    }

    // Every secret is there, enciphered, and comes back as it was.
    const Config back = StorageAccountConverter::toCloudConfig(record, static_cast<Type>(type), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!back.value(C::Id).toUuid().isNull());
    Config expected = original;
    Config actual = back;
    actual.remove(C::Id);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(actual.value(it.key()).toString(), it.value().toString());
    QCOMPARE(actual.keys(), expected.keys());
}

void TestStorageAccountConverter::shouldWriteRecordKeysNotConfigurationKeys()
{
    const QJsonObject sftp = StorageAccountConverter::toRecord(
        config(Type::Sftp, {{C::Network::UseProxy, true}, {C::Network::Sftp::User, "u"}, {C::Network::Port, "2200"}}));
    QVERIFY(sftp.contains(QStringLiteral("UseProy")));
    QVERIFY(!sftp.contains(QStringLiteral("UseProxy")));
    QCOMPARE(sftp.value(QStringLiteral("UseProy")), QJsonValue(true));
    QCOMPARE(sftp.value(QStringLiteral("Port")), QJsonValue(2200));

    const QJsonObject azure = StorageAccountConverter::toRecord(config(Type::AzureBlob,
        {{C::AzureBlob::Username, "acct"}, {NVL::Cloud::Api::Config::Http::Endpoint, "https://stack.local/"}}));
    QCOMPARE(azure.value(QStringLiteral("UserName")).toString(), QStringLiteral("acct"));
    QVERIFY(!azure.contains(QStringLiteral("Username")));
    QCOMPARE(azure.value(QStringLiteral("Endpoint")).toString(), QStringLiteral("stack.local"));

    const QJsonObject openstack
        = StorageAccountConverter::toRecord(config(Type::Rackspace, {{C::OpenStack::Username, "swift"}}));
    QCOMPARE(openstack.value(QStringLiteral("UserName")).toString(), QStringLiteral("swift"));
    QVERIFY(!openstack.contains(QStringLiteral("Username")));
}

void TestStorageAccountConverter::shouldStoreSignatureAsInteger_data()
{
    QTest::addColumn<QString>("configValue");
    QTest::addColumn<int>("recordValue");

    QTest::newRow("V2") << "V2" << 2;
    QTest::newRow("V4") << "V4" << 4;
}

void TestStorageAccountConverter::shouldStoreSignatureAsInteger()
{
    QFETCH(QString, configValue);
    QFETCH(int, recordValue);

    const QJsonObject record
        = StorageAccountConverter::toRecord(config(Type::Minio, {{C::AmazonS3Like::Signature::Key, configValue}}));
    const QJsonValue stored = record.value(R::Cloud::AmazonS3Like::Signature);
    QVERIFY(stored.isDouble());
    QCOMPARE(stored.toInt(), recordValue);

    const Config back = StorageAccountConverter::toCloudConfig(record, Type::Minio);
    QCOMPARE(back.value(C::AmazonS3Like::Signature::Key).toString(), configValue);
}

void TestStorageAccountConverter::shouldSplitBackblazeContainer()
{
    const QJsonObject record = StorageAccountConverter::toRecord(
        config(Type::BackBlaze, {{NVL::Cloud::OperationConfig::ContainerName, "4a48fe8875c6214145260818|my-bucket"}}));
    QCOMPARE(record.value(QStringLiteral("ContainerName")).toString(), QStringLiteral("my-bucket"));
    QCOMPARE(record.value(QStringLiteral("ContainerId")).toString(), QStringLiteral("4a48fe8875c6214145260818"));
}

void TestStorageAccountConverter::shouldFailOnUndecipherableSecret()
{
    QJsonObject record {{R::Cloud::AzureBlob::UserName, "acct"}, {R::Cloud::AzureBlob::Password, "not enciphered"}};
    QString error;
    const Config config = StorageAccountConverter::toCloudConfig(record, Type::AzureBlob, &error);
    QVERIFY(config.isEmpty());
    QVERIFY(!error.isEmpty());
}

void TestStorageAccountConverter::shouldRefuseUnknownType()
{
    QString error;
    QVERIFY(StorageAccountConverter::toRecord({{C::Type, "Dropbox"}}, &error).isEmpty());
    QVERIFY(error.contains(QStringLiteral("Dropbox")));
    error.clear();
    QVERIFY(StorageAccountConverter::toCloudConfig(QJsonObject(), static_cast<Type>(32), &error).isEmpty());
    QVERIFY(!error.isEmpty());
}

NVB_TEST_GUILESS_MAIN(TestStorageAccountConverter)
#include "tst_storageaccountconverter.moc"
