#pragma once
// Field-by-field comparison of model state for the tests that hold one table
// against another: plain values by ==, arrays element by element, the grids
// cell by cell, and the plain structs of control state (LabelState,
// TimerState, ...) member by member through structured bindings, so a member
// added to such a struct is compared without being named here.
//
// MemberNames reads the data members a class or struct declares from its
// header, so that a test can require every member to be either compared or
// listed as kept with its reason: a member added later and forgotten fails.
#include "state/Controls.h"

#include <QFile>
#include <QList>
#include <QPoint>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace kvtest {

namespace samefields {

// Converts to anything: counts the members a plain struct can be braced from.
struct AnyMember {
    template <class T>
    operator T() const;
};

template <class T, std::size_t... I>
constexpr bool bracedFrom(std::index_sequence<I...>)
{
    return requires { T{(void(I), AnyMember{})...}; };
}

template <class T, std::size_t N = 0>
constexpr std::size_t memberCount()
{
    if constexpr (N < 16 && bracedFrom<T>(std::make_index_sequence<N + 1>{}))
        return memberCount<T, N + 1>();
    else
        return N;
}

template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

template <class T>
struct IsGrid : std::false_type {};
template <int R, int C>
struct IsGrid<kv::GridState<R, C>> : std::true_type {};

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<QList<T>> : std::true_type {};

}  // namespace samefields

// Where two values differ: "" when they are alike, else a path to the first
// difference ("[2].m5": element 2, its fifth member; "=" the value itself).
template <class T>
QString DifferenceOf(const T& a, const T& b);

// The members of two plain structs, pairwise.
template <class T>
QString MemberDifference(const T& a, const T& b)
{
    constexpr std::size_t n = samefields::memberCount<T>();
    static_assert(n >= 1 && n <= 10, "a plain struct of 1 to 10 members");
#define KV_SAME_(...)                                                                                             \
    {                                                                                                             \
        const auto& [__VA_ARGS__] = a;                                                                            \
        const auto cmp = [&](const auto&... x) {                                                                  \
            const auto& [__VA_ARGS__] = b;                                                                        \
            return [&](const auto&... y) {                                                                        \
                QString d;                                                                                        \
                int i = 0;                                                                                        \
                ((d.isEmpty() && !(d = DifferenceOf(x, y)).isEmpty()                                              \
                      ? void(d = QStringLiteral(".m%1").arg(i + 1) + (d == QLatin1String("=") ? QString() : d))   \
                      : void(), ++i), ...);                                                                       \
                return d;                                                                                         \
            }(__VA_ARGS__);                                                                                       \
        };                                                                                                        \
        return cmp(__VA_ARGS__);                                                                                  \
    }
    if constexpr (n == 1) KV_SAME_(m1)
    else if constexpr (n == 2) KV_SAME_(m1, m2)
    else if constexpr (n == 3) KV_SAME_(m1, m2, m3)
    else if constexpr (n == 4) KV_SAME_(m1, m2, m3, m4)
    else if constexpr (n == 5) KV_SAME_(m1, m2, m3, m4, m5)
    else if constexpr (n == 6) KV_SAME_(m1, m2, m3, m4, m5, m6)
    else if constexpr (n == 7) KV_SAME_(m1, m2, m3, m4, m5, m6, m7)
    else if constexpr (n == 8) KV_SAME_(m1, m2, m3, m4, m5, m6, m7, m8)
    else if constexpr (n == 9) KV_SAME_(m1, m2, m3, m4, m5, m6, m7, m8, m9)
    else KV_SAME_(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10)
#undef KV_SAME_
}

template <class T>
QString DifferenceOf(const T& a, const T& b)
{
    const QString same;
    const QString differs = QStringLiteral("=");
    if constexpr (samefields::IsStdArray<T>::value) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (const QString d = DifferenceOf(a[i], b[i]); !d.isEmpty())
                return QStringLiteral("[%1]").arg(i) + (d == differs ? QString() : d);
        return same;
    } else if constexpr (samefields::IsList<T>::value && !std::is_same_v<T, QStringList>) {
        if (a.size() != b.size())
            return QStringLiteral(".size");
        for (qsizetype i = 0; i < a.size(); ++i)
            if (const QString d = DifferenceOf(a[i], b[i]); !d.isEmpty())
                return QStringLiteral("[%1]").arg(i) + (d == differs ? QString() : d);
        return same;
    } else if constexpr (samefields::IsGrid<T>::value) {
        // What the grid shows; its revision only tells a drawer what it drew,
        // and its columns' alignment is the window's layout, set at its load.
        if (a.Visible != b.Visible)
            return QStringLiteral(".Visible");
        for (int r = 0; r < T::kRows; ++r)
            for (int c = 0; c < T::kCols; ++c)
                if (a.cell(r, c).Text != b.cell(r, c).Text || a.cell(r, c).Picture != b.cell(r, c).Picture)
                    return QStringLiteral(".cell(%1,%2)").arg(r).arg(c);
        return same;
    } else if constexpr (std::is_scalar_v<T> || std::is_same_v<T, QString> || std::is_same_v<T, QStringList>
                         || std::is_same_v<T, QPoint>) {
        return a == b ? same : differs;
    } else {
        return MemberDifference(a, b);
    }
}

template <class T>
bool SameValue(const T& a, const T& b)
{
    return DifferenceOf(a, b).isEmpty();
}

// The data members `kind` (class or struct) `name` declares in `header`, in
// order, public and private, without those of the types it nests; functions,
// static members, types and aliases are not members. Comments are skipped.
inline QStringList MemberNames(const QString& header, const QString& kind, const QString& name)
{
    QFile f(header);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString src = QString::fromUtf8(f.readAll());
    src.remove(QRegularExpression(QStringLiteral("//[^\n]*")));
    src.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    const QRegularExpression head(kind + QStringLiteral("\\s+") + name + QStringLiteral("\\s*(:[^{;]*)?\\{"));
    const auto m = head.match(src);
    if (!m.hasMatch())
        return {};
    QStringList out;
    QString stmt;
    int depth = 1;
    static const QRegularExpression access(QStringLiteral("\\b(public|private|protected)\\s*:"));
    static const QRegularExpression notMember(
        QStringLiteral("^(using|static|friend|struct|class|enum|typedef|template)\\b"));
    static const QRegularExpression lastName(QStringLiteral("(\\w+)\\s*(\\[[^\\]]*\\])?\\s*$"));
    for (qsizetype i = m.capturedEnd(); i < src.size() && depth > 0; ++i) {
        const QChar c = src[i];
        if (c == u'{') {
            ++depth;
            stmt += c;
        } else if (c == u'}') {
            if (--depth == 0)
                break;
            stmt += c;
            // The end of a function body defined in the class.
            const QString before = stmt.section(u'{', 0, 0);
            if (depth == 1 && before.contains(u'(') && !before.contains(u'='))
                stmt.clear();
        } else if (c == u';' && depth == 1) {
            const QString s = QString(stmt).remove(access).trimmed();
            stmt.clear();
            if (s.isEmpty() || notMember.match(s).hasMatch() || s.contains(QLatin1String("operator")))
                continue;
            const QString decl = s.section(QRegularExpression(QStringLiteral("[={]")), 0, 0);
            if (decl.contains(u'('))
                continue;
            const auto n = lastName.match(decl.trimmed());
            if (n.hasMatch())
                out << n.captured(1);
        } else {
            stmt += c;
        }
    }
    return out;
}

}  // namespace kvtest
