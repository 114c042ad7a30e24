/*
 * Shows the gem balance with two ways to earn gems, and explains a shortfall when one brought the
 * user here. OnContextAttached makes the StoreModel, sends both buttons to it and redraws on its
 * OnChanged. A GemsNeeded message waits in _gemsNeeded until the store is showing: SetDetails
 * displays it at once if the store is already on top, otherwise OnShown does. The message is used
 * up when displayed, and its dialog is withdrawn when the screen hides.
 */
#include "economy/screens/StoreScreen.h"

#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QHBoxLayout>
#include <QUrl>
#include <QVBoxLayout>

#include "core/GameContext.h"
#include "engine/Log.h"
#include "ui/Navigation.h"
#include "offseason/screens/OffSeasonWidgets.h"
#include "ui/screens/ConfirmDialog.h"
#include "ui/screens/PictureBox.h"
#include "ui/screens/RichLabel.h"
#include "ui/screens/ScreenLayout.h"
#include "ui/screens/ScreenActions.h"

namespace cw::screens {

namespace {

constexpr double kGemLines = 7.0;

// Puts a heading, a wrapped text and a ready-made button on a card of equal width in the row. The
// card is returned so the caller can add more below the button.
QFrame* AddOffer(QHBoxLayout* row, QWidget* parent, const QString& heading, const QString& text,
                 RichButton* button) {
    auto* card = new QFrame(parent);
    card->setProperty("role", "card");
    auto* layout = new QVBoxLayout(card);
    auto* caption = new QLabel(heading, card);
    caption->setProperty("role", "heading");
    auto* body = new QLabel(text, card);
    body->setWordWrap(true);
    body->setProperty("role", "subtitle");
    layout->addWidget(caption);
    layout->addWidget(body);
    layout->addSpacing(24);
    // The button was created as a child of the screen; from here the card owns it and deletes it.
    button->setParent(card);
    button->setProperty("role", "store");
    layout->addWidget(button);
    row->addWidget(card, 1);
    return card;
}

// The review page belongs to the phone's store app: a desktop build has none, so it offers no
// review (the model says so) rather than trying a store link that fails without a word.
StoreModel::PageOpener ReviewPageOpener() {
#if defined(__ANDROID__) || defined(Q_OS_IOS)
    // Hands back the result of openUrl, so the caller learns whether the request to open the page
    // succeeded.
    return [](const std::string& address) {
        engine::Log::Info("Opening the review page " + address);
        return QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
    };
#else
    return nullptr;
#endif
}

}  // namespace

StoreScreen::StoreScreen(QWidget* parent)
    : ScreenCanvas(CanvasKey::Store, parent),
      _balanceText(new RichLabel(this)),
      _advertButton(new RichButton(this)),
      _reviewButton(new RichButton(this)) {
    setObjectName(QStringLiteral("storeScreen"));
    auto* layout = new QVBoxLayout(this);
    AddScreenTitle(layout, this, "storeTitle", QStringLiteral("Store"));
    _balanceText->setObjectName(QStringLiteral("storeBalanceText"));
    _balanceText->setProperty("role", "teamTitle");
    _balanceText->setAlignment(Qt::AlignCenter);
    layout->addWidget(_balanceText);
    auto* offers = new QHBoxLayout();
    offers->setSpacing(16);
    // The +5 and +20 are fixed label text, and this class pays out nothing itself, so the labels
    // must be kept in step with the real rewards.
    _advertButton->SetMarkup("Watch advert   <color=\"white\">+5 <sprite name=\"Gem\">");
    _reviewButton->SetMarkup("Review the game   <color=\"white\">+20 <sprite name=\"Gem\">");
    _advertButton->setObjectName(QStringLiteral("storeAdvertButton"));
    _reviewButton->setObjectName(QStringLiteral("storeReviewButton"));
    AddOffer(offers, this, QStringLiteral("Free gems"),
             QStringLiteral("Watch a short advert to the end and the gems are yours. "
                            "One advert per session."),
             _advertButton);
    QFrame* reviewCard = AddOffer(offers, this, QStringLiteral("Rate Courtwise"),
                                  QStringLiteral("Tell other managers what you think of the game. "
                                                 "A thank-you gift, once."),
                                  _reviewButton);
    // Created after AddOffer because it lives on the card that call returns; it is then appended
    // below the review button.
    _reviewNote = new QLabel(reviewCard);
    _reviewNote->setObjectName(QStringLiteral("storeReviewNote"));
    _reviewNote->setWordWrap(true);
    _reviewNote->setProperty("role", "subtitle");
    _reviewNote->hide();
    reviewCard->layout()->addWidget(_reviewNote);
    layout->addSpacing(12);
    layout->addLayout(offers);
    // This stretch and the one after the picture split the spare height equally, which centres the
    // gem in the room below the offers.
    layout->addStretch(1);
    auto* gem = new PictureBox(this, kGemLines);
    gem->setObjectName(QStringLiteral("storeGemPicture"));
    gem->SetPicture("Sprites/Gem");
    layout->addWidget(gem, 0, Qt::AlignCenter);
    layout->addStretch(1);
}

StoreScreen::~StoreScreen() = default;

void StoreScreen::OnContextAttached() {
    _model = std::make_unique<StoreModel>(Context(), ReviewPageOpener());
    _modelChanged = _model->OnChanged.Subscribe([this] { Redraw(); });
    StoreModel* model = _model.get();
    connect(_advertButton, &QPushButton::clicked, this, [model] { model->PressAdvert(); });
    connect(_reviewButton, &QPushButton::clicked, this, [model] { model->PressReview(); });
}

void StoreScreen::OnShown() {
    // Needs the model, so OnContextAttached must have run before the screen is first shown.
    _model->SetDetails();
    if (_gemsNeeded) {
        ShowGemsNeeded();
    }
}

// Works whether the message arrives before or after the store opens. With another canvas on top it
// is only stored, and a second message arriving before the store is shown replaces the first.
void StoreScreen::SetDetails(const GemsNeeded& need) {
    _gemsNeeded = need;
    Navigation& navigator = Context().Navigator();
    const ui::Canvas* top = navigator.GetTopCanvas();
    // The top canvas can be null, in which case the message also waits for OnShown.
    if (top != nullptr && top->GetKey() == CanvasKey::Store) {
        ShowGemsNeeded();
    }
}

// Requires _gemsNeeded to hold a value; OnShown tests for one and SetDetails has just stored one.
void StoreScreen::ShowGemsNeeded() {
    // Copied and cleared before the dialog opens, so showing the store again later does not repeat
    // the message.
    const GemsNeeded need = *_gemsNeeded;
    _gemsNeeded.reset();
    // "Get gems" carries an empty action and so leaves the store open, while "Not now" closes it.
    _gemsNeededDialog = ConfirmDialog::Ask(
        this, QString::fromStdString(need.title), QString::fromStdString(need.text),
        {{QStringLiteral("Not now"), QStringLiteral("gemsNeededNotNowButton"),
          [this] {
              Navigation& navigator = Context().Navigator();
              // The store is looked up when the button is pressed, and nothing is closed if the
              // navigator no longer has it.
              if (ui::Canvas* store = navigator.GetCanvas(CanvasKey::Store)) {
                  navigator.CloseCanvas(store);
              }
          }},
         {QStringLiteral("Get gems"), QStringLiteral("gemsNeededStoreButton"), {}, true}});
}

void StoreScreen::Redraw() {
    _balanceText->SetMarkup(_model->GetBalanceText());
    ToggleStoreButtonStatus(_advertButton, _model->IsAdvertEnabled());
    ToggleStoreButtonStatus(_reviewButton, _model->IsReviewEnabled());
    _reviewNote->setText(QString::fromStdString(_model->ReviewNoteText()));
    // Without a text the label is hidden, so it takes no space on the review card.
    _reviewNote->setVisible(!_model->ReviewNoteText().empty());
}

void StoreScreen::hideEvent(QHideEvent* event) {
    ScreenCanvas::hideEvent(event);
    // The QPointer turns null once the dialog is destroyed, so hiding the store afterwards touches
    // no dead object.
    if (_gemsNeededDialog != nullptr) {
        _gemsNeededDialog->Withdraw();
    }
}

void StoreScreen::resizeEvent(QResizeEvent* event) {
    ScreenCanvas::resizeEvent(event);
    ApplyScreenMargins(this);
}

COURTWISE_REGISTER_SCREEN(CanvasKey::Store, StoreScreen)

}  // namespace cw::screens
