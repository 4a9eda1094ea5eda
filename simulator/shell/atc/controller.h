// The air-traffic controller: answers to the pilot's requests (taxi, take-off, vectors, landing,
// ILS and localizer vectoring, emergency) and the IFR flight-plan dialogue.
#pragma once

// Answers one request: "declaring an emergency", "request taxi " + airport name + ".",
// "request takeoff " + name + ".", "request vectors " / "request landing " + airport name,
// "request I L S " / "request localizer " + navaid name. Unknown places or words get no reply.
void controller_respond(const char* request);
// Appends heading and altitude instructions that are due (or all, with force_message); 1 when
// anything was appended.
int vector_me(int hdg_des, int hdg_near, int alt_des, int alt_near, int force_message, char* string);
// One step of the flight-plan dialogue; `ack` 1 when the pilot checked in, 0 from the main loop.
void handle_plan(int ack);
// Speaks `words` to the pilot, after the pilot's call sign.
void say_own(const char* words);
// Forgets the dialogue's timers and the last vector (a new flight).
void reset_controller_memory();

// 1 when airport (navaid) n lies in the loaded region of three by two degrees.
int atc_apt_inreg(int n);
int atc_nav_inreg(int n);
