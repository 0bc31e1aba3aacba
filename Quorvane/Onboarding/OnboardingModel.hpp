#pragma once
// The first-run guide: three pages (what a scan looks at, how a scan goes,
// how to start), page navigation, and the two ways out into a scan. When
// the guide is shown (once, and again from the Help menu) is the main
// window's business.

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <functional>
#include <optional>

namespace quorvane::app {

class FeedbackSink;

// The accent of a page: its own colour on pages 1 and 2; nothing on page 0,
// which takes the application's accent.
std::optional<QColor> onboardingPageAccent(int page);

class OnboardingModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int page READ page NOTIFY pageChanged FINAL)
    Q_PROPERTY(int pageCount READ pageCount CONSTANT FINAL)
    Q_PROPERTY(bool isFirstPage READ isFirstPage NOTIFY pageChanged FINAL)
    Q_PROPERTY(bool isLastPage READ isLastPage NOTIFY pageChanged FINAL)
    // The page's own accent; invalid on page 0 (the app's accent applies).
    Q_PROPERTY(QColor pageAccent READ pageAccent NOTIFY pageChanged FINAL)
    // Whether "Try sample" exists; true for a guide made in QML.
    Q_PROPERTY(bool hasTrySample READ hasTrySample WRITE setHasTrySample NOTIFY hasTrySampleChanged FINAL)
    // Where the guide's feedback goes, a FeedbackSink (none: no feedback).
    Q_PROPERTY(QObject* feedback READ feedbackObject WRITE setFeedbackObject NOTIFY feedbackChanged FINAL)

public:
    // A guide made in QML: its actions are its signals.
    explicit OnboardingModel(QObject* parent = nullptr);
    // onTrySample may be empty: then the guide has no "Try sample" button.
    OnboardingModel(std::function<void()> onOpenFile, std::function<void()> onTrySample, FeedbackSink* feedback,
                    QObject* parent = nullptr);

    static constexpr int pages = 3;
    int page() const { return page_; }
    int pageCount() const { return pages; }
    bool isFirstPage() const { return page_ == 0; }
    bool isLastPage() const { return page_ >= pages - 1; }
    QColor pageAccent() const;
    bool hasTrySample() const { return hasTrySample_; }
    void setHasTrySample(bool has);
    QObject* feedbackObject() const;
    void setFeedbackObject(QObject* feedback);

    Q_INVOKABLE void next();
    Q_INVOKABLE void back();
    Q_INVOKABLE void skip();
    Q_INVOKABLE void trySample();
    Q_INVOKABLE void openFile();
    // Shows a given page (the screenshot harness).
    void showPage(int page);
    // Back to the first page, as a new presentation starts.
    Q_INVOKABLE void reset() { showPage(0); }

    // The navigation plays a light impact, "Open a File" a medium one.
    enum class ImpactWeight { none, light, medium };
    ImpactWeight lastImpact() const { return lastImpact_; }

signals:
    void pageChanged();
    void hasTrySampleChanged();
    void feedbackChanged();
    // The guide asks its owner to close it; the two actions follow it.
    void dismissRequested();
    void openFileRequested();
    void trySampleRequested();

private:
    void impact(ImpactWeight weight);

    std::function<void()> onOpenFile_;
    std::function<void()> onTrySample_;
    QPointer<FeedbackSink> feedback_;
    int page_ = 0;
    bool hasTrySample_ = true;
    ImpactWeight lastImpact_ = ImpactWeight::none;
};

}  // namespace quorvane::app
