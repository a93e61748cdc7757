#pragma once
// Texts made of parts (fixed words, names, numbers), compared and written
// without building a temporary text first: the table's labels are set on
// nearly every step and mostly read as they did, and comparing in place
// spares the allocations of a text built only to find it unchanged.
#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>

namespace kv {

namespace detail {
// The characters U+0000..U+00FF in order, for one-character texts.
struct CharTable {
    char16_t chars[256];
    constexpr CharTable() : chars()
    {
        for (int i = 0; i < 256; ++i)
            chars[i] = char16_t(i);
    }
};
inline constexpr CharTable kCharTable{};
}  // namespace detail

// A text of the one character `c`. A character up to U+00FF (every card
// code, digit and control code of the table's messages) is read from a
// constant table instead of a buffer of its own, so the text and its copies
// cost no allocation; QString copies such data before any change.
inline QString OneCharText(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 256)
        return QString::fromRawData(reinterpret_cast<const QChar*>(&detail::kCharTable.chars[u]), 1);
    return QString(c);
}

// Whether `text` is exactly the one character `c`, compared inline.
inline bool IsOneChar(const QString& text, char16_t c) { return text.size() == 1 && text.front().unicode() == c; }

// The decimal digits of a number, a minus sign before a negative one, in a
// buffer of its own (read it while the object lives).
class DecimalDigits {
public:
    explicit DecimalDigits(long long n)
    {
        char16_t* const end = buffer_ + std::size(buffer_);
        first_ = end;
        unsigned long long u = n < 0 ? 0ull - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
        do {
            *--first_ = char16_t(u'0' + u % 10);
            u /= 10;
        } while (u != 0);
        if (n < 0)
            *--first_ = u'-';
    }
    DecimalDigits(const DecimalDigits&) = delete;
    DecimalDigits& operator=(const DecimalDigits&) = delete;

    QStringView view() const { return QStringView(first_, buffer_ + std::size(buffer_)); }

private:
    char16_t buffer_[24];
    char16_t* first_;
};

// Whether `text` reads as the parts written one after the other.
inline bool ReadsAs(const QString& text, std::initializer_list<QStringView> parts)
{
    qsizetype size = 0;
    for (QStringView p : parts)
        size += p.size();
    if (text.size() != size || text.isNull())
        return false;
    const QChar* at = text.constData();
    for (QStringView p : parts) {
        if (!p.isEmpty() && std::memcmp(p.data(), at, size_t(p.size()) * sizeof(QChar)) != 0)
            return false;
        at += p.size();
    }
    return true;
}

// The parts written one after the other, in one allocation.
inline QString JoinedText(std::initializer_list<QStringView> parts)
{
    qsizetype size = 0;
    for (QStringView p : parts)
        size += p.size();
    QString text;
    text.reserve(size);
    for (QStringView p : parts)
        text.append(p);
    return text;
}

// Overwrites the `width` characters of `text` from `at` with `value`, cut or
// padded with blanks to that width, in the text's own buffer; a field that
// does not lie within the text leaves it alone. `value` must not view it.
inline void OverwriteField(QString& text, qsizetype at, QStringView value, qsizetype width)
{
    if (at < 0 || width < 0 || at + width > text.size())
        return;
    QChar* out = text.data() + at;
    const qsizetype n = std::min(width, value.size());
    std::copy_n(value.begin(), n, out);
    std::fill(out + n, out + width, QLatin1Char(' '));
}

// text := the parts joined, left alone when it already reads so, and
// written into the text's own buffer otherwise. No part may view `text`.
inline void AssignJoined(QString& text, std::initializer_list<QStringView> parts)
{
    if (ReadsAs(text, parts))
        return;
    qsizetype size = 0;
    for (QStringView p : parts)
        size += p.size();
    text.resize(size);
    QChar* at = text.data();
    for (QStringView p : parts)
        at = std::copy(p.begin(), p.end(), at);
}

}  // namespace kv
