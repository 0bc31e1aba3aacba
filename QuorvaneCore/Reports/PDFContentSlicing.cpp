/*
 * Cuts a PDF form XObject down to what one band of its area shows, as a new form that leaves out
 * the drawing elsewhere. Construction reads the content once: ContentReader splits it into
 * operators, and interpret follows the graphics and text state and records operations with their
 * byte range and clipped box. For each band, formFor has cut replay that list, copying the bytes
 * of what stays and writing small substitutes where dropped operators would still have moved text
 * or set a clip. Nested forms that straddle the band get slicers of their own, kept for later
 * bands. Content that cannot be read or does not balance comes back as the original form.
 */
#include "QuorvaneCore/Reports/PDFContentSlicing.hpp"

#include <qpdf/Buffer.hh>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::pdfcontent {

namespace {

// Forms inside forms inside forms: deeper ones are kept whole.
constexpr int maxFormDepth = 6;

// Glyph extent of a line of text, in em, around its baseline. Only the
// middle of a run of text decides its band, so rough values do.
constexpr double glyphDescent = -0.25;
constexpr double glyphAscent = 0.85;

// Width of a glyph whose font gives none, in thousandths of an em.
constexpr double unknownGlyphWidth = 500;

// An affine transformation whose members stand in the order of the six operands of cm and Tm.
// Points are row vectors, so x' = a*x + c*y + e and y' = b*x + d*y + f.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    // This transformation followed by m.
    Matrix then(const Matrix& m) const
    {
        // Order matters: moving by (5, 0) and then scaling by 2 puts the origin at x = 10, while
        // scaling first leaves it at 5.
        return {a * m.a + b * m.c, a * m.b + b * m.d, c * m.a + d * m.c,
                c * m.b + d * m.d, e * m.a + f * m.c + m.e, e * m.b + f * m.d + m.f};
    }
    std::pair<double, double> apply(double x, double y) const { return {a * x + c * y + e, b * x + d * y + f}; }
    // Roughly how much lengths grow: the square root of the area scale.
    double lengthScale() const { return std::sqrt(std::abs(a * d - b * c)); }
};

Matrix translation(double x, double y)
{
    return {1, 0, 0, 1, x, y};
}

// Grows the box to hold the point. This works only because a box of a single point does not count
// as empty; otherwise each new point would start the box afresh.
void include(Box& box, double x, double y)
{
    if (box.empty()) {
        box = {x, y, x, y};
        return;
    }
    box.x0 = std::min(box.x0, x);
    box.y0 = std::min(box.y0, y);
    box.x1 = std::max(box.x1, x);
    box.y1 = std::max(box.y1, y);
}

// Takes all four corners, since under a rotation or skew any of them may become the outermost. The
// result is the upright box around the turned one, so it can be larger than the shape: a unit
// square turned by 45 degrees gets a box about 1.41 wide.
Box transformed(const Box& box, const Matrix& m)
{
    Box out;
    if (box.empty()) {
        return out;
    }
    for (const auto& [x, y] : {std::pair{box.x0, box.y0}, std::pair{box.x1, box.y0}, std::pair{box.x0, box.y1},
                               std::pair{box.x1, box.y1}}) {
        const auto [px, py] = m.apply(x, y);
        include(out, px, py);
    }
    return out;
}

// Boxes that do not meet come out inverted: x ranges 0..10 and 20..30 give x0 = 20 and x1 = 10.
// The later tests rely on empty() recognising that.
Box intersection(const Box& a, const Box& b)
{
    if (a.empty() || b.empty()) {
        return {};
    }
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

Box grown(const Box& box, double by)
{
    // Written as !(by > 0) so that a NaN width also leaves the box as it is.
    if (box.empty() || !(by > 0)) {
        return box;
    }
    return {box.x0 - by, box.y0 - by, box.x1 + by, box.y1 + by};
}

bool finite(const Box& box)
{
    return std::isfinite(box.x0) && std::isfinite(box.y0) && std::isfinite(box.x1) && std::isfinite(box.y1);
}

// Along one axis: inside, or reaching in far enough.
bool reachesAlong(double low, double high, double areaLow, double areaHigh, double minimumOverlap)
{
    // Lets in things without any extent on this axis: a horizontal line of height 0 inside the
    // band overlaps it by 0 and would fail the test below.
    if (low >= areaLow && high <= areaHigh) {
        return true;
    }
    // The tiny floor keeps out boxes that merely share an edge when no minimum is asked for:
    // 10..20 against an area of 20..30 overlaps by 0. With a minimum of 2, 10..21 is out and
    // 10..22 is in.
    return std::min(high, areaHigh) - std::max(low, areaLow) >= std::max(minimumOverlap, 1e-9);
}

// Both axes must pass, each with the same minimum overlap.
bool reaches(const Box& box, const Band& band)
{
    if (box.empty() || band.area.empty()) {
        return false;
    }
    return reachesAlong(box.x0, box.x1, band.area.x0, band.area.x1, band.minimumOverlap) &&
           reachesAlong(box.y0, box.y1, band.area.y0, band.area.y1, band.minimumOverlap);
}

// Exact, with no tolerance. A form that passes is drawn as it is, without a slicer being made for
// it.
bool inside(const Box& box, const Band& band)
{
    return !box.empty() && box.x0 >= band.area.x0 && box.x1 <= band.area.x1 && box.y0 >= band.area.y0 &&
           box.y1 <= band.area.y1;
}

// Text goes to the band that holds its middle; a middle on the line between
// two bands goes to the upper one.
bool holdsMiddle(const Box& box, const Band& band)
{
    // Text that is clipped away entirely has no middle and so belongs to no band.
    if (box.empty()) {
        return false;
    }
    const double x = (box.x0 + box.x1) / 2;
    const double y = (box.y0 + box.y1) / 2;
    // The y range leaves out its low edge and takes in its high one, so where areas meet at y =
    // 100 a middle exactly there counts once, for the area that ends at 100. The x range is closed
    // at both ends.
    return x >= band.area.x0 && x <= band.area.x1 && y > band.area.y0 && y <= band.area.y1;
}

// Glyph widths of a font, enough to follow the text position along a line.
struct FontMetrics {
    // Two for composite (Type0) fonts, one for all others.
    int bytesPerCode = 1;
    double widthScale = 0.001;  // glyph units to text space, per unit of font size
    double defaultWidth = unknownGlyphWidth;
    // For composite fonts the code is looked up as the CID itself, as with an identity encoding.
    std::map<unsigned, double> widths;

    double width(unsigned code) const
    {
        const auto found = widths.find(code);
        return found != widths.end() ? found->second : defaultWidth;
    }
};

// Reads widths from the font dictionary: from /W of the descendant font for composite fonts, from
// /Widths for simple ones. Whatever is absent or malformed leaves the defaults in place, so
// following text never fails for want of a font.
FontMetrics readFontMetrics(QPDFObjectHandle font)
{
    FontMetrics metrics;
    if (!font.isDictionary()) {
        return metrics;
    }
    auto subtype = font.getKey("/Subtype");
    if (subtype.isNameAndEquals("/Type0")) {
        metrics.bytesPerCode = 2;
        // The value the PDF standard gives /DW when it is absent.
        metrics.defaultWidth = 1000;
        auto descendants = font.getKey("/DescendantFonts");
        auto cid = descendants.isArray() && descendants.getArrayNItems() > 0 ? descendants.getArrayItem(0)
                                                                            : QPDFObjectHandle::newNull();
        if (!cid.isDictionary()) {
            return metrics;
        }
        if (auto dw = cid.getKey("/DW"); dw.isNumber()) {
            metrics.defaultWidth = dw.getNumericValue();
        }
        auto w = cid.getKey("/W");
        if (!w.isArray()) {
            return metrics;
        }
        const int n = w.getArrayNItems();
        // Codes are two bytes; the work is bounded whatever the ranges say.
        std::size_t budget = 1 << 20;
        // /W mixes two forms: a first code with an array of widths, or a first code, a last code
        // and one width. [10 [500 600] 20 25 700] sets 10 to 500, 11 to 600 and 20 to 25 to 700,
        // moving i by 2 and then by 3. An entry of neither form ends the loop, and the widths read
        // so far stay.
        for (int i = 0; i + 1 < n && budget > 0;) {
            auto first = w.getArrayItem(i);
            auto next = w.getArrayItem(i + 1);
            if (!first.isNumber()) {
                break;
            }
            const auto start = static_cast<long long>(first.getNumericValue());
            if (next.isArray()) {
                const int count = next.getArrayNItems();
                for (int k = 0; k < count && start + k <= 0xFFFF && budget > 0; ++k, --budget) {
                    if (auto width = next.getArrayItem(k); width.isNumber() && start >= 0) {
                        metrics.widths[static_cast<unsigned>(start + k)] = width.getNumericValue();
                    }
                }
                i += 2;
            } else if (next.isNumber() && i + 2 < n && w.getArrayItem(i + 2).isNumber()) {
                const auto last = static_cast<long long>(next.getNumericValue());
                const double width = w.getArrayItem(i + 2).getNumericValue();
                for (long long code = std::max(0LL, start); code <= std::min(last, 0xFFFFLL) && budget > 0;
                     ++code, --budget) {
                    metrics.widths[static_cast<unsigned>(code)] = width;
                }
                i += 3;
            } else {
                break;
            }
        }
        return metrics;
    }

    // Type3 fonts define their own glyph space. With a /FontMatrix starting with 0.01, a width of
    // 50 is half an em; the usual thousandth would make it a twentieth.
    if (subtype.isNameAndEquals("/Type3")) {
        auto matrix = font.getKey("/FontMatrix");
        if (matrix.isArray() && matrix.getArrayNItems() == 6 && matrix.getArrayItem(0).isNumber()) {
            metrics.widthScale = matrix.getArrayItem(0).getNumericValue();
        }
    }
    // Replaces the assumed width for codes that /Widths does not cover.
    if (auto descriptor = font.getKey("/FontDescriptor"); descriptor.isDictionary()) {
        if (auto missing = descriptor.getKey("/MissingWidth"); missing.isNumber()) {
            metrics.defaultWidth = missing.getNumericValue();
        }
    }
    auto firstChar = font.getKey("/FirstChar");
    auto widths = font.getKey("/Widths");
    if (firstChar.isNumber() && widths.isArray()) {
        const auto first = static_cast<long long>(firstChar.getNumericValue());
        // Codes of simple fonts are one byte, so entries past 256 could never be looked up. With
        // /FirstChar 32, the first width belongs to code 32, the space.
        const int n = std::min(widths.getArrayNItems(), 256);
        for (int k = 0; k < n; ++k) {
            if (auto width = widths.getArrayItem(k); width.isNumber() && first + k >= 0 && first + k < 256) {
                metrics.widths[static_cast<unsigned>(first + k)] = width.getNumericValue();
            }
        }
    }
    return metrics;
}

enum class Kind : unsigned char {
    state,         // changes the graphics state; kept
    textPosition,  // moves the text position inside a text object; kept
    path,          // builds the current path; kept with its painting
    paint,         // paints (or only clips with) the current path
    show,          // shows text
    // From here to endMark the kinds come as openers and closers. They must nest properly, and
    // interpret links each opener to its closer.
    beginText,
    endText,
    save,
    restore,
    beginMark,
    endMark,
    draw,  // an image, a shading, an inline image
    form,  // a form XObject
};

// One operation of the content, or a run of neighbouring operations of one
// kind (paths, states) that are kept or left out together.
struct Operation {
    // An offset into Impl::content, where cut copies the bytes from. White space and comments
    // between two separate operations belong to neither.
    std::size_t begin = 0;  // bytes of the content, operands included
    std::size_t end = 0;
    Kind kind = Kind::state;
    bool paints = false;      // paint: fills or strokes (not only "n")
    bool clips = false;       // paint: the path also becomes the clip
    unsigned char quote = 0;  // show: 1 for ', 2 for "
    // -1 when the operation names nothing that may be pruned from the resources.
    int resource = -1;        // index into the names of resources used
    // For the " operator this is instead the index of its text in quoteReplacements.
    int link = -1;            // form: index into the forms; opener: index of its closer
    double advance = 0;       // show: how far the text moves, in thousandths of the font size
    // paint, show, draw, form: where it draws, clipped. Openers: where
    // everything up to their closer draws.
    Box box;
};

// What q saves and Q brings back. The text parameters belong to it, but the text matrices do not,
// so those live in interpret. The clip is a box in page space, at least as large as the true clip.
struct GraphicsState {
    Matrix ctm;
    Box clip;
    double lineWidth = 1;
    // Points into the font map of interpret, whose elements never move, or to the shared fallback.
    // Null until the first Tf.
    const FontMetrics* font = nullptr;
    double fontSize = 0;
    double charSpacing = 0;
    double wordSpacing = 0;
    double horizontalScale = 1;
    double leading = 0;
    double rise = 0;
};

// Resources that a cut form keeps only as far as its content names them.
constexpr const char* prunedCategories[] = {"/Font", "/XObject", "/ExtGState", "/Pattern", "/Shading"};

// An empty box adds nothing, so a group that drew nothing leaves the box around it unchanged.
Box unite(const Box& a, const Box& b)
{
    if (a.empty()) {
        return b;
    }
    if (b.empty()) {
        return a;
    }
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Looser than reaches, since a shared edge is enough. A group rejected by this test therefore
// holds nothing that reaches would accept.
bool touches(const Box& box, const Box& area)
{
    return !box.empty() && !area.empty() && box.x0 <= area.x1 && box.x1 >= area.x0 && box.y0 <= area.y1 &&
           box.y1 >= area.y0;
}

// An operand of a content-stream operator.
struct Operand {
    enum class Type : unsigned char { number, name, string, array, other };
    Type type = Type::other;
    double number = 0;
    std::string text;  // name (with its slash) or string bytes
    std::vector<Operand> items;
};

// The six white-space characters of PDF, which include the null byte. std::isspace has another set
// and follows the locale.
bool isSpace(unsigned char c)
{
    return c == 0 || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

// These end a word without white space, so (a)Tj and /F1 12 Tf/F2 both split correctly.
bool isDelimiter(unsigned char c)
{
    return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' ||
           c == '/' || c == '%';
}

// No content operator starts with one of these characters, so the first character of a token tells
// a number from an operator.
bool startsNumber(unsigned char c)
{
    return c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9');
}

int hexValue(unsigned char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// A small reader of content streams: numbers, names, strings, arrays,
// dictionaries (kept only as "other" operands), operators and inline images.
// Throws std::runtime_error on what it cannot read.
class ContentReader {
public:
    // Keeps only a view: the data must outlive the reader, and the operator names passed to visit
    // point into it.
    explicit ContentReader(std::string_view data) : data_(data) {}

    // Calls visit(operator, operands, count, begin, end) for every operator,
    // with where it lies in the data, its operands included. Inline images
    // come as the operator "BI".
    template <class Visit>
    void read(Visit&& visit)
    {
        // Meaningful only while count_ is above 0: where the first operand of the coming operator
        // starts.
        std::size_t operandsBegin = 0;
        while (true) {
            skipSpace();
            if (pos_ >= data_.size()) {
                break;
            }
            const std::size_t tokenBegin = pos_;
            const auto c = static_cast<unsigned char>(data_[pos_]);
            if (isDelimiter(c) || startsNumber(c)) {
                if (count_ == 0) {
                    operandsBegin = tokenBegin;
                }
                value(nextOperand(), 0);
                continue;
            }
            const std::string_view word = keyword();
            if (word == "true" || word == "false" || word == "null") {
                if (count_ == 0) {
                    operandsBegin = tokenBegin;
                }
                // Kept as an "other" operand so that the count and the begin position stay right.
                nextOperand();
                continue;
            }
            // Starting at the first operand makes the range a complete piece of content: for "1 0
            // 0 RG" it runs from the 1 to the G and can be copied as it is.
            const std::size_t begin = count_ == 0 ? tokenBegin : operandsBegin;
            if (word == "BI") {
                // The image's dictionary and data are passed over as raw bytes, since binary data
                // must not be read as tokens. The whole image still lies in the range handed to
                // visit.
                skipInlineImage();
                count_ = 0;
                visit(std::string_view("BI"), operands_.data(), std::size_t{0}, begin, pos_);
                continue;
            }
            // The operands belong to the reader and are overwritten by those of the next operator,
            // so visit must copy what it wants to keep.
            visit(word, operands_.data(), count_, begin, pos_);
            count_ = 0;
        }
        // A tail of operands means the content is cut short or misread, so reading fails and the
        // form is left whole.
        if (count_ != 0) {
            throw std::runtime_error("operands without an operator");
        }
    }

private:
    // Reuses the slots of earlier operators, so their strings and arrays keep their memory. The
    // reference holds only until the next call, which may make the vector grow; value does not
    // call this, so it can fill the slot in peace.
    Operand& nextOperand()
    {
        if (count_ == operands_.size()) {
            operands_.emplace_back();
        }
        auto& operand = operands_[count_++];
        operand.type = Operand::Type::other;
        operand.text.clear();
        operand.items.clear();
        return operand;
    }

    void skipSpace()
    {
        while (pos_ < data_.size()) {
            const auto c = static_cast<unsigned char>(data_[pos_]);
            if (isSpace(c)) {
                ++pos_;
            } else if (c == '%') {
                // Stops at the line end without consuming it; the outer loop then takes it as
                // white space.
                while (pos_ < data_.size() && data_[pos_] != '\n' && data_[pos_] != '\r') {
                    ++pos_;
                }
            } else {
                break;
            }
        }
    }

    std::string_view keyword()
    {
        const std::size_t begin = pos_;
        while (pos_ < data_.size()) {
            const auto c = static_cast<unsigned char>(data_[pos_]);
            if (isSpace(c) || isDelimiter(c)) {
                break;
            }
            ++pos_;
        }
        // An empty word would leave the position where it was, and callers that loop would never
        // end.
        if (pos_ == begin) {
            throw std::runtime_error("unexpected character");
        }
        return data_.substr(begin, pos_ - begin);
    }

    // Reads one operand at the current position into out, calling itself for arrays and
    // dictionaries. The caller hands over a cleared operand, as text and items are only added to.
    void value(Operand& out, int depth)
    {
        // Bounds the recursion, so deeply nested input fails with an exception and does not
        // exhaust the stack.
        if (depth > 32) {
            throw std::runtime_error("nesting too deep");
        }
        skipSpace();
        if (pos_ >= data_.size()) {
            throw std::runtime_error("truncated operand");
        }
        const auto c = static_cast<unsigned char>(data_[pos_]);
        if (c == '/') {
            ++pos_;
            out.type = Operand::Type::name;
            out.text = "/";
            while (pos_ < data_.size()) {
                const auto n = static_cast<unsigned char>(data_[pos_]);
                if (isSpace(n) || isDelimiter(n)) {
                    break;
                }
                // Looks for two hex digits after the current character; without both, # stands for
                // itself. Decoding makes /F#31 the same name as /F1, which the lookup in the
                // resources needs.
                const int high = pos_ + 2 < data_.size() ? hexValue(static_cast<unsigned char>(data_[pos_ + 1])) : -1;
                const int low = pos_ + 2 < data_.size() ? hexValue(static_cast<unsigned char>(data_[pos_ + 2])) : -1;
                if (n == '#' && high >= 0 && low >= 0) {
                    out.text += static_cast<char>(high * 16 + low);
                    pos_ += 3;
                    continue;
                }
                out.text += static_cast<char>(n);
                ++pos_;
            }
            return;
        }
        if (c == '(') {
            out.type = Operand::Type::string;
            literalString(out.text);
            return;
        }
        // Must come before the test for a single <, which would take a dictionary for a hex
        // string.
        if (c == '<' && pos_ + 1 < data_.size() && data_[pos_ + 1] == '<') {
            pos_ += 2;
            // One scratch operand for all keys and values; what gathers in it is thrown away, and
            // out keeps the type "other".
            Operand ignored;
            while (true) {
                skipSpace();
                if (pos_ + 1 < data_.size() && data_[pos_] == '>' && data_[pos_ + 1] == '>') {
                    pos_ += 2;
                    return;
                }
                if (pos_ >= data_.size()) {
                    throw std::runtime_error("unterminated dictionary");
                }
                if (!isDelimiter(static_cast<unsigned char>(data_[pos_])) &&
                    !startsNumber(static_cast<unsigned char>(data_[pos_]))) {
                    keyword();  // true, false, null
                    continue;
                }
                value(ignored, depth + 1);
            }
        }
        if (c == '<') {
            out.type = Operand::Type::string;
            hexString(out.text);
            return;
        }
        if (c == '[') {
            ++pos_;
            out.type = Operand::Type::array;
            while (true) {
                skipSpace();
                if (pos_ < data_.size() && data_[pos_] == ']') {
                    ++pos_;
                    return;
                }
                if (pos_ >= data_.size()) {
                    throw std::runtime_error("unterminated array");
                }
                // Added before the value is read, so a bare word such as null also takes its place
                // in the array as an "other" item.
                out.items.emplace_back();
                if (!isDelimiter(static_cast<unsigned char>(data_[pos_])) &&
                    !startsNumber(static_cast<unsigned char>(data_[pos_]))) {
                    keyword();  // true, false, null
                    continue;
                }
                value(out.items.back(), depth + 1);
            }
        }
        if (startsNumber(c)) {
            const std::string_view text = keyword();
            // Not strtod: it follows the process's locale.
            const char* first = text.data() + (text[0] == '+' ? 1 : 0);
            const char* last = text.data() + text.size();
            // The fixed format refuses exponents, which PDF numbers do not have, and from_chars
            // takes no leading plus, hence the skipped one. Requiring the end to match rejects
            // tokens like 1.2.3, of which only the front is a number.
            const auto [end, ec] = std::from_chars(first, last, out.number, std::chars_format::fixed);
            if (ec != std::errc() || end != last || !std::isfinite(out.number)) {
                throw std::runtime_error("bad number");
            }
            out.type = Operand::Type::number;
            return;
        }
        // A closing bracket without its opener, or a brace, ends up here.
        throw std::runtime_error("unexpected delimiter");
    }

    // Parentheses that balance inside the string belong to it, so (a(b)c) gives a(b)c and only the
    // outermost pair is dropped.
    void literalString(std::string& out)
    {
        ++pos_;  // (
        int nesting = 1;
        while (pos_ < data_.size()) {
            const char ch = data_[pos_++];
            if (ch == '(') {
                ++nesting;
            } else if (ch == ')') {
                if (--nesting == 0) {
                    return;
                }
            } else if (ch == '\\') {
                if (pos_ >= data_.size()) {
                    break;
                }
                const char e = data_[pos_++];
                if (e >= '0' && e <= '7') {
                    // One to three octal digits: \101 is 1*64 + 0*8 + 1 = 65, the letter A. Values
                    // over 255 lose their high bits.
                    int code = e - '0';
                    for (int k = 0; k < 2 && pos_ < data_.size() && data_[pos_] >= '0' && data_[pos_] <= '7'; ++k) {
                        code = code * 8 + (data_[pos_++] - '0');
                    }
                    out += static_cast<char>(code & 0xff);
                } else if (e == '\r') {
                    // A backslash before a line break joins the lines and adds nothing to the
                    // string; a carriage return with its line feed counts as one break.
                    if (pos_ < data_.size() && data_[pos_] == '\n') {
                        ++pos_;
                    }
                } else if (e != '\n') {
                    static constexpr std::string_view from = "nrtbf";
                    static constexpr std::string_view to = "\n\r\t\b\f";
                    // The two tables match by position. A character not listed stands for itself,
                    // which covers \( and \) and the doubled backslash.
                    const auto k = from.find(e);
                    out += k == std::string_view::npos ? e : to[k];
                }
                continue;
            }
            out += ch;
        }
        throw std::runtime_error("unterminated string");
    }

    void hexString(std::string& out)
    {
        ++pos_;  // <
        int high = -1;
        while (pos_ < data_.size()) {
            const auto ch = static_cast<unsigned char>(data_[pos_++]);
            if (ch == '>') {
                // An odd number of digits is filled up with a 0: <414> gives the bytes 0x41 and
                // 0x40.
                if (high >= 0) {
                    out += static_cast<char>(high << 4);
                }
                return;
            }
            if (isSpace(ch)) {
                continue;
            }
            const int v = hexValue(ch);
            if (v < 0) {
                throw std::runtime_error("bad hex string");
            }
            if (high < 0) {
                high = v;
            } else {
                out += static_cast<char>(high << 4 | v);
                high = -1;
            }
        }
        throw std::runtime_error("unterminated hex string");
    }

    // From after "BI" to after its "EI": the image's data ends at an "EI"
    // standing alone between white space.
    void skipInlineImage()
    {
        const auto id = data_.find("ID", pos_);
        if (id == std::string_view::npos) {
            throw std::runtime_error("inline image without data");
        }
        // Skips ID and the single white-space byte after it, which is not image data. It also
        // means there is a byte before any EI found from here.
        std::size_t at = id + 3;
        while (true) {
            const auto ei = data_.find("EI", at);
            if (ei == std::string_view::npos) {
                throw std::runtime_error("inline image without end");
            }
            const bool before = isSpace(static_cast<unsigned char>(data_[ei - 1]));
            const bool after = ei + 2 == data_.size() || isSpace(static_cast<unsigned char>(data_[ei + 2]));
            if (before && after) {
                pos_ = ei + 2;
                return;
            }
            at = ei + 2;
        }
    }

    std::string_view data_;
    std::size_t pos_ = 0;
    // Grows to the largest operand count met and is not shrunk; only the first count_ slots belong
    // to the current operator.
    std::vector<Operand> operands_;
    std::size_t count_ = 0;
};

// The last `count` operands before the last `skipLast` ones, as numbers.
bool numbers(const Operand* operands, std::size_t n, std::size_t count, double* out, std::size_t skipLast = 0)
{
    // Counting from the end ignores surplus operands in front. For the three operands of the "
    // operator, a count of 2 with skipLast 1 picks the first two. On false, out may be partly
    // written, so callers use it only on true.
    if (n < count + skipLast) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const auto& operand = operands[n - skipLast - count + i];
        if (operand.type != Operand::Type::number) {
            return false;
        }
        out[i] = operand.number;
    }
    return true;
}

// The last name wins, whatever follows it, so Tf finds its font although the size comes after. The
// pointer is good only during the visit.
const std::string* lastName(const Operand* operands, std::size_t n)
{
    for (std::size_t i = n; i-- > 0;) {
        if (operands[i].type == Operand::Type::name) {
            return &operands[i].text;
        }
    }
    return nullptr;
}

Matrix toMatrix(const double* v)
{
    return {v[0], v[1], v[2], v[3], v[4], v[5]};
}

// No /Matrix means the identity, while a malformed one gives nothing, so that the caller can tell
// the two apart and not guess where the form lies.
std::optional<Matrix> formMatrix(QPDFObjectHandle dict)
{
    auto matrix = dict.getKey("/Matrix");
    if (matrix.isNull()) {
        return Matrix{};
    }
    if (!matrix.isArray() || matrix.getArrayNItems() != 6) {
        return std::nullopt;
    }
    double v[6];
    for (int i = 0; i < 6; ++i) {
        auto item = matrix.getArrayItem(i);
        if (!item.isNumber() || !std::isfinite(item.getNumericValue())) {
            return std::nullopt;
        }
        v[i] = item.getNumericValue();
    }
    return toMatrix(v);
}

std::optional<Box> formBBox(QPDFObjectHandle dict)
{
    auto bbox = dict.getKey("/BBox");
    if (!bbox.isRectangle()) {
        return std::nullopt;
    }
    const auto r = bbox.getArrayAsRectangle();
    // The corners may be given in any order; sorting them keeps x0 <= x1 and y0 <= y1, which the
    // box tests expect.
    Box box{std::min(r.llx, r.urx), std::min(r.lly, r.ury), std::max(r.llx, r.urx), std::max(r.lly, r.ury)};
    if (!finite(box)) {
        return std::nullopt;
    }
    return box;
}

}  // namespace

// One form with its recorded operations. Interpretation happens once, in the constructor; after
// that a band leaves the record alone and at most adds slicers to the forms inside.
struct ContentSlicer::Impl {
    // A form XObject the content draws, with what it needs to be cut.
    struct FormUse {
        QPDFObjectHandle stream;
        std::string name;
        Matrix ctm;  // form space to page space
        // The clip in force where the form is drawn, in page space; the form's own /BBox narrows
        // it when its slicer interprets it.
        Box clip;
        std::unique_ptr<ContentSlicer> slicer;  // made when a band cuts through the form
    };

    QPDFObjectHandle form;
    QPDFObjectHandle resources;
    // The decoded content. Byte ranges of the operations refer to it, so it must not change once
    // they are recorded.
    std::string content;
    std::vector<Operation> operations;
    std::vector<FormUse> forms;
    // Each pair appears once; Operation::resource is an index into this list.
    std::vector<std::pair<std::string, std::string>> resourceNames;  // category, name
    std::vector<std::string> quoteReplacements;                      // " operations: what stands for them
    // 0 for the outermost form, one more for each form inside.
    int depth = 0;
    // True only after a complete and balanced reading; formFor cuts nothing without it.
    bool ok = false;

    Impl(QPDFObjectHandle f, const Matrix& ctm, const Box& clip, int d) : form(std::move(f)), depth(d)
    {
        try {
            interpret(ctm, clip);
        } catch (const std::exception&) {
            ok = false;
        }
        // Drops a partial record, including after an exception half way through, so no band is cut
        // from content that was only partly understood.
        if (!ok) {
            operations.clear();
            forms.clear();
            content.clear();
        }
    }

    void interpret(const Matrix& initialCTM, const Box& initialClip);
    std::optional<std::string> cut(const Band& band, std::map<std::string, QPDFObjectHandle>& replacedForms,
                                   std::set<int>& used, bool& droppedSomething);
    QPDFObjectHandle formFor(const Band& band);
};

void ContentSlicer::Impl::interpret(const Matrix& initialCTM, const Box& initialClip)
{
    if (!form.isStream()) {
        return;
    }
    auto dict = form.getDict();
    // The /BBox is the first clip, so without a valid one there are no bounds to start from and
    // the form stays uncut.
    const auto bbox = formBBox(dict);
    if (!bbox) {
        return;
    }
    resources = dict.getKey("/Resources");
    auto fontResources = resources.isDictionary() ? resources.getKey("/Font") : QPDFObjectHandle::newNull();
    auto xobjectResources = resources.isDictionary() ? resources.getKey("/XObject") : QPDFObjectHandle::newNull();

    // From here on the content is plain decoded bytes, which is why formFor leaves the old filter
    // entries behind.
    const auto data = form.getStreamData(qpdf_dl_specialized);
    content.assign(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
    // A rough guess at the number of operations, only to save reallocations.
    operations.reserve(content.size() / 24 + 16);

    std::map<std::string, FontMetrics> fonts;
    std::map<std::pair<std::string, std::string>, int> resourceIndex;
    // Gives each name of a category one index, however often it is used, and -1 when the operator
    // had no name.
    auto resourceUse = [&](const char* category, const std::string* name) {
        if (name == nullptr) {
            return -1;
        }
        auto [it, added] = resourceIndex.emplace(std::pair{std::string(category), *name},
                                                 static_cast<int>(resourceNames.size()));
        if (added) {
            resourceNames.emplace_back(category, *name);
        }
        return it->second;
    };

    GraphicsState gs;
    gs.ctm = initialCTM;
    // Everything is measured in page space. The form can show only inside its own /BBox and inside
    // the clip it was drawn under.
    gs.clip = intersection(transformed(*bbox, initialCTM), initialClip);
    std::vector<GraphicsState> stack;
    std::vector<std::size_t> openers;  // operations not yet closed
    // The matrices of the text position and of the start of the line. Being outside GraphicsState,
    // they are not restored by Q.
    Matrix tm;
    Matrix tlm;
    // Bounds of the current path in page space. Points are transformed as they are added, so a
    // later cm does not move them.
    Box path;
    bool pendingClip = false;
    bool inText = false;
    // Set on content that does not nest. The visitor cannot stop the reader, so it ignores
    // everything after that.
    bool broken = false;

    // The returned reference lasts only until the next add, which may move the vector. Operations
    // with a resource are never merged, as each records a single one.
    auto add = [&](Kind kind, std::size_t begin, std::size_t end, int resource = -1) -> Operation& {
        // Neighbouring runs of paths or of states that name no resource go
        // together.
        if (resource < 0 && (kind == Kind::path || kind == Kind::state || kind == Kind::textPosition) &&
            !operations.empty()) {
            auto& last = operations.back();
            if (last.kind == kind && last.resource < 0) {
                last.end = end;
                return last;
            }
        }
        Operation op;
        op.begin = begin;
        op.end = end;
        op.kind = kind;
        op.resource = resource;
        operations.push_back(op);
        return operations.back();
    };
    // A drawing's box counts for every group around it.
    auto drew = [&](const Box& box) {
        // Tells only the innermost group; close hands the box outward from there.
        if (!openers.empty()) {
            auto& opener = operations[openers.back()];
            opener.box = unite(opener.box, box);
        }
    };
    auto open = [&](Kind kind, std::size_t begin, std::size_t end) {
        add(kind, begin, end);
        // Stored as an index, since a pointer would not survive the vector growing.
        openers.push_back(operations.size() - 1);
    };
    auto close = [&](Kind opener, Kind kind, std::size_t begin, std::size_t end) {
        // The closer must match the innermost opener. In BT BMC ET EMC the ET meets an open mark,
        // so the content counts as broken and is not cut.
        if (openers.empty() || operations[openers.back()].kind != opener) {
            broken = true;
            return;
        }
        add(kind, begin, end);
        const auto index = openers.back();
        openers.pop_back();
        operations[index].link = static_cast<int>(operations.size() - 1);
        // Passes the finished group's box to the group around it, so every opener ends up covering
        // all that is drawn inside it.
        drew(operations[index].box);
    };
    auto pathPoint = [&](double x, double y) {
        const auto [px, py] = gs.ctm.apply(x, y);
        include(path, px, py);
    };
    auto moveToNextLine = [&](double tx, double ty) {
        // Starts from the beginning of the line, not from where the last text ended, and measures
        // in the units of the old line matrix.
        tlm = translation(tx, ty).then(tlm);
        tm = tlm;
    };
    static const FontMetrics noFont;

    ContentReader(content).read([&](std::string_view o, const Operand* operands, std::size_t n, std::size_t begin,
                                     std::size_t end) {
        if (broken) {
            return;
        }
        double v[6];
        if (o == "q") {
            stack.push_back(gs);
            open(Kind::save, begin, end);
        } else if (o == "Q") {
            if (stack.empty()) {
                broken = true;  // unbalanced: not cut
                return;
            }
            gs = stack.back();
            stack.pop_back();
            close(Kind::save, Kind::restore, begin, end);
        } else if (o == "cm") {
            if (numbers(operands, n, 6, v)) {
                // The new matrix applies first and the old one after it, so the offsets in cm are
                // measured in the coordinates valid before it.
                gs.ctm = toMatrix(v).then(gs.ctm);
            }
            add(Kind::state, begin, end);
        } else if (o == "w") {
            if (numbers(operands, n, 1, v)) {
                gs.lineWidth = v[0];
            }
            add(Kind::state, begin, end);
        } else if (o == "m" || o == "l") {
            if (numbers(operands, n, 2, v)) {
                pathPoint(v[0], v[1]);
            }
            add(Kind::path, begin, end);
        } else if (o == "c") {
            if (numbers(operands, n, 6, v)) {
                // A Bézier curve stays within the hull of its control points, so taking them all
                // in gives a box that surely holds it, if sometimes a larger one.
                pathPoint(v[0], v[1]);
                pathPoint(v[2], v[3]);
                pathPoint(v[4], v[5]);
            }
            add(Kind::path, begin, end);
        } else if (o == "v" || o == "y") {
            if (numbers(operands, n, 4, v)) {
                // The point that v and y leave out repeats the current point or the end point,
                // which the box already has.
                pathPoint(v[0], v[1]);
                pathPoint(v[2], v[3]);
            }
            add(Kind::path, begin, end);
        } else if (o == "re") {
            if (numbers(operands, n, 4, v)) {
                // All four corners count, because the matrix may turn the rectangle, and negative
                // widths or heights need no special case.
                pathPoint(v[0], v[1]);
                pathPoint(v[0] + v[2], v[1]);
                pathPoint(v[0], v[1] + v[3]);
                pathPoint(v[0] + v[2], v[1] + v[3]);
            }
            add(Kind::path, begin, end);
        } else if (o == "h") {
            add(Kind::path, begin, end);
        } else if (o == "W" || o == "W*") {
            // The clip takes effect only at the next painting operator, so it is noted here.
            // Recorded as part of the path, the W travels with it wherever cut copies the path.
            pendingClip = true;
            add(Kind::path, begin, end);
        } else if (o == "S" || o == "s" || o == "f" || o == "F" || o == "f*" || o == "B" || o == "B*" || o == "b" ||
                   o == "b*" || o == "n") {
            auto& op = add(Kind::paint, begin, end);
            op.paints = o != "n";
            op.clips = pendingClip;
            const bool strokes = o == "S" || o == "s" || o == "B" || o == "B*" || o == "b" || o == "b*";
            // A stroke reaches half its width beyond the path, with widths under 1 counted as 1: a
            // width of 4 under a scale of 2 adds 4 page units on each side.
            const Box painted = strokes ? grown(path, std::max(gs.lineWidth, 1.0) * gs.ctm.lengthScale() / 2) : path;
            if (op.paints) {
                op.box = intersection(painted, gs.clip);
                drew(op.box);
            }
            if (pendingClip) {
                // Comes after the painting box is worked out, because the new clip affects only
                // what follows. The path's bounding box stands for its outline, so the clip may be
                // judged too wide but never too narrow.
                gs.clip = intersection(gs.clip, path);
            }
            path = {};
            pendingClip = false;
        } else if (o == "BT") {
            if (inText) {
                broken = true;
                return;
            }
            inText = true;
            // Each text object starts from the identity matrices, which is why a whole one can be
            // left out without disturbing the positions in the next.
            tm = {};
            tlm = {};
            open(Kind::beginText, begin, end);
        } else if (o == "ET") {
            if (!inText) {
                broken = true;
                return;
            }
            inText = false;
            close(Kind::beginText, Kind::endText, begin, end);
        } else if (o == "Tf") {
            if (numbers(operands, n, 1, v)) {
                gs.fontSize = v[0];
            }
            const auto* name = lastName(operands, n);
            // The fallback holds when Tf names no font; otherwise the metrics are read once per
            // name and shared.
            gs.font = &noFont;
            if (name != nullptr) {
                auto found = fonts.find(*name);
                if (found == fonts.end()) {
                    found = fonts
                                .emplace(*name, readFontMetrics(fontResources.isDictionary()
                                                                    ? fontResources.getKey(*name)
                                                                    : QPDFObjectHandle::newNull()))
                                .first;
                }
                gs.font = &found->second;
            }
            add(Kind::state, begin, end, resourceUse("/Font", name));
        } else if (o == "Tc" || o == "Tw" || o == "Tz" || o == "TL" || o == "Ts") {
            if (numbers(operands, n, 1, v)) {
                if (o == "Tc") {
                    gs.charSpacing = v[0];
                } else if (o == "Tw") {
                    gs.wordSpacing = v[0];
                } else if (o == "Tz") {
                    gs.horizontalScale = v[0] / 100;
                } else if (o == "TL") {
                    gs.leading = v[0];
                } else {
                    gs.rise = v[0];
                }
            }
            add(Kind::state, begin, end);
        } else if (o == "Td" || o == "TD") {
            if (numbers(operands, n, 2, v)) {
                if (o == "TD") {
                    // TD sets the leading as well: "0 -14 TD" makes it 14, so a later T* moves
                    // down by another 14.
                    gs.leading = -v[1];
                }
                moveToNextLine(v[0], v[1]);
            }
            add(Kind::textPosition, begin, end);
        } else if (o == "Tm") {
            if (numbers(operands, n, 6, v)) {
                tm = toMatrix(v);
                tlm = tm;
            }
            add(Kind::textPosition, begin, end);
        } else if (o == "T*") {
            moveToNextLine(0, -gs.leading);
            add(Kind::textPosition, begin, end);
        } else if (o == "Tj" || o == "TJ" || o == "'" || o == "\"") {
            // Text outside a text object, or without an operand, cannot be placed, so the form is
            // not cut.
            if (!inText || n == 0) {
                broken = true;
                return;
            }
            unsigned char quote = 0;
            std::string quoteReplacement;
            if (o == "'") {
                quote = 1;
                // ' moves to the next line before it shows its text, so the move must come before
                // the box is worked out.
                moveToNextLine(0, -gs.leading);
            } else if (o == "\"") {
                if (!numbers(operands, n, 2, v, 1)) {
                    broken = true;
                    return;
                }
                gs.wordSpacing = v[0];
                gs.charSpacing = v[1];
                moveToNextLine(0, -gs.leading);
                quote = 2;
                // Stands for the operator when its text is dropped but the text object stays: 3 1
                // (x) " becomes 3 Tw 1 Tc T*, keeping the spacing and the line move for the text
                // after it.
                quoteReplacement = pdfNumber(v[0]) + " Tw " + pdfNumber(v[1]) + " Tc T*\n";
            }
            const auto& font = gs.font != nullptr ? *gs.font : noFont;
            const double size = gs.fontSize;
            const double scale = gs.horizontalScale;
            double advance = 0;
            auto run = [&](const Operand& part) {
                if (part.type == Operand::Type::number) {
                    // Numbers in a TJ array are subtracted, in thousandths of the font size: -500
                    // at size 12 moves 6 units forward.
                    advance -= part.number / 1000 * size * scale;
                    return;
                }
                if (part.type != Operand::Type::string) {
                    return;
                }
                const std::string& bytes = part.text;
                const std::size_t step = static_cast<std::size_t>(font.bytesPerCode);
                // Builds each code from its bytes, high byte first. An odd byte at the end of a
                // two-byte string is ignored.
                for (std::size_t i = 0; i + step <= bytes.size(); i += step) {
                    unsigned code = 0;
                    for (std::size_t k = 0; k < step; ++k) {
                        code = code << 8 | static_cast<unsigned char>(bytes[i + k]);
                    }
                    // A width of 500 at size 12 gives 500 * 0.001 * 12 = 6, before character
                    // spacing and horizontal scaling.
                    double glyph = font.width(code) * font.widthScale * size + gs.charSpacing;
                    // The PDF standard applies word spacing only to the single-byte code 32, not
                    // to a two-byte code of the same value.
                    if (step == 1 && code == 32) {
                        glyph += gs.wordSpacing;
                    }
                    advance += glyph * scale;
                }
            };
            const auto& last = operands[n - 1];
            if (last.type == Operand::Type::array) {
                for (const auto& item : last.items) {
                    run(item);
                }
            } else {
                run(last);
            }
            // The text's box in text space, from the current position to where it ends. The minima
            // and maxima keep it upright when the text runs backwards or the font size is
            // negative.
            const Box extent{std::min(0.0, advance), gs.rise + std::min(glyphDescent * size, glyphAscent * size),
                             std::max(0.0, advance), gs.rise + std::max(glyphDescent * size, glyphAscent * size)};
            auto& op = add(Kind::show, begin, end);
            op.quote = quote;
            op.box = intersection(transformed(extent, tm.then(gs.ctm)), gs.clip);
            // Undoes the font size and scaling to get TJ units: 6 units at size 12 are 500. A size
            // or scale of 0 would divide by zero, and such text does not move in these units
            // anyway.
            op.advance = size * scale != 0 ? advance / (size * scale) * 1000 : 0;
            if (quote == 2) {
                op.link = static_cast<int>(quoteReplacements.size());
                quoteReplacements.push_back(std::move(quoteReplacement));
            }
            drew(op.box);
            // Moves the text matrix but not the line matrix, so the next Td or T* still counts
            // from the start of the line.
            tm = translation(advance, 0).then(tm);
        } else if (o == "Do") {
            const auto* name = lastName(operands, n);
            auto xobject = name != nullptr && xobjectResources.isDictionary() ? xobjectResources.getKey(*name)
                                                                              : QPDFObjectHandle::newNull();
            const bool isForm = xobject.isStream() && xobject.getDict().getKey("/Subtype").isNameAndEquals("/Form");
            auto& op = add(isForm ? Kind::form : Kind::draw, begin, end, resourceUse("/XObject", name));
            if (isForm) {
                auto xdict = xobject.getDict();
                const auto matrix = formMatrix(xdict);
                const auto box = formBBox(xdict);
                if (!matrix || !box) {
                    // A form that cannot be placed is treated as an opaque drawing that may fill
                    // the clip, so it is kept whole wherever the clip reaches the band.
                    op.kind = Kind::draw;
                    op.box = gs.clip;
                } else {
                    // The form's own matrix applies first, then the one in force at the Do.
                    const Matrix toPage = matrix->then(gs.ctm);
                    op.box = intersection(transformed(*box, toPage), gs.clip);
                    op.link = static_cast<int>(forms.size());
                    forms.push_back({xobject, *name, toPage, gs.clip, nullptr});
                }
            } else if (xobject.isStream()) {
                // An image fills the unit square of the current coordinates, whatever its size in
                // pixels.
                op.box = intersection(transformed(Box{0, 0, 1, 1}, gs.ctm), gs.clip);
            } else {
                op.box = gs.clip;  // unknown: wherever it may draw
            }
            drew(op.box);
        } else if (o == "BI") {
            auto& op = add(Kind::draw, begin, end);
            op.box = intersection(transformed(Box{0, 0, 1, 1}, gs.ctm), gs.clip);
            drew(op.box);
        } else if (o == "sh") {
            auto& op = add(Kind::draw, begin, end, resourceUse("/Shading", lastName(operands, n)));
            // A shading paints everything within the clip, so the clip is its box.
            op.box = gs.clip;
            drew(op.box);
        } else if (o == "BDC" || o == "BMC") {
            open(Kind::beginMark, begin, end);
        } else if (o == "EMC") {
            close(Kind::beginMark, Kind::endMark, begin, end);
        } else if (o == "gs") {
            add(Kind::state, begin, end, resourceUse("/ExtGState", lastName(operands, n)));
        } else if (o == "scn" || o == "SCN") {
            // A name as the last operand selects a pattern from the resources; otherwise the
            // operands are only colour components.
            const bool pattern = n > 0 && operands[n - 1].type == Operand::Type::name;
            add(Kind::state, begin, end, pattern ? resourceUse("/Pattern", &operands[n - 1].text) : -1);
        } else {
            // Unlisted operators are kept as state. Names given to cs and CS need no record,
            // because /ColorSpace is not a pruned category and is kept in full.
            add(Kind::state, begin, end);
        }
    });
    // Only a complete structure may be cut: groups left open at the end could not be closed in the
    // copy.
    ok = !broken && stack.empty() && openers.empty() && !inText;
}

// Replays the operations for one band through a stack of frames, one per open group, each
// gathering its own output until its closer decides what becomes of it. Returns the new content,
// or nothing if the groups do not match. The reference parameters receive the cut nested forms,
// the resources still used, and whether anything really changed.
std::optional<std::string> ContentSlicer::Impl::cut(const Band& band,
                                                    std::map<std::string, QPDFObjectHandle>& replacedForms,
                                                    std::set<int>& used, bool& droppedSomething)
{
    struct Frame {
        Kind kind = Kind::state;
        std::size_t opener = 0;
        std::string text;     // everything emitted inside
        std::string persist;  // the state it leaves behind when dropped (text objects, marks)
        // Set only by something that is drawn, so a group holding just state or text moves counts
        // as empty.
        bool drawn = false;
        std::vector<int> uses;  // resources of what it emitted
        std::vector<int> persistUses;
    };
    // The first frame is the content itself. It is never closed, and its text becomes the result.
    std::vector<Frame> frames(1);
    // Held back until the painting operator, since only that tells whether the path is needed.
    std::string pending;  // the path being built

    auto append = [&](std::string& to, const Operation& op) {
        to.append(content, op.begin, op.end - op.begin);
        // The range ends right after the operator, so without a separator two operators would run
        // together.
        to += '\n';
    };
    auto emit = [&](const Operation& op, bool persists) {
        auto& top = frames.back();
        append(top.text, op);
        if (op.resource >= 0) {
            top.uses.push_back(op.resource);
        }
        // State is written twice: in its place for the case that the group stays, and in persist
        // for the case that it goes.
        if (persists) {
            append(top.persist, op);
            if (op.resource >= 0) {
                top.persistUses.push_back(op.resource);
            }
        }
    };
    auto drawn = [&](const Operation& op) {
        emit(op, false);
        frames.back().drawn = true;
    };
    auto merge = [](std::vector<int>& into, const std::vector<int>& from) {
        into.insert(into.end(), from.begin(), from.end());
    };
    // Closes the innermost group: kept whole when it drew something, else
    // only what it leaves behind (nothing for q...Q, which restores the
    // whole graphics state).
    auto close = [&](const Operation& closer) -> bool {
        // The bottom frame has no opener, so a closer here has nothing to close.
        if (frames.size() < 2) {
            return false;
        }
        Frame frame = std::move(frames.back());
        frames.pop_back();
        auto& parent = frames.back();
        const auto& opener = operations[frame.opener];
        const bool marks = frame.kind == Kind::beginMark;
        if (frame.drawn) {
            append(parent.text, opener);
            parent.text += frame.text;
            append(parent.text, closer);
            merge(parent.uses, frame.uses);
            // What is kept inside keeps every group around it, up to the outermost.
            parent.drawn = true;
        } else if (marks) {
            // Marks save no state: all of the inside stays, text positions
            // included, without the marks.
            parent.text += frame.text;
            merge(parent.uses, frame.uses);
        } else if (frame.kind == Kind::beginText) {
            // A dropped text object still sets state for later ones: from BT /F1 12 Tf (a) Tj ET
            // the "/F1 12 Tf" stays. Its text positions may go, as the next BT resets them.
            parent.text += frame.persist;
            merge(parent.uses, frame.persistUses);
        }
        // Passed on as well, so that the state also survives if the parent is dropped in its turn.
        // A q group ends the chain, since its Q undoes the state.
        if (frame.kind != Kind::save) {
            parent.persist += frame.persist;
            merge(parent.persistUses, frame.persistUses);
        }
        return true;
    };

    for (std::size_t i = 0; i < operations.size(); ++i) {
        const auto& op = operations[i];
        switch (op.kind) {
        case Kind::save:
            // The opener's box covers every drawing inside, so a miss here rules them all out at
            // once. Leaving out a group that shows nothing does not count as a change.
            if (!touches(op.box, band.area) && op.link > 0) {
                // Nothing inside reaches the band: the whole q...Q goes.
                droppedSomething = droppedSomething || !op.box.empty();
                // Jumps to the matching Q; the loop's own step then goes past it.
                i = static_cast<std::size_t>(op.link);
                break;
            }
            [[fallthrough]];
        // Text objects and marks cannot be skipped ahead like q, because state set inside them
        // lasts beyond their end. They are always replayed, and close decides.
        case Kind::beginText:
        case Kind::beginMark: {
            Frame frame;
            frame.kind = op.kind;
            frame.opener = i;
            frames.push_back(std::move(frame));
            break;
        }
        case Kind::restore:
        case Kind::endText:
        case Kind::endMark:
            if (!close(op)) {
                return std::nullopt;
            }
            break;
        case Kind::state:
            // State is kept wherever the replay meets it, as later drawing may depend on it.
            emit(op, true);
            break;
        case Kind::textPosition:
            emit(op, false);
            break;
        case Kind::path:
            append(pending, op);
            break;
        case Kind::paint:
            if (op.paints && reaches(op.box, band)) {
                // The path goes in only now, directly before the operator that paints it.
                frames.back().text += pending;
                drawn(op);
            } else {
                droppedSomething = droppedSomething || op.paints;
                // A W is already among the pending bytes; n ends the path without painting, so
                // only the clip takes effect.
                if (op.clips) {
                    // The path still clips what follows.
                    frames.back().text += pending + "n\n";
                }
            }
            // A painting operator ends the path whether or not it was kept; otherwise the next
            // path would begin with this one.
            pending.clear();
            break;
        case Kind::show:
            // Text is kept or dropped by whole show operations, so a run across two bands is not
            // split.
            if (holdsMiddle(op.box, band)) {
                drawn(op);
            } else {
                // Moves the text position as the text would have.
                droppedSomething = true;
                auto& text = frames.back().text;
                if (op.quote == 1) {
                    text += "T*\n";
                } else if (op.quote == 2) {
                    text += quoteReplacements[static_cast<std::size_t>(op.link)];
                }
                // Fills the gap with an empty move. TJ subtracts, hence the sign: an advance of
                // 500 becomes [-500] TJ and moves half an em forward. It does not mark the frame
                // as drawn, so a text object left with nothing but gaps is dropped.
                if (op.advance != 0) {
                    text += "[" + pdfNumber(-op.advance) + "] TJ\n";
                }
            }
            break;
        case Kind::draw:
            if (reaches(op.box, band)) {
                drawn(op);
            } else {
                droppedSomething = true;
            }
            break;
        case Kind::form: {
            if (!reaches(op.box, band)) {
                droppedSomething = true;
                break;
            }
            auto& use = forms[static_cast<std::size_t>(op.link)];
            // A form wholly inside the band needs no cutting. The depth limit also ends the
            // recursion for a form that draws itself.
            if (!inside(op.box, band) && depth < maxFormDepth) {
                if (!use.slicer) {
                    // Made on first need and kept with the form, so later bands reuse its
                    // interpretation.
                    use.slicer = std::unique_ptr<ContentSlicer>(
                        new ContentSlicer(std::make_unique<Impl>(use.stream, use.ctm, use.clip, depth + 1)));
                }
                auto cutForm = use.slicer->formFor(band);
                // The same object coming back means nothing was cut inside. A new one counts as a
                // change even if every byte at this level stays, since only a new stream can carry
                // the changed resources.
                if (!cutForm.isSameObjectAs(use.stream)) {
                    replacedForms[use.name] = cutForm;
                    droppedSomething = true;
                }
            }
            drawn(op);
            break;
        }
        }
    }
    if (frames.size() != 1) {
        return std::nullopt;
    }
    // Only the bottom frame's list counts: resources of dropped groups never reached it.
    used.insert(frames.front().uses.begin(), frames.front().uses.end());
    return std::move(frames.front().text);
}

// Returns the original stream itself when nothing is left out or cutting is not possible, and a
// new stream otherwise. Callers can tell the two apart with isSameObjectAs.
QPDFObjectHandle ContentSlicer::Impl::formFor(const Band& band)
{
    if (!ok) {
        return form;
    }
    std::map<std::string, QPDFObjectHandle> replacedForms;
    std::set<int> used;
    bool dropped = false;
    auto cutContent = cut(band, replacedForms, used, dropped);
    if (!cutContent || !dropped) {
        return form;
    }

    // A new stream must be created in the document that owns the form; a form without an owner
    // stays as it is.
    auto* pdf = form.getOwningQPDF();
    if (pdf == nullptr) {
        return form;
    }
    auto dict = form.getDict();
    auto cutForm = QPDFObjectHandle::newStream(pdf, *cutContent);
    auto cutDict = cutForm.getDict();
    for (const auto& key : dict.getKeys()) {
        // Length and filters describe the old bytes, and the resources are rebuilt below. All else
        // is copied, /BBox and /Matrix included, so the cut form lies exactly where the original
        // did.
        if (key != "/Length" && key != "/Filter" && key != "/DecodeParms" && key != "/Resources") {
            cutDict.replaceKey(key, dict.getKey(key));
        }
    }
    if (resources.isDictionary()) {
        std::set<std::pair<std::string, std::string>> usedNames;
        for (const int index : used) {
            usedNames.insert(resourceNames[static_cast<std::size_t>(index)]);
        }
        // The same fonts, images and states, named as before; only those the
        // cut content uses, and cut forms in place of the forms it cut.
        auto cutResources = QPDFObjectHandle::newDictionary();
        for (const auto& category : resources.getKeys()) {
            auto entries = resources.getKey(category);
            const bool pruned = std::find_if(std::begin(prunedCategories), std::end(prunedCategories),
                                             [&](const char* c) { return category == c; }) !=
                                std::end(prunedCategories);
            // Categories whose use is not recorded, such as /ColorSpace or /Properties, are taken
            // over whole, because nothing here could tell which of their entries are needed.
            if (!pruned || !entries.isDictionary()) {
                cutResources.replaceKey(category, entries);
                continue;
            }
            auto kept = QPDFObjectHandle::newDictionary();
            for (const auto& name : entries.getKeys()) {
                if (usedNames.count({category, name}) == 0) {
                    continue;
                }
                // The category is checked because names are unique only within one: a font may
                // share its name with a cut form.
                auto replaced = category == "/XObject" ? replacedForms.find(name) : replacedForms.end();
                kept.replaceKey(name, replaced != replacedForms.end() ? replaced->second : entries.getKey(name));
            }
            if (!kept.getKeys().empty()) {
                cutResources.replaceKey(category, kept);
            }
        }
        cutDict.replaceKey("/Resources", cutResources);
    }
    return cutForm;
}

ContentSlicer::ContentSlicer(QPDFObjectHandle form)
{
    if (form.isInitialized()) {
        // Starts from the identity, without applying the form's own /Matrix, so bands are given in
        // the coordinates of the form's content. The huge box stands for no clip, with finite
        // edges so that the arithmetic on it stays finite.
        impl_ = std::make_unique<Impl>(std::move(form), Matrix{}, Box{-1e12, -1e12, 1e12, 1e12}, 0);
    }
}

ContentSlicer::ContentSlicer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because Impl must be a complete type where the unique_ptr deletes it.
ContentSlicer::~ContentSlicer() = default;

QPDFObjectHandle ContentSlicer::formFor(const Band& band)
{
    // Without a form to begin with, the result is an uninitialised handle.
    return impl_ ? impl_->formFor(band) : QPDFObjectHandle();
}

// False does not stop formFor from being called; it then hands back the form unchanged.
bool ContentSlicer::interpreted() const
{
    return impl_ && impl_->ok;
}

std::string pdfNumber(double value, int decimals)
{
    if (!std::isfinite(value)) {
        // PDF has no way to write infinities or NaN, so they become 0.
        value = 0;
    }
    char buffer[64];
    // Fixed notation, since PDF numbers take no exponent, and independent of the locale, which
    // could otherwise put a comma for the point. A value too long for the buffer, such as 1e100,
    // gives "0".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (ec != std::errc()) {
        return "0";
    }
    std::string text(buffer, end);
    // Trims only when there is a decimal point, or 100 would shrink to 1. So 12.500 becomes 12.5,
    // and 3.000 becomes 3, losing the point as well.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') {
            text.pop_back();
        }
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    // Small negative values round to a negative zero: -0.0001 with three decimals is -0.000,
    // trimmed to -0.
    return text == "-0" ? "0" : text;
}

}  // namespace quorvane::pdfcontent
