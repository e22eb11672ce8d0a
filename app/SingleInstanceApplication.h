#pragma once

// A QApplication that knows whether it is the one running instance of this program for this
// user, and lets a later copy send the running one a short text.
//
// Election: the first process to hold the lock file becomes the primary instance and listens on a
// local socket; every other copy is secondary. A secondary copy that keeps running (multi-instance
// or restarted) retries the lock every kTakeOverInterval_ms and takes the primary role over once
// the process holding it has quit. A lock left behind by a process that died is recognised as
// stale at once. The primary receives messages on a thread of its own (SingleInstanceListener)
// and hands them to the GUI thread. The socket's name is derived from the user and the program's
// file path; it lives in the user's private runtime folder and accepts the same user only.
//
// Used on the GUI thread.

#include <QApplication>
#include <QPointer>
#include <QString>

#include <memory>

class QLockFile;
class QThread;
class QTimer;
class SingleInstanceListener;

class SingleInstanceApplication : public QApplication {
    Q_OBJECT

public:
    SingleInstanceApplication(int& argc, char** argv);
    ~SingleInstanceApplication() override;

    // True while this process is the primary instance.
    bool isPrimary() const;

    // Sends text to the primary instance and waits up to timeout_ms for its receipt. True when a
    // running instance other than this one received it; false when this process is the primary,
    // when none answers or when the time runs out.
    bool sendMessage(const QString& text, int timeout_ms);

    // The window raised when a message arrives (when activate_on_message is set).
    void setActivationWindow(QWidget* window, bool activate_on_message = true);
    QWidget* activationWindow() const;

    // Restores, raises and activates the activation window.
    void activateWindow();

    // Path of the local socket of this user and program (the lock file is the same path plus
    // ".lock"): in the user's runtime folder on Unix, in the temporary folder elsewhere.
    QString serverName() const;
    static QString serverNameFor(const QString& program_path);
    // The file name part of serverNameFor: one per user and program path.
    static QString instanceNameFor(const QString& program_path);

    static constexpr int kTakeOverInterval_ms = 250;

signals:
    void messageReceived(const QString& text);

private:
    void tryBecomePrimary();
    void handleMessage(const QString& text);

    QString server_name_;
    std::unique_ptr<QLockFile> lock_file_;
    // The listener and its thread exist while this process is the primary instance.
    std::unique_ptr<QThread> listener_thread_;
    SingleInstanceListener* listener_ = nullptr;
    QTimer* take_over_timer_ = nullptr;
    QPointer<QWidget> activation_window_;
    bool activate_on_message_ = false;
};
