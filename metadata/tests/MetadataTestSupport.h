#pragma once

// Shared helpers of the metadata tests: the Python oracle, the golden files, small file helpers.

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace metadata_test {

// Runs metadata_oracle.py with the arguments; fails the test (and returns false) when it fails.
bool runOracle(const QStringList& args, QByteArray* out = nullptr);
QJsonObject oracleJson(const QStringList& args);

QString dataPath(const QString& name);
QByteArray readAll(const QString& path);
void writeAll(const QString& path, const QByteArray& bytes);

// While it lives, files of this process cannot grow past `bytes` (writes fail as on a full disk).
class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long previous_ = 0;
    void (*previous_handler_)(int) = nullptr;
};

}  // namespace metadata_test
