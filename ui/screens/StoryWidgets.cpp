/*
 * Draws the shared parts of the story screens: a read-only table, a line chart and a screen frame
 * with a wrapping row of choices. Table data enters through SetTable, which keeps a copy, builds
 * the cells and then has FitColumns share out the width; a viewport resize or a font or style
 * change runs FitColumns again over the same cells. Presses travel the other way, from Qt's
 * signals to the handlers given to OnSort and OnRow. The table does not reorder its own rows, so a
 * new order has to come in through another SetTable. The chart stores its series and works out its
 * scale afresh at each paint.
 */
#include "ui/screens/StoryWidgets.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLayout>
#include <QPainter>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "ui/screens/ScreenLayout.h"

namespace cw::screens {

namespace {

// Rows measured for a column's width; a longer table's later rows elide if they must.
constexpr int kMeasuredRows = 1000;

const QColor kMarked(0xFF, 0x99, 0x00);
const QColor kText(0xF2, 0xF4, 0xF8);

// A figure reads right-aligned: a number, a score or a span ("52-30", "2-5", "-"); anything with
// a word in it ("Season 3", "W 107-103", "147 against Yarrowby Yaks") reads from the left.
bool ReadsAsFigure(const QString& text) {
    // A sum of money ("7.5M", "850K") is a figure too: its unit follows a digit.
    QStringView figure(text);
    // "7.5M" loses its M and "7.5" has no letter left, so it is a figure. "FM" keeps its M because
    // no digit comes before it, and stays a word. The size check also keeps the look at the last
    // but one character in range.
    if (figure.size() >= 2 && (figure.back() == u'M' || figure.back() == u'K') &&
        figure[figure.size() - 2].isDigit()) {
        figure.chop(1);
    }
    // An empty text is not a figure, so FitColumns does not take a blank cell for a number or for
    // a word.
    return !figure.isEmpty() &&
           std::none_of(figure.begin(), figure.end(), [](QChar c) { return c.isLetter(); });
}

// Labelled choices left to right, wrapping onto the next line when the row is full. An item is
// never narrower than it asks to be.
class ChoiceFlow final : public QLayout {
public:
    explicit ChoiceFlow(QWidget* parent) : QLayout(parent) { setContentsMargins(0, 0, 0, 0); }
    ~ChoiceFlow() override {
        // A QLayout subclass owns its items and must delete them itself; the widgets they wrap
        // belong to their parent widget. The call names the class because virtual dispatch no
        // longer reaches further derived classes in a destructor.
        while (QLayoutItem* item = ChoiceFlow::takeAt(0)) {
            delete item;
        }
    }

    void addItem(QLayoutItem* item) override { _items.push_back(item); }
    int count() const override { return static_cast<int>(_items.size()); }
    QLayoutItem* itemAt(int index) const override {
        // Qt walks a layout by raising the index until it gets null, so an index out of range is a
        // normal call here and must not reach the vector.
        return index >= 0 && index < count() ? _items[static_cast<size_t>(index)] : nullptr;
    }
    QLayoutItem* takeAt(int index) override {
        if (index < 0 || index >= count()) {
            return nullptr;
        }
        // Ownership passes to the caller: the item leaves the list but is not deleted.
        QLayoutItem* item = _items[static_cast<size_t>(index)];
        _items.erase(_items.begin() + index);
        return item;
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    // A dry run of the same walk that places the items, so the height promised for a width is the
    // height setGeometry then uses.
    int heightForWidth(int width) const override { return Arrange(QRect(0, 0, width, 0), false); }
    void setGeometry(const QRect& rect) override {
        QLayout::setGeometry(rect);
        Arrange(rect, true);
    }
    // One line holding every choice.
    QSize sizeHint() const override {
        QSize size;
        for (QLayoutItem* item : _items) {
            if (!item->isEmpty()) {
                const QSize hint = item->sizeHint();
                size = {size.width() + hint.width() + Gap(),
                        std::max(size.height(), hint.height())};
            }
        }
        return size;
    }
    // The widest choice alone on a line.
    QSize minimumSize() const override {
        QSize size;
        for (QLayoutItem* item : _items) {
            if (!item->isEmpty()) {
                size = size.expandedTo(item->sizeHint());
            }
        }
        return size;
    }

private:
    // A negative spacing() means neither the layout nor the style gives one single value; 12
    // pixels stand in for it.
    int Gap() const { return spacing() >= 0 ? spacing() : 12; }

    // Walks the items from left to right and returns the height they take; geometry is set only
    // when `place` is true. In a width of 300 with a gap of 12, three items of 140x24 go like
    // this: the first at x 0, the second at 152, ending at 292, and the third would start at 304
    // and so wraps to y 30 (24 plus half a gap). The result is 54.
    int Arrange(const QRect& rect, bool place) const {
        int x = rect.x();
        int y = rect.y();
        int lineHeight = 0;
        for (QLayoutItem* item : _items) {
            // A hidden widget's item is empty; it takes neither room nor a gap.
            if (item->isEmpty()) {
                continue;
            }
            const QSize hint = item->sizeHint();
            // QRect::right() is the last pixel inside, so one is added to get the edge. The
            // lineHeight test lets the first item of a line stay there even when it is wider than
            // the row; without it such an item would wrap away from an empty line.
            if (lineHeight > 0 && x + hint.width() > rect.right() + 1) {
                x = rect.x();
                y += lineHeight + Gap() / 2;
                lineHeight = 0;
            }
            if (place) {
                item->setGeometry(QRect(QPoint(x, y), hint));
            }
            x += hint.width() + Gap();
            lineHeight = std::max(lineHeight, hint.height());
        }
        return y + lineHeight - rect.y();
    }

    std::vector<QLayoutItem*> _items;
};

}  // namespace

QString StoryText(const std::string& text) {
    return QString::fromStdString(text);
}

StoryTableView::StoryTableView(QWidget* parent, const char* objectName) : QTableWidget(parent) {
    setObjectName(QString::fromLatin1(objectName));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setShowGrid(false);
    setAlternatingRowColors(true);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    // The header sends sectionClicked only while its sections are clickable, and the sort handler
    // hangs on that signal.
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setMinimumSectionSize(
        fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    setStyleSheet(QStringLiteral(
        "QTableWidget { background: #13213A; alternate-background-color: #1B2C4A; color: #F2F4F8; "
        "border: 1px solid #2C4470; }"
        "QHeaderView::section { background: #2C4470; color: #FFFFFF; font-weight: bold; "
        "border: 0px; padding: 2px 6px; }"
        "QTableWidget::item { padding: 0px 4px; }"));
    // Both handlers are looked up at the moment of the press, so they may be set or replaced after
    // construction, and a press without one does nothing.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (_sort) {
            _sort(column);
        }
    });
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int) {
        // The view's row number indexes _table directly. That holds because the widget's own
        // sorting is not switched on here; with it, the rows on screen and those in _table would
        // drift apart.
        if (_press && row >= 0 && row < static_cast<int>(_table.rows.size())) {
            // Copied: the press may refill the table.
            const StoryRow pressed = _table.rows[static_cast<size_t>(row)];
            _press(pressed);
        }
    });
}

// Set this before SetTable: the sort arrow and the extra room for it are given only when a handler
// is already there.
void StoryTableView::OnSort(std::function<void(int)> sort) {
    _sort = std::move(sort);
}

void StoryTableView::OnRow(std::function<void(const StoryRow&)> press) {
    _press = std::move(press);
}

void StoryTableView::SetTable(const StoryTable& table) {
    // One repaint for the whole refill, not one per cell.
    setUpdatesEnabled(false);
    // The copy serves later presses, Shown() and the sort column that FitColumns reads, so it has
    // to be in place before the columns are fitted.
    _table = table;
    setColumnCount(static_cast<int>(table.columns.size()));
    setRowCount(static_cast<int>(table.rows.size()));
    QStringList headers;
    for (const std::string& column : table.columns) {
        headers << StoryText(column);
    }
    setHorizontalHeaderLabels(headers);
    for (int r = 0; r < rowCount(); ++r) {
        const StoryRow& row = table.rows[static_cast<size_t>(r)];
        // The headings decide the number of columns: a row with fewer cells is filled up with
        // empty ones, and cells beyond the last heading are not shown.
        for (int c = 0; c < columnCount(); ++c) {
            const auto at = static_cast<size_t>(c);
            auto* item =
                new QTableWidgetItem(at < row.cells.size() ? StoryText(row.cells[at]) : QString());
            const bool figure = ReadsAsFigure(item->text());
            item->setTextAlignment((figure ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            item->setForeground(row.marked ? kMarked : kText);
            // A text the column cannot hold ends in "..."; the tooltip has all of it.
            if (!figure) {
                item->setToolTip(item->text());
            }
            // The table takes ownership of the item and deletes the one that was in that place, so
            // a refill needs no clearing first.
            setItem(r, c, item);
        }
    }
    // A sort column outside the table, such as -1, hides the arrow. Setting the indicator only
    // draws it; the rows keep the order they came in.
    if (_sort && table.sortColumn >= 0 && table.sortColumn < columnCount()) {
        horizontalHeader()->setSortIndicatorShown(true);
        horizontalHeader()->setSortIndicator(
            table.sortColumn, table.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    } else {
        horizontalHeader()->setSortIndicatorShown(false);
    }
    // Fitted after the cells exist, since it measures their texts, and before updates come back
    // on, so the old widths are not painted with the new texts.
    FitColumns();
    setUpdatesEnabled(true);
}

bool StoryTableView::viewportEvent(QEvent* event) {
    // The viewport's size counts, not the widget's: a vertical scroll bar that appears narrows the
    // viewport while the table itself keeps its size.
    if (event->type() == QEvent::Resize) {
        FitColumns();
    }
    return QTableWidget::viewportEvent(event);
}

void StoryTableView::changeEvent(QEvent* event) {
    QTableWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        FitColumns();
    }
}

void StoryTableView::FitColumns() {
    // The window's scale sets the font: the rows follow it.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + fontMetrics().height() / 2);
    // Interactive sections take the widths set below; in the stretch or fit-to-contents modes the
    // header would set them itself.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    const int columns = columnCount();
    // This is the state before the first SetTable, and style changes can already arrive then.
    if (columns == 0) {
        return;
    }
    // The header's own size hint keeps room for a sort arrow in every column, which would double
    // the figures' widths: only the sorted column gets that room here.
    QFont headerFont = horizontalHeader()->font();
    // The style sheet draws the headings bold, so they are measured bold; the plain font could
    // come out narrower and cut them.
    headerFont.setBold(true);
    const QFontMetrics header(headerFont);
    // The section's padding on both sides, and a little air.
    const int padding = header.horizontalAdvance(QStringLiteral("0")) + 12;
    int total = 0;
    int widest = 0;
    int widestWidth = -1;
    for (int c = 0; c < columns; ++c) {
        const QTableWidgetItem* title = horizontalHeaderItem(c);
        int width = 0;
        // A heading may hold line breaks; its longest line sets the width. A missing heading
        // counts as an empty text.
        for (const QString& line : (title != nullptr ? title->text() : QString()).split(u'\n')) {
            width = std::max(width, header.horizontalAdvance(line));
        }
        width += padding;
        if (c == _table.sortColumn && _sort) {
            width += padding;
        }
        // The cells' texts measured directly: the item view's own size hint styles every cell
        // and costs more than the rest of the table together.
        const QFontMetrics cells = fontMetrics();
        // The cell's own padding on both sides and the view's text margin.
        const int cellPadding = cells.horizontalAdvance(QStringLiteral("0")) + 10;
        for (int r = 0; r < std::min(rowCount(), kMeasuredRows); ++r) {
            if (const QTableWidgetItem* cell = item(r, c)) {
                width = std::max(width, cells.horizontalAdvance(cell->text()) + cellPadding);
            }
        }
        setColumnWidth(c, width);
        total += width;
        // A column of words, judged on its first rows: a heading row's empty cells say nothing.
        bool text = rowCount() == 0;
        // One cell with a word among the first 20 rows is enough. A table without rows counts each
        // column as words, so the widest heading can still take the spare room.
        for (int r = 0; r < std::min(rowCount(), 20) && !text; ++r) {
            const QTableWidgetItem* cell = item(r, c);
            text = cell != nullptr && !cell->text().isEmpty() && !ReadsAsFigure(cell->text());
        }
        // Of two equally wide columns of words the one further left is kept.
        if (text && width > widestWidth) {
            widest = c;
            widestWidth = width;
        }
    }
    // A valid column from SetStretchColumn overrides the choice made in the loop. When no column
    // holds words, widestWidth is still -1 and the first column takes the part.
    if (_stretchColumn >= 0 && _stretchColumn < columns) {
        widest = _stretchColumn;
        widestWidth = columnWidth(widest);
    } else if (widestWidth < 0) {
        widest = 0;
        widestWidth = columnWidth(0);
    }
    const int room = viewport()->width() - total;
    const int readable = fontMetrics().horizontalAdvance(QStringLiteral("0")) * 12;
    // Take a viewport of 600 and a chosen column of 200. If the columns total 500, it grows by the
    // spare 100 to 300. If they total 650, it shrinks to 150, provided that is at least twelve
    // digits wide. If they total 720, it would fall to 80; with digits 8 pixels wide the limit is
    // 96, so the widths stay and the table scrolls sideways.
    if (room >= 0) {
        setColumnWidth(widest, widestWidth + room);
    } else if (widestWidth + room >= readable) {
        setColumnWidth(widest, widestWidth + room);
    }
}

// Gives one text per column, with an empty string where there is no item, so the indexes match the
// columns.
std::vector<std::string> StoryTableView::RowTexts(int row) const {
    std::vector<std::string> texts;
    for (int c = 0; c < columnCount(); ++c) {
        const QTableWidgetItem* cell = item(row, c);
        texts.push_back(cell != nullptr ? cell->text().toStdString() : std::string());
    }
    return texts;
}

StoryChart::StoryChart(QWidget* parent, const char* objectName, QString title)
    : QWidget(parent), _title(std::move(title)) {
    setObjectName(QString::fromLatin1(objectName));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void StoryChart::SetSeries(std::vector<Series> series) {
    _series = std::move(series);
    update();
}

QSize StoryChart::minimumSizeHint() const {
    // Tied to the font, so the chart grows with the window's scale: a line height of 20 asks for
    // 240x140.
    return {fontMetrics().height() * 12, fontMetrics().height() * 7};
}

// The order is background, heading, frame, axis labels, then lines, as later strokes cover earlier
// ones. All distances are multiples of the line height: with 20 in a 400x200 widget the plot
// starts at (60, 40) and measures 320x120, which leaves room for the figures on the left and the
// seasons below. The minimum of 1 keeps the plot from turning inside out in a tiny widget.
void StoryChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0x1B, 0x2C, 0x4A));
    const int line = fontMetrics().height();
    painter.setPen(QColor(0xFF, 0x99, 0x00));
    QString heading = _title;
    for (const Series& series : _series) {
        if (!series.name.isEmpty()) {
            heading += QStringLiteral("   ") + series.name;
        }
    }
    painter.drawText(QRect(line / 2, 0, width() - line, line * 3 / 2),
                     Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(heading, Qt::ElideRight, width() - line));
    const QRect plot(line * 3, line * 2, std::max(1, width() - line * 4),
                     std::max(1, height() - line * 4));
    painter.setPen(QColor(0x2C, 0x44, 0x70));
    painter.drawRect(plot);
    int first = 0;
    int last = 0;
    double highest = 0.0;
    bool any = false;
    // All series share one scale. `any` marks the first point, which sets both ends of the season
    // range; `highest` starts at 0, the foot of the axis.
    for (const Series& series : _series) {
        for (const auto& [season, value] : series.points) {
            first = any ? std::min(first, season) : season;
            last = any ? std::max(last, season) : season;
            highest = std::max(highest, value);
            any = true;
        }
    }
    if (!any) {
        painter.setPen(QColor(0xAF, 0xC0, 0xDA));
        painter.drawText(plot, Qt::AlignCenter, QStringLiteral("No finished season yet"));
        return;
    }
    // With nothing but zeros the highest value would be 0 and y() would divide by it.
    highest = std::max(1.0, highest);
    // A single season sits in the middle, which also avoids dividing by zero. Otherwise, with
    // seasons 1 to 5, a left edge of 60 and a width of 320, season 2 lands at 60 + 1 * 320 / 4 =
    // 140. Multiplying first keeps the whole-number division from losing the fraction.
    const auto x = [&](int season) {
        return last == first ? plot.center().x()
                             : plot.left() + (season - first) * plot.width() / (last - first);
    };
    // Screen y grows downwards, so the height is taken off the bottom: 25 out of a highest 50 in a
    // plot 120 high lies 60 pixels above it.
    const auto y = [&](double value) {
        return plot.bottom() - static_cast<int>(value / highest * plot.height());
    };
    painter.setPen(QColor(0xAF, 0xC0, 0xDA));
    painter.drawText(QRect(0, plot.top() - line / 2, plot.left() - 4, line), Qt::AlignRight,
                     QString::number(highest, 'f', 0));
    painter.drawText(QRect(0, plot.bottom() - line / 2, plot.left() - 4, line), Qt::AlignRight,
                     QStringLiteral("0"));
    if (last != first) {
        painter.drawText(QRect(plot.left() - line, plot.bottom() + 2, line * 4, line),
                         Qt::AlignLeft, QStringLiteral("S%1").arg(first));
        painter.drawText(QRect(plot.right() - line * 3, plot.bottom() + 2, line * 4, line),
                         Qt::AlignRight, QStringLiteral("S%1").arg(last));
    } else {
        // One season is one label, under its point.
        painter.drawText(QRect(plot.center().x() - line * 2, plot.bottom() + 2, line * 4, line),
                         Qt::AlignHCenter, QStringLiteral("S%1").arg(first));
    }
    for (const Series& series : _series) {
        painter.setPen(QPen(series.colour, 2));
        QPoint previous;
        bool started = false;
        // Points are joined in the order given, not sorted by season, and a missing season is
        // bridged by a straight line. `started` resets for each series, so no line runs from one
        // series to the next, and a lone point still shows as a dot.
        for (const auto& [season, value] : series.points) {
            const QPoint point(x(season), y(value));
            if (started) {
                painter.drawLine(previous, point);
            }
            painter.setBrush(series.colour);
            painter.drawEllipse(point, 3, 3);
            previous = point;
            started = true;
        }
    }
}

StoryScreen::StoryScreen(CanvasKey key, QWidget* parent, const char* name, const QString& title)
    : ScreenCanvas(key, parent) {
    setObjectName(QString::fromLatin1(name));
    _layout = new QVBoxLayout(this);
    const std::string titleName = std::string(name) + "Title";
    AddScreenTitle(_layout, this, titleName.c_str(), title);
    _choices = new QWidget(this);
    _choices->setObjectName(QStringLiteral("storyChoices"));
    // Passing the widget as parent installs the layout on it and hands over ownership; AddChoice
    // finds it again through _choices->layout().
    new ChoiceFlow(_choices);
    _layout->addWidget(_choices);
    // A screen without choices keeps no empty line for them.
    _choices->hide();
}

QComboBox* StoryScreen::AddChoice(const char* objectName, const QString& caption) {
    // The caption and its box stay together on one line.
    auto* pair = new QWidget(_choices);
    auto* row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(caption, pair);
    label->setProperty("role", "summary");
    auto* box = new QComboBox(pair);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    row->addWidget(label);
    row->addWidget(box);
    // The pair enters the flow as a single item, so wrapping cannot part a caption from its box.
    _choices->layout()->addWidget(pair);
    // The row was hidden in the constructor; the first choice brings it into view.
    _choices->show();
    return box;
}

QLabel* StoryScreen::AddNote(const char* objectName) {
    auto* note = new QLabel(this);
    note->setObjectName(QString::fromLatin1(objectName));
    note->setProperty("role", "summary");
    note->setWordWrap(true);
    _layout->addWidget(note);
    return note;
}

void StoryScreen::FillChoice(QComboBox* box, const std::vector<std::pair<QString, int>>& entries,
                             int current) {
    // Clearing, adding and selecting would each be able to raise the change signal, and a handler
    // that refills the box would then run in the middle of its own filling. The caller has to act
    // on the new selection itself.
    const QSignalBlocker blocker(box);
    box->clear();
    for (const auto& [text, data] : entries) {
        box->addItem(text, data);
    }
    const int at = box->findData(current);
    // Data that is not among the entries falls back to the first one; with no entries at all the
    // box stays without a selection.
    box->setCurrentIndex(at >= 0 ? at : 0);
}

void StoryScreen::resizeEvent(QResizeEvent* event) {
    // The base class handles the new size first, then the margins are set again for it.
    ScreenCanvas::resizeEvent(event);
    ApplyScreenMargins(this);
}

}  // namespace cw::screens
