"""One list of options: every option of every command, as its --help lists it from the program's
option table, is offered by the bash completion and named in the manual page and the README,
and none of these names an option that does not exist. And the completion of configuration
names: ./NAME for a name that is also a command, blanks quoted, nothing on standard error even
under failglob."""

import os
import re
import shlex
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "terminal"))
import tmux_pane as tp  # noqa: E402

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
COMPLETION = os.path.join(SOURCE, "completion", "quill.bash")
RUN_SECONDS = 10
PROGRAM_OPTIONS = {"--help", "--version"}
# The README also documents the options of the soak program and of GNU parallel.
README_OTHER_TOOLS = {"--keys", "--seed", "--seeds", "--replay", "--pipe", "--block",
                      "--line-buffer", "--keep-order", "--group", "--ungroup"}


def help_options(quill):
    """{command: options} from quill --help and each command's --help."""
    run = lambda args: subprocess.run([quill, *args], capture_output=True, text=True,  # noqa
                                      timeout=RUN_SECONDS, stdin=subprocess.DEVNULL).stdout
    listed = run(["--help"]).split("Commands")[1].splitlines()[1:]
    commands = [line.split()[0] for line in listed if line.strip()]
    return {command: set(re.findall(r"^  (--[a-z0-9-]+)", run([command, "--help"]), re.M))
            for command in commands}


def complete(lines, cwd, failglob=False):
    script = ("shopt -s failglob\n" if failglob else "") + (
        f"source {shlex.quote(COMPLETION)}\n"
        "ask() { COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); _quill;"
        " printf '%s|' \"${COMPREPLY[@]}\"; echo; }\n" + "\n".join(lines) + "\n")
    result = subprocess.run(["bash", "--norc", "--noprofile", "-c", script], capture_output=True,
                            text=True, cwd=cwd, timeout=RUN_SECONDS)
    assert result.returncode == 0 and result.stderr == "", result
    return [set(filter(None, line.split("|"))) for line in result.stdout.splitlines()]


def main():
    quill = tp.quill_path()

    def completion_offers_each_commands_options():
        options = help_options(quill)
        commands = sorted(options)
        with tempfile.TemporaryDirectory() as cwd:
            offered = complete([f"ask quill {command} --" for command in commands] +
                               ["ask quill ''"], cwd)
        for command, got in zip(commands, offered):
            assert got == options[command] | {"--help"}, \
                (command, "missing", options[command] - got, "extra", got - options[command])
        assert offered[-1] == set(commands) | PROGRAM_OPTIONS, offered[-1]

    def manual_and_readme_name_every_option_and_no_other():
        options = help_options(quill)
        every = set().union(*options.values()) | PROGRAM_OPTIONS
        with open(os.path.join(SOURCE, "man", "quill.1")) as f:
            manual = set(o.replace("\\-", "-") for o in re.findall(r"\\-\\-[a-z0-9]+(?:\\-[a-z0-9]+)*",
                                                                    f.read()))
        with open(os.path.join(SOURCE, "README.md")) as f:
            readme = set(re.findall(r"(?<![\w-])--[a-z][a-z0-9-]*", f.read()))
        assert every <= manual, ("the manual page lacks", every - manual)
        assert manual <= every, ("the manual page names options that do not exist", manual - every)
        assert every <= readme, ("the README lacks", every - readme)
        assert readme <= every | README_OTHER_TOOLS, \
            ("the README names options that do not exist", readme - every - README_OTHER_TOOLS)

    def configuration_names_complete_as_one_word_each():
        with tempfile.TemporaryDirectory() as cwd:
            for name in ("payment.cfg", "my loan.cfg", "home.cfg", "notes.txt"):
                open(os.path.join(cwd, name), "w").close()
            os.mkdir(os.path.join(cwd, "sub"))
            open(os.path.join(cwd, "sub", "rate.cfg"), "w").close()
            for failglob in (False, True):
                got = complete(["ask quill pay", "ask quill my", "ask quill 'my\\ l'",
                                "ask quill sub/", "ask quill payment --config ''",
                                "ask quill zzz", "ask quill payment --format ''"],
                               cwd, failglob)
                assert got == [{"payment", "./payment"}, {"my\\ loan"}, {"my\\ loan"},
                               {"sub/rate"}, {"payment", "my\\ loan", "home"}, set(),
                               {"text", "printer", "csv", "json"}], (failglob, got)

    tp.run_checks([completion_offers_each_commands_options,
                   manual_and_readme_name_every_option_and_no_other,
                   configuration_names_complete_as_one_word_each])


if __name__ == "__main__":
    main()
