/*
 * Turns tab-separated text into encoded table rows in one pass. The text is cut into lines, the
 * header decides which columns are kept, and each later line is checked, joined and encoded. The
 * first error ends the run with ok still false, so dat may then hold the rows finished before it.
 */
#include "game/table_source.h"

#include <vector>

#include "game/base64.h"

namespace game {

namespace {

// Empty fields are kept, and even an empty line yields one field, so the caller can read element 0
// unchecked.
std::vector<std::string> split_tabs(std::string_view line) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        out.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return out;
}

}  // namespace

EncodedTable encode_table_source(std::string_view tsv) {
    EncodedTable result;
    std::vector<std::string_view> lines;
    while (!tsv.empty()) {
        size_t eol = tsv.find('\n');
        std::string_view line = tsv.substr(0, eol);
        // A final newline adds no extra line, but a blank line elsewhere is kept and then fails
        // the checks below.
        tsv.remove_prefix(eol == std::string_view::npos ? tsv.size() : eol + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
    }
    if (lines.empty()) {
        result.error = "no header line";
        return result;
    }
    std::vector<std::string> header = split_tabs(lines[0]);
    if (header[0] != "row") {
        result.error = "line 1: the first column must be \"row\"";
        return result;
    }
    // Entry 0 stays false, which leaves the row number out of the output.
    std::vector<bool> keep(header.size());
    for (size_t c = 1; c < header.size(); ++c) keep[c] = header[c] != "notes";

    for (size_t n = 1; n < lines.size(); ++n) {
        const std::string where = "line " + std::to_string(n + 1) + ": ";
        std::vector<std::string> fields = split_tabs(lines[n]);
        if (fields.size() != header.size()) {
            result.error = where + std::to_string(fields.size()) + " columns, the header has " +
                           std::to_string(header.size());
            return result;
        }
        // Compared as text against the count of rows encoded so far, so "01" is refused where "1"
        // is expected.
        if (fields[0] != std::to_string(result.rows)) {
            result.error = where + "row number \"" + fields[0] + "\", expected " + std::to_string(result.rows);
            return result;
        }
        std::string text;
        bool first = true;
        for (size_t c = 1; c < fields.size(); ++c) {
            if (!keep[c]) continue;
            // Only kept columns are tested, so notes may hold commas.
            if (fields[c].find(',') != std::string::npos) {
                result.error = where + "column \"" + header[c] + "\" holds a comma, the cell separator";
                return result;
            }
            // A flag, not a test for empty text: the cells "" and "5" must give ",5", or the 5
            // would move to the first column.
            if (!first) text += ',';
            text += fields[c];
            first = false;
        }
        result.dat += base64_encode(text);
        result.dat += '\n';
        ++result.rows;
    }
    result.ok = true;
    return result;
}

}  // namespace game
