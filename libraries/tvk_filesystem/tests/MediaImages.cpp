/*
 * Supplies filesystem tests with generated media images and with the log text written during a
 * test. Images come from a Python script run as a child process: the first request for a sector
 * count writes a whole folder of them, and later requests reuse it. Paths, expectations and copies
 * are all derived from that folder, which lies under one scratch directory per process. The log
 * file lives there too, and a log mark is simply the file's size at the moment it is taken.
 */
#include "MediaImages.h"

#include "kx_log_sink.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace media_test {

namespace {

std::mutex lock;

std::string logPath()
{
    // The static initializer runs once, so the log is opened by the first LogTail and later marks
    // share the same file.
    static const std::string path = [] {
        const std::string file = scratchDir() + "/tvk.log";
        ::unlink(file.c_str());
        open_log_file(file.c_str());
        return file;
    }();
    return path;
}

uint64_t fileSize(const std::string& path)
{
    // The error_code overload does not throw; a file that cannot be measured counts as empty, so a
    // mark taken then starts at 0.
    std::error_code error;
    const auto size = fs::file_size(path, error);
    return error ? 0 : uint64_t(size);
}

} // namespace

std::string scratchDir()
{
    static const std::string dir = [] {
        // mkdtemp overwrites the six X characters in place, so the string must be writable and is
        // copied into the cleanup object only afterwards.
        std::string pattern = (fs::temp_directory_path() / "selvane_media_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            return std::string("/tmp");
        // Removed at exit, whatever the tests did.
        static struct Cleanup {
            std::string path;
            ~Cleanup() { std::error_code e; fs::remove_all(path, e); }
        } cleanup { pattern };
        return pattern;
    }();
    return dir;
}

int runProgram(const std::vector<std::string>& argv, std::string* output)
{
    // fork and exec rather than QProcess or posix_spawn: the thread sanitizer follows a fork, but
    // not the shared-memory clone those use, and would report races in everything after it.
    int pipe_fds[2];
    // Close-on-exec drops both pipe ends in the new program, while the descriptor that dup2 makes
    // for standard output stays open.
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0)
        return -1;
    std::vector<char*> args;
    for (const auto& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const pid_t pid = ::fork();
    // _exit skips static destructors, so a child whose exec failed does not delete the parent's
    // scratch folder. The parent sees exit code 127.
    if (pid == 0) {
        ::dup2(pipe_fds[1], STDOUT_FILENO);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(pipe_fds[1]);
    // Drain the pipe before waiting: a child with more output than the pipe holds would block and
    // never exit. End of file arrives only because the parent has closed its own write end.
    std::string text;
    char buffer[65536];
    for (ssize_t got; (got = ::read(pipe_fds[0], buffer, sizeof(buffer))) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        text.append(buffer, size_t(got));
    }
    ::close(pipe_fds[0]);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    if (output)
        *output = std::move(text);
    return WEXITSTATUS(status);
}

bool runMakeMedia(const std::vector<std::string>& args, std::string* output)
{
    std::vector<std::string> argv { "/usr/bin/python3", SELVANE_MAKE_MEDIA };
    argv.insert(argv.end(), args.begin(), args.end());
    if (runProgram(argv, output) != 0) {
        ADD_FAILURE() << "make_media.py failed";
        return false;
    }
    return true;
}

std::string imageDir(uint64_t sectors)
{
    // Held while the script runs, so a second thread asking for the same size waits for the
    // finished folder.
    const std::lock_guard guard(lock);
    static std::map<uint64_t, std::string> dirs;
    auto found = dirs.find(sectors);
    if (found != dirs.end())
        return found->second;
    const std::string dir = scratchDir() + "/images_" + std::to_string(sectors);
    runMakeMedia({ "write", dir, "--sectors", std::to_string(sectors) });
    dirs[sectors] = dir;
    return dir;
}

std::string imagePath(const std::string& scenario, uint64_t sectors)
{
    return imageDir(sectors) + "/" + scenario + ".img";
}

QJsonObject expectation(const std::string& scenario, uint64_t sectors)
{
    std::ifstream file(imageDir(sectors) + "/" + scenario + ".json");
    std::stringstream text;
    text << file.rdbuf();
    // A missing or malformed file yields an empty object, not an error.
    return QJsonDocument::fromJson(QByteArray::fromStdString(text.str())).object();
}

std::vector<std::string> scenarios()
{
    std::string out;
    runMakeMedia({ "list" }, &out);
    std::vector<std::string> names;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            names.push_back(line);
    return names;
}

std::string copyImage(const std::string& scenario, uint64_t sectors)
{
    // Numbering keeps repeated copies of one scenario apart, such as copy_1_ and copy_2_.
    static int counter = 0;
    const std::string source = imagePath(scenario, sectors);
    const std::string target = scratchDir() + "/copy_" + std::to_string(++counter) + "_" + scenario + ".img";
    runProgram({ "/bin/cp", "--sparse=always", source, target });
    return target;
}

QJsonObject readImage(const std::string& path)
{
    std::string out;
    runMakeMedia({ "read", path }, &out);
    return QJsonDocument::fromJson(QByteArray::fromStdString(out)).object();
}

std::vector<uint8_t> fromHex(const QString& hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::string toHex(const uint8_t* data, size_t length)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(length)).toHex().toStdString();
}

std::vector<uint8_t> readFileBytes(const std::string& path, uint64_t offset, uint64_t length)
{
    std::vector<uint8_t> bytes(length);
    std::ifstream file(path, std::ios::binary);
    file.seekg(std::streamoff(offset));
    file.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(length));
    // Trims to what was really read: 4 bytes requested at offset 8 of a 10-byte file give 2.
    bytes.resize(size_t(file.gcount()));
    return bytes;
}

LogTail::LogTail()
    : start_(fileSize(logPath()))
{
}

std::string LogTail::text() const
{
    const std::string path = logPath();
    const uint64_t size = fileSize(path);
    // Also keeps the unsigned subtraction below from wrapping.
    if (size <= start_)
        return {};
    const auto bytes = readFileBytes(path, start_, size - start_);
    return std::string(bytes.begin(), bytes.end());
}

int LogTail::count(const std::string& fragment) const
{
    const std::string all = text();
    int n = 0;
    // Advancing by one character counts overlapping matches: "aa" occurs twice in "aaa".
    for (size_t at = all.find(fragment); at != std::string::npos; at = all.find(fragment, at + 1))
        ++n;
    return n;
}

} // namespace media_test
