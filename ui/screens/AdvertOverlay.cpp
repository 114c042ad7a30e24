/*
 * Lays out a full-window advert and mirrors the state of its AdvertOverlayModel. The constructor
 * builds the widgets, OnContextAttached creates the model and wires the buttons to it, and Sync
 * copies the model's visibility and texts into the widgets. Presses and the application's state
 * changes go to the model first, and the widgets then follow through Sync.
 */
#include "ui/screens/AdvertOverlay.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace cw::screens {

AdvertOverlay::AdvertOverlay(QWidget* parent)
    : ScreenCanvas(std::nullopt, parent, kAdvertLayer),
      _title(new QLabel(this)),
      _message(new QLabel(this)),
      _countdown(new QLabel(this)),
      _testLabel(new QLabel(QStringLiteral("Test advert"), this)),
      _advertButton(new QPushButton(QStringLiteral("Find out more"), this)),
      _closeButton(new QPushButton(QStringLiteral("Close  ✕"), this)) {
    setObjectName(QStringLiteral("advertOverlay"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    _testLabel->setObjectName(QStringLiteral("advertTestLabel"));
    _testLabel->setProperty("role", "subtitle");
    _countdown->setObjectName(QStringLiteral("advertCountdown"));
    _countdown->setProperty("role", "heading");
    _closeButton->setObjectName(QStringLiteral("advertCloseButton"));
    _closeButton->setProperty("role", "secondary");
    top->addWidget(_testLabel);
    top->addStretch(1);
    top->addWidget(_countdown);
    top->addSpacing(16);
    top->addWidget(_closeButton);
    layout->addLayout(top);
    layout->addStretch(1);
    _title->setObjectName(QStringLiteral("advertTitle"));
    _title->setProperty("role", "display");
    _title->setAlignment(Qt::AlignCenter);
    _title->setWordWrap(true);
    _message->setObjectName(QStringLiteral("advertMessage"));
    _message->setProperty("role", "title");
    _message->setAlignment(Qt::AlignCenter);
    _message->setWordWrap(true);
    layout->addWidget(_title);
    layout->addWidget(_message);
    layout->addSpacing(24);
    _advertButton->setObjectName(QStringLiteral("advertButton"));
    layout->addWidget(_advertButton, 0, Qt::AlignCenter);
    // Twice the stretch used above the title, so the block sits above the middle: of 300 spare
    // pixels, 100 go above it and 200 below.
    layout->addStretch(2);
    // The phone's equivalent of the game going to the background ends the show unseen.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                // The inactive state is left out, so merely losing the focus does not end the
                // advert.
                if (state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden) {
                    TakeAway();
                }
            });
}

AdvertOverlay::~AdvertOverlay() = default;

void AdvertOverlay::OnContextAttached() {
    // The model needs the context, so it cannot be made in the constructor; until it exists, Sync
    // and TakeAway do nothing.
    _model = std::make_unique<AdvertOverlayModel>(Context());
    AdvertOverlayModel* model = _model.get();
    connect(_closeButton, &QPushButton::clicked, this, [this, model] {
        model->PressClose();
        // Applies the result of the press at once instead of at the host's next sync.
        Sync();
    });
    connect(_advertButton, &QPushButton::clicked, this, [model] { model->PressAdvert(); });
}

void AdvertOverlay::Sync() {
    if (!_model) {
        return;
    }
    const bool shown = _model->IsShown();
    // Sync runs every frame, so the layer is switched only when its state really changes.
    if (shown != IsEnabled()) {
        SetEnabled(shown);
    }
    if (!shown) {
        return;
    }
    _title->setText(QString::fromStdString(_model->GetTitleText()));
    _message->setText(QString::fromStdString(_model->GetMessageText()));
    _countdown->setText(QString::fromStdString(_model->GetCountdownText()));
    _testLabel->setVisible(_model->IsTestMode());
}

void AdvertOverlay::TakeAway() {
    if (_model) {
        _model->TakeAway();
        Sync();
    }
}

void AdvertOverlay::resizeEvent(QResizeEvent* event) {
    ScreenCanvas::resizeEvent(event);
    // One thirtieth of each dimension, in whole pixels: a 1920 by 1080 window gets 64 at the sides
    // and 36 at the top and bottom.
    layout()->setContentsMargins(width() / 30, height() / 30, width() / 30, height() / 30);
}

}  // namespace cw::screens
