/* A test stand-in for a disk that fills up and empties again, preloaded into the real program:
 * writes to the store's write-ahead log (a file whose name ends in "prefs.sqlite-wal") fail with
 * ENOSPC from the ROCKBEAM_TEST_WAL_FAIL_FROM-th one on (1-based), for
 * ROCKBEAM_TEST_WAL_FAIL_COUNT writes (absent: for good). A headless run is deterministic, so a
 * given count always lands at the same moment of play. Only the tests load this. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

static int IsWal(int fd) {
    char link[64], path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0) return 0;
    path[n] = '\0';
    static const char kSuffix[] = "prefs.sqlite-wal";
    const size_t k = sizeof kSuffix - 1;
    return (size_t)n >= k && strcmp(path + n - k, kSuffix) == 0;
}

static long EnvLong(const char* name, long def) {
    const char* v = getenv(name);
    return v && *v ? strtol(v, NULL, 10) : def;
}

ssize_t pwrite64(int fd, const void* buf, size_t count, off_t offset) {
    static ssize_t (*real)(int, const void*, size_t, off_t) = NULL;
    static long seen = 0;
    if (!real) real = (ssize_t(*)(int, const void*, size_t, off_t))dlsym(RTLD_NEXT, "pwrite64");
    if (IsWal(fd)) {
        const long from = EnvLong("ROCKBEAM_TEST_WAL_FAIL_FROM", 0);
        const long count_ = EnvLong("ROCKBEAM_TEST_WAL_FAIL_COUNT", -1);
        ++seen;
        if (from > 0 && seen >= from && (count_ < 0 || seen < from + count_)) {
            errno = ENOSPC;
            return -1;
        }
    }
    return real(fd, buf, count, offset);
}
