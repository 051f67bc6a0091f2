/*
 * Records SQLite's database writes and syncs, and makes its disk look full, through two separate
 * hooks. The upper one is a VFS whose open wraps the default VFS's file in a LayerFile; writes and
 * syncs pass through recordEvent there before being forwarded. The lower one replaces system calls
 * inside the default VFS, so a simulated full disk fails beneath SQLite's own file code. Both rest
 * on process-wide state and on install() having run, since gReal and the saved system calls are
 * null until then.
 */
#include "support/sqlite_faults.h"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sqlite_faults {

namespace {

sqlite3_vfs* gReal = nullptr;
// SQLite keeps the pointer it is given at registration, so this object has to live as long as the
// process.
sqlite3_vfs gLayer;
bool gRecording = false;
std::optional<std::size_t> gKillBefore;
std::vector<std::string> gEvents;
bool gDiskFull = false;

// --- the full disk, below SQLite's own file layer ---

using PwriteFn = ssize_t (*)(int, const void*, size_t, off_t);
using WriteFn = ssize_t (*)(int, const void*, size_t);
using TruncateFn = int (*)(int, off_t);
using AllocateFn = int (*)(int, off_t, off_t);
// The displaced system calls. One stays null when SQLite's table has no such entry, and then its
// replacement is not put in either, so the null is never called.
PwriteFn gPwrite = nullptr;
PwriteFn gPwrite64 = nullptr;
WriteFn gWrite = nullptr;
TruncateFn gTruncate = nullptr;
AllocateFn gAllocate = nullptr;

// Fails the way the system call does, with -1 and the reason in errno, so SQLite goes through its
// ordinary error handling.
ssize_t fullPwrite(int fd, const void* data, size_t size, off_t at) {
    if (!gDiskFull) return gPwrite(fd, data, size, at);
    errno = ENOSPC;
    return -1;
}
ssize_t fullPwrite64(int fd, const void* data, size_t size, off_t at) {
    if (!gDiskFull) return gPwrite64(fd, data, size, at);
    errno = ENOSPC;
    return -1;
}
ssize_t fullWrite(int fd, const void* data, size_t size) {
    if (!gDiskFull) return gWrite(fd, data, size);
    errno = ENOSPC;
    return -1;
}
// With a 4096-byte file on the full disk, truncating to 0 or 4096 goes through and growing to 8192
// fails. If fstat fails, the size is unknown and the call counts as growth.
int fullTruncate(int fd, off_t size) {
    struct stat now {};
    // Shrinking frees space, so it works on a full disk too.
    if (!gDiskFull || (fstat(fd, &now) == 0 && size <= now.st_size)) return gTruncate(fd, size);
    errno = ENOSPC;
    return -1;
}
// Returns the error number itself and leaves errno alone, because SQLite's fallocate entry follows
// posix_fallocate.
int fullAllocate(int fd, off_t at, off_t size) { return gDiskFull ? ENOSPC : gAllocate(fd, at, size); }

// The original is saved before the swap because the replacement forwards to it. Fn must match the
// signature SQLite uses for that name, as the casts hide any mismatch.
template <class Fn>
void replaceSystemCall(const char* name, Fn replacement, Fn& original) {
    original = reinterpret_cast<Fn>(gReal->xGetSystemCall(gReal, name));
    if (original) gReal->xSetSystemCall(gReal, name, reinterpret_cast<sqlite3_syscall_ptr>(replacement));
}

// --- the recording layer over each file ---

struct LayerFile {
    // Must stay the first member: SQLite only holds a sqlite3_file pointer, and the casts back to
    // LayerFile need both to share one address.
    sqlite3_file base;
    sqlite3_file* real;  // SQLite's own file, in the bytes right after this one
    const char* path;    // valid until the file is closed
    bool recorded;       // a database, its log or its journal
};

sqlite3_file* realFileOf(sqlite3_file* file) { return reinterpret_cast<LayerFile*>(file)->real; }

// Must run before the real call, so that a kill leaves that operation undone. An event therefore
// means an attempt: a write that then fails with ENOSPC is still listed.
void recordEvent(sqlite3_file* file, const char* what) {
    const auto* f = reinterpret_cast<LayerFile*>(file);
    if (!gRecording || !f->recorded) return;
    // The list's size is the number of the coming event. With killBefore 2, events 0 and 1 are
    // recorded and carried out, and the third ends the process here. SIGKILL cannot be caught, so
    // no destructor or SQLite cleanup runs.
    if (gKillBefore && gEvents.size() == *gKillBefore) raise(SIGKILL);
    const char* slash = std::strrchr(f->path, '/');
    gEvents.push_back(std::string(what) + " " + (slash ? slash + 1 : f->path));
}

// Clearing pMethods marks the file as closed for SQLite.
int layerClose(sqlite3_file* f) {
    sqlite3_file* r = realFileOf(f);
    const int rc = r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
    f->pMethods = nullptr;
    return rc;
}
int layerRead(sqlite3_file* f, void* out, int size, sqlite3_int64 at) {
    return realFileOf(f)->pMethods->xRead(realFileOf(f), out, size, at);
}
int layerWrite(sqlite3_file* f, const void* data, int size, sqlite3_int64 at) {
    recordEvent(f, "write");
    return realFileOf(f)->pMethods->xWrite(realFileOf(f), data, size, at);
}
// Forwarded without an event, so truncations do not shift the kill numbers.
int layerTruncate(sqlite3_file* f, sqlite3_int64 size) { return realFileOf(f)->pMethods->xTruncate(realFileOf(f), size); }
int layerSync(sqlite3_file* f, int flags) {
    recordEvent(f, "sync");
    return realFileOf(f)->pMethods->xSync(realFileOf(f), flags);
}
int layerFileSize(sqlite3_file* f, sqlite3_int64* size) { return realFileOf(f)->pMethods->xFileSize(realFileOf(f), size); }
int layerLock(sqlite3_file* f, int level) { return realFileOf(f)->pMethods->xLock(realFileOf(f), level); }
int layerUnlock(sqlite3_file* f, int level) { return realFileOf(f)->pMethods->xUnlock(realFileOf(f), level); }
int layerCheckReservedLock(sqlite3_file* f, int* out) { return realFileOf(f)->pMethods->xCheckReservedLock(realFileOf(f), out); }
int layerFileControl(sqlite3_file* f, int op, void* arg) { return realFileOf(f)->pMethods->xFileControl(realFileOf(f), op, arg); }
int layerSectorSize(sqlite3_file* f) { return realFileOf(f)->pMethods->xSectorSize(realFileOf(f)); }
int layerDeviceCharacteristics(sqlite3_file* f) { return realFileOf(f)->pMethods->xDeviceCharacteristics(realFileOf(f)); }
int layerShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return realFileOf(f)->pMethods->xShmMap(realFileOf(f), region, size, extend, out);
}
int layerShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return realFileOf(f)->pMethods->xShmLock(realFileOf(f), offset, n, flags);
}
void layerShmBarrier(sqlite3_file* f) { realFileOf(f)->pMethods->xShmBarrier(realFileOf(f)); }
int layerShmUnmap(sqlite3_file* f, int deleteFlag) { return realFileOf(f)->pMethods->xShmUnmap(realFileOf(f), deleteFlag); }
int layerFetch(sqlite3_file* f, sqlite3_int64 at, int size, void** out) {
    return realFileOf(f)->pMethods->xFetch(realFileOf(f), at, size, out);
}
int layerUnfetch(sqlite3_file* f, sqlite3_int64 at, void* data) { return realFileOf(f)->pMethods->xUnfetch(realFileOf(f), at, data); }

// The entries are positional and must follow the field order of sqlite3_io_methods. Version 3
// tells SQLite that the shared-memory and fetch entries are present; they forward unchecked, so
// the real file must provide them too.
const sqlite3_io_methods kLayerMethods = {
    3,
    layerClose,
    layerRead,
    layerWrite,
    layerTruncate,
    layerSync,
    layerFileSize,
    layerLock,
    layerUnlock,
    layerCheckReservedLock,
    layerFileControl,
    layerSectorSize,
    layerDeviceCharacteristics,
    layerShmMap,
    layerShmLock,
    layerShmBarrier,
    layerShmUnmap,
    layerFetch,
    layerUnfetch,
};

// The real file is built in the space behind the LayerFile, which SQLite has allocated according
// to szOsFile.
int layerOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* f = reinterpret_cast<LayerFile*>(file);
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    f->path = name ? name : "";
    // SQLite passes the kind of file in the flags. Temporary files match none of these three and
    // stay out of the event numbering.
    f->recorded = (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL)) != 0;
    const int rc = gReal->xOpen(gReal, name, f->real, flags, outFlags);
    // SQLite calls xClose only when pMethods is set; a failed open leaves nothing to close.
    file->pMethods = rc == SQLITE_OK && f->real->pMethods ? &kLayerMethods : nullptr;
    return rc;
}

// The calls below pass gReal instead of the layer they were called with, because the real methods
// expect their own VFS object. Deleting a journal leaves no event.
int layerDelete(sqlite3_vfs*, const char* name, int syncDir) { return gReal->xDelete(gReal, name, syncDir); }
int layerAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return gReal->xAccess(gReal, name, flags, out); }
int layerFullPathname(sqlite3_vfs*, const char* name, int size, char* out) { return gReal->xFullPathname(gReal, name, size, out); }
void* layerDlOpen(sqlite3_vfs*, const char* name) { return gReal->xDlOpen(gReal, name); }
void layerDlError(sqlite3_vfs*, int size, char* out) { gReal->xDlError(gReal, size, out); }
void (*layerDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return gReal->xDlSym(gReal, handle, symbol); }
void layerDlClose(sqlite3_vfs*, void* handle) { gReal->xDlClose(gReal, handle); }
int layerRandomness(sqlite3_vfs*, int size, char* out) { return gReal->xRandomness(gReal, size, out); }
int layerSleep(sqlite3_vfs*, int micros) { return gReal->xSleep(gReal, micros); }
int layerCurrentTime(sqlite3_vfs*, double* out) { return gReal->xCurrentTime(gReal, out); }
int layerGetLastError(sqlite3_vfs*, int size, char* out) { return gReal->xGetLastError(gReal, size, out); }
int layerCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return gReal->xCurrentTimeInt64(gReal, out); }

}  // namespace

void install() {
    // A second pass would find the layer itself as the default VFS, and its calls would then
    // forward to themselves without end.
    if (gReal) return;
    gReal = sqlite3_vfs_find(nullptr);
    replaceSystemCall("pwrite", fullPwrite, gPwrite);
    replaceSystemCall("pwrite64", fullPwrite64, gPwrite64);
    replaceSystemCall("write", fullWrite, gWrite);
    replaceSystemCall("ftruncate", fullTruncate, gTruncate);
    replaceSystemCall("fallocate", fullAllocate, gAllocate);
    gLayer = sqlite3_vfs{};
    // Version 2 covers the fields up to xCurrentTimeInt64; the system call hooks of version 3 are
    // not offered by the layer.
    gLayer.iVersion = 2;
    // Room for both structures in one allocation; without the second term the real file would
    // write past the end.
    gLayer.szOsFile = static_cast<int>(sizeof(LayerFile)) + gReal->szOsFile;
    gLayer.mxPathname = gReal->mxPathname;
    gLayer.zName = "sqlite_faults";
    gLayer.xOpen = layerOpen;
    gLayer.xDelete = layerDelete;
    gLayer.xAccess = layerAccess;
    gLayer.xFullPathname = layerFullPathname;
    gLayer.xDlOpen = layerDlOpen;
    gLayer.xDlError = layerDlError;
    gLayer.xDlSym = layerDlSym;
    gLayer.xDlClose = layerDlClose;
    gLayer.xRandomness = layerRandomness;
    gLayer.xSleep = layerSleep;
    gLayer.xCurrentTime = layerCurrentTime;
    gLayer.xGetLastError = layerGetLastError;
    gLayer.xCurrentTimeInt64 = layerCurrentTimeInt64;
    // The 1 makes the layer the default, so databases opened without naming a VFS go through it.
    sqlite3_vfs_register(&gLayer, 1);
}

// Emptying the list restarts the numbering at 0, which killBefore relies on.
void startRecording(std::optional<std::size_t> killBefore) {
    gEvents.clear();
    gKillBefore = killBefore;
    gRecording = true;
}

std::vector<std::string> stopRecording() {
    gRecording = false;
    gKillBefore.reset();
    // Moving hands the list over without a copy; startRecording clears what remains before it is
    // used again.
    return std::move(gEvents);
}

// Stays in force until it is set back, and also reaches files that are not recorded, because the
// system calls are shared by the whole default VFS.
void setDiskFull(bool full) { gDiskFull = full; }

}  // namespace sqlite_faults
