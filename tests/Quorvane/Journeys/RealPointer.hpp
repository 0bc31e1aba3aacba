#pragma once
// The X server's own pointer, moved and pressed through its XTEST
// extension: what a person's mouse does, seen by every client of the
// server alike (a drag between two programs needs it; QTest's events reach
// only this process). Available under the private Xvfb server when the
// journeys were built with libXtst.

#include <QPoint>
#include <QString>

namespace quorvane::journeys {

class RealPointer {
public:
    RealPointer();
    ~RealPointer();
    RealPointer(const RealPointer&) = delete;
    RealPointer& operator=(const RealPointer&) = delete;

    // Empty when the pointer can be driven, else why not.
    const QString& unavailable() const { return unavailable_; }

    // Screen coordinates. Each call is sent to the server before it returns.
    void moveTo(QPoint screenPoint);
    void pressLeft();
    void releaseLeft();

    // The innermost X window under the pointer (0 when none can be read).
    unsigned long windowUnder() const;

private:
    [[maybe_unused]] void* display_ = nullptr;
    [[maybe_unused]] bool pressed_ = false;
    QString unavailable_;
};

}  // namespace quorvane::journeys
