#pragma once
// The HTML render engine on QtWebEngine: an off-screen QWebEngineView per
// page, in a private off-the-record profile that loads nothing from the
// network and runs none of the document's own scripts.
//
// Needs a QApplication and the GUI thread; waits run local event loops.
// Pages must be gone before their engine.

#include "QuorvaneCore/Reports/HTMLRenderEngine.hpp"

#include <memory>

class QWebEngineProfile;

namespace quorvane::pdf {

class QtWebRenderEngine final : public HTMLRenderEngine {
public:
    QtWebRenderEngine();
    ~QtWebRenderEngine() override;
    QtWebRenderEngine(const QtWebRenderEngine&) = delete;
    QtWebRenderEngine& operator=(const QtWebRenderEngine&) = delete;

    // Nothing without a QApplication or off its thread.
    std::unique_ptr<HTMLRenderPage> createPage(double width, double height) override;

private:
    QWebEngineProfile* profile_ = nullptr;
};

}  // namespace quorvane::pdf
