#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>

// The raw values of one enumeration, its stored form: one row per case, in declaration order,
// looked up both ways. Made at compile time (makeRawValueTable), which refuses rows out of
// order and two cases with one raw value. Texts are UTF-16 literals, so a text handed out
// shares the literal and nothing is copied or allocated.
template <class Enum, std::size_t N, class Raw = QStringView>
class RawValueTable {
public:
    using Row = std::pair<Enum, Raw>;

    consteval explicit RawValueTable(const Row (&rows)[N])
    {
        for (std::size_t i = 0; i < N; ++i) {
            if (static_cast<std::size_t>(rows[i].first) != i)
                throw "a raw-value table lists every case once, in declaration order";
            for (std::size_t j = 0; j < i; ++j) {
                if (same(rows[j].second, rows[i].second))
                    throw "two cases of a raw-value table share a raw value";
            }
            m_rows[i] = rows[i];
            m_cases[i] = rows[i].first;
        }
    }

    static constexpr std::size_t size() { return N; }
    // Declaration order.
    constexpr const std::array<Enum, N>& allCases() const { return m_cases; }

    constexpr Raw rawValue(Enum value) const
    {
        const auto index = static_cast<std::size_t>(value);
        return index < N ? m_rows[index].second : Raw{};
    }

    // The raw text as a string over the literal itself.
    QString text(Enum value) const
        requires std::is_same_v<Raw, QStringView>
    {
        const QStringView raw = rawValue(value);
        return QString::fromRawData(raw.data(), raw.size());
    }

    // Exact match: no trimming, no case folding, no other Unicode forms.
    constexpr std::optional<Enum> fromRawValue(const Raw& raw) const
    {
        for (const Row& row : m_rows) {
            if (same(row.second, raw))
                return row.first;
        }
        return std::nullopt;
    }

private:
    static constexpr bool same(const Raw& a, const Raw& b)
    {
        if constexpr (std::is_same_v<Raw, QStringView>) {
            if (!std::is_constant_evaluated())
                return a == b;
            if (a.size() != b.size())
                return false;
            for (qsizetype i = 0; i < a.size(); ++i) {
                if (a.utf16()[i] != b.utf16()[i])
                    return false;
            }
            return true;
        } else {
            return a == b;
        }
    }

    std::array<Row, N> m_rows{};
    std::array<Enum, N> m_cases{};
};

// The table of `rows`, its size taken from them: makeRawValueTable<Kind>({{Kind::a, u"a"}, ...}).
template <class Enum, class Raw = QStringView, std::size_t N>
consteval RawValueTable<Enum, N, Raw> makeRawValueTable(const std::pair<Enum, Raw> (&rows)[N])
{
    return RawValueTable<Enum, N, Raw>(rows);
}
