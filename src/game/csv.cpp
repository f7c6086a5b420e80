/*
 * Turns encoded table files into rows of cells and back. Loading reads the text through rt::Files,
 * then parses it line by line: Base64 is decoded first and the result split, so separators are
 * only looked for in decoded text. Saving runs the same steps in reverse, join and then encode.
 */
#include "game/csv.h"

#include "game/base64.h"

namespace game {

std::vector<std::string> csv_split(std::string_view text, std::string_view sep) {
    std::vector<std::string> cells;
    // An empty separator would never consume anything: the text is one cell.
    if (sep.empty()) {
        if (!text.empty()) cells.emplace_back(text);
        return cells;
    }
    // With "a,b," the text left after "b" is empty, so the loop ends without adding a last cell;
    // ",a" finds the separator at 0 and adds an empty first one.
    while (!text.empty()) {
        size_t at = text.find(sep);
        if (at == std::string_view::npos) {
            cells.emplace_back(text);
            break;
        }
        cells.emplace_back(text.substr(0, at));
        text.remove_prefix(at + sep.size());
    }
    return cells;
}

// Trailing empty cells do not survive a round trip: {"a", ""} joins to "a,", which splits into "a"
// alone.
std::string csv_join(const std::vector<std::string>& cells, std::string_view sep) {
    std::string out;
    for (size_t j = 0; j < cells.size(); ++j) {
        if (j) out += sep;
        out += cells[j];
    }
    return out;
}

void trace(rt::Files& files, const std::string& value) {
    if (!files.quiet) files.log(value);
}

Table csv_load_enc(rt::Files& files, const std::string& name, const std::string& sep, rt::Files::Layer layer) {
    rt::Files::Found found = files.read_bounded(name, kMaxTableBytes, layer);
    // A refusal can still come with text, so the two are tested separately.
    if (!found.refused.empty())
        files.log(name + ": " + found.refused +
                  (found.text ? "; the shipped copy is read instead" : "; read as an empty table"));
    if (!found.text) {
        if (found.refused.empty()) trace(files, name + ": not found, read as an empty table");
        return {};
    }
    return csv_parse_enc(files, name, *found.text, sep);
}

Table csv_parse_enc(rt::Files& files, const std::string& name, std::string_view rest, const std::string& sep) {
    Table table;
    while (!rest.empty()) {
        size_t eol = rest.find('\n');
        std::string_view line = rest.substr(0, eol);
        // On a last line without a newline, eol + 1 would wrap to 0, remove nothing and loop
        // forever.
        rest.remove_prefix(eol == std::string_view::npos ? rest.size() : eol + 1);
        // Must come before decoding, which refuses any character outside the alphabet.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        int i = table.row_count();
        std::optional<std::string> text = base64_decode(line);
        if (!text) {
            files.log(name + ": line " + std::to_string(i) + " is not valid Base64; row " + std::to_string(i) +
                      " left empty");
            table.rows.emplace_back();
            continue;
        }
        table.rows.push_back(csv_split(*text, sep));
        if (!files.quiet) {
            const auto& row = table.rows.back();
            for (size_t j = 0; j < row.size(); ++j)
                trace(files, "Array[" + std::to_string(i) + "," + std::to_string(j) + "] = " + row[j]);
        }
    }
    return table;
}

bool csv_save_enc(rt::Files& files, const std::string& name, const Table& table, const std::string& sep) {
    std::string out;
    for (const auto& row : table.rows) {
        // A row without cells still writes its newline, so later rows keep their numbers.
        out += base64_encode(csv_join(row, sep));
        out += '\n';
    }
    return rt::save_file(files, name, out);
}

}  // namespace game
