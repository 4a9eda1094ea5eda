// Spoken air-traffic control: the current ATC message, spoken and shown as text.
#pragma once

// Starts the speech synthesiser; 1 on success, 0 when speech is not available.
int initspeechsynth();
// Makes `cs` the current ATC message (cut to 399 characters), speaks it when voice output is on
// and speech is available, and shows it for 0.1 s per character when text output is on.
void speakstring(const char* cs);
// The controller's spoken word for an upper-case letter or a digit ("alpha", "niner"); other
// characters give the empty text. `phonetic` holds at least 9 characters.
void get_phonetic(char w, char* phonetic);
