// Air-traffic control state: option list, vectoring, the current message and the IFR dialogue.
#pragma once

inline constexpr int ATC_TEXT_LEN = 400;

struct atcstruct {
  int list_shown;  // the option list is shown
  int page;        // option-list page
  int vectoring;   // radar vectors in progress: the request is answered again once a second
  char request[ATC_TEXT_LEN];
  char message[ATC_TEXT_LEN];
  float msg_until;  // time_total until which the message is shown
  int voice_on;     // speak the messages
  int text_on;      // show the messages as text
  int ifr_state;    // 1..10
  int dest_apt;
  int checkin;
};
extern atcstruct atc;
