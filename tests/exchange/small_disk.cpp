/*
 * Wraps the default SQLite VFS in one that caps each file at a byte count. SmallDisk copies the
 * default VFS, puts in its own open and registers the copy as the new default, so every later open
 * goes through diskOpen. Each open file carries the wrapped file right behind its own header.
 * Every I/O call is forwarded to the wrapped file except writes, which fail with SQLITE_FULL once
 * they would reach past the cap. The state lives in file-scope statics shared by all SmallDisk
 * objects.
 */
#include "small_disk.h"

namespace tessarine::exchange::testing {

namespace {

// A file on the small disk, followed in memory by the file of the disk it stands on.
struct DiskFile {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_vfs* s_real = nullptr;
sqlite3_vfs s_disk;
sqlite3_int64 s_bytes = 0;

sqlite3_file* real(sqlite3_file* file)
{
    // Works because diskOpen stores the wrapped file's address in the header SQLite allocated for
    // this file.
    return reinterpret_cast<DiskFile*>(file)->real;
}

int diskWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset)
{
    // Checks where the write ends, not the file's current size. With a cap of 4096, 1024 bytes at
    // offset 3584 end at 4608 and get SQLITE_FULL with nothing written, while any write ending at
    // or before 4096 goes through.
    if (offset + amount > s_bytes)
        return SQLITE_FULL;
    return real(file)->pMethods->xWrite(real(file), data, amount, offset);
}

// A version 1 table gives SQLite no shared-memory or memory-map calls to make, so the six trailing
// entries stay null; every other entry forwards to the wrapped file.
const sqlite3_io_methods s_methods = {
    1,
    [](sqlite3_file* file) { return real(file)->pMethods->xClose(real(file)); },
    [](sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
        return real(file)->pMethods->xRead(real(file), data, amount, offset);
    },
    diskWrite,
    [](sqlite3_file* file, sqlite3_int64 size) {
        return real(file)->pMethods->xTruncate(real(file), size);
    },
    [](sqlite3_file* file, int flags) { return real(file)->pMethods->xSync(real(file), flags); },
    [](sqlite3_file* file, sqlite3_int64* size) {
        return real(file)->pMethods->xFileSize(real(file), size);
    },
    [](sqlite3_file* file, int lock) { return real(file)->pMethods->xLock(real(file), lock); },
    [](sqlite3_file* file, int lock) { return real(file)->pMethods->xUnlock(real(file), lock); },
    [](sqlite3_file* file, int* reserved) {
        return real(file)->pMethods->xCheckReservedLock(real(file), reserved);
    },
    [](sqlite3_file* file, int op, void* argument) {
        return real(file)->pMethods->xFileControl(real(file), op, argument);
    },
    [](sqlite3_file* file) { return real(file)->pMethods->xSectorSize(real(file)); },
    [](sqlite3_file* file) { return real(file)->pMethods->xDeviceCharacteristics(real(file)); },
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

int diskOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    // The block SQLite hands in is szOsFile bytes as set in the constructor, so the wrapped file
    // fits just after the DiskFile header.
    auto* disk = reinterpret_cast<DiskFile*>(file);
    disk->real = reinterpret_cast<sqlite3_file*>(disk + 1);
    const int rc = s_real->xOpen(s_real, name, disk->real, flags, outFlags);
    // pMethods stays null when the wrapped open left none, which tells SQLite there is nothing to
    // close after a failed open.
    disk->base.pMethods = disk->real->pMethods ? &s_methods : nullptr;
    return rc;
}

}

SmallDisk::SmallDisk(sqlite3_int64 bytes)
{
    s_real = sqlite3_vfs_find(nullptr);
    // Copying the default keeps its delete, access and other calls; only the name, chain link,
    // file size and open are changed below.
    s_disk = *s_real;
    s_disk.zName = "small-disk";
    s_disk.pNext = nullptr;
    // Room for the header plus the wrapped VFS's own file, laid out as diskOpen expects.
    s_disk.szOsFile = int(sizeof(DiskFile)) + s_real->szOsFile;
    s_disk.xOpen = diskOpen;
    s_bytes = bytes;
    // The 1 makes it the default, so connections that name no VFS open on the small disk.
    sqlite3_vfs_register(&s_disk, 1);
}

SmallDisk::~SmallDisk()
{
    sqlite3_vfs_unregister(&s_disk);
}

}
