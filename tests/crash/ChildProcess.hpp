/*
 * Runs a program from a test and collects its output and exit status. Spawn starts it, ReadLine
 * follows it while it runs, and Drain takes the rest and closes the pipe. RunToEnd chains these
 * steps for a program that ends by itself. Whoever calls Spawn directly has to wait for the pid
 * and pass the descriptor to Drain once.
 */
#pragma once
// Starting the save writer from the crash tests: argv and extra environment
// variables in, stdout through a pipe, no shell.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program; it must stay outside the namespace to name the C
// library's variable.
extern char** environ;

namespace zt::game::crash {

// Owns one folder and deletes it with its contents at the end of its life, so it cannot be copied.
// If the folder could not be made, path stays empty, which users should check first.
class TempDir {
public:
    // `inMemory`: under /dev/shm when there is one (no disk latency in the way).
    explicit TempDir(bool inMemory = false) : TempDir(Base(inMemory)) {}
    // A fresh folder inside `base`.
    explicit TempDir(const std::filesystem::path& base) {
        std::string pattern = (base / "zt-crash-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string operator/(const std::string& name) const { return path + "/" + name; }
    std::string path;

private:
    static std::filesystem::path Base(bool inMemory) {
        std::error_code ec;
        const bool shm = inMemory && std::filesystem::is_directory("/dev/shm", ec) &&
                         ::access("/dev/shm", W_OK) == 0;
        return shm ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    }
};

struct Child {
    // Stays -1 when the pipe or the program could not be set up.
    pid_t pid = -1;
    int out = -1;  // read end of the child's stdout
};

inline Child Spawn(std::vector<std::string> args, const std::vector<std::string>& extraEnv = {}) {
    Child child;
    int fds[2];
    // Close-on-exec keeps the pipe's own descriptors out of the started programs; a stray write
    // end there would hold back end of file. The dup2 copy on descriptor 1 does not carry the
    // flag.
    if (::pipe2(fds, O_CLOEXEC) != 0) return child;
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The extra variables come first because glibc's getenv returns the first match, so they win
    // over inherited ones.
    std::vector<std::string> envStore(extraEnv);
    for (char** e = environ; *e != nullptr; ++e) envStore.emplace_back(*e);
    // Pointers are taken only once envStore is complete, as growing it would move the strings.
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    // posix_spawn does not search PATH, so args[0] must be a path to the program.
    if (::posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
        child.pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    // The parent's write end is closed by now; left open, it would keep Drain waiting for ever.
    child.out = fds[0];
    return child;
}

// One line from the child (without the newline); empty at end of file.
inline std::string ReadLine(int fd) {
    std::string line;
    char c = 0;
    for (;;) {
        // One byte at a time, so nothing after the newline is taken away from a later Drain.
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || c == '\n') return line;
        line.push_back(c);
    }
}

// Everything the child wrote, once it has closed its end (or died).
inline std::string Drain(int fd) {
    std::string out;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
            out.append(buf, static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    ::close(fd);
    return out;
}

struct Finished {
    int status = 0;
    std::string out;
    // False for a child killed by a signal, whatever the code.
    bool Exited(int code) const { return WIFEXITED(status) && WEXITSTATUS(status) == code; }
};

inline Finished RunToEnd(std::vector<std::string> args, const std::vector<std::string>& env = {}) {
    Finished f;
    Child c = Spawn(std::move(args), env);
    if (c.pid < 0) {
        // Not a normal exit to WIFEXITED, so Exited is false for every code.
        f.status = -1;
        return f;
    }
    // Read before waiting: a child that fills the pipe would block in write and never exit.
    f.out = Drain(c.out);
    ::waitpid(c.pid, &f.status, 0);
    return f;
}

// A final newline adds no empty entry, but empty lines inside are kept: "a\n\nb\n" gives "a", ""
// and "b". A last piece without a newline is kept too.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace zt::game::crash
