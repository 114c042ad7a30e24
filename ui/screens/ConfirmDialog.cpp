/*
 * Builds a question card over a window and runs the chosen answer's action. Ask removes a question
 * already visible there, then creates and shows the new dialog as a direct child of the window,
 * which is how Shown finds it later. A button click goes through Answer, which dismisses the
 * dialog before calling the action. An event filter on the window keeps the backdrop at the
 * window's size.
 */
#include "ui/screens/ConfirmDialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "ui/screens/Style.h"

namespace cw::screens {

namespace {

// Shared by the lookup in Shown and the object name set in the constructor; the style sheet's
// #confirmDialog selector must match it too.
const QString kObjectName = QStringLiteral("confirmDialog");

}  // namespace

ConfirmDialog* ConfirmDialog::Ask(QWidget* anyWidget, const QString& title, const QString& text,
                                  std::vector<Choice> choices) {
    QWidget* window = anyWidget->window();
    if (ConfirmDialog* shown = Shown(window)) {
        shown->Dismiss();
    }
    auto* dialog = new ConfirmDialog(window, title, text, std::move(choices));
    dialog->show();
    dialog->raise();
    return dialog;
}

ConfirmDialog* ConfirmDialog::Shown(QWidget* anyWidget) {
    for (auto* dialog :
         anyWidget->window()->findChildren<ConfirmDialog*>(kObjectName, Qt::FindDirectChildrenOnly)) {
        if (dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

ConfirmDialog::ConfirmDialog(QWidget* window, const QString& title, const QString& text,
                             std::vector<Choice> choices)
    : QFrame(window), _title(new QLabel(title)), _text(new QLabel(text)) {
    setObjectName(kObjectName);
    setProperty("overEverything", true);
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(GameStyleSheet(BasePixelsForHeight(window->height())) +
                  QStringLiteral("#confirmDialog { background: rgba(5, 10, 20, 190); }"));
    setGeometry(window->rect());
    window->installEventFilter(this);

    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("confirmCard"));
    card->setProperty("role", "overlayCard");
    auto* outer = new QVBoxLayout(this);
    outer->addStretch(1);
    auto* middle = new QHBoxLayout();
    middle->addStretch(1);
    middle->addWidget(card, 2);
    middle->addStretch(1);
    outer->addLayout(middle);
    outer->addStretch(1);

    auto* layout = new QVBoxLayout(card);
    // Spacing and margin scale with the window: a height of 1080 gives 27 between items and 36
    // around them.
    layout->setSpacing(window->height() / 40);
    const int margin = window->height() / 30;
    layout->setContentsMargins(margin, margin, margin, margin);
    _title->setParent(card);
    _title->setObjectName(QStringLiteral("confirmTitle"));
    _title->setProperty("role", "title");
    _title->setAlignment(Qt::AlignCenter);
    _title->setWordWrap(true);
    _text->setParent(card);
    _text->setObjectName(QStringLiteral("confirmText"));
    _text->setAlignment(Qt::AlignCenter);
    _text->setWordWrap(true);
    layout->addWidget(_title);
    layout->addWidget(_text);
    auto* buttons = new QHBoxLayout();
    for (Choice& choice : choices) {
        auto* button = new QPushButton(choice.text, card);
        button->setObjectName(choice.objectName);
        if (!choice.primary) {
            button->setProperty("role", "secondary");
        }
        // The action moves into the button's connection. The choices were passed by value, so
        // emptying them affects no caller.
        connect(button, &QPushButton::clicked, this,
                [this, action = std::move(choice.action)] { Answer(action); });
        buttons->addWidget(button);
        _buttons.push_back(button);
    }
    layout->addLayout(buttons);
}

QPushButton* ConfirmDialog::Button(const QString& objectName) const {
    for (QPushButton* button : _buttons) {
        if (button->objectName() == objectName) {
            return button;
        }
    }
    return nullptr;
}

// The filter is removed while the parent is still known, before setParent clears it. Deletion is
// deferred because this can run inside the click of one of the dialog's own buttons.
void ConfirmDialog::Dismiss() {
    hide();
    if (parentWidget() != nullptr) {
        parentWidget()->removeEventFilter(this);
    }
    setParent(nullptr);
    deleteLater();
}

bool ConfirmDialog::eventFilter(QObject* watched, QEvent* event) {
    // The resize is only observed here; the event still goes on to the window.
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    return QFrame::eventFilter(watched, event);
}

void ConfirmDialog::Answer(const std::function<void()>& action) {
    // The dialog goes first: the answer may close the window or ask the next question. It
    // leaves the window at once, so that nothing finds its buttons before it is deleted.
    Dismiss();
    if (action) {
        // The local copy keeps the callable alive even if running it destroys the button
        // connection that holds the original.
        const std::function<void()> run = action;
        run();
    }
}

}  // namespace cw::screens
