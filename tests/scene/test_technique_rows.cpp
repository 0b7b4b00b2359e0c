// The scene's table of parameter rows against what users read about it: the
// README's list of parameters is the table's, row by row.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/parameter.h"
#include "app/parameter_console.h"
#include "scene/shadowfog_scene.h"

namespace {

std::string code(std::string text) {
    if (text.empty()) return "-";
    for (std::size_t at = text.find('|'); at != std::string::npos; at = text.find('|', at + 2))
        text.replace(at, 1, "\\|");
    return "`" + text + "`";
}

// The row as the README lists it: label, console form, setting, what it is.
std::string readmeLine(const Parameter &row) {
    return "| " + parameterLabel(row) + " | " + code(parameterConsoleForm(row)) + " | " +
           code(row.setting && row.saved ? row.setting : "") + " | " + parameterDescription(row) +
           " |";
}

// The rows of the table under the README's "### Parameters" heading.
std::vector<std::string> readmeRows() {
    std::ifstream in(SHADOWFOG_SOURCE_DIR "/README.md");
    std::vector<std::string> rows;
    std::string line;
    bool inSection = false;
    int tableLine = 0;
    while (std::getline(in, line)) {
        if (line.rfind("### ", 0) == 0) {
            if (inSection) break;
            inSection = line == "### Parameters";
            continue;
        }
        if (!inSection || line.rfind("| ", 0) != 0) {
            if (tableLine > 0) break;
            continue;
        }
        if (++tableLine > 2) rows.push_back(line); // after the header and its rule
    }
    return rows;
}

} // namespace

TEST(TechniqueRows, TheReadmeListsEveryRowOfTheTableInItsOrder) {
    ShadowfogScene scene;
    std::vector<std::string> expected;
    for (const Parameter &row : scene.parameterTable().rows)
        expected.push_back(readmeLine(row));
    const std::vector<std::string> listed = readmeRows();
    std::string table;
    for (const std::string &line : expected)
        table += line + "\n";
    EXPECT_EQ(listed, expected) << "the README's list should read:\n" << table;
}

TEST(TechniqueRows, NamesSettingsAndCommandsAreEachOneRows) {
    ShadowfogScene scene;
    const std::vector<Parameter> &rows = scene.parameterTable().rows;
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            EXPECT_STRNE(rows[i].name, rows[j].name);
            if (rows[i].setting && rows[j].setting) {
                EXPECT_STRNE(rows[i].setting, rows[j].setting);
            }
            // Rows share a command only through their sub-words.
            if (rows[i].command && rows[j].command &&
                std::string(rows[i].command) == rows[j].command) {
                ASSERT_TRUE(rows[i].subword && rows[j].subword) << rows[i].command;
                EXPECT_STRNE(rows[i].subword, rows[j].subword);
            }
        }
}
