#!/usr/bin/env bash
# Looking back across a clear on the real terminal: mission 1 flown (firing
# only, which is enough for its rank), a recruit bought, and its debriefing's
# history question taken. The question shows for a moment and the screen is
# cleared before "Respuesta:"; Page Up there brings the question back above
# the prompt, and 1939 typed in that view still pays. At 80x25 and 80x24.
source "$(dirname "$0")/lib.sh"

readonly QUESTION="En que año se inicio la segunda guerra mundial?"

SESSION=s25 start_game 80 25 LANG=C.UTF-8
SESSION=s24 start_game 80 24 LANG=C.UTF-8
readonly SESSIONS="s25 s24"

# steps STEP...: each step taken in both windows in turn before the next.
# A step is TEXT|SECONDS|WHY|CHECK|INPUT: TEXT shows within SECONDS, or the
# test fails with WHY; then the command CHECK, if any, runs, and INPUT, if
# any, goes to the game (a command: choose N, keys K).
steps() {
  local step text seconds why check input s
  for step in "$@"; do
    IFS='|' read -r text seconds why check input <<<"$step"
    for s in $SESSIONS; do
      SESSION=$s
      wait_for "$text" "$seconds" || fail "$why"
      [[ -z $check ]] || $check
      [[ -z $input ]] || $input
    done
  done
}

# Both windows to mission 1's flight, step by step side by side.
for s in $SESSIONS; do SESSION=$s reach_main_menu; done
for s in $SESSIONS; do SESSION=$s choose 1; done
steps \
  " Elegir missi|3|no mission menu||choose 1" \
  "EMPEZAR MISSION|3|no orders prompt||choose 1"
for s in $SESSIONS; do SESSION=$s wait_until 7 flight_started || SESSION=$s fail "no flight"; done

# The plane climbs two rows with each rank step up to the rank that mission
# 1 asks for: from row 19 to row 9, its wings then on row 11 (the 12th line
# of the screen).
# Firing until the plane is at the top: the enemies come the same way every
# run, and with the gun firing often the rank comes before the recruits run
# out. A flight takes one key code per tick (70 ms) and a bullet key goes
# every 100 ms or more, so the keys never pile up; none is sent in the
# flight's last seconds, so none is left over for the messages after it.
# The screens are read less often than the keys go: reading is the slow part.
declare -A firing=([s25]=1 [s24]=1) sent=([s25]=0 [s24]=0) stopped=()
until=$(($(now_ms) + 100000))
turn=0
flying=1
while ((flying)) && (($(now_ms) < until)); do
  for s in $SESSIONS; do
    ((firing[$s])) || continue
    SESSION=$s keys d
    sent[$s]=$((sent[$s] + 1))
  done
  sleep 0.1
  ((++turn % 4)) && continue
  flying=0
  for s in $SESSIONS; do
    text=$(SESSION=$s screen_text)
    [[ $text == *"MISSION SUPERADA SOLDADO"* ]] && continue
    [[ $text == *"MISSION DENEGADA"* ]] &&
      SESSION=$s fail "mission 1 denied (${sent[$s]} bullet keys, stopped at '${stopped[$s]}')"
    flying=1
    if ((firing[$s])) && sed -n 12p <<<"$text" | grep -qF -- "-*=0=*-"; then
      firing[$s]=0
      stopped[$s]=$(sed -n 6p <<<"$text")
    fi
  done
done
((flying == 0)) || fail "mission 1 still flying after 100 seconds"
note "mission 1 flown in both windows (${sent[s25]} and ${sent[s24]} bullet keys)"

# money: the pay the status bar shows at the top of the mission menu.
money() { screen_text | sed -n 's/^  SUELDO: \([0-9]*\)\$.*/\1/p'; }

# The checks along the way.
recruits_gone_noticed() { on_screen "ATENCION: No tienes mas reclutas" || fail "no notice of recruits gone"; }
pay_before() { [[ $SESSION != s25 ]] || before=$(money); }
question_cleared() { off_screen "$QUESTION" || fail "the question shows at the answer prompt without scrolling"; }

# The two messages of mission 1's success wait two seconds and then for a
# key, which may come during the two seconds. The flight cost every
# recruit: a war bond buys one, and mission 1's debriefing offers its
# question.
steps \
  "MISSION SUPERADA SOLDADO|4|no 'MISSION SUPERADA SOLDADO'||keys x" \
  "Has ascendido a SOLDADO RASO!|4|no 'Has ascendido a SOLDADO RASO!'||keys x" \
  " Elegir opci|4|no main menu after the flight|recruits_gone_noticed|choose 2" \
  "Felicidades, tienes un nuevo recluta.|3|no recruit bought||choose 1" \
  " Elegir missi|3|no mission menu|pay_before|choose 1" \
  "Deseas formular la pregunta?|5|no offer of the question after the debriefing||choose 1" \
  "Respuesta:|4|no answer prompt|question_cleared|"

# Page Up: half a window back, the question, the last row of its screen that
# the clear kept, stands right above the prompt's screen, the view marked and
# without a cursor. 1939 and Enter, typed in the view, still count.
look_back_and_answer() {
  local rows
  rows=$(pane window_height)
  wait_until 2 eval '[[ $(pane cursor_flag) == 1 ]]' || fail "no cursor at the answer prompt"
  keys PPage
  wait_for "$QUESTION" 2 || fail "Page Up did not bring the question back"
  wait_until 1 at 20 16 "Respuesta:" || true
  expect_at 20 11 "$QUESTION"
  expect_at 20 16 "Respuesta:"
  expect_at 79 $((rows - 1)) "↓"
  wait_until 1 eval '[[ $(pane cursor_flag) == 0 ]]' || fail "the cursor shows in the view"
  note "$rows rows: Page Up at the answer prompt shows the question"
  choose 1939
  wait_for "HAS ACERTADO" 3 || fail "1939 typed after looking back did not count"
  expect_at 20 6 "1939"
  wait_for "+250\$" 2 || fail "no pay for the right answer"
  off_screen "$QUESTION" || fail "the question stayed on the live window"
  note "$rows rows: 1939 typed in the view is right, and pays"
}
for s in $SESSIONS; do SESSION=$s look_back_and_answer; done

# At 25 rows the mission menu's status bar is on the window: the pay is 250
# more than before the question.
SESSION=s25
wait_for " Elegir missi" 4 || fail "no mission menu after the answer"
after=$(money)
[[ -n $before && -n $after ]] || fail "no pay on the status bar"
((after == before + 250)) || fail "the pay went from $before\$ to $after\$"
note "the pay: $before\$ before the question, $after\$ after"

for s in $SESSIONS; do
  SESSION=$s
  wait_for " Elegir missi" 4 || fail "no mission menu after the answer"
  kill -TERM "$(game_pid)"
  expect_signal TERM
  expect_restored
done
