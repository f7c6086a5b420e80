// encode_table - turns a readable table source (data/src/*.tsv) into the
// Base64 line file the game reads (BLX*.dat).
//
//   encode_table <source.tsv> <out.dat>
//
// The output is written only when the source is sound; a broken source
// fails the build with the line at fault and leaves the old file alone.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "game/table_source.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: encode_table <source.tsv> <out.dat>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    game::EncodedTable t = game::encode_table_source(ss.str());
    if (!t.ok) {
        std::cerr << argv[1] << ": " << t.error << "\n";
        return 1;
    }
    std::string tmp = std::string(argv[2]) + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << t.dat;
        if (!out.flush()) {
            std::cerr << tmp << ": cannot be written\n";
            return 1;
        }
    }
    if (std::rename(tmp.c_str(), argv[2]) != 0) {
        std::cerr << argv[2] << ": cannot be replaced\n";
        return 1;
    }
    return 0;
}
