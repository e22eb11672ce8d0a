#pragma once

// The local update server (tools/update-server/serve.py) for a test: a tree made by make_tree.py in
// a temporary folder, served on loopback inside the test's network namespace, with its request log
// and its fault switches (a control file read at every request).

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace update_test {

class UpdateServer {
public:
    // tree_args go to make_tree.py (versions, size); serve_args to serve.py (--tls ...).
    explicit UpdateServer(const QStringList& tree_args = {}, const QStringList& serve_args = {});
    ~UpdateServer();

    bool running() const { return port_ > 0; }
    QString error() const { return error_; }
    // "http://127.0.0.1:PORT" (https with --tls).
    QString url() const;
    QString root() const { return tree_.path(); }
    QString file(const QString& path) const { return tree_.path() + path; }
    // The fault switches (see serve.py); written at once.
    void set_faults(const QJsonObject& faults);
    // The requests logged so far ({"path", "status", "bytes"}).
    QList<QJsonObject> requests();
    QStringList requested_paths();
    // The server logs a request from its own process once it has answered it, so the client may be
    // done (and the program may have gone on to its next question) before the line is: a check of
    // what was asked waits for the line with one of these first.
    //
    // Whether the log satisfies done within timeout_ms, waiting on the server's output alone (without
    // an event loop, so the caller's thread does nothing else meanwhile).
    bool wait_until(const std::function<bool(const QList<QJsonObject>&)>& done, int timeout_ms = 10000);
    // Whether the server logs at least `times` requests of path within timeout_ms, waiting as above.
    bool wait_for_request(const QString& path, int timeout_ms = 10000, qsizetype times = 1);
    // Whether the server has logged at least count requests within timeout_ms, waiting as above.
    bool wait_for_requests(qsizetype count, int timeout_ms = 10000);

    // Runs a helper script of tools/update-server; false (with the error) when it fails.
    static bool run_script(const QString& program, const QStringList& args, QString* error);

private:
    QTemporaryDir tree_;
    QTemporaryDir work_;
    std::unique_ptr<QProcess> process_;
    QByteArray pending_;
    QList<QJsonObject> log_;
    int port_ = 0;
    bool tls_ = false;
    QString error_;
};

// A test CA with a certificate for 127.0.0.1 and one for another name (make_certs.sh).
class TestCertificates {
public:
    TestCertificates();
    bool ok() const { return ok_; }
    QString error() const { return error_; }
    QString path(const QString& name) const { return dir_.path() + QLatin1Char('/') + name; }

private:
    QTemporaryDir dir_;
    bool ok_ = false;
    QString error_;
};

} // namespace update_test
