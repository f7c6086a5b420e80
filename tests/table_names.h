// table_names.h - how the rows of a parametrised table name themselves.
//
// A row with a `name` gives its test that name (letters and digits, the rest
// '_'), and a PrintTo beside the row prints the name in a failure instead
// of the row's bytes:
//   void PrintTo(const GestureRow& r, std::ostream* os) { *os << r.name; }
//   INSTANTIATE_TEST_SUITE_P(Touch, GestureTable, ValuesIn(kGestureRows), table_names::RowName());
#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace table_names {

inline std::string case_name(const char* name) {
    std::string n;
    for (const char* c = name; *c; ++c) n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return n;
}

struct RowName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& i) const {
        return case_name(i.param.name);
    }
};

}  // namespace table_names
