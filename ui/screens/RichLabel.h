#pragma once

#include <QLabel>
#include <string>

namespace cw::screens {

// A label that shows the game's text markup. It keeps the markup as the game spelled it (tests
// read it back) and renders it again whenever its font changes, so relative sizes and inline
// sprites follow the window.
class RichLabel final : public QLabel {
    Q_OBJECT

public:
    explicit RichLabel(QWidget* parent, std::string markup = {});

    void SetMarkup(std::string markup);
    const std::string& Markup() const { return _markup; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void Render();

    std::string _markup;
};

}  // namespace cw::screens
