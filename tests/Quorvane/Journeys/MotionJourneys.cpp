// How the scan screen's views come in: the scanning card grows from its
// centre as it fades in, the drop zone comes back from below, fading in;
// with Reduce Motion on, both are simply there. What is watched is what a
// person sees: each view's opacity and place on screen, from the moment
// the click that brings it in is given until it rests.

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <algorithm>

#include "Journey.hpp"

namespace quorvane::journeys {
namespace {

class MotionJourney : public Journey {
protected:
    // What a view looked like while it came in: its lowest opacity, and,
    // from the moment it was brought in (its opacity set to nothing), how it
    // was drawn once that moment's changes were all made: its scale and how
    // far below its place its centre stood.
    struct Watch {
        QPointer<QQuickItem> item;
        double lowestOpacity = 1;
        bool started = false;
        double startScale = 1;
        double startBelow = 0;
        double startHeight = 0;
        // Whether an item of that name was put in it (a loader's item): a
        // fast scan can end before a look at the window finds its card,
        // never before the card was made.
        QString madeName;
        bool made = false;
        QMetaObject::Connection connection;
        QMetaObject::Connection childConnection;
        // The view can outlive the watch (a journey that ends early).
        ~Watch()
        {
            QObject::disconnect(connection);
            QObject::disconnect(childConnection);
        }
    };

    // Starts watching the view named name (shown or not yet).
    std::unique_ptr<Watch> watch(const QString& name)
    {
        auto seen = std::make_unique<Watch>();
        const QList<QQuickItem*> found = itemsNamed(name);
        EXPECT_FALSE(found.isEmpty()) << name.toStdString();
        if (found.isEmpty()) {
            return seen;
        }
        seen->item = found.first();
        Watch* w = seen.get();
        seen->connection = QObject::connect(w->item, &QQuickItem::opacityChanged, w->item, [w] {
            w->lowestOpacity = std::min(w->lowestOpacity, w->item->opacity());
            if (w->item->opacity() > 0 || w->started) {
                return;
            }
            w->started = true;
            // Read once the changes of this moment are all made.
            QMetaObject::invokeMethod(
                w->item,
                [w] {
                    QQuickItem* item = w->item;
                    if (!item || !item->parentItem()) {
                        return;
                    }
                    w->startScale = item->mapRectToScene(QRectF(0, 0, 100, 100)).width() / 100;
                    const QPointF centre(item->width() / 2, item->height() / 2);
                    w->startBelow = item->mapToScene(centre).y() -
                                    item->parentItem()->mapToScene(item->position() + centre).y();
                    w->startHeight = item->height();
                },
                Qt::QueuedConnection);
        });
        seen->childConnection = QObject::connect(w->item, &QQuickItem::childrenChanged, w->item, [w] {
            if (w->made || w->madeName.isEmpty()) {
                return;
            }
            for (QQuickItem* child : w->item->childItems()) {
                if (child->objectName() == w->madeName) {
                    w->made = true;
                }
            }
        });
        return seen;
    }

    // The comings-in of the scan screen: the drop zone after a build that
    // cannot be read, then the scanning card of the sample build.
    void comeIn(bool reduceMotion)
    {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString broken = folder.filePath(QStringLiteral("Broken.ipa"));
        {
            QFile file(broken);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("not an archive");
        }
        Launch how;
        how.preferences.insert(QStringLiteral("reduceMotion"), reduceMotion);
        launch(how);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(waitForShown(QStringLiteral("scan-drop-zone")), nullptr);

        // A build that cannot be read: the error card takes the zone's
        // place; closed, the zone comes back.
        click(QStringLiteral("scan-drop-zone"));
        answerFileDialog(broken);
        ASSERT_NE(waitForShown(QStringLiteral("scan-inline-error-card"), 60s), nullptr);
        auto zone = watch(QStringLiteral("dropZoneSlot"));
        click(QStringLiteral("errorClose"));
        QQuickItem* zoneShown = waitForShown(QStringLiteral("scan-drop-zone"));
        ASSERT_NE(zoneShown, nullptr);
        ASSERT_TRUE(zone->item);
        EXPECT_TRUE(waitForSteady(zone->item));
        EXPECT_EQ(zone->item->opacity(), 1);
        if (reduceMotion) {
            EXPECT_EQ(zone->lowestOpacity, 1) << "the drop zone faded in under Reduce Motion";
        } else {
            EXPECT_TRUE(zone->started) << "the drop zone did not fade in";
            EXPECT_GT(zone->startBelow, zone->startHeight / 2) << "the drop zone did not come from below";
            EXPECT_NEAR(zone->startScale, 1, 0.01) << "the drop zone changed its size";
        }
        QObject::disconnect(zone->connection);

        // The sample build: the scanning card comes in.
        // The sample's scan can end before a look at the window finds its
        // card (on a loaded machine): the card is watched as it is put in
        // its slot, and the wait is on the results, which stay.
        auto card = watch(QStringLiteral("scanningCardSlot"));
        card->madeName = QStringLiteral("scan-progress-card");
        click(QStringLiteral("trySampleButton"));
        EXPECT_NE(waitForShown(QStringLiteral("scan-results-panel"), 90s), nullptr) << "no results after the sample's scan";
        // The scan's column (and the slot with it) may be gone by now: what
        // was seen was noted as it happened.
        EXPECT_TRUE(card->made) << "the sample's scan put no scanning card in its slot";
        EXPECT_GE(card->lowestOpacity, 0);
        if (reduceMotion) {
            EXPECT_EQ(card->lowestOpacity, 1) << "the scanning card faded in under Reduce Motion";
        } else {
            EXPECT_TRUE(card->started) << "the scanning card did not fade in";
            EXPECT_LT(card->startScale, 0.5) << "the scanning card did not grow from its centre";
            EXPECT_NEAR(card->startBelow, 0, 1) << "the scanning card moved";
        }
    }
};

TEST_F(MotionJourney, TheScanningCardGrowsInAndTheDropZoneComesBackFromBelow)
{
    comeIn(false);
}

TEST_F(MotionJourney, UnderReduceMotionTheScanningCardAndTheDropZoneAreThereAtOnce)
{
    comeIn(true);
}

}  // namespace
}  // namespace quorvane::journeys
