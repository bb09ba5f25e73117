#pragma once
// The terminal front end's hold on the process and the device: the signal
// handlers, the undo steps that give the terminal back, and the emergency
// restore for the ways out that cannot wait for them. Only the terminal's
// own files include this header.
#include <signal.h>

#include <functional>

struct winsize;

namespace console::terminal {

// --- What the handlers saw -------------------------------------------------

// The quit signal that arrived first, or 0.
int quit_signal();
// Whether a Ctrl-Z, or a resize or a continue, arrived since the last
// look; looking clears it.
bool take_stop();
bool take_repaint();
// Whether any of those is waiting to be acted on.
bool signal_waiting();
// The signals the handlers take: blocked between a look at the flags and
// the sleep that opens them.
sigset_t handled_signals();
// Whether curses owns the screen, so that the emergency restore has modes
// to undo.
void set_curses_active(bool active);

// --- Taking the process, and giving it back --------------------------------

// Records one step that undoes what was just done to the terminal.
void on_exit_undo(std::function<void()> step);
// Runs the undo steps last-in first-out and empties them: any number of
// times, from any way out.
void restore();
// Saves the terminal's settings and installs the handlers (before curses
// starts, which leaves alone the signals that already have one), each with
// its undo step.
void take_signals();
// Prepares the bytes the emergency restore writes: once curses knows the
// terminal's description.
void prepare_emergency_reset();
// Dies of `sig` with its default action (a core dump, for some). Safe in a
// handler.
void die_of(int sig);

// The terminal's own size, if it knows one.
bool real_size(int fd, winsize& ws);

}  // namespace console::terminal
