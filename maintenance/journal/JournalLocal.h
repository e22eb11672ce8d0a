#pragma once

// The local journal runner: journalctl as a child process of the program.

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QStringList>

namespace KX_JOURNALCTL {

class jcLocal : public QObject {
    Q_OBJECT

public:
    explicit jcLocal(QObject* parent = nullptr);
    ~jcLocal() override;

    // Ends the running command (as close()) and starts this one; its output carries `generation`.
    void run(const QString& program, const QStringList& arguments, quint64 generation);
    QString runAndWait(const QString& program, const QStringList& arguments);
    // Ends our own child only: SIGTERM (sudo hands it on to its journalctl), SIGKILL after 2 s.
    void close();
    bool isRunning() const;
    QString errorString() const;

signals:
    void bytesAvailable(quint64 generation, const QByteArray& data);
    // As the remote runner's: the exit status (-1 after a crash) and the end of the error output.
    void ended(quint64 generation, int exit_status, const QByteArray& error_output);

private slots:
    void processHasData();
    void processFinished();

private:
    QProcess* process;
    quint64 generation = 0;
};

} // namespace KX_JOURNALCTL
