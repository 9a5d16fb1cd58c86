# bash completion for lantuo-cli. The commands and their options are read from the program's own
# usage text, so they never drift from it.

_lantuo_cli_usage()
{
    "$1" --help 2>/dev/null | sed -n 's/^  //p'
}

_lantuo_cli()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local -a words=("${COMP_WORDS[@]}")
    local cword=$COMP_CWORD

    case $prev in
        --config)
            compopt -o filenames 2>/dev/null
            COMPREPLY=($(compgen -f -- "$cur"))
            return
            ;;
        --at)
            return
            ;;
    esac

    # The command is the first word that is neither an option nor an option's value.
    local i command=""
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            --config | --at) ((i++)) ;;
            -*) ;;
            *)
                command=${words[i]}
                break
                ;;
        esac
    done

    local usage
    usage=$(_lantuo_cli_usage "${words[0]}")
    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W '--config --at --help' -- "$cur"))
        else
            COMPREPLY=($(compgen -W "$(awk '{print $1}' <<<"$usage")" -- "$cur"))
        fi
        return
    fi

    # The command's own usage line: its --options, and its lower-case words (watch's add,
    # remove and set) as the first argument.
    local line
    line=$(awk -v c="$command" '$1 == c' <<<"$usage")
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(grep -o -- '--[a-z-]*' <<<"$line") --help" -- "$cur"))
    elif ((i + 1 == cword)); then
        COMPREPLY=($(compgen -W "$(tr -s '[]|' ' ' <<<"${line#* }" | tr ' ' '\n' | grep -E '^[a-z]+$')" -- "$cur"))
    fi
} &&
    complete -F _lantuo_cli lantuo-cli
