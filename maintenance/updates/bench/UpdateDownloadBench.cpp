// The updater's package download against a plain GET of the same URL, both from the local update
// server (tools/update-server/serve.py, http on 127.0.0.1) in the same run:
//   BM_UpdaterDownload  KxUpdater::UpdateDownload: the body streamed into a temporary file beside
//                       the final name, renamed when complete (the file is checked and removed after
//                       each pass)
//   BM_PlainGet         QNetworkAccessManager::get, each piece read and thrown away
// Counters: MB_per_s (10^6 bytes a second) and, for the updater, peak_rss_MiB (getrusage of this
// process; the server runs apart). The updater's case fails when the peak reaches 64 MiB: the
// package is to be streamed, never held whole. It runs first, so the figure is its own.
//
// Run it in a network namespace of its own (the package is made in a temporary folder first):
//   unshare --net -- sh -c 'ip link set lo up && build/maintenance/updates/bench_update_download'
// SELVANE_BENCH_PACKAGE_MIB sets the package's size (256 by default).

#include "KxUpdater.h"
#include "UpdateAsker.h"
#include "UpdateServer.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

constexpr int kUpdateKindQn = 4;
constexpr double kRssLimitMiB = 64.0;

qint64 package_bytes = 0;
std::unique_ptr<update_test::UpdateServer> bench_server;

double peak_rss_mib()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // KiB on Linux
}

// Runs the event loop until done() holds or the bound passes.
template <typename Done> bool spin_until(Done done, std::chrono::seconds bound)
{
    QEventLoop loop;
    QTimer poll;
    const auto until = std::chrono::steady_clock::now() + bound;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || std::chrono::steady_clock::now() > until)
            loop.quit();
    });
    poll.start(1);
    if (!done())
        loop.exec();
    return done();
}

// Notices of the updater go to stderr instead of a message box.
class BenchUpdateAsker : public UpdateAsker {
public:
    BenchUpdateAsker() { UpdateAsker::install(this); }
    ~BenchUpdateAsker() override { UpdateAsker::install(nullptr); }
    QMessageBox::StandardButton ask(QWidget*, QMessageBox::Icon, const QString&, const QString& text,
        QMessageBox::StandardButtons, QMessageBox::StandardButton default_button) override
    {
        std::fprintf(stderr, "bench_update_download: asked: %s\n", qPrintable(text));
        return default_button;
    }
    void tell(QWidget*, QMessageBox::Icon, const QString&, const QString& text) override
    {
        std::fprintf(stderr, "bench_update_download: %s\n", qPrintable(text));
    }
    QString folder(QWidget*, const QString&, const QString&) override { return {}; }
};

void BM_UpdaterDownload(benchmark::State& state)
{
    BenchUpdateAsker asker;
    QTemporaryDir downloads;
    {
        QSettings settings;
        settings.beginGroup(QStringLiteral("Updater"));
        settings.setValue(QStringLiteral("auto_check"), false);
        settings.setValue(QStringLiteral("server_url"), bench_server->url());
    }
    KxUpdater updater;
    // let its delayed start-up pass before the folder is set
    QTest::qWait(20);
    updater.setUpdatePath(downloads.path());
    QSignalSpy checked(&updater, &KxUpdater::finished);
    updater.checkNow();
    if (!spin_until([&] { return checked.count() > 0; }, std::chrono::seconds(30))
        || (checked.first().first().toInt() & kUpdateKindQn) == 0) {
        state.SkipWithError("the update server offered no package");
        return;
    }
    const QString path = updater.getUpdateFilePath(kUpdateKindQn);
    const double rss_before = peak_rss_mib();
    QSignalSpy complete(&updater, &KxUpdater::download_complete);
    QSignalSpy failed(&updater, &KxUpdater::error);
    qint64 total = 0;
    for (auto _ : state) {
        complete.clear();
        if (!updater.UpdateDownload(kUpdateKindQn)
            || !spin_until([&] { return complete.count() > 0 || failed.count() > 0; }, std::chrono::seconds(600))
            || complete.count() == 0) {
            state.SkipWithError("the download failed");
            return;
        }
        state.PauseTiming();
        const qint64 size = QFileInfo(path).size();
        QFile::remove(path);
        state.ResumeTiming();
        if (size != package_bytes) {
            state.SkipWithError("the downloaded file has the wrong size");
            return;
        }
        total += size;
    }
    const double peak = peak_rss_mib();
    state.SetBytesProcessed(total);
    state.counters["MB_per_s"] = benchmark::Counter(static_cast<double>(total) / 1e6, benchmark::Counter::kIsRate);
    state.counters["peak_rss_MiB"] = peak;
    state.counters["rss_before_MiB"] = rss_before;
    std::fprintf(stderr, "bench_update_download: peak RSS %.1f MiB (%.1f MiB before the first download)\n", peak,
        rss_before);
    if (peak >= kRssLimitMiB)
        state.SkipWithError("peak RSS reached 64 MiB: the package was not streamed");
}

void BM_PlainGet(benchmark::State& state)
{
    QNetworkAccessManager network;
    const QUrl url(bench_server->url() + QStringLiteral("/linux/cameraQN/rev9.9.9/tervik_9.9.9.tar.xz"));
    qint64 total = 0;
    for (auto _ : state) {
        QNetworkReply* reply = network.get(QNetworkRequest(url));
        qint64 received = 0;
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] { received += reply->readAll().size(); });
        if (!spin_until([&] { return reply->isFinished(); }, std::chrono::seconds(600))
            || reply->error() != QNetworkReply::NoError) {
            reply->deleteLater();
            state.SkipWithError("the plain GET failed");
            return;
        }
        received += reply->readAll().size();
        reply->deleteLater();
        if (received != package_bytes) {
            state.SkipWithError("the plain GET got the wrong size");
            return;
        }
        total += received;
    }
    state.SetBytesProcessed(total);
    state.counters["MB_per_s"] = benchmark::Counter(static_cast<double>(total) / 1e6, benchmark::Counter::kIsRate);
}

bool update_bench_in_own_namespace()
{
    // Only loopback and the test network's interfaces may exist here.
    QFile devices(QStringLiteral("/proc/self/net/dev"));
    if (!devices.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lines = devices.readAll().split('\n');
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QByteArray name = lines[i].split(':').value(0).trimmed();
        if (!name.isEmpty() && name != "lo" && !name.startsWith("sv-"))
            return false;
    }
    return true;
}

} // namespace

// the updater first, so that its peak RSS is its own
BENCHMARK(BM_UpdaterDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PlainGet)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv)
{
    if (!update_bench_in_own_namespace()) {
        std::fputs("bench_update_download: run it inside 'unshare --net' (found a real network interface)\n", stderr);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // settings and HOME of its own, so that the operator's update settings stay as they are
    QTemporaryDir home;
    if (!home.isValid()) {
        std::fputs("bench_update_download: no temporary folder\n", stderr);
        return 1;
    }
    qputenv("HOME", home.path().toLocal8Bit());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path() + QStringLiteral("/config"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path() + QStringLiteral("/config"));
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tervik"));
    QCoreApplication::setApplicationName(QStringLiteral("SelvaneUpdateBench"));

    bool size_ok = false;
    const double mib = qEnvironmentVariable("SELVANE_BENCH_PACKAGE_MIB", QStringLiteral("256")).toDouble(&size_ok);
    if (!size_ok || mib <= 0) {
        std::fputs("bench_update_download: SELVANE_BENCH_PACKAGE_MIB is not a positive number\n", stderr);
        return 1;
    }
    package_bytes = static_cast<qint64>(mib * 1024 * 1024);
    // one package only (the camera's), so that the tree holds no more than it needs
    bench_server = std::make_unique<update_test::UpdateServer>(QStringList { QStringLiteral("--app"), QString(),
        QStringLiteral("--vardo"), QString(), QStringLiteral("--qn"), QStringLiteral("9.9.9"), QStringLiteral("--mib"),
        QString::number(mib) });
    if (!bench_server->running()) {
        std::fprintf(stderr, "bench_update_download: no update server: %s\n", qPrintable(bench_server->error()));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench_server.reset();
    return 0;
}
