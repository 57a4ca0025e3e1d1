# How tools/demo.sh shares a tmux pane between rwm and the display driven by
# hand, which opens in a new pane below: the display's pane takes a few lines
# (its own three, then the replies it sent), rwm the rest, at least the 25
# lines its screens need when the pane is tall enough. Sourced by demo.sh.

rwm_lines_needed=25
display_lines_wanted=5
display_lines_least=3

# pane_split HEIGHT: "DISPLAY_LINES RWM_LINES" for a pane of HEIGHT lines;
# the line between the two panes is tmux's border.
pane_split() {
  local spare=$(($1 - 1 - rwm_lines_needed)) display
  if [ "$spare" -ge "$display_lines_wanted" ]; then
    display=$display_lines_wanted
  elif [ "$spare" -ge "$display_lines_least" ]; then
    display=$spare
  else
    display=$display_lines_least
  fi
  echo "$display $(($1 - 1 - display))"
}
