// A file manager's window in miniature, for the drop journeys: a small
// window at the given place on the screen that drags the given file (its
// file:// address, as file managers offer it) once the left button is
// pressed in it and the mouse moves. The journey moves and presses the
// real pointer (XTEST); the drag goes to the app through the X server's
// drag and drop protocol (XDND), as a person's drag does.
//
//     journey-drag-source FILE X Y
//
// Writes "ready" once its window is on screen, "pressed" when the left
// button is pressed in it, "dragging" when the drag starts and
// "dropped ACTION" when it ends (ACTION 0 when nothing took the
// drop), each on a line of its own; then serves the drop's data until the
// journey ends it.

#include <QDrag>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRasterWindow>
#include <QStyleHints>
#include <QTimer>
#include <QUrl>
#include <cstdio>

namespace {

void report(const char* line)
{
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

class DragSource : public QRasterWindow {
public:
    explicit DragSource(QString file) : file_(std::move(file)) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(QPoint(0, 0), size()), QColor(70, 110, 200));
    }
    void exposeEvent(QExposeEvent* event) override
    {
        QRasterWindow::exposeEvent(event);
        if (isExposed() && !announced_) {
            announced_ = true;
            report("ready");
        }
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton) {
            pressedAt_ = event->position().toPoint();
            pressed_ = true;
            report("pressed");
        }
    }
    void mouseReleaseEvent(QMouseEvent*) override { pressed_ = false; }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!pressed_ || dragged_ ||
            (event->position().toPoint() - pressedAt_).manhattanLength() < QGuiApplication::styleHints()->startDragDistance()) {
            return;
        }
        dragged_ = true;
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(QFileInfo(file_).absoluteFilePath())});
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        report("dragging");
        const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
        const QByteArray line = "dropped " + QByteArray::number(static_cast<int>(action));
        report(line.constData());
    }

private:
    QString file_;
    QPoint pressedAt_;
    bool pressed_ = false;
    bool dragged_ = false;
    bool announced_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 4) {
        std::fputs("usage: journey-drag-source FILE X Y\n", stderr);
        return 2;
    }
    DragSource window(arguments.at(1));
    window.setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    window.setGeometry(arguments.at(2).toInt(), arguments.at(3).toInt(), 80, 80);
    window.show();
    // Never outlives a journey that forgot it.
    QTimer::singleShot(120000, &application, &QGuiApplication::quit);
    return application.exec();
}
