// The updater's package download against a plain GET of the same URL, both from the local update
// server (tools/update-server/serve.py, http on 127.0.0.1) in the same run:
//   BM_UpdaterDownload  KxUpdater::UpdateDownload as the program runs it: the body streamed into a
//                       temporary file beside the final name, synced and renamed when complete (the
//                       file is checked and removed after each pass)
//   BM_PlainGet         QNetworkAccessManager::get, each piece read and thrown away
// Counters: MB_per_s (10^6 bytes a second); for the updater also commit_ms (per download: the wait
// for the file's writer thread, the final sync and the rename), written_back_share (the part of the
// file whose writeback had finished before the final sync) and peak_rss_MiB (VmHWM of this process, reset as the case starts; the server
// runs apart). The updater's case fails when the peak reaches 64 MiB, the package being streamed,
// never held whole; it is registered first, so that without interleaving its repetitions run in a
// fresh process (after a plain GET the heap holds more, and a peak over the limit is only noted).
// At the end the median rate of each case over its repetitions and their ratio are printed.
//
// Run it in a network namespace of its own (the package is made in a temporary folder first):
//   unshare --net -- sh -c 'ip link set lo up && build/maintenance/updates/bench_update_download
//       --benchmark_repetitions=5'   (one line; --benchmark_enable_random_interleaving=true
//   alternates the cases, fairer to the ratio on a busy machine)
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

#include <chrono>
#include <cstdio>
#include <malloc.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kUpdateKindQn = 4;
constexpr double kRssLimitMiB = 64.0;

qint64 package_bytes = 0;
// MB/s of each repetition, for the ratio printed at the end
std::vector<double> updater_rates;
std::vector<double> plain_rates;
// The plain GET's unbounded reply leaves heap behind, so an updater case after it does not find a
// fresh process.
bool plain_get_ran = false;

double seconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

std::unique_ptr<update_test::UpdateServer> bench_server;

// A line of /proc/self/status in MiB ("VmRSS", "VmHWM"); -1 when it cannot be read.
double status_mib(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(QByteArray(key).append(':')))
            return line.mid(qstrlen(key) + 1).trimmed().split(' ').value(0).toDouble() / 1024.0; // kB
    }
    return -1;
}

// Sets the peak RSS (VmHWM) back to the present RSS, so that the peak a case reports is its own
// whichever case ran before it in this process.
bool reset_peak_rss()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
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
    if (!reset_peak_rss()) {
        state.SkipWithError("the peak RSS cannot be reset (/proc/self/clear_refs)");
        return;
    }
    const double rss_before = status_mib("VmRSS");
    QSignalSpy complete(&updater, &KxUpdater::download_complete);
    QSignalSpy failed(&updater, &KxUpdater::error);
    qint64 total = 0;
    double seconds = 0;
    double commit_ms = 0;
    double written_back = 0;
    for (auto _ : state) {
        complete.clear();
        const auto start = std::chrono::steady_clock::now();
        if (!updater.UpdateDownload(kUpdateKindQn)
            || !spin_until([&] { return complete.count() > 0 || failed.count() > 0; }, std::chrono::seconds(600))
            || complete.count() == 0) {
            state.SkipWithError("the download failed");
            return;
        }
        seconds += seconds_since(start);
        state.PauseTiming();
        const qint64 size = QFileInfo(path).size();
        QFile::remove(path);
        const DownloadFile::Figures& figures = updater.lastDownloadFigures();
        commit_ms += static_cast<double>(figures.commit_ns) / 1e6;
        written_back += static_cast<double>(figures.written_back_before_commit);
        state.ResumeTiming();
        if (size != package_bytes || figures.written != package_bytes) {
            state.SkipWithError("the downloaded file has the wrong size");
            return;
        }
        total += size;
    }
    const double peak = status_mib("VmHWM");
    const double passes = static_cast<double>(state.iterations());
    state.SetBytesProcessed(total);
    state.counters["MB_per_s"] = benchmark::Counter(static_cast<double>(total) / 1e6, benchmark::Counter::kIsRate);
    state.counters["commit_ms"] = commit_ms / passes;
    state.counters["written_back_share"] = written_back / static_cast<double>(total);
    state.counters["peak_rss_MiB"] = peak;
    state.counters["rss_before_MiB"] = rss_before;
    updater_rates.push_back(static_cast<double>(total) / 1e6 / seconds);
    std::fprintf(stderr, "bench_update_download: peak RSS %.1f MiB (%.1f MiB as the case started)\n", peak,
        rss_before);
    if (peak >= kRssLimitMiB) {
        if (!plain_get_ran)
            state.SkipWithError("peak RSS reached 64 MiB: the package was not streamed");
        else
            std::fprintf(stderr,
                "bench_update_download: that peak holds what the plain GET left in the heap; "
                "without interleaving the updater's repetitions run first\n");
    }
}

void BM_PlainGet(benchmark::State& state)
{
    auto network = std::make_unique<QNetworkAccessManager>();
    const QUrl url(bench_server->url() + QStringLiteral("/linux/cameraQN/rev9.9.9/tervik_9.9.9.tar.xz"));
    qint64 total = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QNetworkReply* reply = network->get(QNetworkRequest(url));
        qint64 received = 0;
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] { received += reply->readAll().size(); });
        if (!spin_until([&] { return reply->isFinished(); }, std::chrono::seconds(600))
            || reply->error() != QNetworkReply::NoError) {
            reply->deleteLater();
            state.SkipWithError("the plain GET failed");
            return;
        }
        received += reply->readAll().size();
        seconds += seconds_since(start);
        reply->deleteLater();
        if (received != package_bytes) {
            state.SkipWithError("the plain GET got the wrong size");
            return;
        }
        total += received;
    }
    state.SetBytesProcessed(total);
    state.counters["MB_per_s"] = benchmark::Counter(static_cast<double>(total) / 1e6, benchmark::Counter::kIsRate);
    plain_rates.push_back(static_cast<double>(total) / 1e6 / seconds);
    plain_get_ran = true;
    // The unbounded reply leaves its pieces freed but resident in the heap; handed back here, they do
    // not count in the peak of an updater case that runs next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    network.reset();
    malloc_trim(0);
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
    if (!updater_rates.empty() && !plain_rates.empty()) {
        const double ours = median(updater_rates);
        const double plain = median(plain_rates);
        std::fprintf(stderr,
            "bench_update_download: median of %zu/%zu repetitions: updater %.0f MB/s, plain GET %.0f MB/s, "
            "ratio %.2f (target 0.8)\n",
            updater_rates.size(), plain_rates.size(), ours, plain, ours / plain);
    }
    bench_server.reset();
    return 0;
}
