/*
 * Supplies the grid tests with a grid whose sizes do not depend on the fonts of the machine, and
 * with an owner that writes down what it is told. MakeTestGrid installs CFixedMeasurer and fixed
 * metrics before it creates rows, so sizes can be checked as plain numbers. CRecordingOwner is
 * attached by the tests themselves; they set its answers or its fill function first and read its
 * lists afterwards.
 */
#pragma once

#include "grid/GridCtrl.h"

#include <QString>

#include <algorithm>
#include <functional>

#include <memory>
#include <utility>
#include <vector>

// Every character 7 pixels wide, every line 13 high: sizes are exact on
// any machine.
class CFixedMeasurer : public IGridTextMeasurer
{
public:
    static constexpr int kCharWidth = 7;
    static constexpr int kLineHeight = 13;

    QSize TextExtent(const GridFont&, const QString& text) override
    {
        return {int(text.size()) * kCharWidth, kLineHeight};
    }
    // Lines break on width alone, not at words. A 10-character line is 70 wide, so at width 30 it
    // takes (70 + 29) / 30 = 3 lines and reports a width of 30. Empty text still counts as one
    // line.
    QSize WrappedExtent(const GridFont&, const QString& text, int width) override
    {
        int widest = 0;
        int lines = 0;
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            const int w = int(line.size()) * kCharWidth;
            // A width of zero or less means no wrapping, and the reported width is then 0.
            const int parts = w <= width || width <= 0 ? 1 : (w + width - 1) / width;
            widest = std::max(widest, std::min(w, std::max(width, 0)));
            lines += parts;
        }
        return {widest, lines * kLineHeight};
    }
    int Overhang(const GridFont&) override { return 0; }
};

// Records what the owner is told and answers as set.
class CRecordingOwner : public IGridOwner
{
public:
    struct Note
    {
        int code;
        int row;
        int col;
        bool operator==(const Note&) const = default;
    };
    long OnGridNotify(CGridCtrl&, int code, int row, int col) override
    {
        notes.push_back({code, row, col});
        if (code == GridNotifyBeginLabelEdit)
            return beginAnswer;
        if (code == GridNotifyEndLabelEdit)
            return endAnswer;
        return 0;
    }
    void OnGridDispInfo(CGridCtrl&, GridDispInfo& info) override
    {
        // The item is stored before fill changes it, so tests see the request as the grid sent it.
        requests.push_back(info.item);
        if (fill)
            fill(info.item);
    }
    void OnGridCacheHint(CGridCtrl&, const CCellRange& range) override { hints.push_back(range); }
    void OnGridCommand(CGridCtrl&) override { ++commands; }

    std::vector<Note> NotesWith(int code) const
    {
        std::vector<Note> result;
        for (const Note& note : notes)
            if (note.code == code)
                result.push_back(note);
        return result;
    }

    std::vector<Note> notes;
    std::vector<GridItem> requests;
    std::vector<CCellRange> hints;
    // May be left empty; the requests are then recorded but not answered.
    std::function<void(GridItem&)> fill;
    // A test sets these to -1 to refuse an edit; 0 lets it pass.
    long beginAnswer = 0;
    long endAnswer = 0;
    int commands = 0; // grid commands after button releases
};

// A grid with the fixed measurer and a fixed client size: default cells
// measure " XXXXXXXXXXXX " as 98 x 13, so rows are 19 high and columns 98
// wide; the margin is 7.
template <class Grid = CGridCtrl>
std::unique_ptr<Grid> MakeTestGrid(int rows, int cols, int fixedRows, int fixedCols,
                                   QSize client = QSize(400, 200))
{
    auto grid = std::make_unique<Grid>();
    // Measurer and metrics go in before any row or column exists, as new ones take their size from
    // the default cells.
    grid->SetTextMeasurer(std::make_shared<CFixedMeasurer>());
    CGridMetrics metrics;
    metrics.vScrollWidth = 16;
    metrics.hScrollHeight = 16;
    metrics.border = 0;
    grid->SetMetrics(metrics);
    grid->setFrameStyle(0);
    // Keeps the real scroll bars at the same 16 pixels as the metrics above.
    grid->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { width: 16px; } QScrollBar:horizontal { height: 16px; }"));
    grid->resize(client);
    grid->setAttribute(Qt::WA_DontShowOnScreen);
    grid->show();
    grid->SetRowCount(rows);
    grid->SetColumnCount(cols);
    // Fixed rows and columns are part of the totals: 4 rows with 1 fixed leave rows 1 to 3 for
    // data.
    grid->SetFixedRowCount(fixedRows);
    grid->SetFixedColumnCount(fixedCols);
    return grid;
}
