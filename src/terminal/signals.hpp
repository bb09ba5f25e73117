#pragma once
// The terminal front end's hold on the process and the device: the signal
// handlers, the undo steps that give the terminal back, and the emergency
// restore for the ways out that cannot wait for them. Only the terminal's
// own files include this header.
#include <signal.h>

#include <cstdio>
#include <functional>
#include <string>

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
// times, from any way out. Whatever curses writes meanwhile is held back and
// sent by send_curses_farewell(), with a bound on the wait.
void restore();
// Saves the settings of the terminal the game draws on (standard output),
// and of the input's when that is another terminal, opens what the restore
// writes through, and installs the handlers (before curses starts, which
// leaves alone the signals that already have one), each with its undo step.
void take_signals();
// The file curses writes to: the output terminal, until a quit signal
// arrives; from then on nowhere, so that no write of the game's waits on a
// terminal that stopped reading. Open from take_signals() to the end of
// restore().
std::FILE* curses_output();
// Within restore(), after endwin(): sends what curses wrote to give the
// terminal back, without waiting long for a terminal that does not read,
// and never from a background process group.
void send_curses_farewell();
// Prepares the bytes the emergency restore writes: once curses knows the
// terminal's description.
void prepare_emergency_reset();
// Dies of `sig` with its default action (a core dump, for some). Safe in a
// handler.
void die_of(int sig);

// Stops the process as Ctrl-Z asks, with the terminal already given back,
// and returns once it is continued in the foreground of its terminal. While
// stopped, or continued in the background, a quit signal ends it at once by
// its default action: there is nothing left to restore, and nothing to
// touch on a terminal that is no longer the game's.
void stop_process();

// Whether the process may touch the terminal of `fd`: it is not in a
// background process group of it (where a change of settings, or a write
// under `stty tostop`, would stop the game on the way out). Safe in a
// handler.
bool terminal_ours(int fd);

// While curses starts on a description that the probe could not check
// whole: a crash then is the description's fault, and ends the program with
// `message` on standard error and status 1, the terminal given back. An
// empty message ends that time.
void set_start_failure(const std::string& message);

// The terminal's own size, if it knows one.
bool real_size(int fd, winsize& ws);
// Tells curses of a terminal of `rows` x `columns`, made no larger than
// kToldRows x kToldColumns, through LINES and COLUMNS, which curses believes
// over the terminal whenever it looks (at its start, and again after
// endwin).
void tell_curses_size(int& rows, int& columns);
// Tells curses the size of the terminal of `fd`, if that knows one. Returns
// whether it did, and the size told in `rows` and `columns`.
bool size_for_curses(int fd, int& rows, int& columns);

}  // namespace console::terminal
