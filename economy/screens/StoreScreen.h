/*
 * Declares a screen that owns its model and its subscription to it, while the widgets belong to
 * Qt's parent tree and are held here as plain pointers.
 */
#pragma once

#include <memory>

#include "economy/StoreModel.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw::screens {

class RichButton;
class RichLabel;

// The store: the gem balance, a rewarded advert for gems and the review reward.
class StoreScreen final : public ScreenCanvas {
    Q_OBJECT

public:
    explicit StoreScreen(QWidget* parent);
    ~StoreScreen() override;

    // Null until OnContextAttached has run.
    StoreModel* Model() const { return _model.get(); }
    RichLabel* BalanceText() const { return _balanceText; }
    RichButton* AdvertButton() const { return _advertButton; }
    RichButton* ReviewButton() const { return _reviewButton; }

protected:
    void OnContextAttached() override;
    void OnShown() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Redraw();

    std::unique_ptr<StoreModel> _model;
    // Declared after _model, so it is destroyed first and unsubscribes while the model still
    // exists.
    engine::Subscription _modelChanged;
    RichLabel* _balanceText;
    RichButton* _advertButton;
    RichButton* _reviewButton;
};

}  // namespace cw::screens
