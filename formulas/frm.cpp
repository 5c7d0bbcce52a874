#include "formulas/frm.h"

#include "core/data.h"

Data* Frm::data = nullptr;
Save* Frm::save = nullptr;
Save_main* Frm::m_save = nullptr;

void Frm::Ini(Data* _data, Save* _save, Save_main* _m_save) {
    data = _data;
    save = _save;
    m_save = _m_save;
}

float Frm::Diff() {
    switch (save ? save->diff_num : 1) {
        case 0: return 0.7f;
        case 1: return 1.0f;
        case 2: return 1.2f;
        case 3: return 1.5f;
        default: return 1.0f;
    }
}

float Frm::Tech_factor(int num) {
    return data->tech_step[size_t(num)] * float(save->tech_lvl[size_t(num)]);
}

engine::Color Frm::Color_positive_or_negative(float num) {
    if (num > 0) return engine::Color{0, 1, 0, 1};
    if (num < 0) return engine::Color{1, 0, 0, 1};
    return engine::white;
}
