// The updater and the documentation downloader against the local update server: the check chain,
// https with a test CA, the schedule, downloads that are kept only when complete, and the
// documents.

#include "KxUpdater.h"
#include "UpdateRules.h"
#include "UpdaterTestSupport.h"
#include "kxProgressDialog.h"
#include "kxUserDocDialog.h"
#include "LogCapture.h"

#include <QAbstractNetworkCache>
#include <QBuffer>
#include <QCheckBox>
#include <QFileInfo>
#include <QJsonArray>
#include <QNetworkReply>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>

#include <sys/stat.h>

using namespace update_test;

namespace {

class UpdateSettingsEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        qputenv("HOME", folder_.path().toLocal8Bit());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path() + "/config");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder_.path() + "/config");
        QCoreApplication::setOrganizationName(QStringLiteral("Tervik"));
        QCoreApplication::setApplicationName(QStringLiteral("SelvaneUpdateTest"));
    }

private:
    QTemporaryDir folder_;
};

const auto* const g_update_environment = ::testing::AddGlobalTestEnvironment(new UpdateSettingsEnvironment);

// A network cache with one fresh entry: a request for it is answered from here without the
// network, with status 200, a length of `announced` and `body`. Such a reply ends without an error
// whatever its body holds, as one does that Qt ends cleanly when the server closed the connection.
class OneEntryCache : public QAbstractNetworkCache {
public:
    OneEntryCache(const QUrl& url, const QByteArray& body, qint64 announced)
        : url_(url)
        , body_(body)
        , announced_(announced)
    {
    }
    QNetworkCacheMetaData metaData(const QUrl& url) override
    {
        if (url != url_)
            return {};
        QNetworkCacheMetaData meta;
        meta.setUrl(url_);
        meta.setRawHeaders({ { "Content-Type", "application/pdf" },
            { "Content-Length", QByteArray::number(announced_) } });
        meta.setAttributes({ { QNetworkRequest::HttpStatusCodeAttribute, 200 },
            { QNetworkRequest::HttpReasonPhraseAttribute, QByteArray("OK") } });
        meta.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(1));
        return meta;
    }
    QIODevice* data(const QUrl& url) override
    {
        if (url != url_)
            return nullptr;
        auto* buffer = new QBuffer;
        buffer->setData(body_);
        buffer->open(QIODevice::ReadOnly);
        return buffer;
    }
    void updateMetaData(const QNetworkCacheMetaData&) override { }
    bool remove(const QUrl&) override { return false; }
    qint64 cacheSize() const override { return body_.size(); }
    QIODevice* prepare(const QNetworkCacheMetaData&) override { return nullptr; }
    void insert(QIODevice*) override { }
    void clear() override { }

private:
    QUrl url_;
    QByteArray body_;
    qint64 announced_;
};

class UpdaterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clear_settings();
        set_updater_setting("auto_check", false);
        ASSERT_TRUE(downloads.isValid());
    }

    // An updater pointed at the server, its download folder the test's.
    std::unique_ptr<KxUpdater> make_updater(const UpdateServer& server)
    {
        set_updater_setting("server_url", server.url());
        auto updater = std::make_unique<KxUpdater>();
        // let its delayed start-up pass before the folder is set
        QTest::qWait(20);
        updater->setUpdatePath(downloads.path());
        return updater;
    }

    // Runs one check; the finished flags (-1 when none came).
    static int check(KxUpdater& updater, QSignalSpy* errors = nullptr)
    {
        QSignalSpy finished(&updater, &KxUpdater::finished);
        updater.checkNow();
        if (!QTest::qWaitFor([&] { return finished.count() > 0; }, 20000))
            return -1;
        (void)errors;
        return finished.first().first().toInt();
    }

    QTemporaryDir downloads;
    ScriptedUpdateAsker asker;
};

} // namespace

TEST_F(UpdaterTest, FullCheckChainGivesAllThreeVersions)
{
    UpdateServer server({ "--app", "3.8.0", "--vardo", "3.4.1", "--qn", "9.9.9", "--mib", "0.1" });
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    auto updater = make_updater(server);
    EXPECT_EQ(check(*updater), 7);
    EXPECT_EQ(updater->getError(), 0);
    EXPECT_EQ(updater->getSVUpdateVersion(), QVersionNumber(3, 8, 0));
    EXPECT_EQ(updater->getCamVDUpdateVersion(), QVersionNumber(3, 4, 1));
    EXPECT_EQ(updater->getCamQNUpdateVersion(), QVersionNumber(9, 9, 9));
    EXPECT_EQ(updater_setting("sv_update_ver").toString(), "3.8.0");
    EXPECT_EQ(updater_setting("cam_vd_update_ver").toString(), "3.4.1");
    EXPECT_EQ(updater_setting("cam_QN_update_ver").toString(), "9.9.9");
    EXPECT_LE(qAbs(updater_setting("last_check").toDateTime().secsTo(QDateTime::currentDateTime())), 60);
    EXPECT_EQ(updater->getUpdateFilePath(4), downloads.path() + "/tervik_9.9.9.tar.xz");
    EXPECT_TRUE(server.wait_for_requests(3));
    EXPECT_EQ(server.requested_paths(),
        QStringList({ "/win/Selvane/latest", "/win/cameraVD/latest", "/linux/cameraQN/latest" }));

    // A later check that finds nothing of a kind keeps the earlier version, without its bit.
    write_file(server.file("/win/Selvane/latest"), "v4\n");
    EXPECT_EQ(check(*updater), 6);
    EXPECT_EQ(updater->getSVUpdateVersion(), QVersionNumber(3, 8, 0));
}

TEST_F(UpdaterTest, FailedVersionQueryEndsTheChain)
{
    UpdateServer server({ "--mib", "0.1" });
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    server.set_faults({ { "not_found", QJsonArray { "/win/cameraVD/latest" } } });
    auto updater = make_updater(server);
    QSignalSpy errors(updater.get(), &KxUpdater::error);
    QSignalSpy status(updater.get(), &KxUpdater::status_message);
    const int flags = check(*updater);
    EXPECT_EQ(flags & ~1, 0);
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.first().first().toInt(), 203);
    EXPECT_EQ(updater->getError(), 203);
    ASSERT_GE(status.count(), 1);
    EXPECT_TRUE(status.first().first().toString().startsWith("Update error: "));
    // the failed request logged first, then nothing after it
    EXPECT_TRUE(server.wait_for_request("/win/cameraVD/latest"));
    EXPECT_FALSE(server.requested_paths().contains("/linux/cameraQN/latest"));
}

// An endless version reply is aborted at the cap, with the reason in the log and the status bar;
// the check ends and nothing more is asked.
TEST_F(UpdaterTest, AnEndlessVersionReplyIsAbortedAtTheCap)
{
    UpdateServer server({ "--mib", "0.1" });
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    server.set_faults({ { "endless", QJsonArray { "/win/Selvane/latest" } } });
    auto updater = make_updater(server);
    selvane_test::LogCapture log(KX_LOG::Level::Debug);
    QSignalSpy errors(updater.get(), &KxUpdater::error);
    QSignalSpy status(updater.get(), &KxUpdater::status_message);
    EXPECT_EQ(check(*updater), 0);
    EXPECT_EQ(errors.count(), 1);
    EXPECT_NE(updater->getError(), 0);
    const QString why = "The version reply from " + server.url() + "/win/Selvane/latest is longer than 4096 bytes.";
    EXPECT_EQ(log.count(why + " The request is aborted."), 1) << log.lines().join('\n').toStdString();
    ASSERT_EQ(status.count(), 1);
    EXPECT_EQ(status.first().first().toString(), "Update error: " + why);
    EXPECT_TRUE(updater->getSVUpdateVersion().isNull());
    // the server sees the client leave: it stops sending long before its own bound
    ASSERT_TRUE(server.wait_for_request("/win/Selvane/latest", 10000));
    EXPECT_EQ(server.requested_paths(), QStringList { "/win/Selvane/latest" });
    EXPECT_LT(server.requests().value(0).value("bytes").toDouble(), 64.0 * 1024 * 1024);
}

// A version reply that announces more than the cap is refused at its headers, before its body is
// read; one that announces the cap itself is read.
TEST_F(UpdaterTest, AVersionReplyAnnouncingMoreThanTheCapIsRefusedAtItsHeaders)
{
    UpdateServer server({ "--mib", "0.1" });
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    auto updater = make_updater(server);
    for (const int size : { 4096, 4097 }) {
        SCOPED_TRACE(size);
        QByteArray body = "3.9.0\n";
        body += QByteArray(size - body.size(), ' ');
        write_file(server.file("/win/Selvane/latest"), body);
        selvane_test::LogCapture log(KX_LOG::Level::Debug);
        QSignalSpy errors(updater.get(), &KxUpdater::error);
        const int flags = check(*updater);
        if (size == 4096) {
            EXPECT_EQ(flags, 7);
            EXPECT_EQ(errors.count(), 0);
            EXPECT_EQ(updater->getSVUpdateVersion(), QVersionNumber(3, 9, 0));
            continue;
        }
        EXPECT_EQ(flags, 0);
        EXPECT_EQ(errors.count(), 1);
        const QString why = "The version reply from " + server.url()
            + "/win/Selvane/latest announces 4097 bytes, more than 4096.";
        EXPECT_EQ(log.count(why + " The request is aborted."), 1) << log.lines().join('\n').toStdString();
    }
}

TEST_F(UpdaterTest, HttpsWithTheTestCa)
{
    TestCertificates certs;
    ASSERT_TRUE(certs.ok()) << certs.error().toStdString();
    const QSslConfiguration original = QSslConfiguration::defaultConfiguration();
    struct Restore {
        QSslConfiguration config;
        ~Restore() { QSslConfiguration::setDefaultConfiguration(config); }
    } restore { original };

    UpdateServer good({ "--mib", "0.5" }, { "--tls", certs.path("server.pem"), certs.path("server.key") });
    ASSERT_TRUE(good.running()) << good.error().toStdString();
    const QString package = downloads.path() + "/tervik_3.4.1.exe";

    // Not trusted: the check fails at the handshake and nothing is asked in the clear.
    {
        auto untrusting = make_updater(good);
        QSignalSpy errors(untrusting.get(), &KxUpdater::error);
        EXPECT_EQ(check(*untrusting), 0);
        ASSERT_EQ(errors.count(), 1);
        EXPECT_EQ(errors.first().first().toInt(), int(QNetworkReply::SslHandshakeFailedError));
    }

    // The test CA in the process's default TLS configuration, as a deployment adds its own.
    QSslConfiguration trusted = original;
    trusted.addCaCertificates(QSslCertificate::fromPath(certs.path("ca.pem")));
    QSslConfiguration::setDefaultConfiguration(trusted);
    auto updater = make_updater(good);
    QSignalSpy errors(updater.get(), &KxUpdater::error);
    EXPECT_EQ(check(*updater), 7);
    QSignalSpy done(updater.get(), &KxUpdater::download_complete);
    ASSERT_TRUE(updater->UpdateDownload(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.count() > 0; }, 30000));
    EXPECT_TRUE(cmp_equal(package, good.file("/win/cameraVD/rev3.4.1/tervik_3.4.1.exe")));
    QFile::remove(package);

    // A certificate for another name fails even with the CA trusted.
    UpdateServer other({ "--mib", "0.1" }, { "--tls", certs.path("other.pem"), certs.path("other.key") });
    ASSERT_TRUE(other.running()) << other.error().toStdString();
    set_updater_setting("server_url", other.url());
    errors.clear();
    EXPECT_EQ(check(*updater), 0);
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.first().first().toInt(), int(QNetworkReply::SslHandshakeFailedError));

    // https -> http is refused (code 11), and no file is kept.
    set_updater_setting("server_url", good.url());
    good.set_faults({ { "redirect",
        QJsonObject { { "/win/cameraVD/rev3.4.1/tervik_3.4.1.exe", "http://127.0.0.1:9/tervik.exe" } } } });
    errors.clear();
    QSignalSpy finished(updater.get(), &KxUpdater::finished);
    ASSERT_TRUE(updater->UpdateDownload(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() > 0; }, 20000));
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.first().first().toInt(), 11);
    EXPECT_EQ(done.count(), 1);
    EXPECT_TRUE(folder_entries(downloads.path()).isEmpty()) << folder_entries(downloads.path()).join(' ').toStdString();
}

TEST_F(UpdaterTest, Schedule)
{
    UpdateServer server({ "--mib", "0.1" });
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    // First start: frequency 1 and last_check now are stored; the next check is a week away.
    clear_settings();
    set_updater_setting("server_url", server.url());
    {
        KxUpdater updater;
        ASSERT_TRUE(QTest::qWaitFor([&] { return updater.checkTimerId() != 0; }, 5000));
        EXPECT_EQ(updater_setting("update_frequency").toInt(), 1);
        EXPECT_LE(qAbs(updater_setting("last_check").toDateTime().secsTo(QDateTime::currentDateTime())), 60);
        // a frequency change while the timer runs reschedules; off stops the timer
        updater.setUpdateFrequency(0);
        EXPECT_NE(updater.checkTimerId(), 0);
        updater.setAutoCheck(false);
        EXPECT_EQ(updater.checkTimerId(), 0);
        updater.setUpdateFrequency(2);
        EXPECT_EQ(updater.checkTimerId(), 0);
        EXPECT_EQ(updater_setting("update_frequency").toInt(), 2);
    }
    EXPECT_TRUE(server.requested_paths().isEmpty());

    // A last check longer ago than the period: a check starts at once, and no timer runs after it.
    set_updater_setting("auto_check", true);
    set_updater_setting("update_frequency", 0);
    set_updater_setting("last_check", QDateTime::currentDateTime().addDays(-2));
    KxUpdater stale;
    QSignalSpy finished(&stale, &KxUpdater::finished);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() > 0; }, 20000));
    EXPECT_EQ(finished.first().first().toInt(), 7);
    EXPECT_EQ(stale.checkTimerId(), 0);
    // its three requests logged: the only ones, the first updater asked nothing
    EXPECT_TRUE(server.wait_for_requests(3));
    EXPECT_EQ(server.requested_paths().size(), 3) << server.requested_paths().join(' ').toStdString();
}

// Each failure leaves nothing under the final name (an older file of that name unchanged) and no
// temporary in the folder.
TEST_F(UpdaterTest, DownloadsAreKeptOnlyWhole)
{
    UpdateServer server({ "--vardo", "3.4.1", "--mib", "2" });
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    auto updater = make_updater(server);
    ASSERT_EQ(check(*updater), 7);
    const QString path = "/win/cameraVD/rev3.4.1/tervik_3.4.1.exe";
    const QString local = downloads.path() + "/tervik_3.4.1.exe";

    // A request that fails may leave the transfer silent: a second without data ends it here.
    updater->setTransferTimeout(1000);
    enum class How { Cut, NotFound, Cancel, CheckDuringDownload, Status, ShortOpen, NoLength };
    struct Case {
        const char* name;
        How how;
    };
    // The last three are the updater's own to refuse: a 2xx that is not 200 ends without a network
    // error (the rule at its end keeps it out), a short body on a connection left open goes silent
    // (the transfer timeout ends it), a body without a length is refused at its headers.
    const Case cases[] = {
        { "cut body", How::Cut },
        { "404 page", How::NotFound },
        { "cancel", How::Cancel },
        { "check during download", How::CheckDuringDownload },
        { "206 partial content", How::Status },
        { "short body on an open connection", How::ShortOpen },
        { "no length", How::NoLength },
    };
    for (const bool older_file : { false, true }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (older_file ? " over an older file" : ""));
            QFile::remove(local);
            if (older_file)
                write_file(local, "an older package\n");
            QJsonObject faults;
            if (c.how == How::Cut)
                faults["cut"] = QJsonObject { { path, 300000 } };
            if (c.how == How::NotFound)
                faults["not_found"] = QJsonArray { path };
            if (c.how == How::Cancel || c.how == How::CheckDuringDownload)
                faults["rate"] = 512 * 1024;
            if (c.how == How::Status)
                faults["status"] = QJsonObject { { path, 206 } };
            if (c.how == How::ShortOpen)
                faults["short"] = QJsonObject { { path, 300000 } };
            if (c.how == How::NoLength)
                faults["no_length"] = QJsonArray { path };
            server.set_faults(faults);
            QSignalSpy done(updater.get(), &KxUpdater::download_complete);
            QSignalSpy finished(updater.get(), &KxUpdater::finished);
            QSignalSpy progress(updater.get(), &KxUpdater::progress);
            ASSERT_TRUE(updater->UpdateDownload(2));
            EXPECT_TRUE(updater->progressDialog()->isVisible());
            if (c.how == How::Cancel || c.how == How::CheckDuringDownload) {
                ASSERT_TRUE(QTest::qWaitFor(
                    [&] { return !progress.isEmpty() && progress.last().first().toLongLong() > 0; }, 20000));
                if (c.how == How::Cancel)
                    updater->progressDialog()->cancelDialog();
                else
                    updater->checkNow();
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() > 0; }, 30000));
            EXPECT_EQ(done.count(), 0);
            EXPECT_FALSE(updater->downloading());
            EXPECT_FALSE(updater->progressDialog()->isVisible());
            QStringList expected;
            if (older_file)
                expected << "tervik_3.4.1.exe";
            EXPECT_EQ(folder_entries(downloads.path()), expected);
            if (older_file) {
                EXPECT_EQ(read_file(local), "an older package\n");
            }
        }
    }

    // A body longer than announced: only the announced bytes are the package.
    server.set_faults({ { "long", QJsonObject { { path, 4096 } } } });
    {
        QFile::remove(local);
        QSignalSpy done(updater.get(), &KxUpdater::download_complete);
        QSignalSpy finished(updater.get(), &KxUpdater::finished);
        ASSERT_TRUE(updater->UpdateDownload(2));
        ASSERT_TRUE(QTest::qWaitFor([&] { return done.count() + finished.count() > 0; }, 30000));
        EXPECT_EQ(done.count(), 1);
        EXPECT_TRUE(cmp_equal(local, server.file(path)));
    }

    // Whole: the file is the server's byte for byte, never executable.
    server.set_faults({});
    write_file(local, "an older package\n");
    QFile::setPermissions(local, QFile::permissions(local) | QFileDevice::ExeOwner);
    QSignalSpy done(updater.get(), &KxUpdater::download_complete);
    ASSERT_TRUE(updater->UpdateDownload(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.count() > 0; }, 30000));
    EXPECT_EQ(done.first().first().toInt(), 2);
    EXPECT_TRUE(cmp_equal(local, server.file(path)));
    EXPECT_FALSE(QFile::permissions(local) & (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther));
    EXPECT_EQ(folder_entries(downloads.path()), QStringList { "tervik_3.4.1.exe" });
}

// A reply that ends without an error short of the length it announced (as Qt ends one cleanly
// when the server closed the connection; a stand-in cache gives such replies) is a failed download:
// nothing is kept, and the failure is the closed connection's, in the signal and in getError().
TEST_F(UpdaterTest, APackageEndingCleanlyShortIsNotKept)
{
    UpdateServer server({ "--vardo", "3.4.1", "--mib", "0.5" });
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    auto updater = make_updater(server);
    ASSERT_EQ(check(*updater), 7);
    const QString path = "/win/cameraVD/rev3.4.1/tervik_3.4.1.exe";
    const QString local = downloads.path() + "/tervik_3.4.1.exe";
    const QByteArray whole = read_file(server.file(path));
    ASSERT_GT(whole.size(), 300000);
    struct Case {
        const char* name;
        qsizetype body; // of the whole package
    };
    const Case cases[] = { { "short body", 300000 }, { "one byte", 1 }, { "one byte short", whole.size() - 1 },
        { "whole body", whole.size() } };
    // the check's three requests, all logged, before they are counted
    ASSERT_TRUE(server.wait_for_requests(3));
    const qsizetype asked = server.requests().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(local, "an older package\n");
        updater->networkAccess()->setCache(new OneEntryCache(QUrl(server.url() + path), whole.left(c.body), whole.size()));
        QSignalSpy done(updater.get(), &KxUpdater::download_complete);
        QSignalSpy finished(updater.get(), &KxUpdater::finished);
        QSignalSpy errors(updater.get(), &KxUpdater::error);
        ASSERT_TRUE(updater->UpdateDownload(2));
        ASSERT_TRUE(QTest::qWaitFor([&] { return done.count() + finished.count() > 0; }, 30000));
        EXPECT_EQ(folder_entries(downloads.path()), QStringList { "tervik_3.4.1.exe" });
        if (c.body == whole.size()) {
            EXPECT_EQ(done.count(), 1);
            EXPECT_EQ(updater->getError(), 0);
            EXPECT_TRUE(cmp_equal(local, server.file(path)));
            continue;
        }
        EXPECT_EQ(done.count(), 0);
        ASSERT_EQ(errors.count(), 1);
        EXPECT_EQ(errors.first().first().toInt(), int(QNetworkReply::RemoteHostClosedError));
        EXPECT_EQ(updater->getError(), int(QNetworkReply::RemoteHostClosedError));
        EXPECT_EQ(updater->getErrorString(), "the download was incomplete");
        EXPECT_EQ(read_file(local), "an older package\n");
    }
    // every package came from the stand-in
    EXPECT_EQ(server.requests().size(), asked);
}

// Headers that come again after body bytes were taken mean the body starts over (a request sent
// again after the server closed the connection): the reply is refused, so that no package is made
// of two attempts.
TEST_F(UpdaterTest, HeadersAgainAfterThePackageBeganRefuseTheReply)
{
    UpdateServer server({ "--vardo", "3.4.1", "--mib", "0.5" });
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    auto updater = make_updater(server);
    ASSERT_EQ(check(*updater), 7);
    server.set_faults({ { "rate", 128 * 1024 } });
    const QString local = downloads.path() + "/tervik_3.4.1.exe";
    write_file(local, "an older package\n");
    QNetworkAccessManager* network = updater->networkAccess();
    bool again = false;
    QObject::connect(updater.get(), &KxUpdater::progress, updater.get(), [&](qlonglong received, qlonglong) {
        if (again || received <= 0)
            return;
        again = true;
        // once the piece that brought this progress has been taken
        QTimer::singleShot(0, network, [network] {
            const auto replies = network->findChildren<QNetworkReply*>();
            for (QNetworkReply* reply : replies)
                if (reply->isRunning())
                    emit reply->metaDataChanged();
        });
    });
    QSignalSpy done(updater.get(), &KxUpdater::download_complete);
    QSignalSpy finished(updater.get(), &KxUpdater::finished);
    QSignalSpy status(updater.get(), &KxUpdater::status_message);
    ASSERT_TRUE(updater->UpdateDownload(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.count() + finished.count() > 0; }, 30000));
    EXPECT_TRUE(again);
    EXPECT_EQ(done.count(), 0);
    ASSERT_GE(status.count(), 1);
    EXPECT_EQ(status.first().first().toString(), "Update error: the download was incomplete");
    EXPECT_NE(updater->getError(), 0);
    EXPECT_EQ(read_file(local), "an older package\n");
    EXPECT_EQ(folder_entries(downloads.path()), QStringList { "tervik_3.4.1.exe" });
}

// A package is written as it comes: while the program is busy, the transfer waits for it instead of
// the body piling up in memory (the server cannot send a 48 MiB package past the socket buffers).
TEST_F(UpdaterTest, DownloadWaitsForABusyProgram)
{
    UpdateServer server({ "--app", "", "--vardo", "", "--qn", "9.9.9", "--mib", "48" });
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    auto updater = make_updater(server);
    ASSERT_EQ(check(*updater), 4);
    const QString path = "/linux/cameraQN/rev9.9.9/tervik_9.9.9.tar.xz";
    bool sent_while_busy = true;
    bool busy = false;
    QSignalSpy done(updater.get(), &KxUpdater::download_complete);
    QObject::connect(updater.get(), &KxUpdater::progress, updater.get(), [&](qlonglong received, qlonglong) {
        if (busy || received <= 0)
            return;
        busy = true;
        // the program does nothing else meanwhile, the first piece read
        sent_while_busy = server.wait_for_request(path, 3000);
    });
    ASSERT_TRUE(updater->UpdateDownload(4));
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.count() > 0; }, 60000));
    EXPECT_TRUE(busy);
    EXPECT_FALSE(sent_while_busy);
    EXPECT_TRUE(cmp_equal(downloads.path() + "/tervik_9.9.9.tar.xz", server.file(path)));
}

// A large package cut off after several stretches reached the disk: nothing under the final name
// but the older file, and no temporary.
TEST_F(UpdaterTest, ALargeDownloadCutOffKeepsNothing)
{
    UpdateServer server({ "--app", "", "--vardo", "", "--qn", "9.9.9", "--mib", "40" });
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    auto updater = make_updater(server);
    ASSERT_EQ(check(*updater), 4);
    const QString path = "/linux/cameraQN/rev9.9.9/tervik_9.9.9.tar.xz";
    const QString local = downloads.path() + "/tervik_9.9.9.tar.xz";
    write_file(local, "an older package\n");
    server.set_faults({ { "cut", QJsonObject { { path, 29 * 1024 * 1024 + 4321 } } } });
    QSignalSpy done(updater.get(), &KxUpdater::download_complete);
    QSignalSpy finished(updater.get(), &KxUpdater::finished);
    ASSERT_TRUE(updater->UpdateDownload(4));
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() > 0; }, 60000));
    EXPECT_EQ(done.count(), 0);
    EXPECT_FALSE(updater->downloading());
    EXPECT_EQ(read_file(local), "an older package\n");
    EXPECT_EQ(folder_entries(downloads.path()), QStringList { "tervik_9.9.9.tar.xz" });
}

namespace {

class DocDialogTest : public UpdaterTest {
protected:
    std::unique_ptr<kxUserDocDialog> make_dialog(const UpdateServer& server)
    {
        QSettings settings;
        settings.beginGroup("DocDownloader");
        settings.setValue("server_url", server.url());
        settings.setValue("dest_path", downloads.path());
        settings.endGroup();
        settings.sync();
        auto dialog = std::make_unique<kxUserDocDialog>();
        dialog->show();
        return dialog;
    }
    static void tick(kxUserDocDialog& dialog, const char* name)
    {
        auto* box = dialog.findChild<QCheckBox*>(name);
        ASSERT_NE(box, nullptr) << name;
        box->click();
    }
    static void download(kxUserDocDialog& dialog)
    {
        auto* button = dialog.findChild<QPushButton*>("pb_download");
        ASSERT_TRUE(button->isEnabled());
        button->click();
    }
};

} // namespace

TEST_F(DocDialogTest, AllSevenInOrder)
{
    UpdateServer server({ "--mib", "0.1" });
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    auto dialog = make_dialog(server);
    auto* download_button = dialog->findChild<QPushButton*>("pb_download");
    EXPECT_FALSE(download_button->isEnabled());
    EXPECT_FALSE(dialog->findChild<QLineEdit*>("txt_path")->isEnabled());
    for (const char* name : { "chk_selvane", "chk_px_camera", "chk_px_quickstart", "chk_jq_camera",
             "chk_jq_quickstart", "chk_wd_camera", "chk_wd_quickstart" })
        tick(*dialog, name);
    EXPECT_TRUE(dialog->findChild<QLineEdit*>("txt_path")->isEnabled());
    download(*dialog);
    EXPECT_FALSE(download_button->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->busy(); }, 60000));
    EXPECT_TRUE(download_button->isEnabled());
    QStringList expected;
    for (const QString& name : UPDATE_RULES::document_names()) {
        expected << "/docs/User_Manuals/" + name;
        EXPECT_TRUE(cmp_equal(downloads.path() + "/" + name, server.file("/docs/User_Manuals/" + name)))
            << name.toStdString();
    }
    EXPECT_TRUE(server.wait_for_requests(expected.size()));
    EXPECT_EQ(server.requested_paths(), expected);
    EXPECT_EQ(dialog->statusText(), "Download successful.");
    EXPECT_TRUE(asker.told.empty());
}

// A document gets the default mode, so that the umask decides who else may read it.
TEST_F(DocDialogTest, DocumentsTakeTheUmask)
{
    UpdateServer server({ "--mib", "0.1" });
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    const mode_t old_mask = ::umask(027);
    auto dialog = make_dialog(server);
    tick(*dialog, "chk_selvane");
    download(*dialog);
    const bool done = QTest::qWaitFor([&] { return !dialog->busy(); }, 30000);
    ::umask(old_mask);
    ASSERT_TRUE(done);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(downloads.path() + "/Selvane.pdf").constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(DocDialogTest, A404WarnsAndTheNextFileStillComes)
{
    UpdateServer server({ "--mib", "0.1" });
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    server.set_faults({ { "not_found", QJsonArray { "/docs/User_Manuals/PX_Manual.pdf" } } });
    // an older copy of the failing file stays as it was
    write_file(downloads.path() + "/PX_Manual.pdf", "older manual");
    auto dialog = make_dialog(server);
    for (const char* name : { "chk_selvane", "chk_px_camera", "chk_px_quickstart" })
        tick(*dialog, name);
    download(*dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->busy(); }, 30000));
    ASSERT_EQ(asker.told.size(), 1u);
    EXPECT_EQ(asker.told[0].title, "Unable to Download Document");
    EXPECT_TRUE(asker.told[0].text.contains("Unable to download: PX_Manual.pdf\n\nHttp Error Code:203"))
        << asker.told[0].text.toStdString();
    EXPECT_EQ(read_file(downloads.path() + "/PX_Manual.pdf"), "older manual");
    EXPECT_TRUE(cmp_equal(downloads.path() + "/PX_QSG.pdf", server.file("/docs/User_Manuals/PX_QSG.pdf")));
    EXPECT_EQ(folder_entries(downloads.path()), QStringList({ "PX_Manual.pdf", "PX_QSG.pdf", "Selvane.pdf" }));
}

TEST_F(DocDialogTest, CancelDuringTheSecondOfThree)
{
    UpdateServer server({ "--mib", "0.1" });
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    server.set_faults({ { "rate", 96 * 1024 } });
    auto dialog = make_dialog(server);
    for (const char* name : { "chk_selvane", "chk_px_camera", "chk_px_quickstart" })
        tick(*dialog, name);
    QSignalSpy progress(dialog.get(), &kxUserDocDialog::progress);
    download(*dialog);
    const QString first = downloads.path() + "/Selvane.pdf";
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(first); }, 30000));
    progress.clear();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !progress.isEmpty() && progress.last().first().toLongLong() > 0; }, 30000));
    dialog->progressDialog()->cancelDialog();
    EXPECT_EQ(dialog->statusText(), "Download cancelled by the user.");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->busy(); }, 60000));
    EXPECT_TRUE(asker.told.empty());
    EXPECT_EQ(folder_entries(downloads.path()), QStringList({ "PX_QSG.pdf", "Selvane.pdf" }));
    EXPECT_TRUE(cmp_equal(downloads.path() + "/PX_QSG.pdf", server.file("/docs/User_Manuals/PX_QSG.pdf")));
}

// A manual comes only from a reply with HTTP status 200 and a length: any other reply is aborted at
// its headers, long before the server could send its body, and a body cut short on an open
// connection is dropped at its end. Either way nothing new is kept, the older copy stays, and the
// operator is warned. A body longer than announced: only the announced bytes are the manual.
TEST_F(DocDialogTest, RefusedRepliesKeepNothing)
{
    UpdateServer server({ "--mib", "0.1" });
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    // the largest manual (448 KiB): at 128 KiB/s, a body taken whole takes seconds
    const QString path = "/docs/User_Manuals/WD_QSG.pdf";
    const QString local = downloads.path() + "/WD_QSG.pdf";
    const qint64 size = QFileInfo(server.file(path)).size();
    // the server's bound of an endless body
    constexpr qint64 endless = qint64(256) << 20;
    struct Case {
        const char* name;
        QJsonObject faults;
        qint64 sent_below; // what the server may have sent before the client left (0: no bound)
        const char* status; // in the dialog's status text
    };
    const Case cases[] = {
        { "206 partial content", { { "status", QJsonObject { { path, 206 } } }, { "rate", 128 * 1024 } }, size / 2,
            "HTTP status 206, not 200" },
        { "no length", { { "no_length", QJsonArray { path } }, { "rate", 128 * 1024 } }, size / 2, "no length" },
        { "endless body without a length", { { "endless", QJsonArray { path } } }, endless / 8, "no length" },
        { "short body on an open connection", { { "short", QJsonObject { { path, 300000 } } }, { "hold", 1 } }, 0,
            "closed the connection" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(local, "older manual");
        asker.told.clear();
        server.set_faults(c.faults);
        const qsizetype logged = server.requests().size();
        auto dialog = make_dialog(server);
        tick(*dialog, "chk_wd_quickstart");
        download(*dialog);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->busy(); }, 30000));
        EXPECT_TRUE(dialog->statusText().contains(c.status)) << dialog->statusText().toStdString();
        EXPECT_EQ(asker.told.size(), 1u);
        if (!asker.told.empty()) {
            EXPECT_EQ(asker.told[0].title, "Unable to Download Document");
        }
        EXPECT_EQ(read_file(local), "older manual");
        EXPECT_EQ(folder_entries(downloads.path()), QStringList { "WD_QSG.pdf" });
        // the server logs a request once the client has left it
        QList<QJsonObject> requests;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (requests = server.requests()).size() > logged; }, 30000));
        EXPECT_EQ(requests.last().value("path").toString(), path);
        if (c.sent_below > 0) {
            ASSERT_EQ(requests.size(), logged + 1);
            EXPECT_LT(requests.last().value("bytes").toInteger(), c.sent_below);
        }
        // a body cut short: Qt may send the GET once more after the server closed the connection,
        // on a slow machine; that reply reaches no file
    }

    server.set_faults({ { "long", QJsonObject { { path, 4096 } } } });
    asker.told.clear();
    auto dialog = make_dialog(server);
    tick(*dialog, "chk_wd_quickstart");
    download(*dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->busy(); }, 30000));
    EXPECT_EQ(dialog->statusText(), "Download successful.");
    EXPECT_TRUE(asker.told.empty());
    EXPECT_TRUE(cmp_equal(local, server.file(path)));
}

// A reply that ends without an error short of the length it announced is a failed download like
// any other: nothing is kept, and the operator is told that the server closed the connection.
TEST_F(DocDialogTest, AReplyEndingCleanlyShortIsAClosedConnection)
{
    UpdateServer server({ "--mib", "0.1" });
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    const QString path = "/docs/User_Manuals/WD_QSG.pdf";
    const QString local = downloads.path() + "/WD_QSG.pdf";
    const QByteArray whole = read_file(server.file(path));
    ASSERT_GT(whole.size(), 300000);
    struct Case {
        const char* name;
        qsizetype body; // of the whole file
    };
    const Case cases[] = { { "short body", 300000 }, { "one byte", 1 }, { "one byte short", whole.size() - 1 },
        { "whole body", whole.size() } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool whole_body = c.body == whole.size();
        write_file(local, "older manual");
        asker.told.clear();
        auto dialog = make_dialog(server);
        auto* network = dialog->findChild<QNetworkAccessManager*>();
        ASSERT_NE(network, nullptr);
        network->setCache(new OneEntryCache(QUrl(server.url() + path), whole.left(c.body), whole.size()));
        tick(*dialog, "chk_wd_quickstart");
        download(*dialog);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->busy(); }, 30000));
        EXPECT_EQ(folder_entries(downloads.path()), QStringList { "WD_QSG.pdf" });
        if (whole_body) {
            EXPECT_EQ(dialog->statusText(), "Download successful.");
            EXPECT_TRUE(asker.told.empty());
            EXPECT_TRUE(cmp_equal(local, server.file(path)));
            continue;
        }
        EXPECT_EQ(dialog->statusText(), server.url() + "/docs/User_Manuals/ closed the connection.");
        ASSERT_EQ(asker.told.size(), 1u);
        EXPECT_EQ(asker.told[0].icon, QMessageBox::Warning);
        EXPECT_EQ(asker.told[0].title, "Unable to Download Document");
        EXPECT_TRUE(asker.told[0].text.contains("Unable to download: WD_QSG.pdf\n\nHttp Error Code:2"))
            << asker.told[0].text.toStdString();
        EXPECT_EQ(read_file(local), "older manual");
    }
    // every reply came from the stand-in
    EXPECT_TRUE(server.requests().isEmpty());
}

// Headers that come again after body bytes were taken mean the body starts over (a request sent
// again after the server closed the connection): the reply is refused, so that no file is made of
// two attempts, and the operator is told.
TEST_F(DocDialogTest, HeadersAgainAfterTheBodyBeganRefuseTheReply)
{
    UpdateServer server({ "--mib", "0.1" });
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    server.set_faults({ { "rate", 128 * 1024 } });
    const QString local = downloads.path() + "/WD_QSG.pdf";
    write_file(local, "older manual");
    auto dialog = make_dialog(server);
    auto* network = dialog->findChild<QNetworkAccessManager*>();
    ASSERT_NE(network, nullptr);
    bool again = false;
    QObject::connect(dialog.get(), &kxUserDocDialog::progress, dialog.get(), [&](qlonglong received, qlonglong) {
        if (again || received <= 0)
            return;
        again = true;
        // once the piece that brought this progress has been taken
        QTimer::singleShot(0, network, [network] {
            const auto replies = network->findChildren<QNetworkReply*>();
            for (QNetworkReply* reply : replies)
                if (reply->isRunning())
                    emit reply->metaDataChanged();
        });
    });
    tick(*dialog, "chk_wd_quickstart");
    download(*dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->busy(); }, 30000));
    EXPECT_TRUE(again);
    EXPECT_TRUE(dialog->statusText().contains("the reply started over")) << dialog->statusText().toStdString();
    ASSERT_EQ(asker.told.size(), 1u);
    EXPECT_EQ(asker.told[0].title, "Unable to Download Document");
    EXPECT_TRUE(asker.told[0].text.contains("Http Error Code:2")) << asker.told[0].text.toStdString();
    EXPECT_EQ(read_file(local), "older manual");
    EXPECT_EQ(folder_entries(downloads.path()), QStringList { "WD_QSG.pdf" });
}

// A file whose reply is gone when the network layer calls back has no reply to tell why it failed:
// it fails like one the network failed, with a box that names it, and the batch ends.
TEST_F(DocDialogTest, AFileWithoutAReplyIsToldInABox)
{
    UpdateServer server({ "--mib", "0.1" });
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    server.set_faults({ { "rate", 64 * 1024 } });
    const QString local = downloads.path() + "/WD_QSG.pdf";
    struct Case {
        const char* name;
        void (kxUserDocDialog::*callback)();
        const char* status;
    };
    const Case cases[] = {
        { "finished", &kxUserDocDialog::httpFinished, "httpFinished has null netReply." },
        { "ready read", &kxUserDocDialog::httpReadyRead, "httpReadyRead uncovered a null netReply." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(local, "older manual");
        asker.told.clear();
        auto dialog = make_dialog(server);
        auto* network = dialog->findChild<QNetworkAccessManager*>();
        ASSERT_NE(network, nullptr);
        QSignalSpy progress(dialog.get(), &kxUserDocDialog::progress);
        tick(*dialog, "chk_wd_quickstart");
        download(*dialog);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !progress.isEmpty() && progress.last().first().toLongLong() > 0; }, 30000));
        // the reply goes away under the dialog; then the network layer calls back
        qDeleteAll(network->findChildren<QNetworkReply*>());
        (dialog.get()->*c.callback)();
        EXPECT_FALSE(dialog->busy());
        EXPECT_EQ(dialog->statusText(), c.status);
        ASSERT_EQ(asker.told.size(), 1u);
        EXPECT_EQ(asker.told[0].icon, QMessageBox::Warning);
        EXPECT_EQ(asker.told[0].title, "Unable to Download Document");
        EXPECT_TRUE(asker.told[0].text.contains("Unable to download: WD_QSG.pdf\n\nHttp Error Code:99"))
            << asker.told[0].text.toStdString();
        EXPECT_EQ(read_file(local), "older manual");
        EXPECT_EQ(folder_entries(downloads.path()), QStringList { "WD_QSG.pdf" });
    }
}
