#pragma once

// The primary instance's end of the single-instance socket. Lives on a thread of its own so that
// another copy's message is received and acknowledged even while the GUI thread is busy (the
// start-up allocates the image pool before the event loop runs); the text reaches the GUI thread
// through the queued messageReceived signal.

#include <QObject>
#include <QString>

class QLocalServer;

class SingleInstanceListener : public QObject {
    Q_OBJECT

public:
    // Longest message accepted from another process; longer ones are dropped unread.
    static constexpr quint32 kMaxMessageBytes = 64 * 1024;
    // Receipt byte written back once a whole message has been read.
    static constexpr char kAck = '\x06';

    explicit SingleInstanceListener(const QString& server_name);

public slots:
    // Runs on the listener's thread. Removes a socket left by a process that died (the caller
    // holds the instance lock) and listens; false when listening failed.
    bool start();
    // Runs on the listener's thread: closes and removes the socket.
    void stop();

signals:
    void messageReceived(const QString& text);

private:
    void acceptConnections();

    QString server_name_;
    QLocalServer* server_ = nullptr;
};
