/*
 * Converts the game's text markup into the HTML subset that Qt labels draw. RichTextToHtml walks
 * the text once and hands each bracketed piece to Converter, which writes the matching HTML and
 * stacks the closing tag it will need. Whatever is not a known tag is escaped and shown as text,
 * and tags still open at the end are closed there.
 */
#include "ui/screens/RichText.h"

#include <algorithm>

#include <cctype>
#include <string>
#include <vector>

#include "ui/screens/Pictures.h"
#include "ui/screens/Style.h"

namespace cw::screens {

namespace {

// Strips one matching pair of quotes, so "white" in quotes becomes white. The length check keeps a
// lone quote character as it is.
std::string Unquote(std::string value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// The sprites the markup names, as picture assets.
std::string SpriteImage(const std::string& name, int basePixels) {
    QString file = Pictures::FilePath("Sprites/" + name);
    if (file.isEmpty() && !name.empty()) {
        // Texts name some sprites in lower case ("star"); the pictures are capitalised.
        std::string capitalised = name;
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a UTF-8 byte can have as a plain char.
        capitalised[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        file = Pictures::FilePath("Sprites/" + capitalised);
    }
    if (file.isEmpty()) {
        return {};
    }
    const std::string size = std::to_string(basePixels);
    return "<img src=\"" + file.toHtmlEscaped().toStdString() + "\" width=\"" + size +
           "\" height=\"" + size + "\" style=\"vertical-align:middle\">";
}

// The markup is UTF-8; the HTML is built as bytes and decoded once at the end.
struct Converter {
    int basePixels;
    std::string html;
    std::vector<std::string> closers;

    void OpenSpan(const std::string& style) {
        html += "<span style=\"" + style + "\">";
        closers.push_back("</span>");
    }
    void Close() {
        // Closes the innermost open tag whatever the closing tag was called, so the HTML stays
        // properly nested. A closing tag with nothing open is swallowed.
        if (!closers.empty()) {
            html += closers.back();
            closers.pop_back();
        }
    }

    // Returns false for a tag the markup does not know; it is then shown as text.
    bool Tag(const std::string& tag) {
        if (tag == "/color" || tag == "/size" || tag == "/b" || tag == "/i") {
            Close();
            return true;
        }
        if (tag == "b" || tag == "i") {
            html += "<" + tag + ">";
            closers.push_back("</" + tag + ">");
            return true;
        }
        if (tag.rfind("color=", 0) == 0) {
            OpenSpan("color:" +
                     QString::fromStdString(Unquote(tag.substr(6))).toHtmlEscaped().toStdString());
            return true;
        }
        if (tag.rfind("size=", 0) == 0) {
            const std::string value = Unquote(tag.substr(5));
            // A percentage refers to basePixels, not to an enclosing size: at base 20, 75% gives
            // 15 pixels, or kSmallestTextPixels if that is larger. A plain number is taken as
            // pixels without that floor.
            const double amount = std::atof(value.c_str());
            // A share of the base size never falls below the smallest readable text.
            const int pixels = value.find('%') != std::string::npos
                                   ? std::max(kSmallestTextPixels,
                                              static_cast<int>(basePixels * amount / 100.0))
                                   : static_cast<int>(amount);
            OpenSpan("font-size:" + std::to_string(pixels) + "px");
            return true;
        }
        if (tag.rfind("sprite name=", 0) == 0) {
            // An image needs no closing tag, so nothing is stacked. A sprite without a picture
            // leaves no trace in the text.
            html += SpriteImage(Unquote(tag.substr(12)), basePixels);
            return true;
        }
        return false;
    }
};

}  // namespace

QString RichTextToHtml(std::string_view markup, int basePixels) {
    Converter converter{basePixels, {}, {}};
    size_t i = 0;
    while (i < markup.size()) {
        const char c = markup[i];
        if (c == '<') {
            // Without a closing bracket, or with an unknown tag, only this "<" is escaped and the
            // scan moves on by one character. In "a < b <b>c</b>" the first bracket is therefore
            // shown and the later tags still work.
            const size_t end = markup.find('>', i);
            if (end != std::string_view::npos &&
                converter.Tag(std::string(markup.substr(i + 1, end - i - 1)))) {
                i = end + 1;
                continue;
            }
        }
        switch (c) {
            case '\n':
                converter.html += "<br>";
                break;
            case '&':
                converter.html += "&amp;";
                break;
            case '<':
                converter.html += "&lt;";
                break;
            case '>':
                converter.html += "&gt;";
                break;
            case '"':
                converter.html += "&quot;";
                break;
            default:
                // Copying byte by byte keeps UTF-8 intact, since the bytes of a multi-byte
                // character never equal the ASCII characters handled above.
                converter.html += c;
        }
        ++i;
    }
    // Texts may leave tags open, as a team title with its size and color tags does; both spans are
    // closed here, innermost first.
    while (!converter.closers.empty()) {
        converter.Close();
    }
    return QString::fromStdString(converter.html);
}

}  // namespace cw::screens
