/*
 * Builds A4 pages with a footer from printed PDFs, and cuts rectangles out of a printed document.
 * Sources are opened from memory, a source page becomes a form XObject, and an output page draws
 * that form moved and clipped. assemblePagedPDF places ready-made pieces, while sliceTallPDF and
 * PrintedDocument::crop first have a ContentSlicer reduce the form to the band they need. Document
 * offsets run down from the top but PDF coordinates run up from the bottom, so the placement
 * arithmetic flips between the two. Sources must stay open until the output is written, because
 * copied streams may still be read from them.
 */
#include "QuorvaneCore/Reports/PDFPageAssembly.hpp"

#include "QuorvaneCore/Reports/PDFContentSlicing.hpp"
#include "QuorvaneCore/Reports/PDFPageLayout.hpp"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace quorvane::ReportGenerator {

namespace {

// Glyph widths in thousandths of the font size for codes 32 to 255, hence 224 entries; the entry
// for code c is at c - 32.
constexpr std::array<unsigned short, 224> helveticaWidths{
#include "QuorvaneCore/Reports/HelveticaWidths.inc"
};

// Footer appearance.
constexpr double footerFontSize = 7.5;
constexpr double footerBaseline = 7;
constexpr double footerLeft = 10;
constexpr double footerRight = pdfpage::width - 10;  // 585.28
// A fixed start 10 points left of the page's middle. The page number is not measured, so a longer
// text such as "10 / 12" grows to the right from here.
constexpr double footerPageNumberX = pdfpage::width / 2 - 10;  // 287.64
constexpr double footerRuleY = 20;
// The resource name that footerContent selects and OutputPDF::addPage defines; a page with a
// footer needs both to agree.
constexpr const char* footerFont = "/QvFooterFont";

std::string num(double value)
{
    return pdfcontent::pdfNumber(value);
}

// A PDF literal string of WinAnsi bytes.
std::string pdfString(std::string_view bytes)
{
    std::string out = "(";
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        // Unescaped parentheses would open or close the literal and a backslash would start an
        // escape.
        if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            // Three octal digits are written even for small codes, so a digit that follows in the
            // text cannot be read as part of the escape. Byte 0xE9 gives 3, 5 and 1, that is \351.
            const char octal[] = {'\\', static_cast<char>('0' + (c >> 6)), static_cast<char>('0' + ((c >> 3) & 7)),
                                  static_cast<char>('0' + (c & 7))};
            out.append(octal, sizeof octal);
        } else {
            out += static_cast<char>(c);
        }
    }
    out += ')';
    return out;
}

// Content stream operators for one footer: a light grey rule, then three texts in darker grey. The
// enclosing q and Q keep colour and line width from leaking into anything drawn after it. The page
// that uses it must be added with the footer font in its resources.
std::string footerContent(std::size_t pageNumber, std::size_t pageCount, std::string_view winAnsiDate)
{
    const std::string pageText = std::to_string(pageNumber) + " / " + std::to_string(pageCount);
    // Right-aligns the date by subtracting its measured width: a date 85.28 points wide starts at
    // 585.28 - 85.28 = 500. The measurement needs the same WinAnsi bytes and font size that are
    // drawn.
    const double dateX = footerRight - helveticaTextWidth(winAnsiDate, footerFontSize);
    std::string s;
    s += "q\n0.8 G 0.5 w " + num(footerLeft) + ' ' + num(footerRuleY) + " m " + num(footerRight) + ' ' +
         num(footerRuleY) + " l S\n";
    s += "0.55 g BT " + std::string(footerFont) + ' ' + num(footerFontSize) + " Tf\n";
    // Tm sets an absolute position rather than moving on from the previous text, so the three
    // texts do not depend on each other's widths.
    s += "1 0 0 1 " + num(footerLeft) + ' ' + num(footerBaseline) + " Tm " + pdfString("Quorvane") + " Tj\n";
    s += "1 0 0 1 " + num(footerPageNumberX) + ' ' + num(footerBaseline) + " Tm " + pdfString(pageText) + " Tj\n";
    s += "1 0 0 1 " + num(dateX) + ' ' + num(footerBaseline) + " Tm " + pdfString(winAnsiDate) + " Tj\n";
    s += "ET\nQ\n";
    return s;
}

// Draws form `name` (a page's content in the coordinates of its media box)
// clipped to the rectangle and moved by (tx, ty).
std::string placedForm(std::string_view name, double clipX, double clipY, double clipW, double clipH, double scale,
                       double tx, double ty)
{
    // The clip comes before cm, so it is in the output page's coordinates and is not scaled or
    // moved with the form. After cm a source point (x, y) lands at (scale * x + tx, scale * y +
    // ty). The closing Q drops both, so the next form or the footer starts from the plain page
    // coordinates.
    return "q\n" + num(clipX) + ' ' + num(clipY) + ' ' + num(clipW) + ' ' + num(clipH) + " re W n\n" + num(scale) +
           " 0 0 " + num(scale) + ' ' + num(tx) + ' ' + num(ty) + " cm\n" + std::string(name) + " Do\nQ\n";
}

// A page's media box with its lower-left corner first. Width and height are positive and all four
// values finite when it comes from mediaBox().
struct PageBox {
    double llx = 0;
    double lly = 0;
    double width = 0;
    double height = 0;
};

std::optional<PageBox> mediaBox(QPDFPageObjectHelper& page)
{
    auto box = page.getMediaBox();
    if (!box.isRectangle()) {
        return std::nullopt;
    }
    const auto r = box.getArrayAsRectangle();
    // A PDF rectangle may name any two opposite corners, so they are put in order here: [595 842 0
    // 0] becomes corner (0, 0), width 595, height 842.
    PageBox out{std::min(r.llx, r.urx), std::min(r.lly, r.ury), std::abs(r.urx - r.llx), std::abs(r.ury - r.lly)};
    if (!std::isfinite(out.width) || !std::isfinite(out.height) || !std::isfinite(out.llx) ||
        !std::isfinite(out.lly) || out.width <= 0 || out.height <= 0) {
        return std::nullopt;
    }
    return out;
}

// A PDF read from memory. The bytes are kept with it because the reader works
// on them in place, also while objects are copied out of it later.
struct SourcePDF {
    // Declared before pdf so that it is destroyed after it; the reader holds a pointer into these
    // bytes.
    std::string bytes;
    std::unique_ptr<QPDF> pdf = std::make_unique<QPDF>();
};

// Copies the bytes into a heap object before handing their address to the reader, so the returned
// pointer can be moved around without moving the bytes. Throws when the reader cannot open them;
// callers rely on their own catch blocks.
std::unique_ptr<SourcePDF> openPDF(std::string_view bytes)
{
    auto source = std::make_unique<SourcePDF>();
    source->bytes.assign(bytes);
    source->pdf->setSuppressWarnings(true);
    source->pdf->processMemoryFile("captured page", source->bytes.data(), source->bytes.size());
    return source;
}

// A drawable page of a source: its box and its content as a form XObject.
struct DrawablePage {
    PageBox box;
    QPDFObjectHandle form;
};

std::optional<DrawablePage> drawable(QPDFPageObjectHelper page)
{
    auto box = mediaBox(page);
    if (!box) {
        return std::nullopt;
    }
    // False leaves the page's rotation and user unit out of the form's matrix, so the form keeps
    // the plain coordinates of the media box that the placement code computes with.
    auto form = page.getFormXObjectForPage(false);
    if (!form.isStream()) {
        return std::nullopt;
    }
    return DrawablePage{*box, form};
}

// Drawings that reach less than this (in the source page's units per CSS
// pixel) over a slice's edge, and lie mostly outside it, belong to the
// neighbouring slice alone: the engine snaps box edges to whole pixels, so a
// block ending at a slice's edge may paint a fraction of a pixel beyond it.
constexpr double minimumOverlapPixels = 0.5;

// The band of a source page that a slice of the document shows. The page's
// top lies at document offset `pageStart`; `unitsPerPixel` source units make
// one document pixel.
pdfcontent::Band bandOf(const PageBox& box, double pageStart, double unitsPerPixel, double sliceStart,
                        double sliceEnd, double left, double right)
{
    // The page's upper edge in source units; offsets are subtracted from it because they grow
    // downwards. With lly 0, height 750, pageStart 0 and 0.75 units per pixel, a slice from 100 to
    // 200 becomes y 600 to 675, and the minimum overlap becomes 0.375.
    const double top = box.lly + box.height;
    pdfcontent::Band band;
    band.area = {box.llx + left * unitsPerPixel, top - (sliceEnd - pageStart) * unitsPerPixel,
                 box.llx + right * unitsPerPixel, top - (sliceStart - pageStart) * unitsPerPixel};
    band.minimumOverlap = minimumOverlapPixels * unitsPerPixel;
    return band;
}

// SHA-256 of bytes, as raw bytes.
std::string digest(const unsigned char* data, std::size_t size)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data, size, out, &length, EVP_sha256(), nullptr) != 1) {
        // A failed digest must not pass as an empty one, or unrelated streams with equal
        // dictionaries would look identical. The exception ends the whole assembly.
        throw std::runtime_error("digest failed");
    }
    return std::string(reinterpret_cast<const char*>(out), length);
}

// Makes every object that equals an earlier one (same dictionary, same raw
// stream data, same objects referred to) give way to that one: references are
// turned to it, and the copies, no longer referred to, are not written.
// Pieces cut from one print each carry the same fonts and images.
void shareIdenticalObjects(QPDF& pdf)
{
    // keys remembers the finished reference text of each indirect object, and inProgress marks
    // those whose key is still being built. firstWithKey maps a structural key to the first object
    // that had it, and canonical maps every object visited to that first one.
    std::map<QPDFObjGen, std::string> keys;
    std::set<QPDFObjGen> inProgress;
    std::map<std::string, QPDFObjectHandle> firstWithKey;
    std::map<QPDFObjGen, QPDFObjectHandle> canonical;

    std::function<std::string(QPDFObjectHandle)> keyOf;
    // Describes an object's contents as text, with nested references described by keyOf. Stream
    // data is compared as stored, before any filter is undone, so the same picture compressed in
    // two ways counts as two objects.
    std::function<std::string(QPDFObjectHandle)> structure = [&](QPDFObjectHandle object) -> std::string {
        if (object.isStream()) {
            auto raw = object.getRawStreamData();
            return "S" + structure(object.getDict()) + "|" + digest(raw->getBuffer(), raw->getSize());
        }
        if (object.isDictionary()) {
            std::string key = "<<";
            for (const auto& name : object.getKeys()) {
                // /Parent leads back up the tree and would tie the key to where the object hangs.
                // For a stream, /Length adds nothing that the digest of its data does not already
                // cover.
                if (name == "/Length" || name == "/Parent") {
                    continue;
                }
                key += name + " " + keyOf(object.getKey(name)) + " ";
            }
            return key + ">>";
        }
        if (object.isArray()) {
            std::string key = "[";
            const int n = object.getArrayNItems();
            for (int i = 0; i < n; ++i) {
                key += keyOf(object.getArrayItem(i)) + " ";
            }
            return key + "]";
        }
        return object.unparse();
    };
    // Direct objects are described in place. An indirect object is named by the number of its
    // first equal, and its children are resolved before it. If fonts 7 and 12 are equal, both
    // yield "R 7 0", so two resource dictionaries that refer to one each get the same key as well.
    keyOf = [&](QPDFObjectHandle object) -> std::string {
        if (!object.isIndirect()) {
            return structure(object);
        }
        const auto og = object.getObjGen();
        if (auto found = keys.find(og); found != keys.end()) {
            return found->second;
        }
        // Reached again while its own key is being built: without this stop, objects that refer to
        // each other would recurse for ever.
        if (inProgress.count(og) != 0) {
            return "cycle " + og.unparse(' ');  // never equal to anything else
        }
        inProgress.insert(og);
        std::string key = structure(object);
        inProgress.erase(og);
        if (object.isDictionary() && object.getKey("/Type").isNameAndEquals("/Page")) {
            key = "page " + og.unparse(' ');  // pages stay apart
        }
        // emplace leaves an existing entry alone, so this yields the earlier object when the key
        // is known and the object itself when it is new.
        auto first = firstWithKey.emplace(std::move(key), object).first->second;
        canonical[og] = first;
        std::string reference = "R " + first.getObjGen().unparse(' ');
        keys[og] = reference;
        return reference;
    };

    auto objects = pdf.getAllObjects();
    for (auto& object : objects) {
        keyOf(object);
    }
    // Rewrites references inside one container. It descends only through direct values and stops
    // at indirect ones, which the loop over all objects visits by themselves; this also keeps
    // cycles from recursing.
    std::function<void(QPDFObjectHandle)> redirect = [&](QPDFObjectHandle container) {
        auto target = [&](QPDFObjectHandle value) -> std::optional<QPDFObjectHandle> {
            if (value.isIndirect()) {
                auto found = canonical.find(value.getObjGen());
                if (found != canonical.end() && found->second.getObjGen() != value.getObjGen()) {
                    return found->second;
                }
                return std::nullopt;
            }
            if (value.isDictionary() || value.isArray()) {
                redirect(value);
            }
            // A direct dictionary or array has been edited in place through its handle, so its
            // holder has nothing to replace.
            return std::nullopt;
        };
        if (container.isStream()) {
            redirect(container.getDict());
        } else if (container.isDictionary()) {
            for (const auto& name : container.getKeys()) {
                if (auto to = target(container.getKey(name))) {
                    container.replaceKey(name, *to);
                }
            }
        } else if (container.isArray()) {
            const int n = container.getArrayNItems();
            for (int i = 0; i < n; ++i) {
                if (auto to = target(container.getArrayItem(i))) {
                    container.setArrayItem(i, *to);
                }
            }
        }
    };
    for (auto& object : objects) {
        redirect(object);
    }
}

// The document being written: pages of a given size with forms and the
// footer font in their resources.
class OutputPDF {
public:
    OutputPDF()
    {
        pdf_.emptyPDF();
        // One indirect font object serves all pages. Helvetica is a standard PDF font, so it is
        // named and not embedded.
        font_ = pdf_.makeIndirectObject(
            QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"));
    }

    // Copies a form of another document into this one.
    QPDFObjectHandle import(QPDFObjectHandle foreignForm) { return pdf_.copyForeignObject(foreignForm); }

    // Appends a page whose content refers to its resources by name: the keys of forms must be the
    // names used with Do in content, and a footer needs withFooterFont.
    void addPage(double width, double height, const std::string& content,
                 const std::map<std::string, QPDFObjectHandle>& forms, bool withFooterFont)
    {
        auto resources = QPDFObjectHandle::newDictionary();
        if (withFooterFont) {
            auto fonts = QPDFObjectHandle::newDictionary();
            fonts.replaceKey(footerFont, font_);
            resources.replaceKey("/Font", fonts);
        }
        auto xobjects = QPDFObjectHandle::newDictionary();
        for (const auto& [name, form] : forms) {
            xobjects.replaceKey(name, form);
        }
        resources.replaceKey("/XObject", xobjects);

        auto page = QPDFObjectHandle::newDictionary();
        page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
        page.replaceKey("/MediaBox", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(0, 0, width, height)));
        page.replaceKey("/Resources", resources);
        page.replaceKey("/Contents", pdf_.newStream(content));
        QPDFPageDocumentHelper(pdf_).addPage(QPDFPageObjectHelper(pdf_.makeIndirectObject(page)), false);
    }

    enum class Use {
        final,         // a document to keep: compact
        finalShared,   // the same, with objects the pieces carry alike written once
        intermediate,  // a piece that is read back at once: quick to write and read
    };

    std::string write(Use use = Use::final)
    {
        if (use == Use::finalShared) {
            // Must run before the writer starts. The writer follows references from the trailer,
            // so the copies left without a reference drop out.
            shareIdenticalObjects(pdf_);
        }
        QPDFWriter writer(pdf_);
        writer.setOutputMemory();
        if (use == Use::intermediate) {
            // The assembly compresses what is still uncompressed.
            writer.setCompressStreams(false);
            writer.setObjectStreamMode(qpdf_o_disable);
        } else {
            writer.setObjectStreamMode(qpdf_o_generate);
            // Derives the file identifier from the content instead of the time, so it does not
            // change between runs that write the same content.
            writer.setDeterministicID(true);
        }
        writer.write();
        auto buffer = writer.getBufferSharedPointer();
        // Copies the bytes out, so the result does not depend on the writer or its buffer.
        return {reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize()};
    }

private:
    QPDF pdf_;
    QPDFObjectHandle font_;
};

// The code points of a UTF-8 text; invalid sequences become U+FFFD.
std::u32string codePoints(std::string_view utf8)
{
    const auto text = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    std::u32string out;
    // Steps by whole code points, so a character outside the basic plane, stored as two UTF-16
    // units, comes out once.
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        out += static_cast<char32_t>(text.char32At(i));
    }
    return out;
}

}  // namespace

// Yields one byte per code point, which both the width table and the footer's font encoding rely
// on. A character without a code becomes '?', control characters included.
std::string winAnsiFromUTF8(std::string_view utf8)
{
    // Windows-1252 codes 0x80 to 0x9F; 0 where the code has no character.
    static constexpr char16_t high[32] = {
        0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
        0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E,
        0x0178};
    std::string out;
    for (const char32_t cp : codePoints(utf8)) {
        if (cp == 0x00A0 || cp == 0x202F || cp == 0x2009 || cp == 0x2007) {
            out += ' ';  // no-break and thin spaces, as ICU puts before AM/PM
        } else if ((cp >= 0x20 && cp < 0x7F) || (cp >= 0xA1 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
        } else {
            const auto* found = std::find(std::begin(high), std::end(high), cp);
            // The position in the table gives the code: U+2019 is at index 18, so it becomes 0x92.
            // Code point 0 is excluded because it would match the zeros that mark unused codes.
            out += cp != 0 && found != std::end(high) ? static_cast<char>(0x80 + (found - std::begin(high))) : '?';
        }
    }
    return out;
}

// Adds up plain glyph widths without kerning: 4000 units at size 7.5 make 30 points.
double helveticaTextWidth(std::string_view winAnsi, double fontSize)
{
    double units = 0;
    for (const char ch : winAnsi) {
        const auto c = static_cast<unsigned char>(ch);
        // Control codes have no entry in the table, and their index would fall below its start.
        if (c >= 32) {
            units += helveticaWidths[c - 32];
        }
    }
    return units / 1000.0 * fontSize;
}

bool isReadablePDF(std::string_view bytes)
{
    if (bytes.empty()) {
        return false;
    }
    try {
        auto source = openPDF(bytes);
        // Listing the pages walks the page tree, so a file that opens but has a broken tree can
        // still throw and counts as unreadable.
        return !QPDFPageDocumentHelper(*source->pdf).getAllPages().empty();
    } catch (const std::exception&) {
        return false;
    }
}

std::string footerDateText(std::string_view languageCode, std::chrono::system_clock::time_point moment)
{
    const std::string language(languageCode.empty() ? std::string_view("en") : languageCode);
    // The formatter uses ICU's default time zone, so the text shows local time as the process sees
    // it.
    std::unique_ptr<icu::DateFormat> formatter(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kMedium, icu::DateFormat::kShort,
                                                icu::Locale(language.c_str())));
    if (!formatter) {
        return {};
    }
    // ICU counts time in milliseconds since the Unix epoch, held as a double.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count();
    icu::UnicodeString text;
    formatter->format(static_cast<UDate>(ms), text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::optional<std::string> assemblePagedPDF(const std::vector<std::string>& pages, std::string_view footerDate)
{
    if (pages.empty()) {
        return std::nullopt;
    }
    try {
        std::vector<std::unique_ptr<SourcePDF>> sources;
        std::vector<DrawablePage> kept;
        for (const auto& bytes : pages) {
            try {
                auto source = openPDF(bytes);
                auto all = QPDFPageDocumentHelper(*source->pdf).getAllPages();
                if (all.size() != 1) {
                    continue;
                }
                if (auto page = drawable(all.front())) {
                    kept.push_back(*page);
                    // The source is kept along with the page taken from it: the form belongs to
                    // that document, and its streams are still needed when out is written.
                    sources.push_back(std::move(source));
                }
            } catch (const std::exception&) {
                // An unreadable piece is skipped, which fails the count below.
            }
        }
        // The pieces are the pages of one document, so one unusable piece fails the whole export
        // rather than leaving a gap and wrong page numbers.
        if (kept.size() != pages.size()) {
            return std::nullopt;
        }

        const std::string date = winAnsiFromUTF8(footerDate);
        OutputPDF out;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const auto& page = kept[i];
            const double top = pdfpage::sliceTop(i == 0);
            // A piece taller than the room below top is cut at its lower end; a shorter one
            // shrinks the clip to its own height.
            const double h = std::min(pdfpage::contentHeight - top, page.box.height);
            const std::string name = "/QvPage";
            // The vertical shift brings the piece's upper edge to top below the page's edge. For a
            // page height H, top 0 and a piece 500 high with lly 0, both the clip and the shift
            // start at H - 500.
            std::string content = placedForm(name, 0, pdfpage::height - top - h, pdfpage::width, h, 1, -page.box.llx,
                                             pdfpage::height - top - page.box.height - page.box.lly);
            content += footerContent(i + 1, kept.size(), date);
            out.addPage(pdfpage::width, pdfpage::height, content, {{name, out.import(page.form)}}, true);
        }
        // Each piece was opened as its own document, so equal fonts and images were copied once
        // per piece and have to be merged here.
        return out.write(OutputPDF::Use::finalShared);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string sliceTallPDF(const std::string& tall, const std::vector<double>& breaks, std::string_view footerDate)
{
    try {
        auto source = openPDF(tall);
        auto all = QPDFPageDocumentHelper(*source->pdf).getAllPages();
        if (all.empty()) {
            return tall;
        }
        std::vector<DrawablePage> pages;
        std::vector<SourcePage> layout;
        double total = 0;
        for (std::size_t i = 0; i < all.size(); ++i) {
            auto page = drawable(all[i]);
            if (!page) {
                return tall;
            }
            // Source pages are stacked into one long document: each starts at the sum of the
            // heights before it.
            layout.push_back({static_cast<int>(i), page->box.height, total});
            total += page->box.height;
            pages.push_back(*page);
        }
        // Written as a negated comparison so that a total that is not a number also returns the
        // input.
        if (!(total > pdfpage::onePageTolerance)) {
            return tall;
        }
        const auto slices = pageSlices(breaks, total);
        if (slices.empty()) {
            return tall;
        }

        const std::string date = winAnsiFromUTF8(footerDate);
        OutputPDF out;
        // One slicer per source page, made when a slice first touches the page and reused by later
        // slices.
        std::vector<std::unique_ptr<pdfcontent::ContentSlicer>> slicers(pages.size());
        for (std::size_t k = 0; k < slices.size(); ++k) {
            const auto [s, e] = slices[k];
            const double top = pdfpage::sliceTop(k == 0);
            std::string content;
            std::map<std::string, QPDFObjectHandle> forms;
            for (const auto& sp : layout) {
                const auto i = static_cast<std::size_t>(sp.pageIndex);
                // The part of the slice that this source page covers. With source pages 1000 high,
                // a slice from 800 to 1500 takes 800 to 1000 from the first and 1000 to 1500 from
                // the second.
                const double vs = std::max(sp.documentStart, s);
                const double ve = std::min(sp.documentStart + sp.pageHeight, e);
                if (!(ve > vs)) {
                    continue;
                }
                if (!slicers[i]) {
                    slicers[i] = std::make_unique<pdfcontent::ContentSlicer>(pages[i].form);
                }
                const auto& box = pages[i].box;
                const auto cut = slicers[i]->formFor(bandOf(box, sp.documentStart, 1, vs, ve, 0, box.width));
                const std::string name = "/QvSource" + std::to_string(i);
                forms[name] = out.import(cut);
                // The clip lies vs - s below the slice's start, so parts from neighbouring source
                // pages meet without a gap. The shift puts document offset s at the top of the
                // content: in the example above the second page's upper edge lands 200 below it.
                content += placedForm(name, 0, pdfpage::height - top - (vs - s) - (ve - vs), pdfpage::width, ve - vs,
                                      1, -box.llx,
                                      pdfpage::height - top - sp.pageHeight - sp.documentStart + s - box.lly);
            }
            content += footerContent(k + 1, slices.size(), date);
            out.addPage(pdfpage::width, pdfpage::height, content, forms, true);
        }
        // All forms come from one source document, and the copier brings each shared object over
        // only once, so no merging pass is needed.
        return out.write();
    } catch (const std::exception&) {
        // Falls back to the uncut print, so the caller still has a document, though without A4
        // pages or footers.
        return tall;
    }
}

// The opened print and what is derived from it. source comes first so that it is destroyed last,
// after the forms and slicers that refer to it.
struct PrintedDocument::Impl {
    std::unique_ptr<SourcePDF> source;
    std::vector<DrawablePage> pages;
    std::vector<std::unique_ptr<pdfcontent::ContentSlicer>> slicers;
    double pointsPerPixel = 0.75;
};

PrintedDocument::PrintedDocument(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because Impl is incomplete in the header and unique_ptr needs the full type to
// delete it.
PrintedDocument::~PrintedDocument() = default;

std::unique_ptr<PrintedDocument> PrintedDocument::open(std::string_view bytes, double pointsPerPixel)
{
    // The negated comparison also turns away a value that is not a number.
    if (!(pointsPerPixel > 0) || !std::isfinite(pointsPerPixel) || bytes.empty()) {
        return nullptr;
    }
    try {
        auto impl = std::make_unique<Impl>();
        impl->source = openPDF(bytes);
        impl->pointsPerPixel = pointsPerPixel;
        for (auto& page : QPDFPageDocumentHelper(*impl->source->pdf).getAllPages()) {
            auto d = drawable(page);
            if (!d) {
                // The height of each page sets the offsets of those after it, so one page without
                // a usable box makes the whole print unusable.
                return nullptr;
            }
            impl->pages.push_back(*d);
        }
        if (impl->pages.empty()) {
            return nullptr;
        }
        impl->slicers.resize(impl->pages.size());
        // The constructor is private, which make_unique cannot reach.
        return std::unique_ptr<PrintedDocument>(new PrintedDocument(std::move(impl)));
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Creates slicers in the shared impl as it goes, so calls on the same document must not overlap in
// time.
std::optional<std::string> PrintedDocument::crop(const DocumentRect& rect)
{
    if (!(rect.width > 0) || !(rect.height > 0) || !std::isfinite(rect.width) || !std::isfinite(rect.height) ||
        !std::isfinite(rect.x) || !std::isfinite(rect.y)) {
        return std::nullopt;
    }
    try {
        auto& d = *impl_;
        const double scale = 1 / d.pointsPerPixel;
        OutputPDF out;
        std::string content;
        std::map<std::string, QPDFObjectHandle> forms;
        double start = 0;  // document offset of the current page's top
        for (std::size_t i = 0; i < d.pages.size(); ++i) {
            const auto& box = d.pages[i].box;
            const double height = box.height * scale;
            // Pages that only touch the rectangle's edge are left out. start is advanced for them
            // all the same, since later offsets depend on it.
            if (start < rect.y + rect.height && start + height > rect.y) {
                if (!d.slicers[i]) {
                    d.slicers[i] = std::make_unique<pdfcontent::ContentSlicer>(d.pages[i].form);
                }
                const auto cut = d.slicers[i]->formFor(
                    bandOf(box, start, d.pointsPerPixel, rect.y, rect.y + rect.height, rect.x, rect.x + rect.width));
                const std::string name = "/QvDocument" + std::to_string(i);
                forms[name] = out.import(cut);
                // Scales points back to pixels and brings the rectangle's top to the page's top.
                // With pages 750 points high at 0.75, each covers 1000 pixels; for y 1200 and
                // height 300 the second page is shifted by 300 + 1200 - 1000 - 1000 = -500. Its
                // source y 600, which is offset 1200, then lands at 800 - 500 = 300, the top edge.
                content += placedForm(name, 0, 0, rect.width, rect.height, scale, -scale * box.llx - rect.x,
                                      rect.height + rect.y - start - scale * (box.lly + box.height));
            }
            start += height;
        }
        // A rectangle wholly outside the document still gives a page of its size, just an empty
        // one.
        out.addPage(rect.width, rect.height, content, forms, false);
        return out.write(OutputPDF::Use::intermediate);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::string> cropDocumentPDF(std::string_view wholeDocument, const DocumentRect& rect,
                                           double pointsPerPixel)
{
    // Reads the whole print anew on every call; for several rectangles, keep one PrintedDocument
    // and crop from that.
    auto printed = PrintedDocument::open(wholeDocument, pointsPerPixel);
    if (!printed) {
        return std::nullopt;
    }
    return printed->crop(rect);
}

}  // namespace quorvane::ReportGenerator
