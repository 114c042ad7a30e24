#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <vector>

namespace cw::screens {

// A question in the game's own look over the whole window: a dimmed backdrop, a card with a
// title, a line of text and one button per answer. It never blocks: Ask returns at once, and the
// answer's action runs after the dialog has gone. Nothing under the backdrop can be pressed
// while it is shown.
class ConfirmDialog final : public QFrame {
    Q_OBJECT

public:
    struct Choice {
        QString text;
        QString objectName;
        std::function<void()> action;
        // The answer that keeps the user's work drawn as the main button.
        bool primary = false;
    };

    // Shows the question over the window `anyWidget` sits in; a question already shown there is
    // replaced.
    static ConfirmDialog* Ask(QWidget* anyWidget, const QString& title, const QString& text,
                              std::vector<Choice> choices);
    // The question shown over that window, if any.
    static ConfirmDialog* Shown(QWidget* anyWidget);
    // Takes the question away without an answer, when what it asked about has gone.
    void Withdraw() { Dismiss(); }

    QLabel* Title() const { return _title; }
    QLabel* Text() const { return _text; }
    QPushButton* Button(const QString& objectName) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ConfirmDialog(QWidget* window, const QString& title, const QString& text,
                  std::vector<Choice> choices);
    void Answer(const std::function<void()>& action);
    void Dismiss();

    QLabel* _title;
    QLabel* _text;
    std::vector<QPushButton*> _buttons;
};

}  // namespace cw::screens
