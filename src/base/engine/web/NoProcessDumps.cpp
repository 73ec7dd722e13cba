// A page has no core dump and no debugger of another user to keep out: the
// browser's C library has no prctl, and the one question the engine asks of it
// (is the process dumpable?) has the answer no.
#include <sys/prctl.h>

#include <cerrno>

extern "C" int prctl(int option, ...) {
    if (option == PR_GET_DUMPABLE) return 0;
    if (option == PR_SET_DUMPABLE) return 0;
    errno = EINVAL;
    return -1;
}
