#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QTextDocument>
#include <QWidget>

#include "ui/screens/Elide.h"
#include "ui/screens/RichLabel.h"

namespace cw::testing {
namespace {

const QString kEllipsis = QString(QChar(0x2026));

QString Shown(const QLabel& label) {
    QTextDocument document;
    document.setHtml(label.text());
    return document.toPlainText();
}

// A row's title that does not fit ends with "…", keeps its markup and
// gives the whole text as the row's tooltip; one that fits is left whole.
TEST(ElideTest, ARowTitleThatDoesNotFitEndsWithAnEllipsisAndTellsTheWholeText) {
    const struct {
        const char* name;
        int width;
        bool cut;
    } cases[] = {{"narrow", 90, true}, {"wide", 900, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget row;
        auto* layout = new QHBoxLayout(&row);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* title = new screens::RichLabel(&row);
        title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        title->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        layout->addWidget(title);
        const std::string markup = "Alfonso Eberhardt <color=#FF9900>Small Forward";
        title->SetMarkup(markup);
        row.resize(c.width, 40);
        row.show();
        EXPECT_EQ(title->Markup(), markup);
        const QString shown = Shown(*title);
        EXPECT_EQ(shown.endsWith(kEllipsis), c.cut) << shown.toStdString();
        EXPECT_EQ(row.toolTip(), c.cut ? QStringLiteral("Alfonso Eberhardt Small Forward")
                                       : QString());
        if (c.cut) {
            EXPECT_TRUE(QStringLiteral("Alfonso Eberhardt Small Forward")
                            .startsWith(shown.chopped(1)));
        }
        // Widened again, the whole title comes back.
        row.resize(900, 40);
        EXPECT_EQ(Shown(*title), QStringLiteral("Alfonso Eberhardt Small Forward"));
    }
}

// A plain label keeps its whole text (the screens read it) and only draws it shortened.
TEST(ElideTest, APlainLabelDrawsItsNameShortenedAndKeepsTheWholeText) {
    QWidget holder;
    auto* label = new QLabel(QStringLiteral("Bartholomew Featherstonehaugh"), &holder);
    screens::ElideWhenCut(label);
    label->setGeometry(0, 0, 60, 30);
    holder.show();
    (void)label->grab();
    EXPECT_EQ(label->text(), QStringLiteral("Bartholomew Featherstonehaugh"));
    EXPECT_EQ(label->toolTip(), label->text());
    label->setGeometry(0, 0, 900, 30);
    (void)label->grab();
    EXPECT_TRUE(label->toolTip().isEmpty());
}

}  // namespace
}  // namespace cw::testing
