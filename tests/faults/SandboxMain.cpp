// kova_fault_sandbox: runs a program in a place that refuses writes, for the
// fault tests.
//
//   kova_fault_sandbox [--readonly] [--small BYTES] [--link NAME]... [--keep NAME]...
//                      [--as-nobody] DIRECTORY PROGRAM [ARGUMENTS...]
//
//   --readonly     DIRECTORY is bound read-only onto itself, in a mount
//                  namespace of the sandbox's own, and the program runs there.
//   --small BYTES  a file system of BYTES (whole pages) is mounted on
//                  DIRECTORY/small and the program runs there; each --link NAME
//                  becomes a symbolic link small/NAME -> ../NAME, and each
//                  --keep NAME is copied from small/ to DIRECTORY after the run,
//                  before the small file system goes away with the namespace.
//   --as-nobody    when started as root, the program runs as user and group
//                  65534, so that file permissions hold for it.
//
// The program's exit status is passed on (128 plus the signal when a signal
// ended it). When the sandbox cannot be set up on this machine (no mount
// namespaces, say) it exits with 77 and says why on standard error.
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int cannotRun = 77;

[[noreturn]] void unavailable(const char* what) {
    std::fprintf(stderr, "kova_fault_sandbox: %s: %s\n", what, std::strerror(errno));
    std::exit(cannotRun);
}

void copyFile(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) return;
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out << in.rdbuf();
}

}  // namespace

int main(int argc, char** argv) {
    bool readOnly = false;
    bool asNobody = false;
    long long smallBytes = 0;
    std::vector<std::string> links;
    std::vector<std::string> kept;
    int at = 1;
    for (; at < argc && std::strncmp(argv[at], "--", 2) == 0; ++at) {
        const std::string option = argv[at];
        if (option == "--readonly") {
            readOnly = true;
        } else if (option == "--as-nobody") {
            asNobody = true;
        } else if (option == "--small" && at + 1 < argc) {
            smallBytes = std::atoll(argv[++at]);
        } else if (option == "--link" && at + 1 < argc) {
            links.emplace_back(argv[++at]);
        } else if (option == "--keep" && at + 1 < argc) {
            kept.emplace_back(argv[++at]);
        } else {
            std::fprintf(stderr, "kova_fault_sandbox: unknown option %s\n", argv[at]);
            return 2;
        }
    }
    if (argc - at < 2) {
        std::fprintf(stderr, "kova_fault_sandbox: a directory and a program are needed\n");
        return 2;
    }
    const std::string directory = argv[at];
    char** const program = argv + at + 1;
    std::string workingDirectory = directory;

    if (readOnly || smallBytes > 0) {
        if (::unshare(CLONE_NEWNS) != 0) unavailable("unshare");
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) unavailable("private mounts");
    }
    if (readOnly) {
        if (::mount(directory.c_str(), directory.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            unavailable("bind mount");
        }
        if (::mount(nullptr, directory.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            unavailable("read-only remount");
        }
    }
    if (smallBytes > 0) {
        workingDirectory = directory + "/small";
        const std::string options = "size=" + std::to_string(smallBytes) + ",mode=0777";
        if (::mount("kova-small", workingDirectory.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            unavailable("tmpfs mount");
        }
        for (const std::string& name : links) {
            if (::symlink(("../" + name).c_str(), (workingDirectory + "/" + name).c_str()) != 0) {
                unavailable("symlink");
            }
        }
    }

    const pid_t child = ::fork();
    if (child < 0) unavailable("fork");
    if (child == 0) {
        if (::chdir(workingDirectory.c_str()) != 0) unavailable("chdir");
        if (asNobody && ::geteuid() == 0) {
            constexpr gid_t nobody = 65534;
            if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) {
                unavailable("dropping root");
            }
        }
        ::execv(program[0], program);
        unavailable("execv");
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == cannotRun) return cannotRun;
    for (const std::string& name : kept) copyFile(workingDirectory + "/" + name, directory + "/" + name);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}
