// The program's --help text (and the man page, made from the same text) names every script command
// the parser knows, and no other: a command added to the parser's table without a word in the help
// fails here.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "engine/script.h"
#include "runner/program_text.h"

namespace {

// The text of --script's paragraph from "Commands:" to the end of the option's paragraph.
std::string commandsParagraph() {
    const std::string usage = veldmoor::runner::kUsage;
    const std::size_t start = usage.find("Commands:");
    if (start == std::string::npos) return {};
    const std::size_t end = usage.find("\n  --", start);
    return usage.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST(Usage, NamesEveryScriptCommandTheParserKnows) {
    const std::string text = commandsParagraph();
    ASSERT_FALSE(text.empty()) << "no Commands: list in the usage text";
    for (const engine::ScriptCommandForm& form : engine::scriptCommands()) {
        const std::regex word("(^|[\\s,/])" + std::string(form.name) + "([\\s,/]|$)");
        EXPECT_TRUE(std::regex_search(text, word)) << "--help does not name the script command " << form.name;
    }
}

TEST(Usage, EveryScriptCommandInTheHelpIsOneTheParserKnows) {
    std::set<std::string> known;
    for (const engine::ScriptCommandForm& form : engine::scriptCommands()) known.emplace(form.name);
    // The list's items: "wait S", "down/move/up/cancel X Y", "and for the play area's zoom pinch X Y ...".
    std::string text = commandsParagraph().substr(std::string("Commands:").size());
    text = text.substr(0, text.find(". Coordinates"));
    const std::regex item("(?:^|,)\\s*(?:and for the play area's zoom\\s+|and\\s+)?([a-z/]+)");
    for (std::sregex_iterator it(text.begin(), text.end(), item), end; it != end; ++it) {
        std::string names = (*it)[1];
        for (std::size_t slash; !names.empty(); names = slash == std::string::npos ? "" : names.substr(slash + 1)) {
            slash = names.find('/');
            const std::string name = names.substr(0, slash);
            EXPECT_TRUE(known.count(name)) << "--help names a script command the parser does not know: " << name;
        }
    }
}

}  // namespace
