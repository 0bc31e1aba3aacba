/*
 * Checks an app's privacy texts from two sides: what the executable mentions without a declared
 * key, and what the declared texts actually say. One static table drives the first side, with
 * textPatterns flattening its symbols into a search list and missingCapabilityDescriptions walking
 * its rows against the searched text. weakUsageDescriptions works on the property list alone,
 * trimming, lowercasing and splitting each description before it is compared with the placeholder
 * lists. Apart from the table, nothing is kept between calls.
 */
#include "QuorvaneCore/Checkers/UsageDescriptionChecks.hpp"

#include "QuorvaneCore/Infrastructure/UnicodeText.hpp"

#include <unicode/utf8.h>

#include <algorithm>
#include <set>

namespace quorvane {

// Built on the first call and kept until the program ends, so callers may hold the reference. The
// rows store views of string literals, which live just as long.
const std::vector<UsageDescriptionChecks::CapabilityRow>& UsageDescriptionChecks::capabilityUsageTable()
{
    // Row order decides the order of the reported gaps. A symbol may stand in several rows, and
    // each row is judged by itself: HKHealthStore alone asks for both the share and the update
    // key.
    static const std::vector<CapabilityRow> table{
        {{"AVCaptureSession", "UIImagePickerController", "AVCaptureDevice"}, "NSCameraUsageDescription"},
        {{"CLLocationManager", "CLLocation", "requestWhenInUseAuthorization"}, "NSLocationWhenInUseUsageDescription"},
        {{"AVAudioSession", "record", "requestRecordPermission"}, "NSMicrophoneUsageDescription"},
        {{"NSPhotoLibrary", "PHPickerViewController", "UIImagePickerController", "PHPhotoLibrary"},
         "NSPhotoLibraryUsageDescription"},
        {{"CNContactStore", "requestAccess"}, "NSContactsUsageDescription"},
        {{"EKEventStore", "requestAccess"}, "NSCalendarsUsageDescription"},
        {{"EKReminderStore"}, "NSRemindersUsageDescription"},
        {{"MPMediaLibrary", "requestAuthorization"}, "NSAppleMusicUsageDescription"},
        {{"SFSpeechRecognizer", "SFSpeechAudioBufferRecognitionRequest"}, "NSSpeechRecognitionUsageDescription"},
        {{"AVCaptureDevice", "authorizationStatus"}, "NSCameraUsageDescription"},
        {{"CBCentralManager", "CBPeripheralManager", "CoreBluetooth"}, "NSBluetoothAlwaysUsageDescription"},
        {{"NFCNDEFReaderSession", "NFCISO7816Tag", "CoreNFC"}, "NFCReaderUsageDescription"},
        {{"HKHealthStore", "requestAuthorizationToShareTypes", "HealthKit"}, "NSHealthShareUsageDescription"},
        {{"HKHealthStore", "requestAuthorizationToShareTypes", "HealthKit"}, "NSHealthUpdateUsageDescription"},
        {{"CMMotionActivityManager", "CMPedometer", "CoreMotion"}, "NSMotionUsageDescription"},
        {{"LAContext", "evaluatePolicy", "biometryType"}, "NSFaceIDUsageDescription"},
        {{"HMHomeManager", "HMHome"}, "NSHomeKitUsageDescription"},
        {{"requestAlwaysAuthorization"}, "NSLocationAlwaysAndWhenInUseUsageDescription"},
    };
    return table;
}

bool UsageDescriptionChecks::textContainsAny(const std::vector<std::string_view>& symbols, const SearchedText& text)
{
    return std::any_of(symbols.begin(), symbols.end(), [&](std::string_view symbol) { return text.contains(symbol); });
}

std::vector<std::string> UsageDescriptionChecks::textPatterns()
{
    // Symbols are copied in table order and repeats are kept; UIImagePickerController, for
    // instance, comes out twice because two rows name it.
    std::vector<std::string> patterns;
    for (const auto& row : capabilityUsageTable()) {
        patterns.insert(patterns.end(), row.symbols.begin(), row.symbols.end());
    }
    return patterns;
}

std::vector<std::string> UsageDescriptionChecks::missingCapabilityDescriptions(
    const SearchedText& executableText, const std::optional<AppStoreBundleInfo>& bundleInfo)
{
    // The transparent comparator lets contains() take the row's string_view without building a
    // string for every lookup.
    std::set<std::string, std::less<>> declared;
    // Without bundle facts the set stays empty, so every row whose symbols occur is reported as a
    // gap.
    if (bundleInfo) declared.insert(bundleInfo->usageDescriptionKeys.begin(), bundleInfo->usageDescriptionKeys.end());
    std::vector<std::string> gaps;
    for (const auto& row : capabilityUsageTable()) {
        if (textContainsAny(row.symbols, executableText) && !declared.contains(row.key))
            gaps.push_back("App may use capability requiring " + std::string(row.key) + ".");
    }
    return gaps;
}

bool UsageDescriptionChecks::containsPlaceholderWord(const std::vector<std::string>& words)
{
    return std::any_of(words.begin(), words.end(), [](const std::string& word) {
        return std::find(placeholderWords.begin(), placeholderWords.end(), word) != placeholderWords.end();
    });
}

namespace {

// Splits at every scalar that is neither a letter nor a digit of any script.
std::vector<std::string> alphanumericWords(std::string_view text)
{
    std::vector<std::string> words;
    std::string current;
    std::int32_t i = 0;
    // U8_NEXT works with signed 32-bit offsets, hence the narrowed length.
    const auto length = static_cast<std::int32_t>(text.size());
    while (i < length) {
        const std::int32_t start = i;
        UChar32 c;
        // Moves i past one whole UTF-8 sequence and sets c to a negative value for ill-formed
        // bytes. The c >= 0 test below then makes such bytes act as separators instead of reaching
        // the Unicode lookups.
        U8_NEXT(reinterpret_cast<const std::uint8_t*>(text.data()), i, length, c);
        const bool wordScalar =
            c >= 0 && (text::isAlphabetic(static_cast<char32_t>(c)) || text::hasNumericValue(static_cast<char32_t>(c)));
        if (wordScalar) {
            // Copies the original bytes from start up to i, so a letter of several bytes stays in
            // one piece.
            current.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
        } else if (!current.empty()) {
            // A moved-from string has an unspecified value, so it must be cleared before the next
            // word is gathered in it.
            words.push_back(std::move(current));
            current.clear();
        }
    }
    // The last word has no separator after it and would be lost without this step.
    if (!current.empty()) words.push_back(std::move(current));
    return words;
}

}  // namespace

std::vector<std::string> UsageDescriptionChecks::weakUsageDescriptions(const std::optional<PropertyList>& infoPlist)
{
    std::vector<std::string> gaps;
    if (!infoPlist || !infoPlist->isDictionary()) return gaps;
    std::vector<std::pair<std::string, std::string>> descriptions;
    for (const auto& [key, value] : infoPlist->entries()) {
        if (!key.ends_with("UsageDescription")) continue;
        // A value that is not a string is left out here and gets no message of either kind.
        if (const std::string* description = value.stringValue()) descriptions.emplace_back(key, *description);
    }
    // Sorting before the limit is applied fixes which descriptions are reported when there are too
    // many.
    std::sort(descriptions.begin(), descriptions.end());
    for (const auto& [key, description] : descriptions) {
        // The limit counts messages, not descriptions looked at, so acceptable texts do not use it
        // up.
        if (gaps.size() == maxWeakDescriptions) break;
        const std::string trimmed = text::trimmedWhitespaceAndNewlines(description);
        // A text of nothing but spaces or line breaks also ends here, and is not tested for
        // placeholders afterwards.
        if (trimmed.empty()) {
            gaps.push_back(key + " is empty; provide a clear user-facing purpose.");
            continue;
        }
        const std::string lower = text::lowercased(trimmed);
        const bool placeholder =
            containsPlaceholderWord(alphanumericWords(lower)) ||
            std::find(placeholderDescriptions.begin(), placeholderDescriptions.end(), lower) !=
                placeholderDescriptions.end();
        if (placeholder) {
            // Quotes the trimmed text in its original case, not the lowercased copy used for
            // matching.
            gaps.push_back(key + " looks too generic/placeholder (\u201C" + trimmed +
                           "\u201D); App Review expects a specific reason.");
        }
    }
    return gaps;
}

}  // namespace quorvane
