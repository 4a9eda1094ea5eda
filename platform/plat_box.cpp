// Modal message boxes drawn over everything, with scripted answers for tests.
#include <algorithm>
#include <cstdio>

#include "plat_internal.h"
#include "plat_sound.h"

// Asks the user a question, or tells them something, and hands back the answer. plat_message_box
// takes one of three ways: a queued scripted answer, a fixed answer when the layer is not started
// or is headless, or a real box run by plat_run_modal. For a real box it fills the static state,
// wraps the text and lays everything out; draw_box and box_input then share that state until
// answer_with stores the answer and ends the modal. The state exists once, so one box can be up at
// a time.
static std::deque<plat_answer> scripted_answers;
static std::string last_text, last_title;
static int box_count = 0;

static constexpr int BOX_TEXT_MAX_W = 440;
static constexpr int BOX_MARGIN = 12;
static constexpr int ICON_SIZE = 32;
static constexpr int BUTTON_W = 75, BUTTON_H = 23, BUTTON_GAP = 8;

void plat_script_box_answer(plat_answer answer) { scripted_answers.push_back(answer); }
const std::string& plat_last_box_text() { return last_text; }
const std::string& plat_last_box_title() { return last_title; }
int plat_box_count() { return box_count; }

void plat_boxes_clear() { scripted_answers.clear(); }

// Breaks text into lines that fit `width`: at "\n", between words, and inside words that are
// wider than a line on their own (long paths).
std::vector<std::string> plat_wrap_text(plat_font font, const std::string& text, int width) {
  std::vector<std::string> lines;
  size_t start = 0;
  // The test is <= so that a text ending in "\n" gives one last empty paragraph; such empty lines
  // at the end are removed again below. An empty text therefore returns no lines at all.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string para = text.substr(start, end - start);
    // Texts with "\r\n" line ends leave the "\r" at the end of the paragraph.
    if (!para.empty() && para.back() == '\r') para.pop_back();
    std::string line;
    size_t pos = 0;
    // An empty paragraph skips the word loop, so its blank line has to be added here.
    if (para.empty()) lines.push_back("");
    while (pos < para.size()) {
      size_t word_end = para.find(' ', pos);
      if (word_end == std::string::npos) word_end = para.size();
      std::string word = para.substr(pos, word_end - pos);
      std::string joined = line.empty() ? word : line + " " + word;
      if (plat_text_width(font, joined.c_str()) <= width) {
        line = joined;
      } else {
        if (!line.empty()) lines.push_back(line);
        line.clear();
        // A word too long for any line is cut where it no longer fits.
        while (plat_text_width(font, word.c_str()) > width && word.size() > 1) {
          // The outer loop needs at least two bytes, so the cut is at least 1 and every pass
          // shortens the word; this is what makes the loop end.
          size_t cut = word.size() - 1;
          while (cut > 1 && plat_text_width(font, word.substr(0, cut).c_str()) > width) --cut;
          // Never cut inside a multi-byte character.
          while (cut > 1 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;
          lines.push_back(word.substr(0, cut));
          word = word.substr(cut);
        }
        // The rest of a cut word starts the next line, and the words after it may still join it.
        line = word;
      }
      pos = word_end + 1;
    }
    if (!line.empty()) lines.push_back(line);
    start = end + 1;
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// ---- the box on the screen

static struct {
  plat_box_kind kind = PLAT_BOX_OK_INFO;
  std::string title;
  std::vector<std::string> lines;
  plat_rect frame{}, caption{};
  std::vector<plat_answer> buttons;
  // Runs parallel to buttons: button_at returns an index that is used for both.
  std::vector<plat_rect> button_rects;
  // Index into buttons; Return and Space answer with this one.
  int focus = 0;
  int pressed = -1;  // button held down by the mouse
  bool close_held = false;
  plat_answer answer = PLAT_ANSWER_OK;
} box;
static plat_modal box_modal;

// The key letters are not read from these labels. box_input has its own table of them, so a
// changed label needs a change there too.
static const char* button_label(plat_answer a) {
  switch (a) {
    case PLAT_ANSWER_YES:
      return "&Yes";
    case PLAT_ANSWER_NO:
      return "&No";
    case PLAT_ANSWER_CANCEL:
      return "Cancel";
    default:
      return "OK";
  }
}

// What Escape and the close box answer.
static plat_answer escape_answer(plat_box_kind kind) {
  switch (kind) {
    case PLAT_BOX_YESNOCANCEL_QUESTION:
      return PLAT_ANSWER_CANCEL;
    case PLAT_BOX_YESNO_QUESTION:
      return PLAT_ANSWER_NO;
    default:
      return PLAT_ANSWER_OK;
  }
}

// Needs lines, title and buttons filled in, and turns them into frame, caption and button_rects.
// It may also shorten lines.
static void layout_box() {
  int line_h = plat_font_height(PLAT_FONT_VARIABLE) + 2;
  // Keep the whole box on the screen however long the text.
  int max_lines = (PLAT_SCREEN_H - 2 * PLAT_BORDER - PLAT_CAPTION_H - 3 * BOX_MARGIN - BUTTON_H - 8) / line_h;
  // Lines beyond the limit are dropped from the end, so callers should put what matters first. At
  // least one line stays.
  if (static_cast<int>(box.lines.size()) > max_lines) box.lines.resize(std::max(max_lines, 1));
  int text_w = 0;
  for (const auto& l : box.lines) text_w = std::max(text_w, plat_text_width(PLAT_FONT_VARIABLE, l.c_str()));
  int text_h = static_cast<int>(box.lines.size()) * line_h;
  // Each button brings a gap and the last gap is taken off: three buttons give 3 * 83 - 8 = 241,
  // one gives 75.
  int buttons_w = static_cast<int>(box.buttons.size()) * (BUTTON_W + BUTTON_GAP) - BUTTON_GAP;
  int title_w = plat_text_width(PLAT_FONT_SYSTEM, box.title.c_str()) + 40;
  int inner_w =
      std::max({BOX_MARGIN + ICON_SIZE + BOX_MARGIN + text_w + BOX_MARGIN, buttons_w + 2 * BOX_MARGIN, title_w, 200});
  // A long title has no limit of its own. Without this cap the frame would be wider than the
  // screen and x would be negative.
  inner_w = std::min(inner_w, PLAT_SCREEN_W - 2 * PLAT_BORDER);
  int inner_h = BOX_MARGIN + std::max(text_h, ICON_SIZE) + BOX_MARGIN + BUTTON_H + BOX_MARGIN;
  int w = inner_w + 2 * PLAT_BORDER, h = inner_h + 2 * PLAT_BORDER + PLAT_CAPTION_H;
  int x = (PLAT_SCREEN_W - w) / 2, y = (PLAT_SCREEN_H - h) / 2;
  box.frame = {x, y, x + w, y + h};
  box.caption = {x + PLAT_BORDER, y + PLAT_BORDER, x + w - PLAT_BORDER, y + PLAT_BORDER + PLAT_CAPTION_H};
  box.button_rects.clear();
  int bx = x + (w - buttons_w) / 2, by = y + h - PLAT_BORDER - BOX_MARGIN - BUTTON_H;
  for (size_t i = 0; i < box.buttons.size(); ++i) {
    box.button_rects.push_back({bx, by, bx + BUTTON_W, by + BUTTON_H});
    bx += BUTTON_W + BUTTON_GAP;
  }
}

static void draw_icon(plat_dc* dc, int x, int y, bool question) {
  int r = ICON_SIZE / 2 - 1;
  // The shadow goes first, so the disc covers all but a rim of it at the lower right.
  plat_filled_circle(dc, x + r + 2, y + r + 2, r, PLAT_C_SHADOW);
  plat_filled_circle(dc, x + r, y + r, r, PLAT_C_ICON);
  const char* sign = question ? "?" : "i";
  int sw = plat_text_width(PLAT_FONT_SYSTEM, sign), sh = plat_font_height(PLAT_FONT_SYSTEM);
  // Bold strokes: the sign twice, one pixel apart.
  plat_text(dc, PLAT_FONT_SYSTEM, x + r - sw / 2, y + r - sh / 2, sign, PLAT_C_WHITE);
  plat_text(dc, PLAT_FONT_SYSTEM, x + r - sw / 2 + 1, y + r - sh / 2, sign, PLAT_C_WHITE);
}

static void draw_box(plat_dc* screen) {
  const plat_rect& f = box.frame;
  plat_fill(screen, f.left, f.top, f.right, f.bottom, PLAT_C_FACE);
  plat_edge(screen, f.left, f.top, f.right, f.bottom, true);
  plat_caption(screen, box.caption, box.title.c_str(), true, true, box.close_held);
  int top = box.caption.bottom + BOX_MARGIN;
  int left = f.left + PLAT_BORDER + BOX_MARGIN;
  draw_icon(screen, left, top, box.kind != PLAT_BOX_OK_INFO);
  int line_h = plat_font_height(PLAT_FONT_VARIABLE) + 2;
  int tx = left + ICON_SIZE + BOX_MARGIN;
  int text_h = static_cast<int>(box.lines.size()) * line_h;
  // Text lower than the icon is centred beside it: 16 pixels of text start (32 - 16) / 2 = 8 down.
  // Taller text starts level with the icon's top.
  int ty = top + std::max(0, (ICON_SIZE - text_h) / 2);
  plat_rect old = plat_push_clip(screen, {tx, top, f.right - PLAT_BORDER - 4, f.bottom - PLAT_BORDER});
  for (const auto& l : box.lines) {
    plat_text(screen, PLAT_FONT_VARIABLE, tx, ty, l.c_str(), PLAT_C_BLACK);
    ty += line_h;
  }
  // The buttons may reach left of the text, so the old clip must be back before they are drawn.
  screen->clip = old;
  for (size_t i = 0; i < box.buttons.size(); ++i)
    plat_button(screen, box.button_rects[i], button_label(box.buttons[i]), box.pressed == static_cast<int>(i),
                box.focus == static_cast<int>(i));
}

static void answer_with(plat_answer a) {
  box.answer = a;
  box_modal.done = true;
}

// Returns -1 between buttons, the same value box.pressed uses for none.
static int button_at(int x, int y) {
  for (size_t i = 0; i < box.button_rects.size(); ++i)
    if (plat_in_rect(box.button_rects[i], x, y)) return static_cast<int>(i);
  return -1;
}

static void box_input(const plat_input& in) {
  switch (in.kind) {
    case PLAT_IN_DOWN:
      if (in.button != 1) return;
      if (plat_in_rect(plat_caption_close_rect(box.caption), in.x, in.y)) {
        box.close_held = true;
      } else if ((box.pressed = button_at(in.x, in.y)) >= 0) {
        // The focus stays on the pressed button even when the mouse is released elsewhere.
        box.focus = box.pressed;
      }
      return;
    case PLAT_IN_UP:
      if (in.button != 1) return;
      if (box.close_held) {
        box.close_held = false;
        // Only a release over the close box counts; sliding off it first takes the press back.
        if (plat_in_rect(plat_caption_close_rect(box.caption), in.x, in.y)) answer_with(escape_answer(box.kind));
      } else if (box.pressed >= 0) {
        int over = button_at(in.x, in.y);
        if (over == box.pressed) answer_with(box.buttons[over]);
        box.pressed = -1;
      }
      return;
    case PLAT_IN_KEY: {
      int count = static_cast<int>(box.buttons.size());
      switch (in.vkey) {
        case VK_RETURN:
        case VK_SPACE:
          answer_with(box.buttons[box.focus]);
          return;
        case VK_ESCAPE:
          answer_with(escape_answer(box.kind));
          return;
        case VK_TAB:
          // Adding count - 1 steps back without going negative: with three buttons, Shift+Tab on
          // the first gives (0 + 2) % 3 = 2, the last.
          box.focus = (box.focus + (in.shift ? count - 1 : 1)) % count;
          return;
        case VK_LEFT:
        case VK_UP:
          box.focus = (box.focus + count - 1) % count;
          return;
        case VK_RIGHT:
        case VK_DOWN:
          box.focus = (box.focus + 1) % count;
          return;
        default:
          break;
      }
      // Only buttons the box has are tried, so Y does nothing in a plain OK box.
      for (plat_answer a : box.buttons) {
        bool match = (a == PLAT_ANSWER_YES && in.vkey == 'Y') || (a == PLAT_ANSWER_NO && in.vkey == 'N') ||
                     (a == PLAT_ANSWER_CANCEL && in.vkey == 'C') || (a == PLAT_ANSWER_OK && in.vkey == 'O');
        if (match) return answer_with(a);
      }
      return;
    }
    default:
      return;
  }
}

// Sets the answer only and leaves the done flag alone.
static void box_cancel() { box.answer = escape_answer(box.kind); }

plat_answer plat_message_box(const char* text, const char* title, plat_box_kind kind) {
  // Recorded before the early returns below, so scripted and headless boxes leave their text too.
  // Null counts as empty.
  last_text = text ? text : "";
  last_title = title ? title : "";
  ++box_count;
  // Comes before the check for a started layer, so scripts work without one. The answer is
  // returned as queued, whatever the kind of box.
  if (!scripted_answers.empty()) {
    plat_answer a = scripted_answers.front();
    scripted_answers.pop_front();
    return a;
  }
  if (!plat_initialised() || plat_headless()) {
    // Without a started layer there is no screen to show the text on, so it goes to stderr.
    if (!plat_initialised()) std::fprintf(stderr, "%s: %s\n", last_title.c_str(), last_text.c_str());
    return kind == PLAT_BOX_OK_INFO ? PLAT_ANSWER_OK : escape_answer(kind);
  }
  box.kind = kind;
  box.title = last_title;
  box.lines = plat_wrap_text(PLAT_FONT_VARIABLE, last_text, BOX_TEXT_MAX_W);
  if (kind == PLAT_BOX_YESNOCANCEL_QUESTION)
    box.buttons = {PLAT_ANSWER_YES, PLAT_ANSWER_NO, PLAT_ANSWER_CANCEL};
  else if (kind == PLAT_BOX_YESNO_QUESTION)
    box.buttons = {PLAT_ANSWER_YES, PLAT_ANSWER_NO};
  else
    box.buttons = {PLAT_ANSWER_OK};
  box.focus = 0;
  box.pressed = -1;
  box.close_held = false;
  // Stands as the result if the modal ends without any button being chosen.
  box.answer = escape_answer(kind);
  layout_box();
  // A fresh modal also clears the done flag that the previous box's answer left set.
  box_modal = plat_modal{};
  box_modal.draw = draw_box;
  box_modal.input = box_input;
  box_modal.cancel = box_cancel;
  plat_run_modal(&box_modal);
  return box.answer;
}

// ---- the message sound: a short soft tone through the mixer

void plat_beep() {
  if (!plat_initialised() || plat_headless()) return;
  plat_sound_beep();
}
