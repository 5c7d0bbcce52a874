#pragma once
// The arithmetic of a rebellion, apart from the estate it happens on.

#include <cstdint>
#include <vector>

struct Bunt_fight {
    int32_t killed_rebels = 0;   // rebels dead when the fight ends
    int32_t killed_guards = 0;   // guards fallen; the last exchange can pass the guards there were
};
// Exchanges of 1, 10 or 100 rebels (one guard per ten) until about 70 % of
// the rebels are dead or every guard has fallen.
Bunt_fight Fight_out(int32_t rebels, int32_t guards);
// The guards lost, shared by the guards of each type against the total
// before the fight; a type never goes below 0.
void Lose_guards(std::vector<int32_t>& secur, int32_t guards, int32_t lost);
