/*
 * Supplies the shared building blocks of these screens: a button with a markup label, a fill bar,
 * a list row with aligned columns, and helpers that add cards, lists and buttons to a layout. The
 * list helpers depend on each other: AddScrollList ends its layout with a stretch, and InsertRow
 * places each row just before it. The widgets derive their sizes from their text, so they follow
 * the font in use.
 */
#include "offseason/screens/OffSeasonWidgets.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <algorithm>

#include "ui/screens/PictureBox.h"
#include "ui/screens/RichLabel.h"
#include "ui/screens/ScreenActions.h"

namespace cw::screens {

namespace {
constexpr double kRowPortraitLines = 1.8;
constexpr double kDisabledLabelOpacity = 0.4;
}  // namespace

RichButton::RichButton(QWidget* parent) : QPushButton(parent), _label(new RichLabel(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    _label->setAlignment(Qt::AlignCenter);
    // The label covers the button, so it lets mouse events through; otherwise presses on the text
    // would not reach the button beneath.
    _label->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    layout->addWidget(_label);
}

void RichButton::SetMarkup(std::string markup) {
    _label->SetMarkup(std::move(markup));
    // The size hint depends on the label, so the surrounding layout has to be told to ask for it
    // again.
    updateGeometry();
}

const std::string& RichButton::Markup() const {
    return _label->Markup();
}

void RichButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // A new effect is made on each change because setGraphicsEffect takes ownership and
        // deletes the one installed before.
        auto* fade = new QGraphicsOpacityEffect(_label);
        fade->setOpacity(isEnabled() ? 1.0 : kDisabledLabelOpacity);
        _label->setGraphicsEffect(fade);
    }
}

// Takes the larger of the label plus padding and the plain button's hint, in each direction. A
// label of 100 by 20 asks for at least 124 by 28.
QSize RichButton::sizeHint() const {
    const QSize label = _label->sizeHint();
    return {std::max(label.width() + 24, QPushButton::sizeHint().width()),
            std::max(label.height() + 8, QPushButton::sizeHint().height())};
}

FillBar::FillBar(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void FillBar::SetFill(float fill) {
    _fill = std::clamp(fill, 0.0f, 1.0f);
    update();
}

QSize FillBar::sizeHint() const {
    // The bar is half a text line high but at least 8 pixels: a line of 20 gives 10, a line of 14
    // gives 8.
    return {120, std::max(8, fontMetrics().height() / 2)};
}

void FillBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF area = rect();
    const qreal radius = area.height() / 2.0;
    // The full-width track is painted first and the filled part over it. At a fill of 0.25, a bar
    // 200 pixels wide gets 50 pixels of the second colour.
    painter.setBrush(QColor(0x2C, 0x44, 0x70));
    painter.drawRoundedRect(area, radius, radius);
    painter.setBrush(QColor(0xFF, 0x99, 0x00));
    painter.drawRoundedRect(QRectF(area.x(), area.y(), area.width() * _fill, area.height()), radius,
                            radius);
}

InfoRow::InfoRow(QWidget* parent, const std::vector<QString>& columnSamples)
    : QAbstractButton(parent),
      _portrait(new PictureBox(this, kRowPortraitLines)),
      _name(new QLabel(this)),
      _columnSamples(columnSamples) {
    setProperty("role", "row");
    setAttribute(Qt::WA_StyledBackground, true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    _portrait->setObjectName(QStringLiteral("portrait"));
    _name->setObjectName(QStringLiteral("nameText"));
    // The name takes whatever width the columns leave and does not claim its text's width, so a
    // long name cannot push the columns out of line.
    _name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _name->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 10, 3);
    layout->addWidget(_portrait);
    layout->addWidget(_name, 1);
    for (size_t i = 0; i < columnSamples.size(); ++i) {
        auto* value = new QLabel(this);
        value->setObjectName(QStringLiteral("value%1").arg(i));
        value->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The last column gets the rating role and those before it the subtitle role, so callers
        // put the rating last.
        value->setProperty("role", i + 1 == columnSamples.size() ? "rating" : "subtitle");
        layout->addWidget(value);
        _values.push_back(value);
    }
    SizeColumns();
}

// Labels and samples are parallel lists, one sample per label. Each minimum is the sample's width
// plus one average character as a gap: 42 pixels and a character of 7 make 49.
void InfoRow::SizeColumns() {
    for (size_t i = 0; i < _values.size(); ++i) {
        const QFontMetrics metrics = _values[i]->fontMetrics();
        _values[i]->setMinimumWidth(metrics.horizontalAdvance(_columnSamples[i]) +
                                    metrics.averageCharWidth());
    }
}

void InfoRow::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        SizeColumns();
    }
}

void InfoRow::SetRow(const std::string& portrait, const std::string& name,
                     const std::vector<std::string>& values) {
    _portrait->SetPicture(portrait);
    _name->setText(QString::fromStdString(name));
    for (size_t i = 0; i < _values.size(); ++i) {
        // Rows are reused, so a column without a value is cleared to remove the old text; values
        // beyond the last column are ignored.
        _values[i]->setText(i < values.size() ? QString::fromStdString(values[i]) : QString());
    }
}

QSize InfoRow::sizeHint() const {
    // The vertical policy is Fixed, so the height returned here is the height a list gives the
    // row.
    return layout()->sizeHint();
}

// QAbstractButton leaves painting to its subclasses, so the row must draw its own background; the
// child widgets paint themselves on top.
void InfoRow::paintEvent(QPaintEvent*) {
    PaintStyledBackground(this);
}

QVBoxLayout* AddCard(QBoxLayout* into, QWidget* parent, const QString& heading, int stretch,
                     const char* objectName) {
    auto* card = new QFrame(parent);
    card->setProperty("role", "card");
    if (objectName != nullptr) {
        card->setObjectName(QLatin1String(objectName));
    }
    // Since this layout belongs to the card, widgets added to it become the card's children, even
    // if they were created with another parent.
    auto* layout = new QVBoxLayout(card);
    if (!heading.isEmpty()) {
        auto* caption = new QLabel(heading, card);
        caption->setProperty("role", "heading");
        layout->addWidget(caption);
    }
    into->addWidget(card, stretch);
    return layout;
}

QVBoxLayout* AddScrollList(QVBoxLayout* into, const char* objectName) {
    auto* root = new QWidget();
    root->setObjectName(QLatin1String(objectName));
    auto* list = new QVBoxLayout(root);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(3);
    // The closing stretch keeps a short list at the top, and InsertRow relies on it being the last
    // item.
    list->addStretch(1);
    auto* scroll = new QScrollArea();
    // The layout is already in place when the widget is handed over, as QScrollArea requires. The
    // scroll area then owns root, which is why root is created without a parent.
    scroll->setWidget(root);
    // Lets the list follow the width of the visible area, which fits with the horizontal scroll
    // bar being switched off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    into->addWidget(scroll, 1);
    return list;
}

QPushButton* AddButton(QBoxLayout* into, QWidget* parent, const char* objectName,
                       const QString& text, bool secondary) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(objectName));
    if (secondary) {
        button->setProperty("role", "secondary");
    }
    into->addWidget(button);
    return button;
}

RichButton* AddRichButton(QBoxLayout* into, QWidget* parent, const char* objectName) {
    auto* button = new RichButton(parent);
    button->setObjectName(QLatin1String(objectName));
    into->addWidget(button);
    return button;
}

void InsertRow(QVBoxLayout* list, QWidget* row) {
    // The list must still end with its stretch. With only the stretch the count is 1 and the row
    // goes to index 0; after three rows the count is 4 and the next goes to index 3, so rows keep
    // their order of insertion.
    list->insertWidget(list->count() - 1, row);
}

}  // namespace cw::screens
