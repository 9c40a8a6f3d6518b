#include "UI/SettingsView/FooterStatus.h"
#include "UI/SettingsView/ProfileCommandRules.h"

#include "support/ProfileTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

using namespace ProfileCommandRules;

namespace {

TrackballProfile profile(const char* name, QUuid id = QUuid::createUuid())
{
    TrackballProfile made = TrackballProfile::minimalProfile();
    made.id = id;
    made.name = QString::fromUtf8(name);
    return made;
}

const QUuid first = QUuid::createUuid();
const QUuid second = QUuid::createUuid();
const QUuid stranger = QUuid::createUuid();

} // namespace

TEST(ProfileCommandRules, DeleteIsOfferedOnlyWithAnotherProfileAndAnActiveIdThatNamesOne)
{
    const QList<TrackballProfile> one{profile("Solo", first)};
    const QList<TrackballProfile> two{profile("A", first), profile("B", second)};
    const QList<TrackballProfile> sharedID{profile("A", first), profile("A again", first)};
    const struct {
        const char* what;
        QList<TrackballProfile> profiles;
        std::optional<QUuid> active;
        bool enabled;
    } cases[] = {
        {"no profiles", {}, std::nullopt, false},
        {"one profile, active", one, first, false},
        {"two profiles, first active", two, first, true},
        {"two profiles, second active", two, second, true},
        {"two profiles, no active id", two, std::nullopt, false},
        {"two profiles, active id names none", two, stranger, false},
        {"two profiles sharing the active id", sharedID, first, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(canDeleteActiveProfile(c.profiles, c.active), c.enabled) << c.what;
}

TEST(ProfileCommandRules, NamesAreTrimmedOfWhiteSpaceAndLineEndsAtBothEnds)
{
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {"\n\t \r\n", ""},
        {"\u00a0\u2003", ""}, // no-break and em spaces
        {"  Work  ", "Work"},
        {"\nGames\n", "Games"},
        {"Two  words", "Two  words"},
        {" Café ", "Café"},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        EXPECT_EQ(trimmedProfileName(typed), QString::fromUtf8(c.kept)) << c.typed;
        EXPECT_EQ(isUsableProfileName(typed), *c.kept != '\0') << c.typed;
    }
}

TEST(ProfileCommandRules, TheDeleteCardNamesThePendingProfileElseTheActiveOne)
{
    const QList<TrackballProfile> profiles{profile("A", first), profile("B", second), profile("B twin", second)};
    const TrackballProfile active = profile("Active");
    const struct {
        const char* what;
        std::optional<QUuid> pending;
        const char* named;
    } cases[] = {
        {"pending names the first", first, "A"},
        {"pending names two, the first of them wins", second, "B"},
        {"no pending id", std::nullopt, "Active"},
        {"pending id names none", stranger, "Active"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(profileNamedForDeletion(profiles, c.pending, active).name, QString::fromUtf8(c.named)) << c.what;
}

TEST(ProfileCommandRules, TheDeleteMessageQuotesTheNameInEitherLanguage)
{
    const struct {
        bool english;
        const char* name;
        const char* message;
    } cases[] = {
        {true, "Work", "Profile 'Work' will be deleted. This action cannot be undone."},
        {false, "Work", "Se eliminará el perfil 'Work'. Esta acción no se puede deshacer."},
        {true, "", "Profile '' will be deleted. This action cannot be undone."},
        {false, "<b>x</b>", "Se eliminará el perfil '<b>x</b>'. Esta acción no se puede deshacer."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(deleteProfileMessage(QString::fromUtf8(c.name), c.english), QString::fromUtf8(c.message)) << c.name;
}

TEST(FooterStatus, TheAccessibilityTextFollowsTheTrustAndTheLanguage)
{
    const QString check(QChar(0x2705));
    const QString warning = QString(QChar(0x26A0)) + QChar(0xFE0F);
    const struct {
        bool granted;
        bool english;
        QString text;
    } cases[] = {
        {true, true, check + QStringLiteral(" Accessibility granted")},
        {true, false, check + QStringLiteral(" Accesibilidad concedida")},
        {false, true, warning + QStringLiteral(" Accessibility required")},
        {false, false, warning + QStringLiteral(" Requiere Accesibilidad")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FooterStatus::accessibilityText(c.granted, c.english), c.text) << c.granted << c.english;
}
