// The airport and navaid screens: a scrolling list picks the record, Delete and New buttons, and
// fields for every value of the record.
#pragma once

// The navaid type the navaid screen lists and gives new navaids (2..9).
extern int nav_type_chosen;

void handle_apt(int updating);
void handle_nav(int updating);
// Identifiers the navaid reader takes back as typed: leading blanks move to the end.
void left_align_id(char* id);
