// tvno32 CMD [ARG...]: runs CMD as on a kernel that runs no 32-bit code. A
// seccomp filter, which CMD and all it starts inherit, ends any process at its
// first i386 system call (a 32-bit program's, or int 0x80), so 32-bit Wine
// cannot start, while 64-bit programs, qemu-i386 among them, run as ever.
// A real such kernel refuses the 32-bit program at exec already; either way
// it never runs, and scripts/with-wine32.sh takes its emulated route.
// Exit status: CMD's; 125 when the filter cannot be set, 127 when CMD cannot
// be run.
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <iostream>
#include <system_error>

namespace {

void RefuseI386SystemCalls()
{
    sock_filter code[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_I386, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{sizeof code / sizeof code[0], code};
    if (prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0) {
        return;
    }
    // Without CAP_SYS_ADMIN the kernel takes a filter only from a process
    // that can gain no privileges.
    if (errno == EACCES && prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
        prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0) {
        return;
    }
    throw std::system_error(errno, std::generic_category(), "cannot refuse 32-bit system calls");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: tvno32 CMD [ARG...]\n";
        return 125;
    }
    try {
        RefuseI386SystemCalls();
    } catch (const std::system_error& e) {
        std::cerr << "tvno32: " << e.what() << '\n';
        return 125;
    }
    execvp(argv[1], argv + 1);
    std::cerr << "tvno32: " << argv[1] << ": " << std::generic_category().message(errno) << '\n';
    return 127;
}
