/*
 * Decides whether the running version is older than a stored minimum and drives the alert that
 * says so. scheduleCheck() leads to check(), which asks due() and raises the shown flag; the two
 * choose methods lower it again. Preferences are the only memory between runs: the minimum,
 * message and address are read afresh at each call, and chooseOK() writes the dismissal that due()
 * later compares.
 */
#include "Quorvane/Foundation/UpdateNotice.hpp"

#include <vector>

#include "Quorvane/Foundation/AppConfig.hpp"
#include "Quorvane/Foundation/QtText.hpp"
#include "QuorvaneCore/Infrastructure/BuildText.hpp"
#include "Quorvane/Foundation/Services.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Model/Preferences.hpp"

namespace quorvane::app {

namespace L = quorvane::LocalizedString;

namespace {
bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Compares two runs of digits as numbers.
int compareDigitRuns(const std::u32string_view left, const std::u32string_view right)
{
    auto stripped = [](std::u32string_view run) {
        // The last digit stays, so "000" becomes "0" and equals a plain zero.
        while (run.size() > 1 && run.front() == U'0') {
            run.remove_prefix(1);
        }
        return run;
    };
    const auto a = stripped(left);
    const auto b = stripped(right);
    // Without leading zeros the longer run is the larger number, so 10 beats 9 with no conversion
    // that could overflow.
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    const int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace

// "1.10" against "1.9": 1 equals 1, the dots match, then 10 against 9 gives 1. "1.2" against
// "1.2.0" gives -1, since the left text ends first.
int compareVersions(const QString& left, const QString& right)
{
    // UTF-32 makes one element one code point; in UTF-16 a surrogate pair would be compared by its
    // halves.
    const std::u32string a = left.toStdU32String();
    const std::u32string b = right.toStdU32String();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            std::size_t endA = i;
            std::size_t endB = j;
            while (endA < a.size() && isDigit(a[endA])) {
                ++endA;
            }
            while (endB < b.size() && isDigit(b[endB])) {
                ++endB;
            }
            const int order = compareDigitRuns(std::u32string_view(a).substr(i, endA - i),
                                               std::u32string_view(b).substr(j, endB - j));
            if (order != 0) {
                return order;
            }
            // The indexes move separately because equal numbers may differ in length, as "01" and
            // "1" do.
            i = endA;
            j = endB;
            continue;
        }
        if (a[i] != b[j]) {
            return a[i] < b[j] ? -1 : 1;
        }
        ++i;
        ++j;
    }
    if (i < a.size()) {
        return 1;
    }
    if (j < b.size()) {
        return -1;
    }
    return 0;
}

bool needsUpdateNotice(const QString& ownVersion, const QString& storedMinimum)
{
    const QString minimum = storedMinimum.trimmed();
    return !minimum.isEmpty() && compareVersions(ownVersion, minimum) < 0;
}

// The scheduler and the opener are held by reference, so they must outlive this object. An empty
// version becomes "0", which orders before a minimum such as "1.0".
UpdateNotice::UpdateNotice(std::shared_ptr<Preferences> preferences, Scheduler& scheduler, UrlOpener& opener,
                           QString ownVersion, QUrl homePage, QObject* parent)
    : QObject(parent),
      preferences_(std::move(preferences)),
      scheduler_(scheduler),
      opener_(opener),
      ownVersion_(ownVersion.isEmpty() ? QStringLiteral("0") : std::move(ownVersion)),
      homePage_(std::move(homePage))
{
}

QString UpdateNotice::stored(std::string_view key) const
{
    return QString::fromStdString(preferences_->string(key, ""));
}

void UpdateNotice::scheduleCheck(QObject* window)
{
    // Both lambdas share these: the flag lets the timer and the window's destruction each call
    // run() while check() happens once.
    auto timer = std::make_shared<Scheduler::TimerId>(0);
    auto done = std::make_shared<bool>(false);
    auto run = [this, done] {
        if (!*done) {
            *done = true;
            check();
        }
    };
    *timer = scheduler_.schedule(checkDelayMs, this, run);
    if (window) {
        // A window closed within the wait still runs its check, at once.
        connect(window, &QObject::destroyed, this, [this, timer, run] {
            scheduler_.cancel(*timer);
            run();
        });
    }
}

bool UpdateNotice::due() const
{
    const QString minimum = stored(UpdateNoticeKeys::minVersion);
    // A settings file edited by hand may hold anything: a text far longer
    // than a version is none.
    if (static_cast<std::size_t>(minimum.size()) > AppConfigLimits::maxVersionBytes) {
        return false;
    }
    // The dismissal is matched by exact text, not by version order: after OK on "2.0", a minimum
    // of "2.1" shows the notice again.
    return needsUpdateNotice(ownVersion_, minimum) && stored(UpdateNoticeKeys::dismissedFor) != minimum;
}

void UpdateNotice::check()
{
    if (due()) {
        setShown(true);
    }
}

// The text properties notify through this same signal, so views read them again when the notice
// appears or goes.
void UpdateNotice::setShown(bool shown)
{
    if (shown_ != shown) {
        shown_ = shown;
        emit shownChanged();
    }
}

QString UpdateNotice::title() const { return qText(L::text("Update required")); }

QString UpdateNotice::message() const
{
    // As the feed's texts are cut, whatever the settings file holds.
    const std::string message = quorvane::text::cutToLength(
        quorvane::text::withoutDirectionalFormatting(preferences_->string(UpdateNoticeKeys::message, "")),
        AppConfigLimits::maxMessageBytes);
    // Only the blank test trims; a message with visible text keeps its outer white space.
    if (!QString::fromStdString(message).trimmed().isEmpty()) {
        return QString::fromStdString(message);
    }
    return qText(L::text("This version of Quorvane is no longer supported. Update to keep scanning with the latest "
                         "App Store criteria."));
}

QString UpdateNotice::updateButtonTitle() const { return qText(L::text("Update Quorvane")); }
QString UpdateNotice::okButtonTitle() const { return qText(L::text("OK")); }

QUrl UpdateNotice::downloadPage() const
{
    const QString text = stored(UpdateNoticeKeys::url);
    if (static_cast<std::size_t>(text.size()) > AppConfigLimits::maxURLBytes) {
        return homePage_;
    }
    // Strict parsing leaves a malformed address invalid instead of repairing it, so it falls
    // through to the home page.
    const QUrl url(text, QUrl::StrictMode);
    if (!text.isEmpty() && isOpenableUrl(url)) {
        return url;
    }
    return homePage_;
}

// Nothing is stored here, so due() still holds at the next check.
void UpdateNotice::chooseUpdate()
{
    opener_.open(downloadPage());
    setShown(false);
}

// The untrimmed text is stored, because due() compares it with the untrimmed minimum.
void UpdateNotice::chooseOK()
{
    preferences_->setValue(UpdateNoticeKeys::dismissedFor, stored(UpdateNoticeKeys::minVersion).toStdString());
    setShown(false);
}

}  // namespace quorvane::app
