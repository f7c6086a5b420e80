// files.h - the game's working directory, and the debug log.
//
// Game code names files by their bare name ("BLXt.dat", "Save.ini"). Reads
// look in the writable folder first and then in the shipped data folder, so
// a table written back wins over the one that came with the game. Writes go
// to a temporary file that is flushed to disk and renamed over the old one,
// and the folder is flushed after it: a crash or power cut mid-write leaves
// either the previous file or the new one, whole.
//
// A save killed mid-write leaves its temporary (NAME.tmp) behind; start-up
// removes those of the game's own files, and nothing else in the folder.
//
// Only regular files are read: a folder named like a file counts as absent.
// Bounded reads refuse a file larger than the caller's limit before reading
// a byte of it, so a runaway file cannot eat the memory.
#pragma once
#include <cstddef>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rt {

class Files {
public:
    // Where a bounded read looks: both folders (written first), or one of them.
    enum class Layer { Any, Written, Shipped };
    // What a bounded read found. `refused` names what was passed over ("a
    // folder, not a file", "larger than ... bytes"); with Layer::Any the text
    // may still come from the shipped copy after the written one was refused.
    struct Found {
        std::optional<std::string> text;
        std::string refused;
    };

    virtual ~Files() = default;
    virtual std::optional<std::string> read(const std::string& name) = 0;
    virtual bool write(const std::string& name, const std::string& content) = 0;
    virtual bool exists(const std::string& name) = 0;
    virtual bool remove(const std::string& name) = 0;
    virtual void log(const std::string& line) = 0;

    // The default knows one layer only: everything read() sees counts as
    // shipped, and there is no separate written copy.
    virtual Found read_bounded(const std::string& name, std::size_t max_bytes, Layer layer = Layer::Any);
    // Moves a written file to a new name beside it; never replaces a file.
    virtual bool rename(const std::string& from, const std::string& to);
    // Why the last write failed, in words for the log.
    virtual std::string last_write_error() const { return "the write failed"; }
    // Removes the temporary a write of `name` left in the written folder;
    // true when there was one. Only a file the write itself could have made.
    virtual bool remove_temporary(const std::string& name);

    // Turn off the one-line-per-cell debug log (benchmarks, soak runs).
    // Warnings about damaged or unsaved files are logged all the same.
    bool quiet = false;
    // Every save of this run that failed, as "NAME: reason", for the tools
    // that report on a run.
    std::vector<std::string> failed_saves;
};

// A file read whole by its path, never past max_bytes: absent when
// missing, refused when larger or not a regular file.
Files::Found read_file_bounded(const std::string& path, std::size_t max_bytes);

// Writes a file the game saves; on failure logs one line naming the file
// and the reason, records it in failed_saves and returns false. The
// previous file is left as it was.
bool save_file(Files& files, const std::string& name, const std::string& content);

// Only plain file names are accepted: no folders, no "..", nothing absolute.
bool is_plain_file_name(const std::string& name);

// The name a write of `name` goes through before it is renamed into place.
std::string temporary_of(const std::string& name);

// Removes the temporaries that saves of these files, cut short, left behind;
// logs one line when there were any, and returns how many.
int remove_stale_temporaries(Files& files, const std::vector<std::string>& names);

// Files on disk: writes to write_dir, reads write_dir then data_dir.
class DiskFiles : public Files {
public:
    DiskFiles(std::string data_dir, std::string write_dir, std::string log_path = "");
    std::optional<std::string> read(const std::string& name) override;
    bool write(const std::string& name, const std::string& content) override;
    bool exists(const std::string& name) override;
    bool remove(const std::string& name) override;
    void log(const std::string& line) override;
    Found read_bounded(const std::string& name, std::size_t max_bytes, Layer layer = Layer::Any) override;
    bool rename(const std::string& from, const std::string& to) override;
    std::string last_write_error() const override { return last_error_; }
    bool remove_temporary(const std::string& name) override;

    const std::string& data_dir() const { return data_dir_; }
    const std::string& write_dir() const { return write_dir_; }
    // The log is buffered; a program that never ends (a web page) flushes it
    // after a line that matters.
    void flush_log() {
        if (log_.is_open()) log_.flush();
    }

private:
    std::string data_dir_, write_dir_, log_path_;
    std::string last_error_;
    std::ofstream log_;  // kept open: start-up logs a line per table cell
};

// Files in memory, with an optional read-only layer underneath (tests).
class MemoryFiles : public Files {
public:
    std::optional<std::string> read(const std::string& name) override;
    bool write(const std::string& name, const std::string& content) override;
    bool exists(const std::string& name) override;
    bool remove(const std::string& name) override;
    void log(const std::string& line) override { lines.push_back(line); }
    Found read_bounded(const std::string& name, std::size_t max_bytes, Layer layer = Layer::Any) override;
    bool rename(const std::string& from, const std::string& to) override;
    std::string last_write_error() const override { return fail_reason; }

    std::map<std::string, std::string> written;  // what the game wrote
    std::map<std::string, std::string> shipped;  // read when nothing was written
    std::vector<std::string> lines;              // the debug log
    std::map<std::string, int> reads;            // how often each file was read
    bool fail_writes = false;                    // simulate a full disk
    std::string fail_reason = "No space left on device";
};

}  // namespace rt
