#pragma once

// The TCP transport of the stream receiver: one connection to the camera's stream port 3957.
// Turns the socket's notifications into four signals, keeps the last socket error, and offers the
// reads the receiver needs: everything available, a counted number of bytes, or bytes straight
// into the caller's memory. Lives on the GUI thread, as a child of the receiver; one wrapper per
// connection.

#include <QAbstractSocket>
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>

class QTcpSocket;

class KxStreamSocket : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 READ_BUFFER_BYTES = 256 * 1024;

    explicit KxStreamSocket(QObject* parent = nullptr);
    ~KxStreamSocket() override;

    // Starts the connection; the outcome arrives through ready() or error(). A socket that already
    // exists is closed and dropped first, and nothing it reports afterwards reaches this wrapper.
    void connect_cam(const QHostAddress& address, quint16 port);

    QByteArray readAll();
    QByteArray read(qint64 count);
    // Up to count bytes into buffer: the number read, negative on a read error, 0 without a socket
    // or buffer.
    qint64 read(uint8_t* buffer, qint64 count);
    qint64 bytesAvailable() const;
    // Closes a valid socket; the socket object stays until it reports its disconnection.
    void close();

    // True while the connection is established.
    bool is_connected() const;
    // True once the connection had been established (an error after that broke a working link).
    bool was_established() const { return established_; }
    quint16 port() const { return port_; }
    int error_code() const { return error_code_; }
    QString error_text() const { return error_text_; }

signals:
    void error();
    void ready();
    void data_ready();
    void finished();

private slots:
    void connected();
    void disconnected();
    void errorOccurred(QAbstractSocket::SocketError socketError);
    void read_pending();

private:
    void drop_socket();

    QPointer<QTcpSocket> tcp_socket_;
    quint16 port_ = 0;
    bool established_ = false;
    int error_code_ = 0;
    QString error_text_;
};
