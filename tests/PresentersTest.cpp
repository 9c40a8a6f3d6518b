#include "Platform/AlertPresenter.h"
#include "Platform/FilePresenter.h"
#include "Platform/Simulated/SimulatedPlatform.h"

#include "support/SimulatedPlatformFixture.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Platform;

namespace {

FileRequest requestOf(FileRequest::Kind kind)
{
    FileRequest request;
    request.kind = kind;
    return request;
}

class PresentersTest : public ::testing::Test, protected FreshPlatform {
protected:
    AlertPresenter alerts;
    FilePresenter files;
    QWidget window;
};

} // namespace

TEST_F(PresentersTest, AnAlertWaitsForItsAnswerAndRunsTheChosenButtonsActionOnce)
{
    QStringList ran;
    alerts.present({QStringLiteral("Focus activo"),
                    QStringLiteral("Las notificaciones pueden ir solo al Centro de notificaciones."),
                    {{QStringLiteral("Abrir ajustes"), AlertButton::Role::normal, [&] { ran << "open"; }},
                     {QStringLiteral("OK"), AlertButton::Role::cancel, [&] { ran << "ok"; }}}},
                   &window);
    ASSERT_EQ(SimulatedAlerts::waiting().size(), 1u);
    EXPECT_EQ(SimulatedAlerts::waiting()[0].alert.title, QStringLiteral("Focus activo"));
    EXPECT_EQ(SimulatedAlerts::waiting()[0].parent, &window);
    EXPECT_TRUE(ran.isEmpty());

    EXPECT_FALSE(SimulatedAlerts::answer(QStringLiteral("Cancelar")));
    EXPECT_TRUE(SimulatedAlerts::answer(QStringLiteral("Abrir ajustes")));
    EXPECT_EQ(ran, QStringList{"open"});
    EXPECT_TRUE(SimulatedAlerts::waiting().empty());
    EXPECT_FALSE(SimulatedAlerts::answer(QStringLiteral("OK")));
}

TEST_F(PresentersTest, AnAlertWithoutButtonsGetsOk)
{
    alerts.present({QStringLiteral("Share"), QStringLiteral("No sharing services are available right now."), {}}, &window);
    ASSERT_EQ(SimulatedAlerts::waiting().size(), 1u);
    const std::vector<AlertButton> buttons = SimulatedAlerts::waiting()[0].alert.buttons;
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0].text, QStringLiteral("OK"));
    EXPECT_EQ(buttons[0].role, AlertButton::Role::cancel);
    EXPECT_TRUE(SimulatedAlerts::answer(QStringLiteral("OK")));
}

TEST_F(PresentersTest, AlertsAndPickersWhoseWindowIsGoneCloseWithoutActing)
{
    auto page = std::make_unique<QWidget>();
    bool acted = false;
    alerts.present({QStringLiteral("T"), QString(), {{QStringLiteral("OK"), AlertButton::Role::cancel, [&] { acted = true; }}}},
                   page.get());
    files.present(requestOf(FileRequest::Kind::openFile), page.get(), [&](std::optional<QString>) { acted = true; });
    page.reset();
    EXPECT_TRUE(SimulatedAlerts::answer(QStringLiteral("OK")));
    EXPECT_TRUE(SimulatedFiles::answer(QStringLiteral("/tmp/a.json")));
    EXPECT_FALSE(acted);
}

TEST_F(PresentersTest, APickerCompletesOnceWithThePathOrNone)
{
    std::vector<std::optional<QString>> answers;
    FileRequest open{FileRequest::Kind::openFile, QStringLiteral("Import"), QString(), QString(),
                     {QStringLiteral("JSON (*.json)")}, QString(), QString()};
    files.present(open, &window, [&](std::optional<QString> path) { answers.push_back(path); });
    files.present(requestOf(FileRequest::Kind::chooseFolder), &window, [&](std::optional<QString> path) { answers.push_back(path); });
    ASSERT_EQ(SimulatedFiles::waiting().size(), 2u);
    EXPECT_EQ(SimulatedFiles::waiting()[0].request.nameFilters, QStringList{"JSON (*.json)"});

    EXPECT_TRUE(SimulatedFiles::answer(QStringLiteral("/home/u/backup")));
    EXPECT_TRUE(SimulatedFiles::answer(std::nullopt));
    EXPECT_FALSE(SimulatedFiles::answer(QStringLiteral("/x")));
    EXPECT_EQ(answers, (std::vector<std::optional<QString>>{QStringLiteral("/home/u/backup"), std::nullopt}));
}

TEST_F(PresentersTest, ASavedNameGetsItsSuffixWhenItLacksIt)
{
    struct Case {
        FileRequest::Kind kind;
        QString chosen;
        QString saved;
    };
    const Case cases[] = {
        {FileRequest::Kind::saveFile, "/home/u/backup", "/home/u/backup.json"},
        {FileRequest::Kind::saveFile, "/home/u/backup.json", "/home/u/backup.json"},
        {FileRequest::Kind::saveFile, "/home/u/backup.JSON", "/home/u/backup.JSON"},
        {FileRequest::Kind::saveFile, "/home/u/backup.json.txt", "/home/u/backup.json.txt.json"},
        {FileRequest::Kind::saveFile, "/home/u.json/backup", "/home/u.json/backup.json"},
        {FileRequest::Kind::openFile, "/home/u/backup", "/home/u/backup"},
    };
    for (const Case& c : cases) {
        std::optional<QString> saved;
        FileRequest request = requestOf(c.kind);
        request.defaultSuffix = QStringLiteral("json");
        files.present(request, &window, [&](std::optional<QString> path) { saved = path; });
        ASSERT_TRUE(SimulatedFiles::answer(c.chosen));
        EXPECT_EQ(saved, c.saved) << c.chosen.toStdString();
    }
}
