// The review room of the results screen, used from the keyboard alone and
// as a screen reader sees it.

#include <QAccessible>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>

#include "Journey.hpp"
#include "JourneySession.hpp"

namespace quorvane::journeys {
namespace {

class ReviewRoomJourney : public Journey {
protected:
    // The status banner holds its own place in the room, across the
    // room's whole width: under the recommended action, above the tabs;
    // the tabs keep their titles and the open tab starts below them.
    void expectTheBannerInItsPlace(const char* when)
    {
        SCOPED_TRACE(when);
        QQuickItem* banner = waitForItem(QStringLiteral("reviewContextStatusBanner"));
        ASSERT_NE(banner, nullptr);
        EXPECT_TRUE(scrollIntoView(banner)) << "the banner cannot be brought into view";
        QQuickItem* action = waitForItem(QStringLiteral("reviewRoomRecommendedAction"));
        QQuickItem* tabs = waitForItem(QStringLiteral("reviewRoomTabPicker"));
        QQuickItem* room = waitForItem(QStringLiteral("review-room-anchor"));
        ASSERT_TRUE(banner && action && tabs && room);
        ASSERT_TRUE(waitUntil([&] {
            return sceneRect(banner).top() >= sceneRect(action).bottom() && sceneRect(tabs).top() >= sceneRect(banner).bottom();
        })) << "the banner (" << sceneRect(banner).top() << " to " << sceneRect(banner).bottom()
            << ") does not stand between the recommended action (ending at " << sceneRect(action).bottom()
            << ") and the tabs (starting at " << sceneRect(tabs).top() << ")";
        EXPECT_NEAR(sceneRect(banner).left(), sceneRect(room).left(), 0.5);
        EXPECT_NEAR(sceneRect(banner).width(), sceneRect(room).width(), 0.5) << "the banner is not as wide as the room";
        EXPECT_NEAR(sceneRect(tabs).width(), sceneRect(room).width(), 0.5) << "the tab row shrank";
        for (const char* tab : {"reviewRoomTab_review", "reviewRoomTab_fixes", "reviewRoomTab_dossier"}) {
            QQuickItem* item = waitForItem(QLatin1String(tab));
            ASSERT_NE(item, nullptr);
            EXPECT_GE(item->width(), 140) << tab << " shrank to " << item->width() << " points";
        }
        for (const char* content : {"quorvane-issues-section", "packAction_copyReviewerMemo"}) {
            for (QQuickItem* item : itemsNamed(QLatin1String(content))) {
                if (item->isVisible()) {
                    EXPECT_GE(sceneRect(item).top(), sceneRect(tabs).bottom()) << content << " lies over the tabs";
                }
            }
        }
        EXPECT_TRUE(warnings().isEmpty()) << warnings().join(u'\n').toStdString();
    }

    // As a person drags the window's edge: through every width from the
    // narrowest to a wide one, then higher, and back.
    void resizeTheWindow()
    {
        const QSize start = mainWindow()->size();
        QList<QSize> sizes;
        for (int width = 700; width <= 1600; width += 60) {
            sizes << QSize(width, 900);
        }
        sizes << QSize(1600, 1150) << QSize(760, 1150) << start;
        for (const QSize size : sizes) {
            mainWindow()->resize(size);
            EXPECT_TRUE(waitUntil([&] { return mainWindow()->size() == size; }, 2s));
            EXPECT_TRUE(waitForFrame(mainWindow(), 15s)) << "the window drew nothing at " << size.width() << "×"
                                                         << size.height();
        }
    }

    // As a person widens the window step by step, trying the Pack and the
    // Review tab at each width: each opens and comes to rest, and the room
    // settles without a layout loop.
    void switchTheTabsAtEveryWidth()
    {
        struct Tab {
            const char* name;
            const char* content;
        };
        // (The Fixes tab has been opened once before: its list stays made.)
        const Tab tabs[] = {{"reviewRoomTab_dossier", "packAction_copyReviewerMemo"},
                            {"reviewRoomTab_review", "reviewGate_privacy"}};
        const int height = mainWindow()->height();
        for (int width = 700; width <= 1600; width += 20) {
            SCOPED_TRACE(width);
            const QSize size(width, height);
            mainWindow()->resize(size);
            ASSERT_TRUE(waitUntil([&] { return mainWindow()->size() == size; }, 2s));
            ASSERT_TRUE(waitForFrame(mainWindow(), 15s));
            for (const Tab& tab : tabs) {
                SCOPED_TRACE(tab.name);
                click(QLatin1String(tab.name));
                ASSERT_FALSE(HasFatalFailure());
                QQuickItem* content = waitForItem(QLatin1String(tab.content));
                ASSERT_NE(content, nullptr);
                EXPECT_TRUE(waitForSteady(content));
                ASSERT_TRUE(warnings().isEmpty()) << "at " << width << " wide: " << warnings().join(u'\n').toStdString();
            }
        }
    }
};

// The reviewer memo copied from the Pack tab: its banner takes its own
// place in the room, the Fixes tab opens below the tabs, and the window
// resizes without a layout loop.
TEST_F(ReviewRoomJourney, TheStatusBannerAfterTheMemoCopyTakesItsPlaceInTheRoom)
{
    launchWithSampleResults();
    ASSERT_FALSE(HasFatalFailure());
    click(QStringLiteral("reviewRoomTab_dossier"));
    click(QStringLiteral("packAction_copyReviewerMemo"));
    ASSERT_TRUE(waitForText(QStringLiteral("Reviewer memo copied")));
    // Once the banner has come in.
    EXPECT_TRUE(waitForSteady(waitForItem(QStringLiteral("reviewContextStatusBanner"))));
    expectTheBannerInItsPlace("on the Pack tab");
    click(QStringLiteral("reviewRoomTab_fixes"));
    // Once the tab has come in.
    EXPECT_TRUE(waitForSteady(waitForItem(QStringLiteral("quorvane-issues-section"))));
    screenshot(QStringLiteral("memo-banner-fixes"));
    expectTheBannerInItsPlace("on the Fixes tab");
    resizeTheWindow();
    expectTheBannerInItsPlace("after resizing");
    // Dismissed, the banner gives its place back.
    click(QStringLiteral("dismissImportStatus"));
    EXPECT_TRUE(waitForGone(QStringLiteral("reviewContextStatusBanner")));
    resizeTheWindow();
}

// The submission pack saved after a switch to French, pressed as a screen
// reader presses it: the pack's documents are written in the window's new
// language, the room confirms in it, and the results stay.
TEST_F(ReviewRoomJourney, ThePackSavedAfterASwitchToFrenchIsWrittenInFrench)
{
    launchWithSampleResults();
    ASSERT_FALSE(HasFatalFailure());
    click(QStringLiteral("header-language-menu"));
    click(QStringLiteral("menuRow_fr"));
    ASSERT_TRUE(waitForStoredPreference(QStringLiteral("appLanguage"), QStringLiteral("fr")));
    EXPECT_TRUE(waitForClosed(QStringLiteral("menuRow_fr"))) << "the language menu stays open";

    accessiblePress(waitForItem(QStringLiteral("reviewRoomTab_dossier")));
    QQuickItem* save = waitForItem(QStringLiteral("packAction_exportSubmissionPack"));
    ASSERT_NE(save, nullptr);
    accessiblePress(save);
    const QString folder = JourneySession::current()->home() + QStringLiteral("/pack-fr");
    answerFileDialog(folder);
    QFile room(folder + QStringLiteral("/REVIEW_ROOM.md"));
    ASSERT_TRUE(waitUntil([&] { return room.exists(); }, 10s)) << "no REVIEW_ROOM.md in " << folder.toStdString();
    ASSERT_TRUE(room.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(room.readAll());
    // "Review Room" and "Apple gates" as the French table words them.
    EXPECT_TRUE(text.contains(QStringLiteral("Salle d\u2019examen"))) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Contr\u00f4les Apple"))) << text.left(400).toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Apple gates"))) << "an English heading in the French pack";
    // The room says so, in French; Escape closes the alert and the result
    // stays. The journey's end then resizes the window and opens every menu.
    ASSERT_TRUE(waitForText(QStringLiteral("Quorvane a \u00e9crit REVIEW_ROOM.md"), 10s)) << "no French alert";
    EXPECT_TRUE(waitForSteady(waitForItem(QStringLiteral("submissionPackSavedAlertAccept"))));
    screenshot(QStringLiteral("pack-saved-fr"));
    press(Qt::Key_Escape);
    EXPECT_TRUE(waitForClosed(QStringLiteral("submissionPackSavedAlertAccept"))) << "Escape leaves the alert open";
    EXPECT_NE(shownItem(QStringLiteral("scan-results-panel")), nullptr) << "the result left the screen";
}

// A sample scenario applied in the lab: the room shows "Context imported"
// in its place, through the Fixes tab and a resize.
TEST_F(ReviewRoomJourney, TheStatusBannerAfterASampleScenarioTakesItsPlaceInTheRoom)
{
    launchWithSampleResults();
    ASSERT_FALSE(HasFatalFailure());
    click(QStringLiteral("reviewRoomContextChip"));
    ASSERT_NE(waitForShown(QStringLiteral("reviewContextLab")), nullptr);
    click(QStringLiteral("scenarioCard_mixed"));
    click(QStringLiteral("applyScenarioButton"));
    ASSERT_TRUE(waitForGone(QStringLiteral("reviewContextLab"))) << "the lab stayed open";
    // The banner, wherever the lab left the page scrolled.
    QQuickItem* title = waitForItem(QStringLiteral("reviewContextStatusTitle"), 10s);
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(scrollIntoView(title));
    ASSERT_TRUE(waitForText(QStringLiteral("Context imported")));
    EXPECT_TRUE(waitForSteady(waitForItem(QStringLiteral("reviewContextStatusBanner"))));
    expectTheBannerInItsPlace("after the import");
    // The tabs clear of the window's bottom edge, as a person scrolls to them.
    wheel(waitForShown(QStringLiteral("scan-results-panel")), -120 * 3);
    click(QStringLiteral("reviewRoomTab_fixes"));
    EXPECT_TRUE(waitForSteady(waitForItem(QStringLiteral("quorvane-issues-section"))));
    screenshot(QStringLiteral("scenario-banner-fixes"));
    expectTheBannerInItsPlace("on the Fixes tab");
    resizeTheWindow();
    expectTheBannerInItsPlace("after resizing");
}

TEST_F(ReviewRoomJourney, TabsGatesAndPackCardsWorkFromTheKeyboardAlone)
{
    launchWithSampleResults();
    ASSERT_FALSE(HasFatalFailure());

    // A gate: Tab to it, Return selects it.
    ASSERT_NE(tabTo(QStringLiteral("reviewGate_privacy"), 200), nullptr);
    press(Qt::Key_Return);
    // The page stays where it is (the detail may lie below the fold); the
    // gate keeps the focus.
    QQuickItem* detail = waitForItem(QStringLiteral("reviewGateDetailTitle"));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(focusedItem() ? focusedItem()->objectName() : QString(), QStringLiteral("reviewGate_privacy"));
    EXPECT_TRUE(waitUntil([&] { return detail->property("text").toString().contains(QLatin1String("Privacy")); }))
        << "the gate detail shows " << detail->property("text").toString().toStdString();

    // The evidence toggle, from the keyboard.
    ASSERT_NE(tabTo(QStringLiteral("reviewGateEvidenceToggle")), nullptr);
    press(Qt::Key_Space);
    EXPECT_NE(waitForShown(QStringLiteral("reviewGateEvidenceList")), nullptr);

    // The Fixes tab: Space opens it (below the tab, which keeps the focus).
    ASSERT_NE(tabTo(QStringLiteral("reviewRoomTab_fixes"), 200), nullptr);
    press(Qt::Key_Space);
    EXPECT_NE(waitForItem(QStringLiteral("quorvane-issues-section")), nullptr);
    EXPECT_EQ(focusedItem() ? focusedItem()->objectName() : QString(), QStringLiteral("reviewRoomTab_fixes"));

    // The Pack tab, then its checklist card.
    ASSERT_NE(tabTo(QStringLiteral("reviewRoomTab_dossier")), nullptr);
    press(Qt::Key_Space);
    ASSERT_NE(tabTo(QStringLiteral("packAction_copySubmissionChecklist")), nullptr);
    press(Qt::Key_Return);
    EXPECT_TRUE(waitForText(QStringLiteral("Submission checklist copied")));
    QQuickItem* ok = waitForShown(QStringLiteral("alertAccept"));
    ASSERT_NE(ok, nullptr);
    // Once the alert has come in, its OK button holds the focus.
    EXPECT_TRUE(waitUntil([&] { return ok->hasActiveFocus(); })) << "the alert's OK button does not have the focus";
    screenshot(QStringLiteral("checklist-copied"));
    press(Qt::Key_Return);
    EXPECT_TRUE(waitForGone(QStringLiteral("alertAccept")));
}

TEST_F(ReviewRoomJourney, EveryControlIsNamedAndPressableForAScreenReader)
{
    launchWithSampleResults();
    ASSERT_FALSE(HasFatalFailure());
    // Named, pressable and a stop of the Tab key; the tabs are tabs.
    const auto expectControls = [&](std::initializer_list<const char*> names) {
        for (const char* name : names) {
            SCOPED_TRACE(name);
            QQuickItem* item = waitForItem(QLatin1String(name));
            ASSERT_NE(item, nullptr);
            EXPECT_FALSE(accessibleName(item).isEmpty());
            EXPECT_TRUE(accessibleActions(item).contains(QStringLiteral("Press"))) << accessibleActions(item).join(u',').toStdString();
            EXPECT_TRUE(item->activeFocusOnTab()) << "not reachable with Tab";
            if (QLatin1String(name).startsWith(QLatin1String("reviewRoomTab_"))) {
                ASSERT_NE(accessible(item), nullptr);
                EXPECT_EQ(accessible(item)->role(), QAccessible::PageTab);
            }
        }
    };
    expectControls({"reviewRoomTab_review", "reviewRoomTab_fixes", "reviewRoomTab_dossier", "reviewGate_privacy",
                     "reviewGate_sdks", "reviewGateEvidenceToggle", "reviewRoomContextChipButton",
                     "recommendedActionButton"});
    EXPECT_TRUE(accessible(waitForItem(QStringLiteral("reviewRoomTab_review")))->state().selected);
    // The evidence rows and linked-issue chips, once the evidence is open.
    accessiblePress(waitForItem(QStringLiteral("reviewGateEvidenceToggle")));
    expectControls({"reviewGateEvidenceRow_0", "reviewGateIssue_0"});

    // A press on the Pack tab opens it (wherever the page is scrolled); the
    // hidden Review tab's gates are then out of the screen reader's reach.
    accessiblePress(waitForItem(QStringLiteral("reviewRoomTab_dossier")));
    QQuickItem* card = waitForItem(QStringLiteral("packAction_copyReviewerMemo"));
    ASSERT_NE(card, nullptr);
    expectControls({"packAction_exportPDF", "packAction_exportSubmissionPack", "packAction_copyReviewerMemo",
                     "packAction_copySubmissionChecklist"});
    EXPECT_TRUE(accessible(waitForItem(QStringLiteral("reviewRoomTab_dossier")))->state().selected);
    for (QQuickItem* gate : itemsNamed(QStringLiteral("reviewGate_privacy"))) {
        QAccessibleInterface* interface = accessible(gate);
        EXPECT_TRUE(!interface || interface->state().invisible || !gate->isVisible()) << "a hidden tab's gate is exposed";
    }

    // The lab, opened by a press on the context chip: its scenario cards,
    // imports and close button; a failed paste's status can be dismissed.
    accessiblePress(waitForItem(QStringLiteral("reviewRoomContextChipButton")));
    ASSERT_NE(waitForShown(QStringLiteral("reviewContextLab")), nullptr);
    QGuiApplication::clipboard()->setText(QStringLiteral(" "));
    accessiblePress(waitForItem(QStringLiteral("import_pasteTransporterLog")));
    expectControls({"scenarioCard_clean", "scenarioCard_itmsBlockers", "scenarioCard_metadataMissing", "scenarioCard_mixed",
                     "scenarioRawInputsToggle", "applyScenarioButton", "import_pasteTransporterLog",
                     "import_importTransporterLogFile", "import_pasteMetadataJSON", "import_importMetadataJSONFile",
                     "reviewContextLabClose", "dismissImportStatus"});
    accessiblePress(waitForItem(QStringLiteral("reviewContextLabClose")));
    EXPECT_TRUE(waitForGone(QStringLiteral("reviewContextLab")));
}

// A failed paste or import says why in the lab's own status and in the
// window's error card, which waits behind the lab's sheet: the lab's status
// stays readable and can be dismissed; once the lab is closed (with Escape,
// or its close button) the card shows over the result, and its close
// button takes it away, the result staying.
TEST_F(ReviewRoomJourney, APasteOrAnImportThatFailsIsReportedInTheLabAndTheResultStays)
{
    launchWithSampleResults();
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* lab = nullptr;
    const auto openLab = [&] {
        click(QStringLiteral("reviewRoomContextChip"));
        lab = waitForShown(QStringLiteral("reviewContextLab"));
    };
    // The lab's own dismiss button of its status (the room behind the sheet
    // has one too).
    const auto labStatusDismiss = [&]() -> QQuickItem* {
        for (QQuickItem* item : itemsNamed(QStringLiteral("dismissImportStatus"))) {
            if (lab && lab->isAncestorOf(item) && whyNotShown(item).isEmpty()) {
                return item;
            }
        }
        return nullptr;
    };
    const auto cardSays = [&](const QString& text) {
        return waitUntil([&] {
            QQuickItem* card = shownItem(QStringLiteral("scan-error-card"));
            return card && card->property("error").toString() == text;
        });
    };
    // With the lab closed, the card over the result, until its close button.
    const auto closeTheCard = [&](const QString& text) {
        EXPECT_TRUE(cardSays(text)) << "the card does not show once the lab is closed";
        EXPECT_NE(shownItem(QStringLiteral("scan-results-panel")), nullptr);
        click(QStringLiteral("errorClose"));
        EXPECT_TRUE(waitForGone(QStringLiteral("scan-error-card")));
        EXPECT_NE(shownItem(QStringLiteral("scan-results-panel")), nullptr) << "the result left the screen";
    };

    openLab();
    ASSERT_NE(lab, nullptr);
    screenshot(QStringLiteral("lab"));
    const QString noDiagnostics = QStringLiteral("No ITMS diagnostics found in imported text.");
    QGuiApplication::clipboard()->setText(QStringLiteral("nothing an upload log would say"));
    click(QStringLiteral("import_pasteTransporterLog"));
    EXPECT_TRUE(waitForText(noDiagnostics));
    EXPECT_TRUE(waitUntil([&] { return labStatusDismiss() != nullptr; })) << "the lab shows no status";
    EXPECT_TRUE(cardSays(noDiagnostics)) << "the failure does not reach the window's error card";
    waitForFrame(mainWindow());
    screenshot(QStringLiteral("lab-paste-failed"));
    EXPECT_NE(shownItem(QStringLiteral("reviewContextLab")), nullptr) << "the lab closed";
    // The card lies behind the sheet: the lab's status is still the lab's
    // to dismiss.
    click(labStatusDismiss());
    EXPECT_TRUE(waitUntil([&] { return labStatusDismiss() == nullptr; })) << "the lab's status stays";
    // Escape closes the lab.
    press(Qt::Key_Escape);
    EXPECT_TRUE(waitForClosed(QStringLiteral("reviewContextLab")));
    EXPECT_TRUE(waitForPopupsClosed());
    screenshot(QStringLiteral("lab-closed-error-card"));
    closeTheCard(noDiagnostics);

    // A metadata file that is not App Store Connect metadata, chosen in
    // the file dialog.
    openLab();
    ASSERT_NE(lab, nullptr);
    const QString file = JourneySession::current()->home() + QStringLiteral("/metadata.json");
    QFile metadata(file);
    ASSERT_TRUE(metadata.open(QIODevice::WriteOnly));
    metadata.write("[\"not metadata\"]\n");
    metadata.close();
    click(QStringLiteral("import_importMetadataJSONFile"));
    answerFileDialog(file);
    const QString undecodable = QStringLiteral("Metadata JSON could not be decoded as AppStoreConnectMetadataInput.");
    EXPECT_TRUE(waitForText(undecodable));
    EXPECT_TRUE(cardSays(undecodable)) << "the file's failure does not reach the window's error card";
    EXPECT_NE(shownItem(QStringLiteral("reviewContextLab")), nullptr) << "the lab closed";
    waitForFrame(mainWindow());
    screenshot(QStringLiteral("lab-import-failed"));
    // Its close button closes the lab.
    click(QStringLiteral("reviewContextLabClose"));
    EXPECT_TRUE(waitForClosed(QStringLiteral("reviewContextLab")));
    EXPECT_TRUE(waitForPopupsClosed());
    closeTheCard(undecodable);
}

TEST_F(ReviewRoomJourney, TheLabWorksFromTheKeyboardAlone)
{
    launchWithSampleResults();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(tabTo(QStringLiteral("reviewRoomContextChip"), 200), nullptr);
    press(Qt::Key_Space);
    ASSERT_NE(waitForShown(QStringLiteral("reviewContextLab")), nullptr);
    // A scenario card: Space selects it and its preview follows; Tab goes
    // on into the preview, bringing what it reaches into view: the raw
    // inputs open with Space, then "Apply scenario".
    ASSERT_NE(tabTo(QStringLiteral("scenarioCard_itmsBlockers")), nullptr);
    press(Qt::Key_Space);
    EXPECT_TRUE(waitUntil([&] {
        const QList<QQuickItem*> pills = itemsNamed(QStringLiteral("scenarioPreviewPill"));
        return !pills.isEmpty() && pills.first()->property("text").toString() == QLatin1String("ITMS blockers");
    })) << "the preview does not follow the chosen scenario";
    ASSERT_NE(tabTo(QStringLiteral("scenarioRawInputsToggle")), nullptr);
    press(Qt::Key_Space);
    EXPECT_NE(waitForShown(QStringLiteral("scenarioRawTransporter")), nullptr);
    screenshot(QStringLiteral("lab-keyboard"));
    ASSERT_NE(tabTo(QStringLiteral("applyScenarioButton")), nullptr);
    // The close button: Return closes the lab.
    ASSERT_NE(tabTo(QStringLiteral("reviewContextLabClose")), nullptr);
    press(Qt::Key_Return);
    EXPECT_TRUE(waitForGone(QStringLiteral("reviewContextLab")));
}

// A screen reader in a process of its own (Debian's pyatspi over the
// session's accessibility bus, which it turns on as a screen reader does)
// presses the Pack tab: the Pack tab shows, and the Review tab's gates are
// no longer exposed as shown.
TEST_F(ReviewRoomJourney, AScreenReaderSwitchesTheTabsThroughAtSpi)
{
    const QString python = QStringLiteral("/usr/bin/python3");
    if (!QFile::exists(python) || !JourneySession::current()->hasBus() ||
        JourneySession::current()->platform() != QLatin1String("xcb")) {
        GTEST_SKIP() << "needs Debian's python3, a private D-Bus session and the X server";
    }
    launchWithSampleResults();
    ASSERT_FALSE(HasFatalFailure());
    // The gates in view, as a person reading them sees them.
    ASSERT_TRUE(scrollIntoView(waitForItem(QStringLiteral("reviewGate_privacy"))));
    ASSERT_NE(shownItem(QStringLiteral("reviewRoomTab_dossier")), nullptr);
    QProcess reader;
    reader.setProcessChannelMode(QProcess::MergedChannels);
    reader.start(python, {QStringLiteral("-B"), QStringLiteral(QUORVANE_JOURNEY_ATSPI_SCRIPT), QStringLiteral("--pid"),
                          QString::number(QCoreApplication::applicationPid()), QStringLiteral("--role"),
                          QStringLiteral("page tab"), QStringLiteral("--name"), QStringLiteral("Pack"),
                          QStringLiteral("--expect-hidden"), QStringLiteral("push button:Privacy")});
    ASSERT_TRUE(waitUntil([&] { return reader.state() == QProcess::NotRunning; }, 60s)) << "the screen reader never ended";
    const std::string said = QString::fromUtf8(reader.readAll()).toStdString();
    if (reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == 77) {
        GTEST_SKIP() << said;
    }
    EXPECT_EQ(reader.exitCode(), 0) << said;
    EXPECT_NE(waitForShown(QStringLiteral("packAction_exportPDF")), nullptr) << said;
    EXPECT_EQ(shownItem(QStringLiteral("reviewGate_privacy")), nullptr) << "the Review tab still shows";
}


// The room's tabs, tried at every width from the narrowest window to a
// wide one with the reviewer memo's banner shown: the room settles without
// a layout loop (which once struck on the Pack tab at some widths).
TEST_F(ReviewRoomJourney, EachTabOpensAtEveryWidthWithTheMemoBanner)
{
    launchWithSampleResults();
    ASSERT_FALSE(HasFatalFailure());
    click(QStringLiteral("reviewRoomTab_dossier"));
    click(QStringLiteral("packAction_copyReviewerMemo"));
    ASSERT_TRUE(waitForText(QStringLiteral("Reviewer memo copied")));
    click(QStringLiteral("reviewRoomTab_fixes"));
    ASSERT_NE(waitForItem(QStringLiteral("quorvane-issues-section")), nullptr);
    switchTheTabsAtEveryWidth();
}

// The same after a sample scenario applied in the lab.
TEST_F(ReviewRoomJourney, EachTabOpensAtEveryWidthAfterASampleScenario)
{
    launchWithSampleResults();
    ASSERT_FALSE(HasFatalFailure());
    click(QStringLiteral("reviewRoomContextChip"));
    ASSERT_NE(waitForShown(QStringLiteral("reviewContextLab")), nullptr);
    click(QStringLiteral("scenarioCard_mixed"));
    click(QStringLiteral("applyScenarioButton"));
    ASSERT_TRUE(waitForGone(QStringLiteral("reviewContextLab"))) << "the lab stayed open";
    QQuickItem* title = waitForItem(QStringLiteral("reviewContextStatusTitle"), 10s);
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(waitUntil([&] { return title->property("text").toString() == QLatin1String("Context imported"); }))
        << "the banner says " << title->property("text").toString().toStdString();
    click(QStringLiteral("reviewRoomTab_fixes"));
    ASSERT_NE(waitForItem(QStringLiteral("quorvane-issues-section")), nullptr);
    switchTheTabsAtEveryWidth();
}


}  // namespace
}  // namespace quorvane::journeys
