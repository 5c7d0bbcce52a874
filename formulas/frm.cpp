/*
 * Holds the state pointers the formulas read through, with the difficulty and research factors
 * that scale their figures. Tech_factor needs Ini to have set data and save.
 */
#include "formulas/frm.h"

#include "core/data.h"
#include "core/vocabulary.h"

Data* Frm::data = nullptr;
Save* Frm::save = nullptr;
Save_main* Frm::m_save = nullptr;

void Frm::Ini(Data* _data, Save* _save, Save_main* _m_save) {
    data = _data;
    save = _save;
    m_save = _m_save;
}

// With no save set, the factor is that of Medium, 1.0.
float Frm::Diff() { return Diff_of(save ? save->diff_num : Difficulty::Medium); }

float Frm::Diff_of(int32_t diff_num) {
    switch (diff_num) {
        case Difficulty::Easy: return 0.7f;
        case Difficulty::Medium: return 1.0f;
        case Difficulty::Hard: return 1.2f;
        case Difficulty::Impossible: return 1.5f;
        default: return 1.0f;
    }
}

// A step of 5 at level 3 gives 15, which callers apply as a percentage.
float Frm::Tech_factor(int num) {
    return data->tech_step[size_t(num)] * float(save->tech_lvl[size_t(num)]);
}

engine::Color Frm::Color_positive_or_negative(float num) {
    if (num > 0) return colors::green;
    if (num < 0) return colors::red;
    return colors::white;
}
