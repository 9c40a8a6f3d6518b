#include "Platform/Linux/Input/TrustCheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace TrustCheck = Platform::Input::TrustCheck;

// Trusted means uinput opens for writing and some pointing device for reading. Each way the
// check fails says which of the two it was and what to do about it.
TEST(InputTrustCheck, EachFailureSaysWhichCheckFailedAndWhatToDo)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("uinput"));
    const QString writable = dir.filePath(QStringLiteral("writable"));
    const QString notAnEventNode = dir.filePath(QStringLiteral("event0"));
    for (const QString& path : {writable, notAnEventNode}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString install = QStringLiteral(QUILLMARSH_INPUT_RULE_COMMAND);
    const QString noPointer = QStringLiteral("no hay ningún ratón o trackball conectado");
    struct Case {
        const char* what;
        QString uinput;
        std::vector<QString> nodes;
        QStringList says;
    };
    const Case cases[] = {
        {"no uinput node: its module is not loaded",
         missing,
         {notAnEventNode},
         {QStringLiteral("no existe ") + missing, QStringLiteral("el módulo uinput no está cargado"), install}},
        {"uinput does not open for writing", dir.path(), {}, {QStringLiteral("no se puede escribir en ") + dir.path(), install}},
        {"uinput writable, no input nodes at all", writable, {}, {noPointer}},
        {"uinput writable, nodes that are no pointing devices", writable, {notAnEventNode, missing}, {noPointer}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString why;
        EXPECT_FALSE(TrustCheck::check(c.uinput, c.nodes, &why));
        EXPECT_TRUE(why.startsWith(QStringLiteral("Sin acceso a la entrada real, no se reasigna nada: "))) << why.toStdString();
        for (const QString& part : c.says)
            EXPECT_TRUE(why.contains(part)) << why.toStdString() << "\nlacks: " << part.toStdString();
        EXPECT_FALSE(TrustCheck::check(c.uinput, c.nodes, nullptr)) << "the reason is optional";
    }
}

// The command the warning gives is the README's, there written from the top of the repository.
TEST(InputTrustCheck, TheWarningsCommandIsTheReadmes)
{
    const QString command = QStringLiteral(QUILLMARSH_INPUT_RULE_COMMAND);
    const QString rule = QStringLiteral("/data/udev/70-quillmarsh-input.rules");
    const qsizetype at = command.indexOf(rule);
    ASSERT_GT(at, 0);
    const qsizetype from = command.lastIndexOf(QLatin1Char(' '), at) + 1;
    const QString top = command.mid(from, at - from);
    QFile readme(top + QStringLiteral("/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly)) << top.toStdString();
    const QString relative = QString(command).replace(top + QLatin1Char('/'), QString());
    EXPECT_TRUE(QString::fromUtf8(readme.readAll()).contains(QStringLiteral("    ") + relative + QLatin1Char('\n')))
        << relative.toStdString();
}
