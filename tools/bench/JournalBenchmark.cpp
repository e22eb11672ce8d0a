// The camera journal against its references, on the camera's SSH side in the test network (run it
// through scripts/with-own-testnet.sh; the camera side bursts 200 MB of journal lines):
//   - the remote runner alone (chunks counted by a plain QObject) against the openssh client piping
//     the same command to /dev/null;
//   - the docks' line assembly and append of the first 20 MB of those chunks against
//     appendPlainText of the same chunks into a bare QPlainTextEdit.

#include "CameraSsh.h"
#include "JournalAsker.h"
#include "JournalLines.h"
#include "KxJournalCtl.h"
#include "kxPlainTextEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kBurstMb = 200;
constexpr qint64 kAppendBytes = 20 * 1000 * 1000;
// Spelled out for the openssh client only. BM_RemoteRunner sets sudo and -b through KxJournalCtl,
// so a change here needs the same change there, or the two no longer run the same command.
const QString kCommand = QStringLiteral("/usr/bin/sudo -n /usr/bin/journalctl --no-pager -b");

// Answers without a user, so that no dialog can hold up a timed run: every host key is accepted,
// and no password is offered beyond the one in the settings.
struct BenchAsker : JournalAsker {
    bool accept_host_key(const QString&, const QString&, const QString&) override { return true; }
    std::optional<QString> password(const QString&, const QString&) override { return std::nullopt; }
    void tell_failure(const QString&, const QString&) override { }
};

// Both pointers refer to locals of main, which sets them before the benchmarks run; they are null
// until then.
selvane_test::CameraSsh* bench_ssh = nullptr;
QTemporaryDir* bench_dir = nullptr;
BenchAsker bench_asker;
// Filled by BM_RemoteRunner and read by the two append benchmarks, which therefore have to run
// after it.
QStringList bench_chunks; // the first kAppendBytes of the runner's chunks

KX_JOURNALCTL::SSH_SETTINGS bench_settings()
{
    KX_JOURNALCTL::SSH_SETTINGS s;
    s.host = QStringLiteral("10.77.0.12");
    s.user = QStringLiteral("camlog");
    s.password = QStringLiteral("bench-pass");
    s.known_hosts = bench_dir->filePath(QStringLiteral("known_hosts"));
    s.global_known_hosts = bench_dir->filePath(QStringLiteral("global_known_hosts"));
    s.asker = &bench_asker;
    return s;
}

void BM_RemoteRunner(benchmark::State& state)
{
    const KX_JOURNALCTL::SSH_SETTINGS s = bench_settings();
    KxJournalCtl journal(nullptr, &s);
    if (!journal.isValid()) {
        state.SkipWithError(journal.errorString().toStdString().c_str());
        return;
    }
    qint64 bytes = 0;
    qint64 kept = 0;
    QObject counter;
    QEventLoop loop;
    QObject::connect(&journal, &KxJournalCtl::dataAvailable, &counter, [&](const QString& chunk) {
        bytes += chunk.size();
        // Whole chunks are kept, so the total can pass kAppendBytes by part of the last one. kept
        // is not reset between iterations: once the limit is reached, later passes only count.
        if (kept < kAppendBytes) {
            bench_chunks.append(chunk);
            kept += chunk.size();
        }
    });
    QObject::connect(&journal, &KxJournalCtl::commandEnded, &loop, &QEventLoop::quit);
    // One pass lasts from run() until commandEnded quits the loop; the chunks are delivered to the
    // counter while exec() runs.
    for (auto _ : state) {
        journal.setUseSudo(true);
        journal.setArguments({ QStringLiteral("-b") });
        journal.run();
        loop.exec();
    }
    state.SetBytesProcessed(bytes);
}

void BM_OpensshClient(benchmark::State& state)
{
    for (auto _ : state) {
        // Starts at -1 so that a client which never reports an exit code counts as failed.
        int code = -1;
        bench_ssh->run_openssh(kCommand, &code, true);
        if (code != 0)
            state.SkipWithError("the openssh client failed");
    }
    state.SetBytesProcessed(state.iterations() * qint64(kBurstMb) * 1000 * 1000);
}

void BM_DockLineAppend(benchmark::State& state)
{
    for (auto _ : state) {
        // A new view and a new line assembler per iteration, so each pass appends to an empty
        // document and carries no partial line over from the previous one.
        kxPlainTextEdit view;
        view.setReadOnly(true);
        JournalLines lines;
        QString complete;
        for (const QString& chunk : bench_chunks)
            if (lines.take(chunk, &complete)) {
                // Updates are held back around each append, and nothing is appended for a chunk
                // for which take returns false.
                view.setUpdatesEnabled(false);
                view.appendPlainText(complete);
                view.setUpdatesEnabled(true);
            }
        benchmark::DoNotOptimize(view.blockCount());
    }
    state.SetBytesProcessed(state.iterations() * kAppendBytes);
}

// appendPlainText starts a new paragraph on each call, so a chunk that ends in mid-line splits
// that line here. This serves as a yardstick for the cost, not for the resulting text.
void BM_BarePlainTextAppend(benchmark::State& state)
{
    for (auto _ : state) {
        QPlainTextEdit view;
        for (const QString& chunk : bench_chunks)
            view.appendPlainText(chunk);
        benchmark::DoNotOptimize(view.blockCount());
    }
    state.SetBytesProcessed(state.iterations() * kAppendBytes);
}

// Benchmarks run in the order they are registered, which puts the runner, the source of
// bench_chunks, ahead of the append cases.
BENCHMARK(BM_RemoteRunner)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_OpensshClient)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_DockLineAppend)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_BarePlainTextAppend)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Has to happen before QApplication is constructed, which picks the platform plugin. A
    // platform already chosen in the environment is respected.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    // Creates an empty file; the temporary QFile closes it at the end of the statement. With it
    // and the known_hosts path in the same temporary folder, the settings point away from the
    // user's own host keys.
    QFile(dir.filePath(QStringLiteral("global_known_hosts"))).open(QIODevice::WriteOnly);
    selvane_test::CameraSsh ssh;
    QString error;
    if (!ssh.start(QStringLiteral("10.77.0.12"), QStringLiteral("camlog"), QStringLiteral("bench-pass"), &error)) {
        std::fprintf(stderr, "bench_journal: %s\n", qPrintable(error));
        return 1;
    }
    // The burst size and both pointers must be in place before RunSpecifiedBenchmarks, since the
    // benchmark functions take no other route to them.
    ssh.set_burst(kBurstMb);
    bench_ssh = &ssh;
    bench_dir = &dir;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
