#pragma once
// What the PDF export needs of a web engine: lay out an HTML text off screen,
// evaluate a script in it, and produce the PDF of a rectangle of the laid-out
// document. The Qt implementation lives in QuorvanePDF (Reports/PDF/); tests
// use fakes.
//
// Every call is synchronous and bounded by the time limit it is given. An
// engine is used from the thread it belongs to (for a GUI toolkit: the GUI
// thread) and may run that thread's event loop while it waits.

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// A rectangle of the laid-out document: origin at its top-left corner, y grows
// downward, one CSS pixel is one point.
struct DocumentRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool operator==(const DocumentRect&) const = default;
};

// One off-screen page. Destroying it releases the view and everything of it.
class HTMLRenderPage {
public:
    enum class LoadOutcome { finished, failed, timedOut };

    virtual ~HTMLRenderPage() = default;

    // Starts laying out html, with relative references resolved against
    // baseFolder, and returns when loading has finished or failed, or when
    // timeout has passed. The engine may keep the document itself inside
    // baseFolder. Whatever the outcome, the page holds what it got so far.
    virtual LoadOutcome load(std::string_view html, const std::filesystem::path& baseFolder,
                             std::chrono::milliseconds timeout) = 0;

    // Lets layout and fonts settle for this long (the engine keeps working).
    virtual void settle(std::chrono::milliseconds duration) = 0;

    // The value of the script's last expression as JSON (numbers, texts,
    // lists, objects); nothing when the script fails, yields no value or does
    // not answer in time.
    virtual std::optional<nlohmann::json> evaluate(std::string_view script, std::chrono::milliseconds timeout) = 0;

    // A one-page PDF of the rectangle: the page is rect.width x rect.height
    // points and shows the document's content in it as vectors. Nothing on
    // failure or when the engine does not answer in time.
    virtual std::optional<std::string> capturePDF(const DocumentRect& rect, std::chrono::milliseconds timeout) = 0;

    // Height of the view's own bounds.
    virtual double viewHeight() const = 0;
};

class HTMLRenderEngine {
public:
    virtual ~HTMLRenderEngine() = default;

    // A new off-screen page whose view is width x height points. Nothing when
    // the engine cannot make one.
    virtual std::unique_ptr<HTMLRenderPage> createPage(double width, double height) = 0;
};

}  // namespace quorvane
