/*
 * Runs each test against its own program on an X server that the suite shares, and judges the
 * program by its pictures. The checks hand a predicate to waitFor and turn the outcome into an
 * AssertionResult; when the wait gives up, failed() keeps the picture. SetUp stores firstShot, the
 * pattern for a button at rest, so it has to be set before a caption check runs.
 */
#include "e2etest.h"

#include <QDir>
#include <QRegularExpression>

XServer* E2eTest::server_ = nullptr;

void E2eTest::SetUpTestSuite() {
    server_ = new XServer;
}

void E2eTest::TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
}

void E2eTest::SetUp() {
    ASSERT_TRUE(server_->isRunning()) << server_->error().toStdString();
    app = launch();
    ASSERT_TRUE(app);
    firstShot = app->lastShot();
}

void E2eTest::TearDown() {
    // app is null when launch() failed, which has then kept a screenshot and recorded the reason
    // itself.
    if (!HasFailure() || !app) {
        return;
    }
    std::cout << "last screenshot checked: " << keepScreenshot(app->lastShot(), "last") << "\n"
              << "screen at the end: " << keepScreenshot(app->shot(), "end") << "\n";
    const QString diagnostics = app->diagnostics();
    if (!diagnostics.isEmpty()) {
        std::cout << "the program wrote:\n" << diagnostics.toStdString() << "\n";
    }
}

std::unique_ptr<VivariumWindow> E2eTest::launch(const QProcessEnvironment& environment) {
    auto window = std::make_unique<VivariumWindow>(*server_, environment);
    // ADD_FAILURE marks the test as failed but does not end it, so the caller has to check for
    // null.
    if (!window->waitUntilShown()) {
        ADD_FAILURE() << window->error().toStdString() << "\nscreenshot kept at "
                      << keepScreenshot(window->shot(), "start");
        return nullptr;
    }
    return window;
}

std::string keepScreenshot(const QImage& image, const std::string& label) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // current_test_info() is null while no test runs, hence the fallback name.
    QString name = test ? QStringLiteral("%1.%2").arg(QString::fromLatin1(test->test_suite_name()),
                                                      QString::fromLatin1(test->name()))
                        : QStringLiteral("suite");
    // Names of parameterised tests hold slashes, which would be taken for folders:
    // E2e/Closing.X/Stopped becomes E2e_Closing.X_Stopped.
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    QDir().mkpath(QStringLiteral(E2E_SCREENSHOTS));
    const QString path =
        QStringLiteral("%1/%2-%3.png")
            .arg(QStringLiteral(E2E_SCREENSHOTS), name, QString::fromStdString(label));
    if (image.isNull() || !image.save(path)) {
        return "(none could be saved)";
    }
    return path.toStdString();
}

::testing::AssertionResult E2eTest::failed(const std::string& what) {
    return ::testing::AssertionFailure()
           << what << "\nscreenshot kept at " << keepScreenshot(app->lastShot(), "failed");
}

::testing::AssertionResult E2eTest::boardShows(screen::View view, screen::Pan pan,
                                               const screen::Cells& live, const QRect& area) {
    const screen::Board board = screen::boardFor(view, pan);
    std::string mismatch;
    // The predicate overwrites mismatch for each picture it tries, so after a failure it describes
    // the last one.
    if (app->waitFor([&](const QImage& client) {
            mismatch = screen::boardMismatch(client, board, live, area);
            return mismatch.empty();
        })) {
        return ::testing::AssertionSuccess();
    }
    return failed("the board does not show what it should: " + mismatch);
}

::testing::AssertionResult E2eTest::waitForCaption(const QImage& reference, const QRect& button,
                                                   bool same) {
    // The strip above the caption shows hover and press, and is the same
    // whatever the caption says.
    const QRect restingStrip(button.left() + 3, button.top() + 2, button.width() - 6, 3);
    if (app->waitFor([&](const QImage& client) {
            // Both conditions must hold in the same picture, or a hovered or pressed look could
            // pass for a new caption. For kComStart the strip is 51 x 3 at (547, 18) and the
            // caption 51 x 19 at (547, 19).
            return screen::sameRegion(client, firstShot, restingStrip) &&
                   screen::sameRegion(client, reference, captionOf(button)) == same;
        })) {
        return ::testing::AssertionSuccess();
    }
    return failed(same ? "the button never showed the caption again"
                       : "the button's caption never changed");
}

::testing::AssertionResult E2eTest::captionBecomes(const QImage& reference, const QRect& button) {
    return waitForCaption(reference, button, true);
}

::testing::AssertionResult E2eTest::captionLeaves(const QImage& reference, const QRect& button) {
    return waitForCaption(reference, button, false);
}

::testing::AssertionResult E2eTest::clickButtonAndWaitForNewCaption(const QRect& button) {
    // A pointer left over the button would keep it hovered, and the wait for its resting look
    // would fail.
    if (!app->parkPointer()) {
        return ::testing::AssertionFailure() << app->error().toStdString();
    }
    // The reference is the present picture, so this waits for the button to be at rest with its
    // caption unchanged.
    const ::testing::AssertionResult atRest = captionBecomes(app->shot(), button);
    if (!atRest) {
        return atRest;
    }
    const QImage before = app->lastShot();
    // The pointer has to leave again after the click, since captionLeaves() accepts a new caption
    // only on a button at rest.
    if (!app->click(button.center()) || !app->parkPointer()) {
        return ::testing::AssertionFailure() << app->error().toStdString();
    }
    return captionLeaves(before, button);
}
