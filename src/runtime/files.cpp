#include "runtime/files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace rt {

bool is_plain_file_name(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
    return true;
}

DiskFiles::DiskFiles(std::string data_dir, std::string write_dir, std::string log_path)
    : data_dir_(std::move(data_dir)), write_dir_(std::move(write_dir)), log_path_(std::move(log_path)) {
    std::error_code ec;
    if (!write_dir_.empty()) fs::create_directories(write_dir_, ec);
}

static std::optional<std::string> slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<std::string> DiskFiles::read(const std::string& name) {
    if (!is_plain_file_name(name)) return std::nullopt;
    if (!write_dir_.empty())
        if (auto s = slurp(fs::path(write_dir_) / name)) return s;
    if (!data_dir_.empty()) return slurp(fs::path(data_dir_) / name);
    return std::nullopt;
}

bool DiskFiles::write(const std::string& name, const std::string& content) {
    if (!is_plain_file_name(name) || write_dir_.empty()) return false;
    fs::path final_path = fs::path(write_dir_) / name;
    fs::path tmp = final_path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << content;
        out.flush();
        if (!out) {
            out.close();
            std::error_code ec;
            fs::remove(tmp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, final_path, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

bool DiskFiles::exists(const std::string& name) {
    if (!is_plain_file_name(name)) return false;
    std::error_code ec;
    return (!write_dir_.empty() && fs::exists(fs::path(write_dir_) / name, ec)) ||
           (!data_dir_.empty() && fs::exists(fs::path(data_dir_) / name, ec));
}

bool DiskFiles::remove(const std::string& name) {
    if (!is_plain_file_name(name) || write_dir_.empty()) return false;
    std::error_code ec;
    return fs::remove(fs::path(write_dir_) / name, ec);
}

void DiskFiles::log(const std::string& line) {
    if (quiet) return;
    if (log_path_.empty()) {
        std::fprintf(stderr, "%s\n", line.c_str());
        return;
    }
    if (!log_.is_open()) log_.open(log_path_, std::ios::app);
    log_ << line << '\n';
}

std::optional<std::string> MemoryFiles::read(const std::string& name) {
    if (auto it = written.find(name); it != written.end()) return it->second;
    if (auto it = shipped.find(name); it != shipped.end()) return it->second;
    return std::nullopt;
}

bool MemoryFiles::write(const std::string& name, const std::string& content) {
    if (fail_writes || !is_plain_file_name(name)) return false;
    written[name] = content;
    return true;
}

bool MemoryFiles::exists(const std::string& name) { return written.count(name) || shipped.count(name); }
bool MemoryFiles::remove(const std::string& name) { return written.erase(name) > 0; }

}  // namespace rt
