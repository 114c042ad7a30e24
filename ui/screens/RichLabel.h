#pragma once

#include <QLabel>
#include <string>

namespace cw::screens {

// A label that shows the game's text markup. It keeps the markup as the game spelled it (tests
// read it back) and renders it again whenever its font changes, so relative sizes and inline
// sprites follow the window. A one-line label whose width its layout decides (an Ignored width
// policy, as every row's title has) ends a text that does not fit with "…" and shows the whole
// text as the tooltip of its row.
class RichLabel final : public QLabel {
    Q_OBJECT

public:
    explicit RichLabel(QWidget* parent, std::string markup = {});

    void SetMarkup(std::string markup);
    const std::string& Markup() const { return _markup; }

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Render();
    // The markup cut after `visible` shown characters, its tags kept, with "…" after it.
    static std::string Shortened(const std::string& markup, int visible);
    bool Elides() const;
    QString Html(const std::string& markup) const;
    int WidthOf(const QString& html) const;

    std::string _markup;
    int _renderedWidth = -1;
};

}  // namespace cw::screens
