/*
 * Reads and saves the game's files in two layers, a save folder that is written and a shipped data
 * folder that is only read, on disk or in memory. A bounded read gives a text, a reason for
 * refusal, or neither when the file is absent; asked for any layer, it prefers the saved copy and
 * falls back to the shipped one. A disk save fills a temporary and renames it over the old file,
 * so a save cut short leaves the old file whole and at worst a stray temporary, which
 * remove_stale_temporaries clears.
 */
#include "runtime/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace rt {

// A name that passes stays directly inside the folder it is joined to: "save.txt" passes,
// "../save.txt" fails at the slash. A zero byte is refused because the system calls would end the
// name there.
bool is_plain_file_name(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
    return true;
}

std::string temporary_of(const std::string& name) { return name + ".tmp"; }

namespace {

std::string too_large(std::size_t max_bytes) { return "larger than " + std::to_string(max_bytes) + " bytes"; }

// One layer's copy of a text, refused when it is over the limit.
Files::Found bounded(std::optional<std::string> text, std::size_t max_bytes) {
    Files::Found f;
    // The limit itself is allowed: with a limit of 100, a text of 100 bytes passes and one of 101
    // is refused. A missing text leaves both fields empty, which means absent.
    if (text && text->size() > max_bytes) f.refused = too_large(max_bytes);
    else f.text = std::move(text);
    return f;
}

}  // namespace

Files::Found Files::read_bounded(const std::string& name, std::size_t max_bytes, Layer layer) {
    // read() takes no layer, so this default cannot vouch that a text is the written copy and
    // reports none.
    if (layer == Layer::Written) return {};
    return bounded(read(name), max_bytes);
}

bool Files::rename(const std::string&, const std::string&) { return false; }

bool Files::remove_temporary(const std::string& name) {
    if (!is_plain_file_name(name)) return false;
    const std::string tmp = temporary_of(name);
    return exists(tmp) && remove(tmp);
}

// Takes the final names, not the temporary ones. The temporary of a save still under way would be
// removed too, so this belongs before any saving starts.
int remove_stale_temporaries(Files& files, const std::vector<std::string>& names) {
    int removed = 0;
    for (const std::string& name : names)
        if (files.remove_temporary(name)) ++removed;
    if (removed > 0)
        files.log("removed " + std::to_string(removed) + " temporary file" + (removed == 1 ? "" : "s") +
                  " left by saves cut short");
    return removed;
}

bool save_file(Files& files, const std::string& name, const std::string& content) {
    if (files.write(name, content)) return true;
    // Fetched right after the failed write, since the next write on disk clears it.
    std::string why = files.last_write_error();
    files.log(name + ": could not be written (" + why + "); the previous file is kept");
    files.failed_saves.push_back(name + ": " + why);
    return false;
}

DiskFiles::DiskFiles(std::string data_dir, std::string write_dir, std::string log_path)
    : data_dir_(std::move(data_dir)), write_dir_(std::move(write_dir)), log_path_(std::move(log_path)) {
    std::error_code ec;
    // A failure here is not reported; it shows up later, when a write cannot create its temporary.
    if (!write_dir_.empty()) fs::create_directories(write_dir_, ec);
}

Files::Found read_file_bounded(const std::string& path, std::size_t max_bytes) {
    Files::Found f;
    const fs::path p = path;
    std::error_code ec;
    fs::file_status st = fs::status(p, ec);
    if (ec || !fs::exists(st)) return f;
    // Settled before opening, because opening a pipe can wait without end and a device may never
    // run out of data.
    if (!fs::is_regular_file(st)) {
        f.refused = "a folder or device, not a file";
        return f;
    }
    std::uintmax_t size = fs::file_size(p, ec);
    // Spares reading a file known to be too big. If the size cannot be had, the bounded loop below
    // still decides.
    if (!ec && size > max_bytes) {
        f.refused = too_large(max_bytes);
        return f;
    }
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        f.refused = "cannot be opened";
        return f;
    }
    // Read no further than the limit, even if the file grew since the size check.
    std::string text;
    char buf[1 << 14];
    // Overshoots by one buffer at most: with a limit of 20000, the first 16384 bytes let the loop
    // go on, and the second read ends it at 32768 or less.
    while (in && text.size() <= max_bytes) {
        in.read(buf, sizeof buf);
        text.append(buf, std::size_t(in.gcount()));
    }
    // Reaching the end sets the eof and fail bits in the normal way; only bad() means a real read
    // error.
    if (in.bad()) {
        f.refused = "could not be read";
        return f;
    }
    if (text.size() > max_bytes) {
        f.refused = too_large(max_bytes);
        return f;
    }
    f.text = std::move(text);
    return f;
}

namespace {

// One folder's copy of a file: absent, refused, or its text.
Files::Found slurp(const std::string& dir, const std::string& name, std::size_t max_bytes) {
    // An empty folder means this layer does not exist; joined as it is, the name would be looked
    // up in the working directory.
    if (dir.empty()) return {};
    return read_file_bounded((fs::path(dir) / name).string(), max_bytes);
}

}  // namespace

Files::Found DiskFiles::read_bounded(const std::string& name, std::size_t max_bytes, Layer layer) {
    if (!is_plain_file_name(name)) return {};
    Found written;
    if (layer != Layer::Shipped) {
        written = slurp(write_dir_, name, max_bytes);
        // A refused written copy does not end the search unless only that layer was asked for; the
        // shipped one gets its turn.
        if (written.text || layer == Layer::Written) return written;
    }
    // The save folder and the data folder may be one (a portable install).
    if (layer == Layer::Any && write_dir_ == data_dir_) return written;
    Found shipped = slurp(data_dir_, name, max_bytes);
    // The result can then carry both a text and a refusal: the shipped text to use, and the reason
    // the saved copy was passed over.
    if (!written.refused.empty())
        shipped.refused = "the copy in the save folder is " + written.refused +
                          (shipped.refused.empty() ? "" : "; the shipped one is " + shipped.refused);
    return shipped;
}

// SIZE_MAX amounts to no limit. A refused file looks the same as an absent one here, as the reason
// is dropped.
std::optional<std::string> DiskFiles::read(const std::string& name) { return read_bounded(name, SIZE_MAX).text; }

namespace {

bool write_all(int fd, const std::string& content) {
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        // The system may take fewer bytes than offered: if 4096 of 10000 go out, p moves on and
        // the loop offers the other 5904. EINTR means a signal came before anything was written,
        // so the same bytes are tried again.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= std::size_t(n);
    }
    return true;
}

}  // namespace

bool DiskFiles::write(const std::string& name, const std::string& content) {
    last_error_.clear();
    if (!is_plain_file_name(name)) {
        last_error_ = "not a plain file name";
        return false;
    }
    if (write_dir_.empty()) {
        last_error_ = "there is no save folder";
        return false;
    }
    const std::string final_path = (fs::path(write_dir_) / name).string();
    // In the same folder as the final file, because a rename replaces a file in one step only
    // within one file system.
    const std::string tmp = (fs::path(write_dir_) / temporary_of(name)).string();
    auto fail = [&](const char* step) {
        // Reads errno before the unlink, which may change it. For the same reason the callers
        // below put errno back after closing.
        last_error_ = std::string(step) + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    };
    // A stale temporary (a save cut short) is replaced; O_EXCL then makes sure
    // the write cannot follow a link planted under that name.
    ::unlink(tmp.c_str());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        last_error_ = "cannot create " + temporary_of(name) + ": " + std::strerror(errno);
        return false;
    }
    if (!write_all(fd, content)) {
        int e = errno;
        ::close(fd);
        errno = e;
        return fail("write");
    }
    // The content must reach the disk before the rename does; otherwise a power cut could leave
    // the final name on an empty or partial file.
    if (::fsync(fd) != 0) {
        int e = errno;
        ::close(fd);
        errno = e;
        return fail("flush");
    }
    // Some file systems report a failed write only at close, so the old file is not replaced until
    // this succeeds.
    if (::close(fd) != 0) return fail("close");
    if (::rename(tmp.c_str(), final_path.c_str()) != 0) return fail("rename");
    // The rename itself is only durable once the folder is flushed. Some file
    // systems cannot flush a folder; the file is in place all the same.
    int dfd = ::open(write_dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool DiskFiles::exists(const std::string& name) {
    if (!is_plain_file_name(name)) return false;
    std::error_code ec;
    // True for a copy in either folder, so a name can still exist after remove() has deleted the
    // saved one.
    return (!write_dir_.empty() && fs::exists(fs::path(write_dir_) / name, ec)) ||
           (!data_dir_.empty() && fs::exists(fs::path(data_dir_) / name, ec));
}

bool DiskFiles::remove(const std::string& name) {
    if (!is_plain_file_name(name) || write_dir_.empty()) return false;
    std::error_code ec;
    // Only the saved copy goes; a shipped file of that name is what the next read finds. False
    // when there was nothing to remove.
    return fs::remove(fs::path(write_dir_) / name, ec);
}

bool DiskFiles::remove_temporary(const std::string& name) {
    if (!is_plain_file_name(name) || write_dir_.empty()) return false;
    const fs::path tmp = fs::path(write_dir_) / temporary_of(name);
    // A write makes a plain file; a link, a folder or anything else under
    // that name is not the game's, and a link is never followed.
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(tmp, ec))) return false;
    return ::unlink(tmp.c_str()) == 0;
}

bool DiskFiles::rename(const std::string& from, const std::string& to) {
    if (!is_plain_file_name(from) || !is_plain_file_name(to) || write_dir_.empty()) return false;
    const fs::path a = fs::path(write_dir_) / from, b = fs::path(write_dir_) / to;
    std::error_code ec;
    // A plain rename would silently replace the target, so a taken name is refused. symlink_status
    // makes even a link that leads nowhere count as taken.
    if (fs::exists(fs::symlink_status(b, ec))) return false;
    fs::rename(a, b, ec);
    return !ec;
}

void DiskFiles::log(const std::string& line) {
    if (log_path_.empty()) {
        std::fprintf(stderr, "%s\n", line.c_str());
        return;
    }
    // Opened at the first line logged and kept open, adding to what earlier runs wrote.
    if (!log_.is_open()) log_.open(log_path_, std::ios::app);
    log_ << line << '\n';
}

std::optional<std::string> MemoryFiles::read(const std::string& name) {
    ++reads[name];
    if (auto it = written.find(name); it != written.end()) return it->second;
    if (auto it = shipped.find(name); it != shipped.end()) return it->second;
    return std::nullopt;
}

Files::Found MemoryFiles::read_bounded(const std::string& name, std::size_t max_bytes, Layer layer) {
    // Counts calls, not hits: one per call, whether or not a copy is found and however many layers
    // are searched.
    ++reads[name];
    auto from = [&](const std::map<std::string, std::string>& m) {
        auto it = m.find(name);
        return bounded(it == m.end() ? std::nullopt : std::optional<std::string>(it->second), max_bytes);
    };
    Found w;
    if (layer != Layer::Shipped) {
        w = from(written);
        // Same order as on disk: a written copy over the limit falls through to the shipped one,
        // and its refusal is passed on below.
        if (w.text || layer == Layer::Written) return w;
    }
    Found s = from(shipped);
    if (!w.refused.empty())
        s.refused = "the written copy is " + w.refused + (s.refused.empty() ? "" : "; the shipped one is " + s.refused);
    return s;
}

bool MemoryFiles::write(const std::string& name, const std::string& content) {
    if (fail_writes || !is_plain_file_name(name)) return false;
    written[name] = content;
    return true;
}

bool MemoryFiles::rename(const std::string& from, const std::string& to) {
    auto it = written.find(from);
    // The new name must be free in both layers, which also refuses renaming a file to itself.
    if (it == written.end() || written.count(to) || shipped.count(to)) return false;
    // Adding to a map leaves its iterators valid, so the old entry can still be erased by it
    // afterwards.
    written[to] = std::move(it->second);
    written.erase(it);
    return true;
}

bool MemoryFiles::exists(const std::string& name) { return written.count(name) || shipped.count(name); }
bool MemoryFiles::remove(const std::string& name) { return written.erase(name) > 0; }

}  // namespace rt
