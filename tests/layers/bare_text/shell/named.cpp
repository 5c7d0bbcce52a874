// Sets the label to an entry of Txt::own, picked by name.
void Named(Label& l) { l.Set_text(Txt::own[Own_text::notice]); }
