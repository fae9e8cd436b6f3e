# Bash completion for quill: subcommands, their options, the values of --format and --input, and
# configuration names. Uses only bash builtins (complete, compgen, printf, mapfile), so it works
# without the bash-completion package; it prints nothing but what it offers (no error, also under
# failglob), and quotes what it offers, so that a name with blanks stays one word. The options of
# each command are those of its --help, which comes from the program's option table; a test
# holds the two against each other.
_quill_commands="payment amount count balance rate schedule tax-year closing qualify compare batch apr costs afford"

# The configuration names that start with $1 (NAME.cfg without .cfg), one a line and quoted for
# the command line; a name that is also a command word as ./NAME, since the bare word runs the
# command.
_quill_config_names() {
  local word=${1//\\ / } file name
  while IFS= read -r file; do
    name=${file%.cfg}
    case " $_quill_commands " in
      *" $name "*) name="./$name" ;;
    esac
    printf '%q\n' "$name"
  done < <(compgen -f -X '!*.cfg' -- "$word" 2>/dev/null)
}

_quill() {
  COMPREPLY=()
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=${COMP_WORDS[COMP_CWORD-1]}
  local loan="--amount --rate --years --per-year"
  local common="--format --config --help"
  if [ "$COMP_CWORD" -eq 1 ]; then
    # A subcommand, an option of the program, or a configuration name.
    mapfile -t COMPREPLY < <(compgen -W "$_quill_commands --help --version" -- "$cur"
                             _quill_config_names "$cur")
    return 0
  fi
  case "$prev" in
    --format)
      if [ "${COMP_WORDS[1]}" = batch ]; then
        COMPREPLY=($(compgen -W "csv jsonl" -- "$cur"))
      else
        COMPREPLY=($(compgen -W "text printer csv json" -- "$cur"))
      fi
      return 0
      ;;
    --input)
      COMPREPLY=($(compgen -W "csv jsonl" -- "$cur"))
      return 0
      ;;
    --config)
      # Here a name is never a command: no ./ needed, but a path is taken as it is.
      local file
      while IFS= read -r file; do
        COMPREPLY+=("$(printf '%q' "${file%.cfg}")")
      done < <(compgen -f -X '!*.cfg' -- "${cur//\\ / }" 2>/dev/null)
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
    schedule) options="$loan --arm --extra --set --increase --from --to --accelerate --biweekly --savings --pmi-rate --price --chart --yearly" ;;
    tax-year) options="$loan --first-payment --chart --yearly" ;;
    closing) options="--price --assumed-loans --new-loan --down-percent --closing-cost-percent --points --mortgage-insurance --transfer-fees --intangibles-tax --other-financing --prepaid-taxes --hazard-insurance --interest-adjustment --assumed-next-payment --other-prepaid --seller-escrow --tax-escrow --hazard-escrow --pmi-escrow --other-escrow --personal-property --other-miscellaneous --earnest-money --seller-tax-share --seller-loan-interest --prepaid-rent --other-credits" ;;
    batch) options="--input --totals --jobs --first-line" ;;
    qualify) options="--income --debts --taxes --insurance --years --per-year --rate --arm-rate --housing-ratio --debt-ratio" ;;
    compare) options="$loan --points --rate2 --points2 --spread-years" ;;
    apr) options="$loan --points --fees --arm" ;;
    costs) options="$loan --points --fees --taxes --insurance --pmi-rate --price --hoa --rate2 --points2" ;;
    afford) options="--income --debts --taxes --insurance --down --down-percent --pmi-rate --hoa --rate --years --per-year --housing-ratio --debt-ratio" ;;
    *) return 0 ;;
  esac
  COMPREPLY=($(compgen -W "$options $common" -- "$cur"))
  return 0
}
complete -F _quill quill
