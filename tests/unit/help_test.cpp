// Help pages: the layout rules, on small fixture commands. zor's own pages
// are pinned end to end, as the built binary prints them.
#include "cmdline/help.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>

#include "cmdline/command.hpp"
#include "fixture.hpp"

namespace {

using cmdline::Command;
using cmdline::PossibleValue;
using cmdline::Setting;
using cmdline::Settings;
using cmdline::Text;
using cmdline::ValueList;
using fixture::flag;
using fixture::option;
using fixture::positional;
using fixture::with_about;

// No built-in help flag and no `help` subcommand; a fixture has no version
// either, so the page shows only what the test gave the command.
constexpr Settings only_given =
    Settings{}.add(Setting::no_help_flag).add(Setting::no_help_subcommand);

// A command with the about "About." that shows only what the test gives it.
Command bare(Text name, std::initializer_list<cmdline::Arg> args = {},
             std::initializer_list<Command> subcommands = {}) {
    // The about is already set when a test receives the command. A test that wants other words
    // wraps the result in with_about once more, which replaces "About.", and a test that wants no
    // about has to reset the field itself.
    return fixture::with_settings(with_about(fixture::command(name, args, subcommands), "About."),
                                  only_given);
}

// The command comes by value because it is moved into fixture::built, and render_help works on
// what that returns. A test that renders one command twice passes it by name and keeps its own
// copy unchanged. Without the second argument the short page is asked for; true stands for a
// request for the long page.
std::string page(Command command, bool long_requested = false) {
    return cmdline::render_help(fixture::built(std::move(command)), long_requested);
}

// `Count` copies of `C`, as a constant array that a tree can hold as a text.
template <char C, std::size_t Count>
struct Repeated {
    // One element more than Count, and all of them start as zero. The constructor leaves the last
    // one alone, so the array ends like a string literal of Count characters.
    char chars[Count + 1] = {};
    // Being constexpr, this runs at compile time, which the constant arrays below rely on. The
    // loop stops before index Count to keep the closing zero.
    constexpr Repeated() {
        for (std::size_t i = 0; i < Count; ++i) chars[i] = C;
    }
};
// A variable template gives one array with static storage for each pair of character and count, so
// a text that points into it stays valid for the whole run, however long a command tree keeps it.
template <char C, std::size_t Count>
constexpr Repeated<C, Count> repeated_chars{};
// Lets a test write repeated<'n', 36> where a text of 36 times "n" is wanted, without spelling it
// out or building a std::string that would have to outlive the command.
template <char C, std::size_t Count>
constexpr Text repeated = repeated_chars<C, Count>.chars;

// ---- Template --------------------------------------------------------------------

TEST(RenderHelp, AboutUsageAndSectionsEndWithOneLineFeed) {
    // A flag without a short name is indented by six columns, the room that "  -h, " takes, so
    // long names line up whether or not a short one stands before them. The page ends right after
    // the last entry's line feed, with no blank line behind it.
    EXPECT_EQ(
        page(with_about(bare("tool", {flag("dry-run").with_help("Only pretend")}), "Does things")),
        "Does things\n"
        "\n"
        "Usage: tool [OPTIONS]\n"
        "\n"
        "Options:\n"
        "      --dry-run  Only pretend\n");
}

// Without an about, both its line and the blank line after it are gone, so "Usage:" is the very
// first text of the page.
TEST(RenderHelp, WithoutAboutThePageStartsWithTheUsage) {
    // The helper always sets an about, so it has to be taken away again before the page is
    // rendered.
    Command command = bare("tool", {flag("dry-run").with_help("Only pretend")});
    command.about.reset();
    EXPECT_EQ(page(std::move(command)),
              "Usage: tool [OPTIONS]\n"
              "\n"
              "Options:\n"
              "      --dry-run  Only pretend\n");
}

// The label shows up only in the message of a failed comparison, to tell the rows apart. The
// expected text is the whole page, not just its first lines.
struct AboutCase {
    const char* label;
    Text about;
    std::string expected;
};

// The first line of the page goes when it holds only whitespace, and only
// that one line: the blank line after the about stays.
TEST(RenderHelp, AFirstLineOfWhitespaceIsDropped) {
    // The part of the page that is the same in all rows; each row puts in front of it what should
    // be left of the about.
    const std::string rest =
        "Usage: tool [OPTIONS]\n"
        "\n"
        "Options:\n"
        "      --dry-run  Only pretend\n";
    // Traced for the blanks: the about line, a blank line and the usage would give "  \t
    // \n\nUsage", and dropping the first line leaves "\nUsage". For "{n}Tool" the mark makes the
    // first line empty, so that line goes and "Tool\n\nUsage" remains.
    const AboutCase cases[] = {
        {"blanks", "  \t ", "\n" + rest},
        {"empty", "", "\n" + rest},
        {"leading break", "{n}Tool", "Tool\n\n" + rest},
        {"blanks before a break", "  {n}Tool", "Tool\n\n" + rest},
    };
    for (const AboutCase& c : cases)
        EXPECT_EQ(
            page(with_about(bare("tool", {flag("dry-run").with_help("Only pretend")}), c.about)),
            c.expected)
            << c.label;
}

// In a help text the line after the mark starts under the help column: six columns of indent, six
// for "--wrap" and two of gap make 14 blanks before "two". The about has no column, so its second
// line starts at the margin.
TEST(RenderHelp, LineBreakMarksInAboutAndHelp) {
    EXPECT_EQ(
        page(with_about(bare("tool", {flag("wrap").with_help("one{n}two")}), "First{n}second")),
        "First\n"
        "second\n"
        "\n"
        "Usage: tool [OPTIONS]\n"
        "\n"
        "Options:\n"
        "      --wrap  one\n"
        "              two\n");
}

// A line feed and the mark {n} do the same, and two in a row, of either sort, leave a line that
// still carries the indent of 13 blanks (6 + 5 for "--mix" + 2). The unfinished "{n" at the end is
// no mark and is printed as it stands.
TEST(RenderHelp, LineFeedsAndLineBreakMarksMixInOneText) {
    EXPECT_EQ(page(bare("tool", {flag("mix").with_help("a{n}b\nc{n}{n}d\n\ne{n")})),
              "About.\n"
              "\n"
              "Usage: tool [OPTIONS]\n"
              "\n"
              "Options:\n"
              "      --mix  a\n"
              "             b\n"
              "             c\n"
              "             \n"
              "             d\n"
              "             \n"
              "             e{n\n");
}

// The command "quiet" has no about, so padding its name to the width of "longer" would leave
// blanks at the end of the line. As the last entry of the page it must end right after its name.
TEST(RenderHelp, TrailingBlanksOfTheLastEntryAreRemoved) {
    EXPECT_EQ(page(bare("tool", {},
                        {with_about(fixture::command("longer"), "Has an about"),
                         fixture::command("quiet")})),
              "About.\n"
              "\n"
              "Usage: tool [COMMAND]\n"
              "\n"
              "Commands:\n"
              "  longer  Has an about\n"
              "  quiet\n");
}

// ---- Length of the page ------------------------------------------------------------

TEST(RenderHelp, LongRequestedWithoutALongHelpGivesTheShortPage) {
    // Neither argument has a long help, the command has no long about, and no value list carries
    // help texts. With nothing more to tell, a request for the long page has to give the short
    // one.
    const Command command = bare(
        "tool", {option("name").with_value_name("NAME").with_help("The name").with_default("x"),
                 flag("off").with_help("Turn off")});
    // Both requests are compared with this one text, so a difference between them shows as well as
    // a wrong page.
    const std::string short_page =
        "About.\n"
        "\n"
        "Usage: tool [OPTIONS]\n"
        "\n"
        "Options:\n"
        "      --name <NAME>  The name [default: x]\n"
        "      --off          Turn off\n";
    EXPECT_EQ(page(command, false), short_page);
    EXPECT_EQ(page(command, true), short_page);

    // A long about alone makes a long page, with its own about.
    Command described = command;
    // The change is made on a copy, so the command used above keeps its meaning. Nothing about the
    // arguments changes, and yet their entries switch to the long layout too: the form is chosen
    // for the page as a whole, not for each argument.
    described.long_about = "Longer about.{n}Two lines";
    // The long about must not leak into the short page, which still opens with "About.".
    EXPECT_EQ(page(described, false), short_page);
    // On the long page the help stands below its argument, indented by ten columns. The line
    // before the default bracket holds those ten blanks, while the line between two arguments is
    // truly empty; the comparison is exact, so the two must not be mixed up.
    EXPECT_EQ(page(described, true),
              "Longer about.\n"
              "Two lines\n"
              "\n"
              "Usage: tool [OPTIONS]\n"
              "\n"
              "Options:\n"
              "      --name <NAME>\n"
              "          The name\n"
              "          \n"
              "          [default: x]\n"
              "\n"
              "      --off\n"
              "          Turn off\n");
}

// ---- Commands section --------------------------------------------------------------

TEST(RenderHelp, CommandsAlignByCharactersAndShowAliases) {
    // The accented letter takes two bytes in UTF-8 but one column on the page. The name column is
    // therefore four wide and "tea" gets one blank of padding before the gap of two; counting
    // bytes would give it two.
    Command cafe = with_about(fixture::command("caf\u00e9"), "Coffee");
    // The second member tells whether an alias is shown. The hidden one is left out without a
    // trace, and the bracket says "aliases" for two visible names but "alias" for a single one, as
    // "tea" shows.
    cafe.aliases = {{"espresso", true}, {"hidden-name", false}, {"latte", true}};
    Command tea = with_about(fixture::command("tea"), "Tea");
    tea.aliases = {{"chai", true}};
    EXPECT_EQ(page(bare("tool", {}, {cafe, tea})),
              "About.\n"
              "\n"
              "Usage: tool [COMMAND]\n"
              "\n"
              "Commands:\n"
              "  caf\u00e9  Coffee [aliases: espresso, latte]\n"
              "  tea   Tea [alias: chai]\n");
}

// The commands are given as zeta, beta, alpha. Order 0 puts zeta first although its name sorts
// last, and the two of order 1 fall back to their names, so alpha comes before beta against the
// order given.
TEST(RenderHelp, CommandsSortByDisplayOrderThenName) {
    Command zeta = with_about(fixture::command("zeta"), "zeta");
    zeta.display_order = 0;
    Command beta = with_about(fixture::command("beta"), "beta");
    beta.display_order = 1;
    Command alpha = with_about(fixture::command("alpha"), "alpha");
    alpha.display_order = 1;
    EXPECT_EQ(page(bare("tool", {}, {zeta, beta, alpha})),
              "About.\n"
              "\n"
              "Usage: tool [COMMAND]\n"
              "\n"
              "Commands:\n"
              "  zeta   zeta\n"
              "  alpha  alpha\n"
              "  beta   beta\n");
}

// A row gives the lengths of the name and the about through repeated texts, and says on which line
// the about should land.
struct CommandNextLineCase {
    const char* label;
    Text name;
    Text about;
    bool aliased;  // with the visible alias "abcd": "[alias: abcd]", 13 wide
    // When true, the about is expected on a line of its own, indented by ten blanks; otherwise it
    // follows the name after two.
    bool next_line;
};

// Two conditions must hold together: the column takes more than 40 of the 100 columns, and the
// about does not fit in what is left. With a name of 36 the column is 40, so even an about of 80
// stays. With 37 it is 41 and 59 are left: 59 characters fit, 60 do not. With the bracket, 46 + 13
// = 59 fits and 47 + 13 = 60 does not.
TEST(RenderHelp, CommandsGoOnTheNextLineWithAWideColumnAndALongAbout) {
    // A name of n characters makes the column take n + 4 of 100 columns.
    const CommandNextLineCase cases[] = {
        // exactly 40 % of the page is not above it
        {"column of 40", repeated<'n', 36>, repeated<'a', 80>, false, false},
        // 41 columns leave 59 for the about
        {"about fits", repeated<'n', 37>, repeated<'a', 59>, false, false},
        {"about overflows", repeated<'n', 37>, repeated<'a', 60>, false, true},
        // the alias bracket counts, without the blank before it
        {"about and alias fit", repeated<'n', 37>, repeated<'a', 46>, true, false},
        {"about and alias overflow", repeated<'n', 37>, repeated<'a', 47>, true, true},
    };
    for (const CommandNextLineCase& c : cases) {
        Command sub = with_about(fixture::command(c.name), c.about);
        // The pair's true makes the alias visible; a hidden one would add no bracket and so no
        // width.
        if (c.aliased) sub.aliases = {{"abcd", true}};
        // The expected entry, written for reading rather than for speed.
        // NOLINTBEGIN(performance-inefficient-string-concatenation)
        const std::string entry = "  " + std::string(c.name) +
                                  (c.next_line ? "\n          " : "  ") + std::string(c.about) +
                                  (c.aliased ? " [alias: abcd]" : "") + "\n";
        // NOLINTEND(performance-inefficient-string-concatenation)
        EXPECT_EQ(page(bare("tool", {}, {sub})),
                  "About.\n\nUsage: tool [COMMAND]\n\nCommands:\n" + entry)
            << c.label;
    }
}

// ---- Arguments and Options sections ----------------------------------------------------

TEST(RenderHelp, OptionsSortByDisplayOrderThenKey) {
    // A short name gives the key: the letter in lower case, then "0" for a
    // lower-case letter and "1" otherwise.
    EXPECT_EQ(
        page(bare(
            "tool",
            {
                flag("upper_c").with_long({}).with_short(U'C').with_help("upper_c").with_order(0),
                flag("lower_c").with_long({}).with_short(U'c').with_help("lower_c").with_order(0),
                flag("check").with_help("check").with_order(0),
                flag("apple").with_help("apple").with_order(1),
                flag("upper_b").with_long({}).with_short(U'B').with_help("upper_b").with_order(1),
                flag("lower_a").with_long({}).with_short(U'a').with_help("lower_a").with_order(2),
            })),
        "About.\n"
        "\n"
        "Usage: tool [OPTIONS]\n"
        "\n"
        "Options:\n"
        "  -c           lower_c\n"
        "  -C           upper_c\n"
        "      --check  check\n"
        "      --apple  apple\n"
        "  -B           upper_b\n"
        "  -a           lower_a\n");
}

// All five share one display order, so only the names decide. They begin alike on purpose:
// "colors" comes before "colour" because "r" sorts before "u" at the fifth letter, and a shorter
// name comes before a longer one that starts with it. A key cut short would leave them as given.
TEST(RenderHelp, OptionsOfEqualOrderSortByTheirWholeLongNames) {
    EXPECT_EQ(page(bare("tool",
                        {
                            flag("colour").with_help("colour").with_order(0),
                            flag("color").with_help("color").with_order(0),
                            flag("colo").with_help("colo").with_order(0),
                            flag("col").with_help("col").with_order(0),
                            flag("colors").with_help("colors").with_order(0),
                        })),
              "About.\n"
              "\n"
              "Usage: tool [OPTIONS]\n"
              "\n"
              "Options:\n"
              "      --col     col\n"
              "      --colo    colo\n"
              "      --color   color\n"
              "      --colors  colors\n"
              "      --colour  colour\n");
}

// The built-in help (key "h0") and version ("v1") flags have no display
// order, which counts as 999.
TEST(RenderHelp, BuiltInFlagsSortAsDisplayOrder999) {
    // This command skips the helper bare, whose settings would take the built-in help flag off the
    // page. The flag zebra is given no order and still comes before abc with its 999, so a
    // declared flag without an order is not treated like the built-in ones. At 999 the keys
    // decide: "abc", "h0", "v1".
    Command command =
        with_about(fixture::command("tool",
                                    {
                                        flag("zebra").with_help("Stripes"),
                                        flag("late").with_help("Last").with_order(1000),
                                        flag("abc").with_help("Early").with_order(999),
                                    }),
                   "About.");
    // The version flag is listed because the command has a version; the other fixtures here have
    // none.
    command.version = "1.0";
    EXPECT_EQ(page(std::move(command)),
              "About.\n"
              "\n"
              "Usage: tool [OPTIONS]\n"
              "\n"
              "Options:\n"
              "      --zebra    Stripes\n"
              "      --abc      Early\n"
              "  -h, --help     Print help\n"
              "  -V, --version  Print version\n"
              "      --late     Last\n");
}

// A required positional stands in angle brackets and an optional one in square brackets, in the
// usage as well as in the section. The wider "[BETA]" sets the column. With no option left to
// show, both "[OPTIONS]" and the Options section are missing.
TEST(RenderHelp, PositionalsComeByPositionUnderArguments) {
    EXPECT_EQ(
        page(bare("pair", {positional("a").with_value_name("A").with_help("First").as_required(),
                           positional("b").with_value_name("BETA").with_help("Second")})),
        "About.\n"
        "\n"
        "Usage: pair <A> [BETA]\n"
        "\n"
        "Arguments:\n"
        "  <A>     First\n"
        "  [BETA]  Second\n");
}

// The same idea as for commands, but with options, whose entry is wider by the room for a short
// name and, where they take one, by the value.
struct ArgNextLineCase {
    const char* label;
    Text name;
    Text help;
    bool with_default;  // an option with the default "abc", else a flag
    // When true, the help is expected below the argument, indented by ten blanks, with the default
    // bracket still behind it.
    bool next_line;
};

// A flag name of 30 gives a column of 40, which is not too wide, so a help of 61 stays although
// only 60 columns are left. A name of 31 gives 41 and leaves 59. The option with a name of 23 also
// reaches 41, and there 45 + 14 = 59 fits while 46 + 14 = 60 does not.
TEST(RenderHelp, ShortPageNextLineNeedsAWideColumnAndALongHelp) {
    // The entry of the flag --<name> is name + 6 wide, so the column takes
    // name + 10; the option --<name> <VALUE> takes name + 18.
    const ArgNextLineCase cases[] = {
        // exactly 40 % of the page is not above it
        {"column of 40", repeated<'w', 30>, repeated<'h', 61>, false, false},
        // 41 columns leave 59 for a help of 60
        {"help overflows", repeated<'w', 31>, repeated<'h', 60>, false, true},
        {"help fits", repeated<'w', 31>, repeated<'h', 59>, false, false},
        // "[default: abc]", 14 wide, counts without the blank before it
        {"help and default fit", repeated<'w', 23>, repeated<'h', 45>, true, false},
        {"help and default overflow", repeated<'w', 23>, repeated<'h', 46>, true, true},
    };
    for (const ArgNextLineCase& c : cases) {
        // The option is given no value name and is expected to show as <VALUE>, eight columns with
        // the blank before it. That is the difference between the two width formulas above.
        const cmdline::Arg arg = c.with_default
                                     ? option(c.name).with_help(c.help).with_default("abc")
                                     : flag(c.name).with_help(c.help);
        // The expected entry, written for reading rather than for speed.
        // NOLINTBEGIN(performance-inefficient-string-concatenation)
        const std::string entry = "      --" + std::string(c.name) +
                                  (c.with_default ? " <VALUE>" : "") +
                                  (c.next_line ? "\n          " : "  ") + std::string(c.help) +
                                  (c.with_default ? " [default: abc]" : "") + "\n";
        // NOLINTEND(performance-inefficient-string-concatenation)
        EXPECT_EQ(page(bare("tool", {arg})),
                  "About.\n\nUsage: tool [OPTIONS]\n\nOptions:\n" + entry)
            << c.label;
    }
}

// The default comes before the possible values. A text with a blank in it is put in quotes, in
// either bracket, so that its ends can be seen. The help texts of the values have no place on the
// short page.
TEST(RenderHelp, BracketTextsOnTheShortPage) {
    // Static storage gives the array a fixed address, so a constant list can refer to it and it
    // outlives the command.
    static constexpr PossibleValue values[] = {{"fast", "Quick"}, {"two words", "Spaced"}};
    static constexpr ValueList speeds{"Speed", values};
    EXPECT_EQ(
        page(bare("tool",
                  {
                      option("speed")
                          .with_value_name("SPEED")
                          .with_help("How fast")
                          .with_list(speeds)
                          .with_default("fast"),
                      option("label").with_value_name("LABEL").with_help("A label").with_default(
                          "my label"),
                      flag("off").with_help("Turn off"),
                  })),
        "About.\n"
        "\n"
        "Usage: tool [OPTIONS]\n"
        "\n"
        "Options:\n"
        "      --speed <SPEED>  How fast [default: fast] [possible values: fast, \"two words\"]\n"
        "      --label <LABEL>  A label [default: \"my label\"]\n"
        "      --off            Turn off\n");
}

// Values with help texts get a block of their own, and values without any stay in a bracket. In
// the block, names are padded to the longest, "auto", so "on:" is followed by three blanks.
TEST(RenderHelp, LongPageBlocksAndBrackets) {
    // The value "off" has no help, so it is expected without a colon. The second line of
    // "Enabled{n}really" is indented by twelve columns, ten for the block and two for the "- ".
    static constexpr PossibleValue mode_values[] = {
        {"on", "Enabled{n}really"}, {"off", std::nullopt}, {"auto", "Decide"}};
    static constexpr ValueList modes{"Mode", mode_values};
    // No value here has a help text, which is what keeps this list in its bracket even on the long
    // page.
    static constexpr PossibleValue tint_values[] = {{"red", std::nullopt}, {"blue", std::nullopt}};
    static constexpr ValueList tints{"Tint", tint_values};
    const Command command = bare(
        "tool", {
                    option("mode").with_value_name("MODE").with_list(modes).with_default("auto"),
                    option("name")
                        .with_value_name("NAME")
                        .with_help("The name")
                        .with_long_help("The name,{n}in full")
                        .with_default("x"),
                    option("tint").with_value_name("TINT").with_list(tints).with_default("red"),
                });
    // The long help of "name" replaces its short one here, while the short page further down shows
    // "The name". The option "mode" has no help at all, so its block of values comes first.
    EXPECT_EQ(page(command, true),
              "About.\n"
              "\n"
              "Usage: tool [OPTIONS]\n"
              "\n"
              "Options:\n"
              "      --mode <MODE>\n"
              "          Possible values:\n"
              "          - on:   Enabled\n"
              "            really\n"
              "          - off\n"
              "          - auto: Decide\n"
              "          \n"
              "          [default: auto]\n"
              "\n"
              "      --name <NAME>\n"
              "          The name,\n"
              "          in full\n"
              "          \n"
              "          [default: x]\n"
              "\n"
              // Without a text or a block before them, the bracket texts
              // come first, one to a line.
              "      --tint <TINT>\n"
              "          [default: red]\n"
              "          [possible values: red, blue]\n");
    // The short page of the same command keeps everything on one line.
    EXPECT_EQ(page(command, false),
              "About.\n"
              "\n"
              "Usage: tool [OPTIONS]\n"
              "\n"
              "Options:\n"
              "      --mode <MODE>  [default: auto] [possible values: on, off, auto]\n"
              "      --name <NAME>  The name [default: x]\n"
              "      --tint <TINT>  [default: red] [possible values: red, blue]\n");
}

// ---- Hidden items ---------------------------------------------------------------------

TEST(RenderHelp, HiddenItemsAreLeftOut) {
    // The fourth member hides a value. "turbo" is the longest name, so if it counted for the
    // column, "fast:" and "slow:" would each be followed by one blank more.
    static constexpr PossibleValue speed_values[] = {
        {"fast", "Quick"}, {"turbo", "Not shown", {}, true}, {"slow", "Careful"}};
    static constexpr ValueList speeds{"Speed", speed_values};
    // Hidden like the flag "quiet", so neither may appear in a section or change the usage, which
    // shows no "[COMMAND]".
    Command secret = fixture::command("secret");
    secret.hidden = true;
    // A hidden subcommand beside the automatic `help` calls for no Commands
    // section, and a hidden value counts for no column.
    const Command command = fixture::with_settings(
        with_about(
            fixture::command(
                "tool",
                {option("speed").with_value_name("SPEED").with_help("How fast").with_list(speeds),
                 flag("quiet").with_help("Not shown").as_hidden()},
                {secret}),
            "About."),
        Settings{}.add(Setting::no_help_flag));
    EXPECT_EQ(page(command, false),
              "About.\n"
              "\n"
              "Usage: tool [OPTIONS]\n"
              "\n"
              "Options:\n"
              "      --speed <SPEED>  How fast [possible values: fast, slow]\n");
    // The help texts of the values are enough to make a long page, without any long help. The line
    // between the help and the block of values is empty, unlike the one before a default bracket,
    // which holds ten blanks.
    EXPECT_EQ(page(command, true),
              "About.\n"
              "\n"
              "Usage: tool [OPTIONS]\n"
              "\n"
              "Options:\n"
              "      --speed <SPEED>\n"
              "          How fast\n"
              "\n"
              "          Possible values:\n"
              "          - fast: Quick\n"
              "          - slow: Careful\n");
}

}  // namespace
