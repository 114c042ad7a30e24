#include "ui/screens/StoryWidgets.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "ui/screens/ScreenLayout.h"

namespace cw::screens {

namespace {

const QColor kMarked(0xFF, 0x99, 0x00);
const QColor kText(0xF2, 0xF4, 0xF8);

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
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setMinimumSectionSize(fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    setStyleSheet(QStringLiteral(
        "QTableWidget { background: #13213A; alternate-background-color: #1B2C4A; color: #F2F4F8; "
        "border: 1px solid #2C4470; }"
        "QHeaderView::section { background: #2C4470; color: #FFFFFF; font-weight: bold; border: 0px; "
        "padding: 2px 6px; }"));
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (_sort) {
            _sort(column);
        }
    });
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int) {
        if (_press && row >= 0 && row < static_cast<int>(_table.rows.size())) {
            // Copied: the press may refill the table.
            const StoryRow pressed = _table.rows[static_cast<size_t>(row)];
            _press(pressed);
        }
    });
}

void StoryTableView::OnSort(std::function<void(int)> sort) {
    _sort = std::move(sort);
}

void StoryTableView::OnRow(std::function<void(const StoryRow&)> press) {
    _press = std::move(press);
}

void StoryTableView::SetTable(const StoryTable& table) {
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
        for (int c = 0; c < columnCount(); ++c) {
            const auto at = static_cast<size_t>(c);
            auto* item = new QTableWidgetItem(at < row.cells.size() ? StoryText(row.cells[at]) : QString());
            const bool figure = at < row.values.size() && !std::isnan(row.values[at]);
            item->setTextAlignment((figure ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            item->setForeground(row.marked ? kMarked : kText);
            if (c == _stretchColumn) {
                item->setToolTip(item->text());
            }
            setItem(r, c, item);
        }
    }
    if (_sort && table.sortColumn >= 0 && table.sortColumn < columnCount()) {
        horizontalHeader()->setSortIndicatorShown(true);
        horizontalHeader()->setSortIndicator(table.sortColumn,
                                             table.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    } else {
        horizontalHeader()->setSortIndicatorShown(false);
    }
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    SizeNarrowColumns();
    if (_stretchColumn < columnCount()) {
        // The names take what the figures leave; a long one ends in "…" with its whole text as
        // the tooltip.
        horizontalHeader()->setSectionResizeMode(_stretchColumn, QHeaderView::Stretch);
    }
}

void StoryTableView::SizeNarrowColumns() {
    if (!_narrowFigures) {
        return;
    }
    ensurePolished();
    const QFontMetrics cells = fontMetrics();
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics headers(bold);
    // The header's padding and the sort arrow beside its text.
    const int headerExtra = 14 + headers.height() * 2 / 3;
    for (int c = 0; c < columnCount(); ++c) {
        if (c == _stretchColumn) {
            continue;
        }
        const QTableWidgetItem* header = horizontalHeaderItem(c);
        int width = headers.horizontalAdvance(header != nullptr ? header->text() : QString()) + headerExtra;
        for (int r = 0; r < rowCount(); ++r) {
            if (const QTableWidgetItem* cell = item(r, c)) {
                width = std::max(width, cells.horizontalAdvance(cell->text()) + 16);
            }
        }
        horizontalHeader()->setSectionResizeMode(c, QHeaderView::Fixed);
        horizontalHeader()->resizeSection(c, width);
    }
    verticalHeader()->setDefaultSectionSize(cells.height() + cells.height() / 3);
}

void StoryTableView::changeEvent(QEvent* event) {
    QTableWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        SizeNarrowColumns();
    }
}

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
    return {fontMetrics().height() * 12, fontMetrics().height() * 7};
}

void StoryChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0x1B, 0x2C, 0x4A));
    const int line = fontMetrics().height();
    painter.setPen(QColor(0xFF, 0x99, 0x00));
    QString heading = _title;
    for (const Series& series : _series) {
        heading += QStringLiteral("   ") + series.name;
    }
    painter.drawText(QRect(line / 2, 0, width() - line, line * 3 / 2), Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(heading, Qt::ElideRight, width() - line));
    const QRect plot(line * 3, line * 2, std::max(1, width() - line * 4), std::max(1, height() - line * 4));
    painter.setPen(QColor(0x2C, 0x44, 0x70));
    painter.drawRect(plot);
    int first = 0;
    int last = 0;
    double highest = 0.0;
    bool any = false;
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
    highest = std::max(1.0, highest);
    const auto x = [&](int season) {
        return last == first ? plot.center().x()
                             : plot.left() + (season - first) * plot.width() / (last - first);
    };
    const auto y = [&](double value) { return plot.bottom() - static_cast<int>(value / highest * plot.height()); };
    painter.setPen(QColor(0xAF, 0xC0, 0xDA));
    painter.drawText(QRect(0, plot.top() - line / 2, plot.left() - 4, line), Qt::AlignRight,
                     QString::number(highest, 'f', 0));
    painter.drawText(QRect(0, plot.bottom() - line / 2, plot.left() - 4, line), Qt::AlignRight,
                     QStringLiteral("0"));
    painter.drawText(QRect(plot.left() - line, plot.bottom() + 2, line * 4, line), Qt::AlignLeft,
                     QStringLiteral("S%1").arg(first));
    painter.drawText(QRect(plot.right() - line * 3, plot.bottom() + 2, line * 4, line), Qt::AlignRight,
                     QStringLiteral("S%1").arg(last));
    for (const Series& series : _series) {
        painter.setPen(QPen(series.colour, 2));
        QPoint previous;
        bool started = false;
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
    _choices = new QHBoxLayout();
    _layout->addLayout(_choices);
}

QComboBox* StoryScreen::AddChoice(const char* objectName, const QString& caption) {
    auto* label = new QLabel(caption, this);
    label->setProperty("role", "summary");
    auto* box = new QComboBox(this);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    _choices->addWidget(label);
    _choices->addWidget(box);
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
    const QSignalBlocker blocker(box);
    box->clear();
    for (const auto& [text, data] : entries) {
        box->addItem(text, data);
    }
    const int at = box->findData(current);
    box->setCurrentIndex(at >= 0 ? at : 0);
}

void StoryScreen::resizeEvent(QResizeEvent* event) {
    ScreenCanvas::resizeEvent(event);
    ApplyScreenMargins(this);
}

}  // namespace cw::screens
