#pragma once

#include <QPushButton>
#include <string>

namespace cw::screens {

class RichLabel;

// A push button whose label is the game's text markup (colours, the gem sprite), which a plain
// button text cannot show.
class RichButton final : public QPushButton {
    Q_OBJECT

public:
    explicit RichButton(QWidget* parent, std::string markup = {});

    void SetMarkup(std::string markup);
    const std::string& Markup() const;
    RichLabel* Label() const { return _label; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    RichLabel* _label;
};

}  // namespace cw::screens
