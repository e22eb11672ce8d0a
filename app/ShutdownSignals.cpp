/*
 * Turns a termination signal into an ordinary window close on the GUI thread. Handlers cannot be
 * given an object, so they share file-scope state: a socket pair, the first signal's number and
 * the time limit. The first signal arms the alarm and sends one byte, which the notifier hands to
 * take_signal(); a second signal or the alarm goes to end_at_once(). The state must be ready
 * before the handlers go in and must outlast them.
 */
#include "ShutdownSignals.h"

#include "Logger.h"
#include "MainWindow.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Shared with the handlers, which may touch only these (lock-free atomics) and async-signal-safe
// calls.
int g_pipe[2] = { -1, -1 };
std::atomic<int> g_first_signal { 0 };
std::atomic<unsigned> g_bound_s { 0 };
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<unsigned>::is_always_lock_free);

// Ends the process now, as the first signal's default action would have.
[[noreturn]] void end_at_once(int signal_number)
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal_number, &action, nullptr);
    // The signal being handled is blocked until its handler returns, so without unblocking it
    // raise() would only leave it pending.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal_number);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal_number);
    ::_exit(128 + signal_number);
}

void write_stderr(const char* text)
{
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text, std::strlen(text));
}

void on_shutdown_signal(int signal_number)
{
    // The handler can interrupt code that is about to read errno, so its value is put back at the
    // end.
    const int saved_errno = errno;
    int expected = 0;
    // Succeeds only for the first signal. On failure the exchange loads the stored number into
    // expected: after SIGINT (2), a SIGTERM (15) leaves expected at 2, and the process ends as if
    // by SIGINT.
    if (!g_first_signal.compare_exchange_strong(expected, signal_number)) {
        write_stderr("Selvane: second signal, ending at once\n");
        end_at_once(expected);
    }
    // The close runs on the GUI thread; this bounds it even when that thread never gets there.
    ::alarm(g_bound_s.load());
    const unsigned char byte = static_cast<unsigned char>(signal_number);
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved_errno;
}

void on_close_timeout(int)
{
    write_stderr("Selvane: the close did not finish in time, ending at once\n");
    // The alarm is armed only after g_first_signal is set, so the number is known here.
    end_at_once(g_first_signal.load());
}

bool set_handler(int signal_number, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(signal_number, &action, nullptr) == 0;
}

void close_pipe()
{
    for (int& end : g_pipe) {
        if (end >= 0)
            ::close(end);
        // The constructor takes a negative g_pipe[0] to mean that nothing is installed.
        end = -1;
    }
}

} // namespace

ShutdownSignals::ShutdownSignals(MainWindow* window_, std::chrono::seconds bound, QObject* parent)
    : QObject(parent)
    , window(window_)
{
    // Returning with notifier null makes the destructor leave the other object's handlers and pipe
    // alone.
    if (g_pipe[0] >= 0) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "signal handlers are already installed";
        return;
    }
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "socketpair failed:" << std::strerror(errno);
        g_pipe[0] = g_pipe[1] = -1;
        return;
    }
    // A full pipe must never block the handler; one byte per close is all it needs.
    ::fcntl(g_pipe[1], F_SETFL, ::fcntl(g_pipe[1], F_GETFL) | O_NONBLOCK);
    g_first_signal = 0;
    // At least 1, because alarm(0) would cancel the alarm instead of arming it: a bound of 0
    // becomes 1, and 10 stays 10.
    g_bound_s = static_cast<unsigned>(std::max<std::chrono::seconds::rep>(bound.count(), 1));

    // Goes in first, so that an alarm armed by an early SIGINT or SIGTERM already finds its
    // handler.
    bool ok = set_handler(SIGALRM, &on_close_timeout);
    for (const int signal_number : { SIGINT, SIGTERM }) {
        // A signal ignored from the start stays ignored (a script's background job ignores SIGINT):
        // whoever sends it means it for someone else.
        struct sigaction current {};
        if (::sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) {
            ignored_at_start.push_back(signal_number);
            continue;
        }
        ok = ok && set_handler(signal_number, &on_shutdown_signal);
    }
    if (!ok) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "sigaction failed:" << std::strerror(errno);
        restore_handlers();
        close_pipe();
        return;
    }
    // A signal that came before this point is not lost: its byte waits in the socket until the
    // event loop reads it.
    notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &ShutdownSignals::take_signal);
    QStringList handled;
    for (const int signal_number : { SIGINT, SIGTERM })
        if (std::find(ignored_at_start.begin(), ignored_at_start.end(), signal_number) == ignored_at_start.end())
            handled << QString::fromLatin1(sigabbrev_np(signal_number)).prepend(QStringLiteral("SIG"));
    KX_LOG_INFO() << "These signals close the program as File > Exit does:" << handled.join(QStringLiteral(", "));
}

ShutdownSignals::~ShutdownSignals()
{
    if (!notifier)
        return;
    ::alarm(0);
    // The handlers go before the pipe does, or a late signal would write to a closed descriptor.
    restore_handlers();
    delete notifier;
    close_pipe();
    g_first_signal = 0;
}

void ShutdownSignals::restore_handlers()
{
    // Setting the default action on a signal ignored at the start would let it end the program.
    for (const int signal_number : { SIGINT, SIGTERM, SIGALRM })
        if (std::find(ignored_at_start.begin(), ignored_at_start.end(), signal_number) == ignored_at_start.end())
            set_handler(signal_number, SIG_DFL);
}

void ShutdownSignals::take_signal()
{
    unsigned char byte = 0;
    if (::read(g_pipe[0], &byte, 1) != 1)
        return;
    received_signal = byte;
    KX_LOG_INFO() << "Signal" << received_signal << strsignal(received_signal)
                  << "received: closing as File > Exit does, within" << g_bound_s.load() << "s";
    // The QPointer turns null when the window is destroyed, and then only the event loop is left
    // to end.
    if (!window)
        QCoreApplication::quit();
    else if (!window->closing_started())
        window->close();
}

#include "moc_ShutdownSignals.cpp"
