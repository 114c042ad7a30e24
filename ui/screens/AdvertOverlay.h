#pragma once

#include <QLabel>
#include <QPushButton>
#include <memory>

#include "ui/AdvertOverlayModel.h"
#include "ui/screens/ScreenCanvas.h"

namespace cw::screens {

// The house advert of the embedded advertising service: a full-window layer above every screen
// with its countdown and a close control. The host syncs it every frame.
class AdvertOverlay final : public ScreenCanvas {
    Q_OBJECT

public:
    static constexpr int kAdvertLayer = kNotificationLayer + 1;

    explicit AdvertOverlay(QWidget* parent);
    ~AdvertOverlay() override;

    // Shows or hides the layer and refreshes the countdown from the advertising service.
    void Sync();
    // The host takes the advert away (the game left the foreground).
    void TakeAway();

    AdvertOverlayModel* Model() const { return _model.get(); }
    QLabel* CountdownText() const { return _countdown; }
    QPushButton* CloseButton() const { return _closeButton; }
    QPushButton* AdvertButton() const { return _advertButton; }

protected:
    void OnContextAttached() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<AdvertOverlayModel> _model;
    QLabel* _title;
    QLabel* _message;
    QLabel* _countdown;
    QLabel* _testLabel;
    QPushButton* _advertButton;
    QPushButton* _closeButton;
};

}  // namespace cw::screens
