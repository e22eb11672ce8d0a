#pragma once

// Test helpers: camera media images written by make_media.py (once per process), their JSON
// expectations, copies to change, the headers read back by make_media.py, and the static
// libraries' log lines written since a mark.

#include <QJsonArray>
#include <QJsonObject>

#include <cstdint>
#include <string>
#include <vector>

namespace media_test {

// The folder of all scenario images of the given size, written on first use.
std::string imageDir(uint64_t sectors = 1'000'000);
std::string imagePath(const std::string& scenario, uint64_t sectors = 1'000'000);
QJsonObject expectation(const std::string& scenario, uint64_t sectors = 1'000'000);
std::vector<std::string> scenarios();
// A fresh sparse copy of a scenario image that a test may change; removed with the process's folder.
std::string copyImage(const std::string& scenario, uint64_t sectors = 1'000'000);
// make_media.py's reading of an image's headers.
QJsonObject readImage(const std::string& path);
// Runs a program (argv[0] an absolute path) and waits for it: its exit code (-1 when it did not
// run or end normally) and its standard output.
int runProgram(const std::vector<std::string>& argv, std::string* output = nullptr);
// Runs make_media.py with the arguments; its standard output.
bool runMakeMedia(const std::vector<std::string>& args, std::string* output = nullptr);
// The private folder of this test process.
std::string scratchDir();

std::vector<uint8_t> fromHex(const QString& hex);
std::string toHex(const uint8_t* data, size_t length);
std::vector<uint8_t> readFileBytes(const std::string& path, uint64_t offset, uint64_t length);

// Lines of the static libraries' log written since construction (the log goes to a file of the
// test process).
class LogTail {
public:
    LogTail();
    std::string text() const;
    bool contains(const std::string& fragment) const { return text().find(fragment) != std::string::npos; }
    int count(const std::string& fragment) const;

private:
    uint64_t start_ = 0;
};

} // namespace media_test
