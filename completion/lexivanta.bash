# bash completion for lexivanta: options, commands, the list numbers in the
# folder (that of -C DIR when given), formats and file names.

# The list numbers of the folder $1, as the commands take them (esl12.DAT is
# 12, esl012.DAT is 012), in any letter case.
_lexivanta_list_numbers() {
  local name number
  for name in "$1"/[eE][sS][lL]*.[dD][aA][tT]; do
    [ -e "$name" ] || continue
    number=${name##*/}
    number=${number:3}
    number=${number%.*}
    [[ $number =~ ^[0-9]{1,3}$ ]] && printf '%s\n' "$number"
  done
}

# The options of COMMAND (or of the program, for ""), read from its help:
# the lines of its Options section that start with an option (a wrapped
# description, or the prose after the section, may start a line with an
# option's name too).
_lexivanta_options() {
  local program=$1 command=$2
  LC_ALL=C "$program" ${command:+"$command"} --help 2>/dev/null |
    sed -n '/^Options:/,/^$/s/^ \{2,6\}\(-[A-Za-z], \)\{0,1\}\(--[a-z][a-z-]*\)\(\[\{0,1\}=[^ ]*\)\{0,1\}.*/\2\3/p' |
    sed 's/\[=.*//; s/\(=\).*/\1/'
}

_lexivanta() {
  local cur prev words cword
  _init_completion -s 2>/dev/null || {
    cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
    words=("${COMP_WORDS[@]}") cword=$COMP_CWORD
  }
  local program=${words[0]} folder=. command='' i arguments=0
  for ((i = 1; i < cword; i++)); do
    case ${words[i]} in
      -C) ((i + 1 < cword)) && folder=${words[i + 1]}; ((i++)) ;;
      --directory=*) folder=${words[i]#--directory=} ;;
      -*) ;;
      *) if [ -z "$command" ]; then command=${words[i]}; else ((arguments++)); fi ;;
    esac
  done
  folder=${folder/#\~/$HOME}

  case $prev in
    -C | --directory) compopt -o filenames 2>/dev/null; mapfile -t COMPREPLY < <(compgen -d -- "$cur"); return ;;
  esac
  case $cur in
    --directory=*)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -d -- "${cur#--directory=}"); return ;;
    --to=*)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "${cur#--to=}"); return ;;
    --format=* | --paper=* | --direction=* | --type=* | --key=* | --language=* | --size=*)
      # The values the command's help lists for the option (--format=csv|tsv).
      local option=${cur%%=*} values
      values=$(LC_ALL=C "$program" "$command" --help 2>/dev/null |
        sed -n "s/.*$option=\([a-z4|-]*\).*/\1/p" | head -n 1 | tr '|' ' ')
      [ "$option" = --format ] && values=${values:-csv tsv}
      mapfile -t COMPREPLY < <(compgen -W "$values" -- "${cur#*=}"); return ;;
    -*)
      mapfile -t COMPREPLY < <(compgen -W "$(_lexivanta_options "$program" "$command")" -- "$cur")
      [[ ${COMPREPLY[0]-} == *= ]] && compopt -o nospace 2>/dev/null
      return ;;
  esac
  if [ -z "$command" ]; then
    local commands
    commands=$(LC_ALL=C "$program" --help 2>/dev/null |
      sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z-]*\).*/\1/p')
    mapfile -t COMPREPLY < <(compgen -W "$commands" -- "$cur")
    return
  fi
  # The first argument of a command is a list number (and quiz's second, the
  # last list of its range); import's second the file to read (or - for
  # standard input).
  if { ((arguments == 0)) || { ((arguments == 1)) && [ "$command" = quiz ]; }; } &&
    [ "$command" != lists ]; then
    mapfile -t COMPREPLY < <(compgen -W "$(_lexivanta_list_numbers "$folder")" -- "$cur")
  elif [ "$command" = import ]; then
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
  fi
}
complete -F _lexivanta lexivanta
