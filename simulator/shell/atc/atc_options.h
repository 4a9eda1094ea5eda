// The ATC option list drawn over the 3-D view: the pilot's calls, coloured by whether they make
// sense now and pulsing where one is recommended, with pages of airports and navaids to choose from.
#pragma once

// Draws the list (`is_clicked` 0, on the locked view surface) or takes a click on it (1).
void plot_atc_options(int is_clicked);
// 1 when navaid n may be listed on the current page (ILS page 11: type 4, localizer page 12: type 5).
int use_nav(int n);
// 1 when airport n may be listed on the current page (ATIS 6 and landing 10: towered; vectors 9: any).
int use_apt(int n);
// The text colour of the list: plain, or pulsing with the tenth-of-second counter.
int atc_text_col(int pulse);
// Opens the list on its main page, or closes it (the space bar).
void toggle_atc_options();
