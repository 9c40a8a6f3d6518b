// What the application picker offers: desktop entries and executable files, nothing else.
#include "Platform/FilePresenter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void make(const QString& path, QFileDevice::Permissions permissions)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("x");
    file.close();
    ASSERT_TRUE(file.setPermissions(permissions)) << path.toStdString();
}

} // namespace

TEST(ApplicationFiles, DesktopEntriesAndExecutableFilesAreApplications)
{
    QTemporaryDir folder;
    const QString root = folder.path() + QLatin1Char('/');
    const auto readable = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const auto executable = readable | QFileDevice::ExeOwner;
    make(root + QStringLiteral("gnome-calculator"), executable);
    make(root + QStringLiteral("notes.txt"), readable);
    make(root + QStringLiteral("org.gnome.Calculator.desktop"), readable);
    make(root + QStringLiteral("backup.desktop.txt"), readable);
    ASSERT_TRUE(QDir(root).mkdir(QStringLiteral("Tools")));
    ASSERT_TRUE(QDir(root).mkdir(QStringLiteral("folder.desktop")));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("gnome-calculator"), root + QStringLiteral("calc")));

    const struct {
        const char* name;
        bool application;
    } cases[] = {
        {"gnome-calculator", true},
        {"calc", true},
        {"org.gnome.Calculator.desktop", true},
        {"notes.txt", false},
        {"backup.desktop.txt", false},
        {"Tools", false},
        {"folder.desktop", false},
        {"missing", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Platform::FilePresenter::isApplicationFile(root + QLatin1String(c.name)), c.application) << c.name;
}
