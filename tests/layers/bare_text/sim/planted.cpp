// A bare index the check must report, beside reads it must let pass.
void Planted(Label& l, int i) {
    l.Set_text(Txt::wrd [ 4 ]);
    l.Set_text(Txt::wrd[Wrd_text::suppressed]);
    l.Set_text(Txt::wrd[i]);   // Txt::wrd[5] in a comment is prose
}
