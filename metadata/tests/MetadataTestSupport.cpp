/*
 * Runs the Python oracle script, handing back its standard output as raw bytes or as a JSON
 * object, moves whole files in and out of memory, and lowers the process's file size limit for a
 * scope. A failed script run or write is recorded as a gtest failure, while readAll answers a file
 * it cannot open with empty bytes.
 */
#include "MetadataTestSupport.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace metadata_test {

bool runOracle(const QStringList& args, QByteArray* out)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral(SELVANE_METADATA_ORACLE)} + args);
    if (!python.waitForFinished(30000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        ADD_FAILURE() << "oracle failed: " << args.join(' ').toStdString() << ": "
                      << python.readAllStandardError().toStdString();
        return false;
    }
    if (out)
        *out = python.readAllStandardOutput();
    return true;
}

QJsonObject oracleJson(const QStringList& args)
{
    QByteArray out;
    if (!runOracle(args, &out))
        return {};
    return QJsonDocument::fromJson(out).object();
}

QString dataPath(const QString& name)
{
    return QStringLiteral(SELVANE_METADATA_DATA) + QLatin1Char('/') + name;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

FileSizeLimit::FileSizeLimit(unsigned long bytes)
{
    // Growing a file past the limit raises SIGXFSZ, which by default ends the process; with the
    // signal ignored, the write fails with an error.
    previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    previous_ = limit.rlim_cur;
    // The hard limit stays as it was, so the destructor can raise the soft one again without
    // privileges.
    limit.rlim_cur = bytes;
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

FileSizeLimit::~FileSizeLimit()
{
    struct rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = previous_;
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previous_handler_);
}

}  // namespace metadata_test
