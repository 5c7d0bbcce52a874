#pragma once
// The economy: every derived figure of the estate, recomputed on each call.
// Reads the state through the three references set by Ini and never writes it.

#include <cstdint>

#include "engine/object.h"

class Data;
struct Save;
struct Save_main;

struct Frm {
    static Data* data;
    static Save* save;
    static Save_main* m_save;

    static void Ini(Data* _data, Save* _save, Save_main* _m_save);

    // The difficulty factor of the run: 0.7, 1.0, 1.2, 1.5 (1.0 otherwise).
    static float Diff();
    // Strength of research item num: tech_step[num] x level, in single precision.
    static float Tech_factor(int num);
};
