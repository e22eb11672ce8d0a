#pragma once

// SIGINT and SIGTERM (Ctrl-C in the terminal, `kill`, the run script's clean-up) end the program the
// way File > Exit does: the handler only writes the signal's number to a pipe, and a socket notifier
// on the GUI thread turns it into the given close request, so the camera windows close in their own
// steps and give their cameras back. The close is bounded: a second signal, or the time-out after
// the first, ends the process at once with the first signal's default action, whatever the event
// loop is doing. A signal that is ignored when the handlers are installed stays ignored.

#include <QObject>
#include <QPointer>

#include <chrono>
#include <vector>

class MainWindow;
class QSocketNotifier;

class ShutdownSignals : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds kDefaultBound { 10 };

    // Installs the handlers; a signal closes window (a close already under way finishes in its own
    // steps; with the window gone, the event loop ends). The handlers stay until this object is
    // destroyed. Only one object may be installed at a time.
    explicit ShutdownSignals(MainWindow* window, std::chrono::seconds bound = kDefaultBound, QObject* parent = nullptr);
    ~ShutdownSignals() override;

    // False when the pipe or a handler could not be set up (logged); signals then keep their
    // default action.
    bool installed() const { return notifier != nullptr; }
    // The signal that started the close; 0 before one came.
    int received() const { return received_signal; }

private:
    void take_signal();
    void restore_handlers();

    QPointer<MainWindow> window;
    QSocketNotifier* notifier = nullptr;
    std::vector<int> ignored_at_start;
    int received_signal = 0;
};
