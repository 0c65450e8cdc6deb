// The words that a screen reader is given: the buttons' words in the user's
// language and for each state, and the board's count of live cells.

#include "ui/spokenwords.h"
#include "ui/translation.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTranslator>

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

TEST(ButtonWords, AreEnglishByDefaultJapaneseUnderAJapaneseLocaleAndDifferPerState) {
    // Each row: the words, in English and in Japanese.
    const std::vector<std::tuple<std::function<QString()>, QString, QString>> words = {
        {[] { return runButtonWords(false); }, "Stopped; starts the run", "停止中。実行を始めます"},
        {[] { return runButtonWords(true); }, "Running; stops the run", "実行中。実行を止めます"},
        {[] { return zoomButtonWords(true); }, "Magnified board; shows the whole field",
         "拡大表示中。フィールド全体を表示します"},
        {[] { return zoomButtonWords(false); }, "Whole field; magnifies the board",
         "全体表示中。盤面を拡大します"},
        {[] { return clearButtonWords(); }, "Clears the field and the count",
         "フィールドとカウントを消去します"},
    };
    EXPECT_EQ(installTranslation(QLocale(QLocale::English, QLocale::UnitedStates)), nullptr);
    for (const auto& [spoken, english, japanese] : words) {
        EXPECT_EQ(spoken(), english);
    }
    QTranslator* translator = installTranslation(QLocale(QLocale::Japanese, QLocale::Japan));
    ASSERT_NE(translator, nullptr) << "no Japanese translation built in";
    for (const auto& [spoken, english, japanese] : words) {
        EXPECT_EQ(spoken(), japanese);
    }
    QCoreApplication::removeTranslator(translator);
    delete translator;
    EXPECT_EQ(runButtonWords(false), QStringLiteral("Stopped; starts the run"));
}

// Every cell of the field counts, those on its edges too; index 100, which a
// press may set but which is not a cell of the field, does not.
TEST(BoardDescription, CountsEveryLiveCellOfTheFieldEdgesIncluded) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> live;  // (column, row)
        const char* description;
    };
    std::vector<std::pair<int, int>> lastRow;
    std::vector<std::pair<int, int>> lastColumn;
    for (int i = 0; i < kFieldSize; ++i) {
        lastRow.emplace_back(i, kFieldSize - 1);
        lastColumn.emplace_back(kFieldSize - 1, i);
    }
    const std::vector<Case> cases = {
        {"empty field", {}, "No live cells; edited with the mouse"},
        {"one corner", {{0, 0}}, "1 live cell; edited with the mouse"},
        {"four corners",
         {{0, 0}, {99, 0}, {0, 99}, {99, 99}},
         "4 live cells; edited with the mouse"},
        {"the last row", lastRow, "100 live cells; edited with the mouse"},
        {"the last column", lastColumn, "100 live cells; edited with the mouse"},
        {"index 100 beyond the field",
         {{100, 5}, {5, 100}, {100, 100}},
         "No live cells; edited with the mouse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CellState cells;
        for (const auto& [column, row] : c.live) {
            cells.cellGrid[column][row] = 1;
        }
        EXPECT_EQ(boardDescription(cells).toStdString(), c.description);
    }
}

}  // namespace
