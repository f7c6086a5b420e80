/*
 * Each change to a file goes through rt::DiskFiles first, and only a success starts a copy of
 * Emscripten's in-memory file system to the browser's storage. That copy finishes later, so a true
 * result speaks for the file in memory, not for the stored one. make_files has to run before the
 * first save, because it installs the hook through which a finished copy starts the next.
 */
#include "platform/web/web_files.h"

#include <emscripten.h>

#include "platform/sdl/paths.h"

namespace web {

namespace {
// One write back at a time; a save made while one runs is written after it.
void write_back() {
    EM_ASM({
        if (Module.trylineSyncing) {
            // A flag, not a count: three saves during one copy lead to a single further copy,
            // which takes in all three.
            Module.trylineSyncAgain = true;
            return;
        }
        Module.trylineSyncing = true;
        FS.syncfs(
            false, function(err) {
                // Cleared before the follow-up call below, which would otherwise stop at the guard
                // and only set the flag again.
                Module.trylineSyncing = false;
                if (err) Module.ccall('tryline_storage_failed', null, ['string'], ['' + err]);
                if (Module.trylineSynced) Module.trylineSynced(!err);
                if (Module.trylineSyncAgain) {
                    Module.trylineSyncAgain = false;
                    Module.trylineWriteBack();
                }
            });
    });
}
}  // namespace

bool WebFiles::write(const std::string& name, const std::string& content) {
    bool ok = rt::DiskFiles::write(name, content);
    if (ok) write_back();
    return ok;
}

bool WebFiles::remove(const std::string& name) {
    bool ok = rt::DiskFiles::remove(name);
    if (ok) write_back();
    return ok;
}

bool WebFiles::rename(const std::string& from, const std::string& to) {
    bool ok = rt::DiskFiles::rename(from, to);
    if (ok) write_back();
    return ok;
}

bool WebFiles::remove_temporary(const std::string& name) {
    bool ok = rt::DiskFiles::remove_temporary(name);
    if (ok) write_back();
    return ok;
}

std::unique_ptr<rt::DiskFiles> make_files() {
    EM_ASM({
        Module.trylineWriteBack = function() { Module._tryline_write_back(); };
    });
    return std::make_unique<WebFiles>("/data", sdl::pref_dir(), "/tmp/debug.log");
}

}  // namespace web

extern "C" EMSCRIPTEN_KEEPALIVE void tryline_write_back() { web::write_back(); }
