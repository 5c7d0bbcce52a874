#pragma once
// The 60 grid keys a run stores beside its record, for store tests and benchmarks.

#include <string>
#include <utility>
#include <vector>

inline std::vector<std::string> Grid_keys() {
    std::vector<std::string> keys;
    for (auto [prefix, cells] : {std::pair{"Slave_quan", 9}, {"Slave_to_build", 27}, {"Slave_price", 9},
                                 {"Employ_to_ent", 15}})
        for (int n = 0; n < cells; ++n) keys.push_back(prefix + std::to_string(n));
    return keys;
}
