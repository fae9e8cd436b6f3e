# Bash completion for quill: subcommands, their options and the values of --format. Uses only
# bash builtins (complete, compgen), so it works without the bash-completion package.
_quill() {
  COMPREPLY=()
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=${COMP_WORDS[COMP_CWORD-1]}
  local commands="payment amount count balance rate schedule tax-year closing qualify compare batch"
  local loan="--amount --rate --years --per-year"
  local common="--format --config --help"
  if [ "$COMP_CWORD" -eq 1 ]; then
    # A subcommand, an option of the program, or a configuration name (NAME.cfg without .cfg).
    local names=""
    local file
    for file in *.cfg; do
      [ -e "$file" ] && names="$names ${file%.cfg}"
    done
    COMPREPLY=($(compgen -W "$commands --help --version $names" -- "$cur"))
    return 0
  fi
  case "$prev" in
    --format)
      if [ "${COMP_WORDS[1]}" = batch ]; then
        COMPREPLY=($(compgen -W "csv jsonl" -- "$cur"))
      else
        COMPREPLY=($(compgen -W "text csv json" -- "$cur"))
      fi
      return 0
      ;;
    --input)
      COMPREPLY=($(compgen -W "csv jsonl" -- "$cur"))
      return 0
      ;;
    --config)
      local names=""
      local file
      for file in "$cur"*.cfg; do
        [ -e "$file" ] && names="$names ${file%.cfg}"
      done
      COMPREPLY=($(compgen -W "$names" -- "$cur"))
      return 0
      ;;
    --*)
      case "$prev" in
        --biweekly | --yearly | --totals | --help) ;;
        *) return 0 ;;  # the option's value: nothing to offer
      esac
      ;;
  esac
  local options=""
  case "${COMP_WORDS[1]}" in
    payment) options="$loan" ;;
    amount) options="--payment --rate --years --per-year" ;;
    count) options="--amount --payment --rate --per-year" ;;
    balance) options="$loan --after" ;;
    rate) options="--amount --payment --years --per-year" ;;
    schedule) options="$loan --arm --extra --set --increase --from --to --accelerate --biweekly --savings --chart --yearly" ;;
    tax-year) options="$loan --first-payment --chart --yearly" ;;
    closing) options="--price --down-percent" ;;
    batch) options="--input --totals --jobs --first-line" ;;
    qualify) options="--income --debts --taxes --insurance" ;;
    compare) options="--rate --points --rate2 --points2 --spread-years" ;;
    *) return 0 ;;
  esac
  COMPREPLY=($(compgen -W "$options $common" -- "$cur"))
  return 0
}
complete -F _quill quill
