#pragma once

#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/StoryTable.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw::screens {

// A table of the league's story: a header press sorts by that column (through the model), a row
// press opens what the row names; the user's rows are drawn in the game's orange.
class StoryTableView final : public QTableWidget {
    Q_OBJECT

public:
    explicit StoryTableView(QWidget* parent, const char* objectName);

    void SetTable(const StoryTable& table);
    const StoryTable& Shown() const { return _table; }
    // The header press, with the column; none leaves the header still.
    void OnSort(std::function<void(int)> sort);
    void OnRow(std::function<void(const StoryRow&)> press);
    // The column that takes the width the others leave; unless told, the widest column of words.
    void SetStretchColumn(int column) { _stretchColumn = column; }

    // The texts of one shown row, for tests.
    std::vector<std::string> RowTexts(int row) const;

protected:
    bool viewportEvent(QEvent* event) override;
    // The window's scale changes the type: the columns are measured again.
    void changeEvent(QEvent* event) override;

private:
    // Every column as wide as its texts; the widest text column takes the room left over, or
    // gives up what the others lack when that still leaves it readable; otherwise the table
    // scrolls sideways rather than cut every name.
    void FitColumns();

    StoryTable _table;
    std::function<void(int)> _sort;
    std::function<void(const StoryRow&)> _press;
    int _stretchColumn = -1;
};

// A simple line chart of whole-number series by season, drawn with the painter: a title, one or
// two series, the seasons along the bottom.
class StoryChart final : public QWidget {
    Q_OBJECT

public:
    struct Series {
        QString name;
        QColor colour;
        std::vector<std::pair<int, double>> points;
    };

    StoryChart(QWidget* parent, const char* objectName, QString title);
    void SetSeries(std::vector<Series> series);
    const std::vector<Series>& GetSeries() const { return _series; }

protected:
    void paintEvent(QPaintEvent* event) override;
    QSize minimumSizeHint() const override;

private:
    QString _title;
    std::vector<Series> _series;
};

// The common frame of a story screen: the title row, a row of choices, and what the screen adds
// below. The margins keep the back control's corner free. The choices run left to right and
// wrap onto another line when the window is too narrow for all of them, so no choice is cut or
// pushed off the screen.
class StoryScreen : public ScreenCanvas {
    Q_OBJECT

public:
    StoryScreen(CanvasKey key, QWidget* parent, const char* name, const QString& title);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // A labelled choice in the row under the title.
    QComboBox* AddChoice(const char* objectName, const QString& caption);
    QLabel* AddNote(const char* objectName);
    // Fills a choice without raising its change signal; keeps the entry whose data is `current`.
    static void FillChoice(QComboBox* box, const std::vector<std::pair<QString, int>>& entries,
                           int current);

    QVBoxLayout* _layout = nullptr;
    QWidget* _choices = nullptr;
};

QString StoryText(const std::string& text);

}  // namespace cw::screens
