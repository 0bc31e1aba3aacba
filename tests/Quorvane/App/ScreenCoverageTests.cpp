// Every screen of the app, shown off screen with the built-in bad sample
// build: in French and Spanish no text of the English table that has a
// translation is left; in every theme and scheme every text reads against
// what lies behind it; every symbol shown has an icon or a drawing of its
// own.

#include <gtest/gtest.h>

#include <QAccessible>

// The core before Qt: Qt's keyword macros must not reach its headers.
#include "QuorvaneCore/Pipeline/ComplianceScanner.hpp"
#include "QuorvaneCore/Pipeline/UITestIPAFixtureBuilder.hpp"

#include <QFont>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <unistd.h>

#include "Quorvane/Foundation/Fixture.hpp"
#include "Quorvane/Foundation/ViewHost.hpp"
#include "Quorvane/Foundation/ViewRegistry.hpp"
#include "QuorvaneCore/Infrastructure/ResourceBundle.hpp"
#include "QuorvaneCore/Model/JSONCoding.hpp"
#include "QuorvaneDesignSystem/Qml/QtColor.hpp"
#include "QuorvaneDesignSystem/Tokens/Contrast.hpp"
#include "QuorvaneDesignSystem/Tokens/DesignTheme.hpp"
#include "tests/support/SampleRecords.hpp"
#include "tests/Quorvane/App/ControlPress.hpp"
#include "tests/support/qt/PressTaker.hpp"

#include <nlohmann/json.hpp>

namespace quorvane::app {
namespace {

// ---- what the screens are shown with

ScanResult scannedSample(bool bad)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quorvane-screens-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto archive = UITestIPAFixtureBuilder::buildSampleArchive(bad, folder);
    auto scan = ComplianceScanner().scan(archive, ScanOptions::resultOnly());
    std::filesystem::remove_all(folder);
    return scan ? scan->result : ScanResult{};
}

const ScanResult& badSample()
{
    static const ScanResult result = scannedSample(true);
    return result;
}

const ScanResult& goodSample()
{
    static const ScanResult result = scannedSample(false);
    return result;
}

QJsonValue jsonOf(const json::Json& value)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString("[" + value.dump() + "]")).array().first();
}

// A dozen days of scans of two builds, newest first, ending a day before now.
constexpr double now = 800000000.0;

QJsonArray history()
{
    std::vector<ScanHistoryEntry> entries;
    for (int day = 1; day <= 12; ++day) {
        const bool bad = day % 3 != 1;
        ScanHistoryEntry entry = testing::fullHistoryEntry(bad ? "/builds/Bad.ipa" : "/builds/Good.ipa",
                                                           Date{now - day * 86400.0});
        entry.filePath = "/builds/Build-" + std::to_string(day) + ".ipa";
        entry.fileName = "Build-" + std::to_string(day) + ".ipa";
        entry.scanResult = bad ? badSample() : goodSample();
        entry.riskLevel = bad ? "HIGH" : "LOW";
        entry.riskScore = bad ? 78 : 12;
        entry.appIconData.reset();
        entries.push_back(std::move(entry));
    }
    json::Json list = json::Json::array();
    for (const auto& entry : entries) {
        list.push_back(entry.toJSON());
    }
    return jsonOf(list).toArray();
}

struct Screen {
    const char* view;
    // Members of the fixture beside its settings and scan result.
    const char* document;
    QSize size;
    // Whether the bad sample is its scan result.
    bool withResult = true;
};

// Each registered view at least once, in the states that show the most text.
const std::vector<Screen>& screens()
{
    static const std::vector<Screen> list{
        {"main-window", R"({"window": {"pendingRecoveryFile": "/builds/Left Over.ipa",
            "errorMessage": "Permission denied: /builds/Locked.ipa",
            "announcement": {"id": "a1", "title": "Quorvane 3 is here", "message": "New checks.",
            "actionTitle": "Read more", "actionURL": "https://quorvane.app/news", "tone": "info"}}})",
         {1100, 1400}, false},
        {"main-window", R"({"results": {"isSyntheticSample": true, "criteriaVersion": "bundled"}})", {1100, 2400}},
        {"results", R"({"results": {"isSyntheticSample": true, "reviewContext": "mixed", "showEvidence": true,
            "expand": ["appStore", "privacy", "build"], "criteriaVersion": "bundled"}})",
         {1100, 6000}},
        {"results", R"({"results": {"openLab": true, "selectedScenario": "itmsBlockers"}})", {1100, 2400}},
        {"review-room", R"({"reviewRoom": {"allowsSampleContext": true, "scenario": "mixed",
            "selectedScenario": "itmsBlockers", "showEvidence": true}})",
         {1000, 2400}},
        {"review-room", R"({"reviewRoom": {"allowsSampleContext": true, "tab": "fixes"}})", {1000, 2400}},
        {"review-room", R"({"reviewRoom": {"allowsSampleContext": true, "scenario": "mixed", "tab": "dossier"}})",
         {1000, 2400}},
        {"review-context-lab", R"({"reviewRoom": {"allowsSampleContext": true, "selectedScenario": "itmsBlockers"}})",
         {1000, 2400}},
        {"scanning-card", R"({"preview": {"progress": {"percent": 42, "step": "Extracting archive"},
            "log": [{"step": "Extracting archive", "percent": 10, "elapsed": 0.4},
                    {"step": "Sensitive API scan", "percent": 42, "elapsed": 2.1}],
            "startedSecondsAgo": 75, "logExpanded": true, "fileName": "Bad.ipa"}})",
         {1000, 1200}},
        {"drop-zone", R"({})", {1000, 900}},
        {"header", R"({})", {1000, 500}},
        {"ai-mode-bar", R"({})", {1000, 500}},
        {"ai-mode-popover", R"({})", {1000, 900}},
        {"about-panel", R"({})", {1000, 900}},
        {"readiness-overview", R"({})", {1000, 900}},
        {"error-card", R"({"preview": {"error": "Permission denied: /builds/Locked.ipa"}})", {1000, 600}},
        {"criteria-popover", R"({"preview": {"criteria": {"state": "installing"}}})", {1000, 900}},
        {"criteria-popover", R"({"preview": {"criteria": {"state": "failed", "reported": true}}})", {1000, 900}},
        {"recovery-banner", R"({"preview": {"fileName": "Left Over.ipa"}})", {1000, 400}},
        {"help-popover", R"({})", {1000, 900}},
        {"pdf-export", R"({})", {1000, 600}},
        {"issue-list", R"({})", {1100, 3000}},
        {"privacy-highlights", R"({})", {1000, 1600}},
        {"sdk-inventory", R"({})", {1100, 1400}},
        {"frameworks", R"({})", {1000, 1200}},
        {"missing-manifests", R"({})", {1000, 1200}},
        {"manifest-banner", R"({})", {1000, 600}},
        {"suggestions", R"({})", {1000, 1200}},
        {"accessibility-labels", R"({})", {1000, 2400}},
        {"build-inspector", R"({})", {1000, 1600}},
        {"history", R"({})", {1100, 2400}},
        {"history-monitoring", R"({})", {1100, 2000}},
        {"history-comparison", R"({})", {1100, 2400}},
        {"settings", R"({})", {900, 1200}},
        {"settings", R"({"settingsWindow": {"tab": 1}})", {900, 1200}},
        {"settings", R"({"settingsWindow": {"tab": 2}})", {900, 1200}},
        {"onboarding", R"({})", {900, 1000}},
        {"onboarding", R"({"onboarding": {"page": 2}})", {900, 1000}},
        {"header-menus", R"({})", {1000, 900}},
        {"menu-bar-popover", R"({})", {600, 900}},
        {"announcement-banner", R"({})", {1000, 400}},
        {"drop-overlay", R"({})", {1000, 900}},
    };
    return list;
}

Fixture fixtureFor(const Screen& screen, const std::map<std::string, PreferenceValue>& settings)
{
    Fixture fixture;
    fixture.settings = settings;
    fixture.settings["hasSeenOnboarding_v1"] = true;
    fixture.document = QJsonDocument::fromJson(screen.document).object();
    if (screen.withResult) {
        fixture.scanResult = badSample();
        fixture.document.insert(QStringLiteral("scanResult"), jsonOf(badSample().toJSON()));
    }
    if (!fixture.document.contains(QStringLiteral("history"))) {
        fixture.document.insert(QStringLiteral("history"), history());
        fixture.document.insert(QStringLiteral("now"), now);
    }
    return fixture;
}

struct Shown {
    ViewHost host;
    QString name;
};

bool show(Shown& shown, const Screen& screen, const std::map<std::string, PreferenceValue>& settings)
{
    const ViewEntry* entry = ViewRegistry::app().find(QString::fromLatin1(screen.view));
    if (!entry) {
        ADD_FAILURE() << "no view " << screen.view;
        return false;
    }
    shown.name = QStringLiteral("%1 %2").arg(QString::fromLatin1(screen.view), QString::fromLatin1(screen.document));
    ViewHostOptions options;
    options.size = screen.size;
    options.fontFamily = QStringLiteral("DejaVu Sans");
    if (!shown.host.load(*entry, fixtureFor(screen, settings), options)) {
        ADD_FAILURE() << screen.view << ": " << shown.host.error().toStdString();
        return false;
    }
    shown.host.grab();
    return true;
}

// ---- the items a person sees

double effectiveOpacity(const QQuickItem* item)
{
    double opacity = 1;
    for (; item; item = item->parentItem()) {
        opacity *= item->opacity();
    }
    return opacity;
}

bool isTextItem(const QQuickItem* item)
{
    return item->inherits("QQuickText") || item->inherits("QQuickTextEdit") || item->inherits("QQuickTextInput");
}

bool isSymbolItem(const QQuickItem* item)
{
    return item->property("fromIconSet").isValid() && item->property("symbolName").isValid();
}

void collect(QQuickItem* item, std::vector<QQuickItem*>& out)
{
    if (!item->isVisible() || item->opacity() <= 0.001) {
        return;
    }
    out.push_back(item);
    for (QQuickItem* child : item->childItems()) {
        collect(child, out);
    }
}

// Every visible item of the window, open pop-ups and sheets included.
std::vector<QQuickItem*> shownItems(ViewHost& host)
{
    std::vector<QQuickItem*> items;
    collect(host.window()->contentItem(), items);
    return items;
}

QStringList shownTexts(ViewHost& host)
{
    QStringList texts;
    for (QQuickItem* item : shownItems(host)) {
        if (isTextItem(item)) {
            texts << item->property("text").toString();
        }
        const QVariant placeholder = item->property("placeholderText");
        if (placeholder.isValid()) {
            texts << placeholder.toString();
        }
    }
    texts.removeAll(QString());
    return texts;
}

// ---- texts left in English

std::map<std::string, std::string> table(const std::string& code)
{
    const auto data = ResourceBundle::file(code + ".lproj/Localizable.json");
    std::map<std::string, std::string> out;
    if (!data) {
        return out;
    }
    const auto parsed = nlohmann::json::parse(*data);
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        out.emplace(it.key(), it.value().get<std::string>());
    }
    return out;
}

// The English texts of the table that the language translates: a shown text
// that is one of them, or fills one of their patterns, or holds one of the
// longer ones, was left in English.
class EnglishTexts {
public:
    explicit EnglishTexts(const std::string& language)
    {
        const auto english = table("en");
        const auto translated = table(language);
        std::set<QString> translations;
        for (const auto& [key, text] : translated) {
            translations.insert(QString::fromStdString(text));
        }
        static const QRegularExpression placeholder(QStringLiteral("%(?:\\d+\\$)?(?:@|lld|ld|d|i)"));
        static const QRegularExpression letters(QStringLiteral("[A-Za-z]{2,}"));
        for (const auto& [key, text] : english) {
            const auto other = translated.find(key);
            const QString value = QString::fromStdString(text);
            if (other == translated.end() || other->second == text || translations.contains(value)) {
                continue;
            }
            if (!value.contains(placeholder)) {
                if (value.contains(letters)) {
                    plain_.insert(value);
                    // A long sentence inside a longer text (a short English
                    // name may stand in a translation on purpose).
                    if (value.size() >= 40 && value.contains(QLatin1Char(' '))) {
                        sentences_.push_back(value);
                    }
                }
                continue;
            }
            // The pattern, with at least a few letters of its own.
            QString literal = value;
            literal.remove(placeholder);
            if (literal.count(letters) == 0 || literal.trimmed().size() < 4) {
                continue;
            }
            QString pattern;
            qsizetype last = 0;
            QString longest;
            for (auto it = placeholder.globalMatch(value); it.hasNext();) {
                const auto match = it.next();
                const QString piece = value.mid(last, match.capturedStart() - last);
                pattern += QRegularExpression::escape(piece) + QStringLiteral("(.+?)");
                longest = piece.size() > longest.size() ? piece : longest;
                last = match.capturedEnd();
            }
            const QString tail = value.mid(last);
            pattern += QRegularExpression::escape(tail);
            longest = tail.size() > longest.size() ? tail : longest;
            patterns_.push_back({longest, QRegularExpression(QStringLiteral("^") + pattern + QStringLiteral("$"),
                                                             QRegularExpression::DotMatchesEverythingOption)});
        }
    }

    // The English text the shown text is or holds, if any.
    std::optional<QString> match(const QString& shown) const
    {
        const QString text = shown.trimmed();
        if (plain_.contains(text)) {
            return text;
        }
        for (const auto& [literal, expression] : patterns_) {
            if (text.contains(literal) && expression.match(text).hasMatch()) {
                return expression.pattern();
            }
        }
        for (const QString& sentence : sentences_) {
            if (text.size() > sentence.size() && text.contains(sentence)) {
                return sentence;
            }
        }
        return std::nullopt;
    }

private:
    std::set<QString> plain_;
    std::vector<QString> sentences_;
    std::vector<std::pair<QString, QRegularExpression>> patterns_;
};

TEST(Screens, EveryScreenSpeaksTheInterfaceLanguage)
{
    ASSERT_FALSE(table("en").empty());
    for (const char* language : {"fr", "es"}) {
        ASSERT_FALSE(table(language).empty()) << language;
        const EnglishTexts english(language);
        for (const Screen& screen : screens()) {
            Shown shown;
            if (!show(shown, screen, {{"appLanguage", std::string(language)}})) {
                continue;
            }
            std::set<QString> reported;
            for (const QString& text : shownTexts(shown.host)) {
                if (const auto found = english.match(text); found && reported.insert(text).second) {
                    ADD_FAILURE() << language << " · " << shown.name.toStdString() << ": \"" << text.toStdString()
                                  << "\" is English (" << found->toStdString() << ")";
                }
            }
        }
    }
}

// ---- contrast

double luminance(const QColor& color) { return design::relativeLuminance(design::fromQColor(color)); }

double contrast(const QColor& a, const QColor& b)
{
    return design::contrastRatio(design::fromQColor(a), design::fromQColor(b));
}

// The colour at alpha times its own opacity laid on an opaque one.
QColor over(const QColor& top, double alpha, const QColor& below)
{
    design::Rgba ink = design::fromQColor(top);
    ink.a *= std::clamp(alpha, 0.0, 1.0);
    return design::toQColor(design::over(ink, design::fromQColor(below)));
}

// The item's rectangle in the window, cut by every clipping item above it.
QRect shownRect(QQuickItem* item, const QSize& window)
{
    QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    for (QQuickItem* parent = item->parentItem(); parent; parent = parent->parentItem()) {
        if (parent->clip()) {
            rect &= parent->mapRectToScene(QRectF(0, 0, parent->width(), parent->height()));
        }
    }
    return rect.toAlignedRect() & QRect(QPoint(0, 0), window);
}

struct Mark {
    QQuickItem* item;
    QColor color;
    double opacity;
    bool large;
    bool symbol;
    QRect rect;
};

bool largeText(QQuickItem* item)
{
    const QFont font = item->property("font").value<QFont>();
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 4.0 / 3.0;
    return pixels >= 24 || (pixels >= 18.66 && font.weight() >= QFont::Bold);
}

QString describe(QQuickItem* item)
{
    QString name = item->objectName();
    for (QQuickItem* parent = item->parentItem(); name.isEmpty() && parent; parent = parent->parentItem()) {
        if (!parent->objectName().isEmpty()) {
            name = QStringLiteral("in ") + parent->objectName();
        }
    }
    const QString text = isTextItem(item) ? item->property("text").toString() : item->property("symbolName").toString();
    return QStringLiteral("\"%1\" (%2)").arg(text.left(60), name);
}

// Every text (4.5:1, 3:1 when large or in a disabled control) and every
// symbol (3:1) against the pixels behind it: the window is drawn once as it
// is and once with the texts and symbols see-through; where the two differ
// lies the mark, and what the second shows there is its fill.
QStringList contrastFaults(ViewHost& host)
{
    const QImage shown = host.grab().convertToFormat(QImage::Format_ARGB32);
    // Behind an open modal sheet the window is dimmed on purpose and cannot
    // be used: only what the sheet shows is read.
    bool modalOpen = false;
    for (QQuickItem* item : shownItems(host)) {
        // A pop-up's item belongs to its pop-up.
        const QObject* popup = item->inherits("QQuickPopupItem") ? item->parent() : nullptr;
        modalOpen = modalOpen || (popup && popup->property("opened").toBool() && popup->property("modal").toBool() &&
                                  popup->property("dim").toBool());
    }
    const auto inPopup = [](const QQuickItem* item) {
        for (; item; item = item->parentItem()) {
            if (item->inherits("QQuickPopupItem")) {
                return true;
            }
        }
        return false;
    };
    std::vector<Mark> marks;
    for (QQuickItem* item : shownItems(host)) {
        if (modalOpen && !inPopup(item)) {
            continue;
        }
        const bool text = isTextItem(item) && !item->property("text").toString().trimmed().isEmpty();
        const bool symbol = isSymbolItem(item);
        if (!text && !symbol) {
            continue;
        }
        const QRect rect = shownRect(item, shown.size());
        if (rect.isEmpty()) {
            continue;
        }
        marks.push_back({item, item->property("color").value<QColor>(), effectiveOpacity(item),
                         text && largeText(item), symbol, rect});
    }
    for (const Mark& mark : marks) {
        mark.item->setProperty("quorvaneOpacity", mark.item->opacity());
        mark.item->setOpacity(0);
    }
    const QImage behind = host.grab().convertToFormat(QImage::Format_ARGB32);
    for (const Mark& mark : marks) {
        mark.item->setOpacity(mark.item->property("quorvaneOpacity").toDouble());
    }

    QStringList faults;
    for (const Mark& mark : marks) {
        // The fill under the mark's own pixels: the median by luminance.
        std::vector<std::pair<double, QRgb>> fill;
        for (int y = mark.rect.top(); y <= mark.rect.bottom(); ++y) {
            for (int x = mark.rect.left(); x <= mark.rect.right(); ++x) {
                const QRgb a = shown.pixel(x, y);
                const QRgb b = behind.pixel(x, y);
                const int difference = std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                                       std::abs(qBlue(a) - qBlue(b));
                if (difference > 24) {
                    fill.emplace_back(luminance(QColor(b)), b);
                }
            }
        }
        if (fill.size() < 4) {
            continue;  // covered, or drawn outside its item
        }
        std::nth_element(fill.begin(), fill.begin() + static_cast<std::ptrdiff_t>(fill.size() / 2), fill.end());
        const QColor background(fill[fill.size() / 2].second);
        const QColor ink = over(mark.color, mark.opacity, background);
        // The text of a control that cannot be used now is exempt from the
        // 4.5:1 of text; it still keeps 3:1, the measure of large text and
        // marks, so a person reads what it will do.
        const bool inactive = !mark.item->isEnabled();
        const double needed =
            mark.symbol || mark.large || inactive ? design::largeTextContrast : design::textContrast;
        const double ratio = contrast(ink, background);
        if (ratio + 0.005 < needed) {
            faults << QStringLiteral("%1 %2 on %3: %4:1 (needs %5)")
                          .arg(describe(mark.item), ink.name(), background.name())
                          .arg(ratio, 0, 'f', 2)
                          .arg(needed);
        }
    }
    return faults;
}

TEST(Screens, EveryTextReadsAgainstItsFillInEveryThemeAndScheme)
{
    for (design::DesignTheme theme : design::allDesignThemes) {
        for (const char* scheme : {"light", "dark"}) {
            for (const Screen& screen : screens()) {
                Shown shown;
                const std::map<std::string, PreferenceValue> settings{
                    {"appLanguage", std::string("en")},
                    {"designTheme", std::string(design::rawValue(theme))},
                    {"colorSchemePreference", std::string(scheme)}};
                if (!show(shown, screen, settings)) {
                    continue;
                }
                for (const QString& fault : contrastFaults(shown.host)) {
                    ADD_FAILURE() << design::rawValue(theme) << " " << scheme << " · " << shown.name.toStdString()
                                  << ": " << fault.toStdString();
                }
            }
        }
    }
}

// ---- symbols

// The screens full of data (results with their issue cards and review room,
// the history with its entries, the settings): every control answers a
// screen reader's press as its click.
TEST(Screens, EveryControlAnswersAScreenReadersPressAsItsClick)
{
    int pressedInAll = 0;
    for (const Screen& screen : screens()) {
        SCOPED_TRACE(std::string(screen.view) + " " + screen.document);
        const ViewEntry* view = ViewRegistry::app().find(QLatin1String(screen.view));
        ASSERT_NE(view, nullptr);
        pressedInAll += pressEveryControl(*view, fixtureFor(screen, {{"appLanguage", std::string("en")}}),
                                           QSize(1100, 1200));
    }
    EXPECT_GT(pressedInAll, 150);
}

TEST(Screens, EverySymbolShownHasItsOwnIconOrDrawing)
{
    std::set<QString> missing;
    for (const Screen& screen : screens()) {
        Shown shown;
        if (!show(shown, screen, {{"appLanguage", std::string("en")}})) {
            continue;
        }
        for (QQuickItem* item : shownItems(shown.host)) {
            const QString name = item->property("symbolName").toString();
            if (isSymbolItem(item) && !name.isEmpty() && !item->property("fromIconSet").toBool() &&
                missing.insert(name).second) {
                ADD_FAILURE() << shown.name.toStdString() << ": \"" << name.toStdString()
                              << "\" is drawn by the fallback glyph";
            }
        }
    }
}

}  // namespace
}  // namespace quorvane::app

namespace quorvane::app {
namespace {

// ---- both renderers draw everything

// What an item adds to the picture: the pixels that change when it is made
// see-through.
int pixelsDrawnBy(ViewHost& host, QQuickItem* item)
{
    const QImage with = host.grab().convertToFormat(QImage::Format_ARGB32);
    const double opacity = item->opacity();
    item->setOpacity(0);
    const QImage without = host.grab().convertToFormat(QImage::Format_ARGB32);
    item->setOpacity(opacity);
    const QRect rect = shownRect(item, with.size());
    int changed = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            changed += with.pixel(x, y) != without.pixel(x, y) ? 1 : 0;
        }
    }
    return changed;
}

// The verdict ring, the hero's glow and the deep checks' gauge are drawn by
// the software renderer these tests use, not only by OpenGL: none relies on
// a multisampled layer.
TEST(Screens, RingsGlowAndGaugeAreDrawnOnTheSoftwareRenderer)
{
    for (const char* scheme : {"light", "dark"}) {
        Shown shown;
        ASSERT_TRUE(show(shown, screens()[2], {{"appLanguage", std::string("en")},
                                              {"colorSchemePreference", std::string(scheme)}}));
        for (const char* name : {"verdictRing", "heroGlow", "scoreGauge"}) {
            QQuickItem* item = shown.host.find(QString::fromLatin1(name));
            ASSERT_NE(item, nullptr) << name;
            const int area = static_cast<int>(item->width() * item->height());
            EXPECT_GT(pixelsDrawnBy(shown.host, item), area / 20) << scheme << " " << name;
        }
    }
}

// A scroll bar with nothing to scroll draws nothing but still takes the
// presses on its strip: a click on the bottom edge of a column whose hidden
// horizontal bar lies there would do nothing. Every bar on screen either
// has something to scroll or is shown on purpose.
TEST(Screens, NoHiddenScrollBarTakesTheClicksOfWhatLiesUnderIt)
{
    for (const Screen& screen : screens()) {
        Shown shown;
        if (!show(shown, screen, {{"appLanguage", std::string("en")}})) {
            continue;
        }
        std::vector<QQuickItem*> items;
        collect(shown.host.rootItem(), items);
        for (QQuickItem* item : items) {
            if (!item->inherits("QQuickScrollBar") || !item->isVisible() || item->width() <= 0 ||
                item->height() <= 0) {
                continue;
            }
            const bool nothingToScroll = item->property("size").toDouble() >= 1.0;
            const bool shownOnPurpose = item->property("policy").toInt() == Qt::ScrollBarAlwaysOn;
            EXPECT_FALSE(nothingToScroll && !shownOnPurpose && item->property("interactive").toBool())
                << shown.name.toStdString() << ": a "
                << (item->property("orientation").toInt() == Qt::Horizontal ? "horizontal" : "vertical")
                << " scroll bar in a " << item->parentItem()->metaObject()->className() << " \"" << item->parentItem()->objectName().toStdString() << "\"";
        }
    }
}

}  // namespace
}  // namespace quorvane::app

namespace quorvane::app {
namespace {

// ---- whole words at real widths

// The texts inside the named item (itself included) that are cut.
QStringList cutTexts(ViewHost& host, const char* name)
{
    QStringList cut;
    QQuickItem* root = host.find(QString::fromLatin1(name));
    if (!root) {
        return {QStringLiteral("<no %1>").arg(QString::fromLatin1(name))};
    }
    std::vector<QQuickItem*> items;
    collect(root, items);
    for (QQuickItem* item : items) {
        if (item->inherits("QQuickText") && item->property("truncated").toBool()) {
            cut << item->property("text").toString();
        }
    }
    return cut;
}

TEST(Screens, CountsPhaseAndActionTitlesAreWholeAtRealWidths)
{
    const Screen results{"results", R"({"results": {"expand": ["appStore"]}})", {700, 4000}};
    const Screen scanning{"scanning-card", R"({"preview": {"progress": {"percent": 8, "step": "Extracting archive"},
        "log": [{"step": "Extracting archive", "percent": 8, "elapsed": 0.4}], "startedSecondsAgo": 3}})",
                          {700, 1000}};
    for (const auto& [language, width] : {std::pair{"en", 700}, std::pair{"fr", 480}, std::pair{"es", 480}}) {
        SCOPED_TRACE(std::string(language) + " " + std::to_string(width));
        Screen atWidth = results;
        atWidth.size.setWidth(width);
        Shown shown;
        ASSERT_TRUE(show(shown, atWidth, {{"appLanguage", std::string(language)}}));
        for (const char* counts : {"deepChecksErrorCount", "deepChecksWarningCount", "deepChecksInfoCount"}) {
            EXPECT_TRUE(cutTexts(shown.host, counts).isEmpty()) << counts << ": "
                                                                << cutTexts(shown.host, counts).join(", ").toStdString();
        }

        atWidth = scanning;
        atWidth.size.setWidth(width);
        Shown card;
        ASSERT_TRUE(show(card, atWidth, {{"appLanguage", std::string(language)}}));
        // The phase, the event count and the engine's step, with their titles.
        EXPECT_TRUE(cutTexts(card.host, "scanTelemetry").isEmpty())
            << cutTexts(card.host, "scanTelemetry").join(", ").toStdString();

        Shown banner;
        ASSERT_TRUE(show(banner, {"announcement-banner", "{}", {width, 900}, false},
                         {{"appLanguage", std::string(language)}}));
        // The action is the arrow alone, 28 square, whatever its title: the
        // title is its help text and accessible name, never cut on screen.
        QQuickItem* action = banner.host.find(QStringLiteral("announcementAction"));
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->isVisible());
        EXPECT_EQ(action->width(), 28.0);
        EXPECT_EQ(action->height(), 28.0);
        QAccessibleInterface* named = QAccessible::queryAccessibleInterface(action);
        ASSERT_NE(named, nullptr);
        EXPECT_EQ(named->text(QAccessible::Name), QStringLiteral("Read more"));
    }
}


// The items a person cannot see that take the presses meant for a control
// they see: at the centre of every shown control and, a little inside, the
// middle of each of its edges, the press goes to the control (or to what
// holds it), or else to an item over it that draws something. Counts the
// controls looked at in controls.
QStringList invisiblePressTakers(ViewHost& host, int* controls)
{
    QQuickItem* root = host.window()->contentItem();
    const QRectF window(0, 0, host.window()->width(), host.window()->height());
    std::set<QQuickItem*> drawing;
    std::set<QQuickItem*> reported;
    QStringList found;
    const auto name = [](const QQuickItem* item) {
        QString text = QString::fromLatin1(item->metaObject()->className());
        text.remove(QRegularExpression(QStringLiteral("_QMLTYPE_[0-9]+(_QML_[0-9]+)?$")));
        if (!item->objectName().isEmpty()) {
            text += QStringLiteral(" \"%1\"").arg(item->objectName());
        }
        for (const QQuickItem* at = item->parentItem(); at; at = at->parentItem()) {
            if (!at->objectName().isEmpty()) {
                return text + QStringLiteral(" in \"%1\"").arg(at->objectName());
            }
        }
        return text;
    };
    for (QQuickItem* control : shownItems(host)) {
        if (!control->isEnabled() || !testing::takesPresses(control) || testing::isPopupItem(control) ||
            control->inherits("QQuickFlickable") || control->inherits("QQuickOverlay") || effectiveOpacity(control) < 0.05) {
            continue;
        }
        // The part a person sees: inside the window and every clipping item
        // and pop-up that holds it.
        QRectF part = control->mapRectToScene(QRectF(0, 0, control->width(), control->height())) & window;
        for (QQuickItem* at = control->parentItem(); at; at = at->parentItem()) {
            if (at->clip() || testing::isPopupItem(at)) {
                part &= at->mapRectToScene(QRectF(0, 0, at->width(), at->height()));
            }
        }
        if (part.width() < 8 || part.height() < 8) {
            continue;
        }
        ++*controls;
        const QRectF inner = part.adjusted(3, 3, -3, -3);
        for (const QPointF& point : {inner.center(), QPointF(inner.left(), inner.center().y()),
                                     QPointF(inner.right(), inner.center().y()), QPointF(inner.center().x(), inner.top()),
                                     QPointF(inner.center().x(), inner.bottom())}) {
            QQuickItem* taker = testing::pressTaker(root, point);
            if (!taker || taker == control || control->isAncestorOf(taker) || taker->isAncestorOf(control) ||
                drawing.count(taker) > 0 || reported.count(taker) > 0) {
                continue;
            }
            if (effectiveOpacity(taker) >= 0.05 && pixelsDrawnBy(host, taker) > 0) {
                drawing.insert(taker);
                continue;
            }
            // Two items neither of which shows (an empty scroll bar's
            // strip over another's) hide nothing from a person.
            if (pixelsDrawnBy(host, control) == 0) {
                break;
            }
            reported.insert(taker);
            found << QStringLiteral("%1 takes the presses of %2 at (%3, %4)")
                         .arg(name(taker), name(control))
                         .arg(qRound(point.x()))
                         .arg(qRound(point.y()));
        }
    }
    return found;
}

// What a person cannot see takes no press meant for what they see: no
// see-through overlay, faded-out item still taking presses, pop-up's dimmer
// left behind or empty scroll bar's strip lies over a shown control.
TEST(Screens, NoInvisibleItemTakesThePressesOfAShownControl)
{
    int controlsInAll = 0;
    for (const Screen& screen : screens()) {
        Shown shown;
        if (!show(shown, screen, {{"appLanguage", std::string("en")}})) {
            continue;
        }
        const QStringList found = invisiblePressTakers(shown.host, &controlsInAll);
        EXPECT_TRUE(found.isEmpty()) << shown.name.toStdString() << ":\n" << found.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_GT(controlsInAll, 300);
}

// The look-out itself: over a row of buttons, an item faded out, a
// see-through press area and an empty strip each take a button's presses
// and are found; a visible card over a button and a button's own label are
// not.
TEST(Screens, AnInvisibleItemOverAControlIsFound)
{
    ViewHost host;
    ViewHostOptions options;
    options.size = QSize(600, 200);
    ASSERT_TRUE(host.loadText(R"(
import QtQuick
import QtQuick.Templates as T
import QuorvaneDesignSystem
Rectangle {
    color: "white"
    component Pressable: T.AbstractButton {
        y: 20; width: 80; height: 40
        background: Rectangle { color: "steelblue" }
        contentItem: Text { text: "Go"; color: "white" }
    }
    Pressable { objectName: "underFaded"; x: 10 }
    Rectangle { objectName: "faded"; x: 10; y: 20; width: 80; height: 40; color: "red"; opacity: 0
        MouseArea { anchors.fill: parent } }
    Pressable { objectName: "underClear"; x: 110 }
    MouseArea { objectName: "clear"; x: 110; y: 20; width: 80; height: 40 }
    Pressable { objectName: "underStrip"; x: 210 }
    MouseArea { objectName: "strip"; x: 210; y: 50; width: 80; height: 10 }
    Pressable { objectName: "underCard"; x: 310 }
    Rectangle { objectName: "card"; x: 310; y: 20; width: 80; height: 40; color: "orange"
        MouseArea { anchors.fill: parent } }
    Pressable { objectName: "alone"; x: 410 }
}
)",
                              options))
        << host.error().toStdString();
    host.grab();
    int controls = 0;
    const QStringList found = invisiblePressTakers(host, &controls);
    const QString all = found.join(QLatin1Char('\n'));
    EXPECT_EQ(found.size(), 3) << all.toStdString();
    for (const char* pair : {"\"faded\" takes the presses of Pressable \"underFaded\"", "\"clear\" takes the presses of Pressable \"underClear\"",
                             "\"strip\" takes the presses of Pressable \"underStrip\""}) {
        EXPECT_TRUE(all.contains(QString::fromLatin1(pair))) << pair << "\n" << all.toStdString();
    }
    EXPECT_FALSE(all.contains(QStringLiteral("underCard"))) << all.toStdString();
}

}  // namespace
}  // namespace quorvane::app
