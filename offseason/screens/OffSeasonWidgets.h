#pragma once

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>
#include <vector>

namespace cw::screens {

class PictureBox;
class RichLabel;

// A push button whose label is the game's text markup (a price with its gem, a line break).
class RichButton final : public QPushButton {
    Q_OBJECT

public:
    explicit RichButton(QWidget* parent);

    void SetMarkup(std::string markup);
    const std::string& Markup() const;
    QSize sizeHint() const override;

protected:
    // The markup brings its own colours, so a disabled button fades its label instead.
    void changeEvent(QEvent* event) override;

private:
    RichLabel* _label;
};

// A horizontal bar filled to a fraction, clamped to 0..1.
class FillBar final : public QWidget {
    Q_OBJECT

public:
    explicit FillBar(QWidget* parent);

    void SetFill(float fill);
    float Fill() const { return _fill; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    float _fill = 0.0f;
};

// A pressable list row: a portrait, a name and a few value columns.
class InfoRow final : public QAbstractButton {
    Q_OBJECT

public:
    // One value column per sample text; each column is at least as wide as its sample, so the
    // columns of rows one above the other line up.
    InfoRow(QWidget* parent, const std::vector<QString>& columnSamples);

    void SetRow(const std::string& portrait, const std::string& name,
                const std::vector<std::string>& values);
    PictureBox* Portrait() const { return _portrait; }
    QLabel* NameText() const { return _name; }
    QLabel* Value(int column) const { return _values.at(static_cast<size_t>(column)); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The window's size sets the text size, so the columns are measured again when it changes.
    void changeEvent(QEvent* event) override;

private:
    void SizeColumns();

    PictureBox* _portrait;
    QLabel* _name;
    std::vector<QLabel*> _values;
    std::vector<QString> _columnSamples;
};

// A card with a heading; returns the card's layout.
QVBoxLayout* AddCard(QBoxLayout* into, QWidget* parent, const QString& heading, int stretch,
                     const char* objectName = nullptr);
// A scrolling list inside a layout; returns the list's layout (rows go before its stretch).
QVBoxLayout* AddScrollList(QVBoxLayout* into, const char* objectName);
QPushButton* AddButton(QBoxLayout* into, QWidget* parent, const char* objectName,
                       const QString& text, bool secondary = false);
RichButton* AddRichButton(QBoxLayout* into, QWidget* parent, const char* objectName);
// Inserts a row before the closing stretch of a list layout.
void InsertRow(QVBoxLayout* list, QWidget* row);

}  // namespace cw::screens
