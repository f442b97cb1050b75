/* LD_PRELOAD shim for the save crash tests. For files inside $ZT_SHIM_DIR it
 * records open/write/fsync/close/link/rename/unlink to $ZT_SHIM_LOG, one line
 * per call with names relative to the folder ("." is the folder itself), and
 * can make one kind of call fail: ZT_SHIM_FAULT="OP:ERR:WHEN" with OP one of
 * write, fsync, fsyncdir, close, link, rename; ERR ENOSPC, EIO, EINTR, EPERM or SHORT
 * (writes of at most 7 bytes); WHEN once or always. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

/* Wraps the libc file calls so that work inside one folder can be logged and made to fail. A
   wrapper first runs Init, which finds the real functions and reads the environment once.
   AfterOpen stores a watched file's relative name under its descriptor, up to MAX_FDS; write, the
   sync calls and close look it up there, while rename, link and unlink match their paths directly.
   Fault decides whether a call fails, Log records the outcome, and close drops the stored name. */
#define MAX_FDS 4096

static char g_dir[4096];
static size_t g_dirLen;
static int g_logFd = -1;
/* Names are heap copies owned by this table; NULL marks a descriptor that is not watched and goes
   straight to the real call. */
static char* g_fdPath[MAX_FDS];
static int g_fdIsDir[MAX_FDS];
static char g_faultOp[16];
static int g_faultErr;
static int g_faultShort;
static int g_faultAlways;
static int g_faultDone;
static int g_ready;

typedef int (*open_fn)(const char*, int, ...);
typedef int (*openat_fn)(int, const char*, int, ...);
typedef ssize_t (*write_fn)(int, const void*, size_t);
typedef int (*fd_fn)(int);
typedef int (*path2_fn)(const char*, const char*);
typedef int (*path1_fn)(const char*);

static open_fn real_open;
static open_fn real_open64;
static openat_fn real_openat;
static write_fn real_write;
static fd_fn real_fsync;
static fd_fn real_fdatasync;
static fd_fn real_close;
static path2_fn real_rename;
static path2_fn real_link;
static path1_fn real_unlink;

static void Init(void) {
    if (g_ready) return;
    *(void**)(&real_open) = dlsym(RTLD_NEXT, "open");
    *(void**)(&real_open64) = dlsym(RTLD_NEXT, "open64");
    *(void**)(&real_openat) = dlsym(RTLD_NEXT, "openat");
    *(void**)(&real_write) = dlsym(RTLD_NEXT, "write");
    *(void**)(&real_fsync) = dlsym(RTLD_NEXT, "fsync");
    *(void**)(&real_fdatasync) = dlsym(RTLD_NEXT, "fdatasync");
    *(void**)(&real_close) = dlsym(RTLD_NEXT, "close");
    *(void**)(&real_rename) = dlsym(RTLD_NEXT, "rename");
    *(void**)(&real_link) = dlsym(RTLD_NEXT, "link");
    *(void**)(&real_unlink) = dlsym(RTLD_NEXT, "unlink");

    const char* dir = getenv("ZT_SHIM_DIR");
    /* A name that does not fit leaves g_dirLen at 0, so nothing is watched. Trailing slashes are
       cut below because Watched expects the slash right after the prefix. */
    if (dir != NULL && strlen(dir) < sizeof g_dir) {
        strcpy(g_dir, dir);
        g_dirLen = strlen(g_dir);
        while (g_dirLen > 1 && g_dir[g_dirLen - 1] == '/') g_dir[--g_dirLen] = '\0';
    }
    const char* log = getenv("ZT_SHIM_LOG");
    /* Calls real_open, not open: g_ready is still 0 here, so the wrapper would enter Init again
       and recurse without end. */
    if (log != NULL) g_logFd = real_open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);

    const char* fault = getenv("ZT_SHIM_FAULT");
    if (fault != NULL) {
        char op[16] = {0};
        char err[16] = {0};
        char when[16] = {0};
        /* Widths of 15 leave room for the terminator. "write:ENOSPC:once" gives three fields; with
           fewer, no fault is set. */
        if (sscanf(fault, "%15[^:]:%15[^:]:%15s", op, err, when) == 3) {
            strcpy(g_faultOp, op);
            g_faultErr = strcmp(err, "ENOSPC") == 0  ? ENOSPC
                         : strcmp(err, "EIO") == 0   ? EIO
                         : strcmp(err, "EINTR") == 0 ? EINTR
                         : strcmp(err, "EPERM") == 0 ? EPERM
                                                     : 0;
            g_faultShort = strcmp(err, "SHORT") == 0;
            g_faultAlways = strcmp(when, "always") == 0;
        }
    }
    g_ready = 1;
}

/* Name relative to the watched folder, or NULL when outside it. */
static const char* Watched(const char* path) {
    if (g_dirLen == 0 || path == NULL) return NULL;
    if (strncmp(path, g_dir, g_dirLen) != 0) return NULL;
    if (path[g_dirLen] == '\0') return ".";
    /* Keeps out neighbours that share the prefix: with /tmp/s watched, /tmp/s/a gives "a", /tmp/s
       gives "." and /tmp/s2/a gives NULL. */
    if (path[g_dirLen] != '/') return NULL;
    return path + g_dirLen + 1;
}

static const char* FdName(int fd) {
    if (fd < 0 || fd >= MAX_FDS) return NULL;
    return g_fdPath[fd];
}

static void Log(const char* fmt, ...) {
    if (g_logFd < 0) return;
    char line[8192];
    va_list ap;
    va_start(ap, fmt);
    int n = vsnprintf(line, sizeof line - 1, fmt, ap);
    va_end(ap);
    if (n < 0) return;
    /* vsnprintf returns the untruncated length, so n is cut back to the 8190 characters stored,
       which leaves room for the newline. */
    if ((size_t)n > sizeof line - 2) n = (int)(sizeof line - 2);
    line[n++] = '\n';
    /* Using the real write keeps the log out of its own records and away from faults. It may
       change errno, so wrappers that report an injected error set errno after logging. */
    ssize_t ignored = real_write(g_logFd, line, (size_t)n);
    (void)ignored;
}

/* Should this call fail? Counts "once" faults. */
static int Fault(const char* op) {
    if (g_faultOp[0] == '\0' || strcmp(g_faultOp, op) != 0) return 0;
    if (!g_faultAlways && g_faultDone) return 0;
    g_faultDone = 1;
    return 1;
}

static void Flags(int flags, char* out, size_t size) {
    out[0] = '\0';
    const int acc = flags & O_ACCMODE;
    strncat(out, acc == O_WRONLY ? "WRONLY" : acc == O_RDWR ? "RDWR" : "RDONLY", size - 1);
    if (flags & O_CREAT) strncat(out, "|CREAT", size - strlen(out) - 1);
    if (flags & O_EXCL) strncat(out, "|EXCL", size - strlen(out) - 1);
    if (flags & O_TRUNC) strncat(out, "|TRUNC", size - strlen(out) - 1);
    if (flags & O_CLOEXEC) strncat(out, "|CLOEXEC", size - strlen(out) - 1);
    if (flags & O_DIRECTORY) strncat(out, "|DIRECTORY", size - strlen(out) - 1);
}

static int AfterOpen(const char* path, int flags, int fd) {
    const char* name = Watched(path);
    if (name == NULL) return fd;
    char f[128];
    Flags(flags, f, sizeof f);
    if (fd < 0) {
        Log("open %s %s -> %s", name, f, strerror(errno));
        return fd;
    }
    Log("open %s %s", name, f);
    if (fd < MAX_FDS) {
        /* Descriptor numbers are reused, so a name left from an earlier open is released first. */
        free(g_fdPath[fd]);
        g_fdPath[fd] = strdup(name);
        struct stat st;
        /* Kept for SyncCall, which uses it to tell a folder sync from a file sync. */
        g_fdIsDir[fd] = fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    }
    return fd;
}

static mode_t ModeArg(int flags, va_list ap) {
    /* Callers pass a mode only with these flags, and reading a missing argument is undefined.
       O_TMPFILE has several bits, O_DIRECTORY among them, so the whole mask is compared. */
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) return (mode_t)va_arg(ap, int);
    return 0;
}

int open(const char* path, int flags, ...) {
    Init();
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = ModeArg(flags, ap);
    va_end(ap);
    const int fd = real_open(path, flags, mode);
    return AfterOpen(path, flags, fd);
}

int open64(const char* path, int flags, ...) {
    Init();
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = ModeArg(flags, ap);
    va_end(ap);
    const int fd = (real_open64 != NULL ? real_open64 : real_open)(path, flags, mode);
    return AfterOpen(path, flags, fd);
}

int openat(int dirfd, const char* path, int flags, ...) {
    Init();
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = ModeArg(flags, ap);
    va_end(ap);
    const int fd = real_openat(dirfd, path, flags, mode);
    /* An absolute path makes dirfd irrelevant. A relative one cannot be matched against the folder
       by its text, so it is opened but not tracked. */
    return path[0] == '/' ? AfterOpen(path, flags, fd) : fd;
}

/* glibc's fortified headers can call this in place of open, so it goes through the wrapper to be
   recorded too. */
int __open_2(const char* path, int flags) {
    return open(path, flags);
}
int __open64_2(const char* path, int flags) {
    return open64(path, flags);
}

ssize_t write(int fd, const void* buf, size_t count) {
    Init();
    const char* name = FdName(fd);
    if (name == NULL) return real_write(fd, buf, count);
    if (Fault("write")) {
        /* A short write still succeeds: a count of 20 becomes 7, and the caller has to send the
           remaining 13 itself. */
        if (g_faultShort) {
            if (count > 7) count = 7;
        } else {
            Log("write %s %zu -> %s", name, count, strerror(g_faultErr));
            errno = g_faultErr;
            return -1;
        }
    }
    const ssize_t n = real_write(fd, buf, count);
    Log("write %s %zd", name, n);
    return n;
}

static int SyncCall(fd_fn real, const char* what, int fd) {
    const char* name = FdName(fd);
    if (name == NULL) return real(fd);
    const int isDir = g_fdIsDir[fd];
    /* An fsync fault hits fsync on files and folders alike; fsyncdir hits a folder whichever sync
       call is used. An injected failure skips the real sync. */
    if (Fault(what) || (isDir && Fault("fsyncdir"))) {
        Log("%s %s -> %s", what, name, strerror(g_faultErr));
        errno = g_faultErr;
        return -1;
    }
    const int r = real(fd);
    Log("%s %s", what, name);
    return r;
}

int fsync(int fd) {
    Init();
    return SyncCall(real_fsync, "fsync", fd);
}

int fdatasync(int fd) {
    Init();
    return SyncCall(real_fdatasync, "fdatasync", fd);
}

int close(int fd) {
    Init();
    const char* name = FdName(fd);
    if (name == NULL) return real_close(fd);
    /* The descriptor is really closed even when a failure is injected, so its table entry must go
       as well, or an unwatched file given this number later would be logged under the old name. */
    const int r = real_close(fd);
    const int failed = Fault("close");
    Log(failed ? "close %s -> injected" : "close %s", name);
    free(g_fdPath[fd]);
    g_fdPath[fd] = NULL;
    if (failed) {
        errno = g_faultErr;
        return -1;
    }
    return r;
}

static int PathPair(path2_fn real, const char* what, const char* from, const char* to) {
    const char* a = Watched(from);
    const char* b = Watched(to);
    /* One end inside the folder is enough for logging and faults; an end outside it is printed as
       passed. */
    if (a == NULL && b == NULL) return real(from, to);
    if (Fault(what)) {
        Log("%s %s %s -> %s", what, a ? a : from, b ? b : to, strerror(g_faultErr));
        errno = g_faultErr;
        return -1;
    }
    const int r = real(from, to);
    /* Log may change errno, so the real call's value is saved here and put back before returning. */
    const int err = errno;
    if (r == 0) {
        Log("%s %s %s", what, a ? a : from, b ? b : to);
    } else {
        Log("%s %s %s -> %s", what, a ? a : from, b ? b : to, strerror(err));
    }
    errno = err;
    return r;
}

int rename(const char* from, const char* to) {
    Init();
    return PathPair(real_rename, "rename", from, to);
}

int link(const char* from, const char* to) {
    Init();
    return PathPair(real_link, "link", from, to);
}

int unlink(const char* path) {
    Init();
    const char* name = Watched(path);
    const int r = real_unlink(path);
    const int err = errno;
    if (name != NULL) {
        if (r == 0) {
            Log("unlink %s", name);
        } else {
            Log("unlink %s -> %s", name, strerror(err));
        }
    }
    errno = err;
    return r;
}
