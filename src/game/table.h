// table.h - a data table: rows of string cells, rows of any length.
#pragma once
#include <string>
#include <vector>

namespace game {

struct Table {
    std::vector<std::vector<std::string>> rows;

    int row_count() const { return int(rows.size()); }
    // "" for a missing row or cell: a short row never crashes a reader.
    const std::string& cell(int row, int col) const;
    // The cell as a finite decimal number; fallback when missing or not one.
    double number(int row, int col, double fallback = 0) const;
    void set(int row, int col, const std::string& value);
};

}  // namespace game
