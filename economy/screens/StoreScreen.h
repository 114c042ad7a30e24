#pragma once

#include <QLabel>
#include <QPointer>
#include <memory>

#include <optional>

#include "economy/StoreModel.h"
#include "ui/ISettable.h"
#include "ui/StoreFallback.h"
#include "ui/screens/ConfirmDialog.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw::screens {

class RichButton;
class RichLabel;

// The store: the gem balance, a rewarded advert for gems and the review reward. Opened because
// a press found the balance short, it first says over itself what the press costs, what the
// user has and how to get gems; "Not now" closes the store again.
class StoreScreen final : public ScreenCanvas, public ISettable<GemsNeeded> {
    Q_OBJECT

public:
    explicit StoreScreen(QWidget* parent);
    ~StoreScreen() override;

    StoreModel* Model() const { return _model.get(); }
    void SetDetails(const GemsNeeded& need) override;
    RichLabel* BalanceText() const { return _balanceText; }
    RichButton* AdvertButton() const { return _advertButton; }
    RichButton* ReviewButton() const { return _reviewButton; }
    QLabel* ReviewNote() const { return _reviewNote; }

protected:
    void OnContextAttached() override;
    void OnShown() override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Redraw();
    void ShowGemsNeeded();

    std::unique_ptr<StoreModel> _model;
    engine::Subscription _modelChanged;
    RichLabel* _balanceText;
    RichButton* _advertButton;
    RichButton* _reviewButton;
    QLabel* _reviewNote = nullptr;
    // The message of the press that sends the user here, until the store is shown.
    std::optional<GemsNeeded> _gemsNeeded;
    // The message while it is shown: it goes with the store.
    QPointer<ConfirmDialog> _gemsNeededDialog;
};

}  // namespace cw::screens
