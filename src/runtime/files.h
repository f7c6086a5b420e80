// files.h - the game's working directory, and the debug log.
//
// Game code names files by their bare name ("BLXt.dat", "Save.ini"). Reads
// look in the writable folder first and then in the shipped data folder, so
// a table written back wins over the one that came with the game. Writes go
// to a temporary file that is renamed over the old one: a crash mid-write
// leaves the previous file whole.
#pragma once
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rt {

class Files {
public:
    virtual ~Files() = default;
    virtual std::optional<std::string> read(const std::string& name) = 0;
    virtual bool write(const std::string& name, const std::string& content) = 0;
    virtual bool exists(const std::string& name) = 0;
    virtual bool remove(const std::string& name) = 0;
    virtual void log(const std::string& line) = 0;
    // Turn off the one-line-per-cell debug log (benchmarks, soak runs).
    bool quiet = false;
};

// Only plain file names are accepted: no folders, no "..", nothing absolute.
bool is_plain_file_name(const std::string& name);

// Files on disk: writes to write_dir, reads write_dir then data_dir.
class DiskFiles : public Files {
public:
    DiskFiles(std::string data_dir, std::string write_dir, std::string log_path = "");
    std::optional<std::string> read(const std::string& name) override;
    bool write(const std::string& name, const std::string& content) override;
    bool exists(const std::string& name) override;
    bool remove(const std::string& name) override;
    void log(const std::string& line) override;

    const std::string& data_dir() const { return data_dir_; }
    const std::string& write_dir() const { return write_dir_; }

private:
    std::string data_dir_, write_dir_, log_path_;
    std::ofstream log_;   // kept open: start-up logs a line per table cell
};

// Files in memory, with an optional read-only layer underneath (tests).
class MemoryFiles : public Files {
public:
    std::optional<std::string> read(const std::string& name) override;
    bool write(const std::string& name, const std::string& content) override;
    bool exists(const std::string& name) override;
    bool remove(const std::string& name) override;
    void log(const std::string& line) override { if (!quiet) lines.push_back(line); }

    std::map<std::string, std::string> written;   // what the game wrote
    std::map<std::string, std::string> shipped;   // read when nothing was written
    std::vector<std::string> lines;               // the debug log
    bool fail_writes = false;                      // simulate a full disk
};

}  // namespace rt
