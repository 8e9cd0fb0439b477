/*
 * Builds the text that explains the command-line options. `usageText` joins the version line, two
 * fixed blocks and, between them, one line made at run time by `gameLine`, because that line names
 * the games that `joinGameIds` gives. Each piece ends with its own line break, so the next one
 * starts on a new line.
 */
#include "app/command_line.h"
#include "base/format.h"

namespace kestrel::app {
namespace {

// Line breaks and leading blanks of a raw string are printed as they stand, so the text starts
// right after the opening parenthesis to avoid an empty first line. A new option belongs in this
// block or the next one, depending on which side of the "--game" line it should appear.
constexpr char kUsageBeforeGame[] = R"(usage: quillory [options]
  --no-assets                skip the default game-data search and show the test scene
  --assets <dir>             game data (default: the launcher's saved choice; without one, interactive runs
                             show the game launcher, automated runs the test scene)
  --finder                   show the game finder: pick a game on the banner, then its folder in the OS picker
                             (the first launch shows it when nothing is found; the choice is saved)
  --add-game <folder>        add the game in <folder> to the launcher's list (no window), then exit; for systems
                             without a folder dialog. Exit 0 added or already listed, 3 no supported game found
  --pick-game <variant>     with --pick-dir: the finder's check without the window, then exit (automated):
  --pick-dir <folder>        orv1, orv2, orv3, orv3-rekindled or zephyr; exit 0 for a playable folder, 3 if not
)";

// This block is appended, never used as a format, so a percent sign in it would print as it is. In
// the format string of `gameLine` it would have to be doubled.
constexpr char kUsageAfterGame[] =
    R"(  --userdir <dir>            folder for settings and saves (required with --headless, --script, --frames,
                             --screenshot, --dump-windows, --log-unimplemented, --no-assets or --pick-game;
                             must not be the default)
  --import-prefs <file>      import a COPY of the game's own prefs.dat (users, prefs, saves) into --userdir after backing
                             it up to <userdir>-backup-<timestamp>, print a summary and exit; never touches the file
  --import-into-default      allow --import-prefs to write into the default user folder (your real profile)
  --scale <1..8>             initial window size 800x600 times the scale, e.g. 1, 1.5 or 2 (falls back to the next
                             whole number down if it does not fit); the window
                             is resizable and the picture is letterboxed to whatever size it gets
  --fullscreen               borderless desktop fullscreen, 4:3 letterboxed (Alt+Enter, F11 or the OS control toggle it)
  --headless                 no display: dummy video driver, software renderer, simulated 60 Hz clock
  --test-scene               also draw the textured, blended and clipped test scene (needs image/checker, quads, white)
  --test-text                also draw the font test scene (needs fonts/kestrel3.mvec and fonts/fertigo.mvec)
  --display-size WxH         emulated desktop size for --headless fullscreen (default 2560x1440)
  --script <file>            run a test script
  --run <file.lua>           play-testing: run the Lua file when the port or map view first shows (F9 runs it again)
  --cheatmode                the same as --config cheatmode=1: the games' own cheat mode (Orvanti 3's dev toolbar,
                             Orvanti 1's cheat bar and menu cheats; Orvanti 2's scripts never read it)
  --screenshot <path>        write a PNG of the last frame (after the script, or after --frames n; default 1 frame)
  --dump-windows             print the window tree with rects at exit
  --config key=value         set a config value over settings.xml (repeatable), e.g. cheatmode=1 enables debug logging
  --log <file>               also write every log line to the file with a ms timestamp; F10 writes a diagnostics report
  --log-input                with --log, also log mouse-move lines (dropped by default; [input] lines never go to the console)
  --log-unimplemented <file> write stubbed calls with counts at exit
  --seed <n>                 seed for RandRange (default 1 when headless, time-based otherwise)
  --frames <n>               quit after n frames
)";

// Lays its line out like the fixed blocks: two blanks, the option padded to 26 characters and one
// more blank put the description after 29 characters, as in the line of "--assets". "--game "
// takes 7 of the 26, which leaves 19 for the ids. A longer list is not cut, but pushes the
// description to the right.
std::string gameLine() {
    const std::string option = "--game " + joinGameIds("|", "|");
    return format("  %-26s which game the assets are (default: detected from settings.xml and the scripts)\n",
                  option.c_str());
}

}  // namespace

std::string versionText() {
    return "quillory 1.1\n";
}

std::string usageText() {
    // The first operand is a std::string, which makes each further plus append to a string; two
    // character arrays could not be added to each other.
    return versionText() + kUsageBeforeGame + gameLine() + kUsageAfterGame;
}

}  // namespace kestrel::app
