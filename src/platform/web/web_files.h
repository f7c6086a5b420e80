// web_files.h - the preference folder in the browser's storage.
//
// The page mounts the browser's storage over SDL's preference root before
// main runs and reads it in (index.html); every save or removal here is
// then written back to the storage. A write back that fails (storage full,
// a private window) leaves the game running on what it has and logs one line.
// The debug log stays in memory: it is rewritten at every start and is not
// worth the storage.
#pragma once
#include <memory>

#include "runtime/files.h"

namespace web {

class WebFiles : public rt::DiskFiles {
public:
    using rt::DiskFiles::DiskFiles;
    bool write(const std::string& name, const std::string& content) override;
    bool remove(const std::string& name) override;
    bool rename(const std::string& from, const std::string& to) override;
    bool remove_temporary(const std::string& name) override;
};

// Shipped tables in /data, saves in the preference folder.
std::unique_ptr<rt::DiskFiles> make_files();

}  // namespace web
