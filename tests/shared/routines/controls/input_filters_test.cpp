#include "shared/routines/controls/input_filters.h"

#include <gtest/gtest.h>

using namespace tavil::shared;

namespace {

// The key after the decimal filter ('\0' when swallowed).
QChar decimal(const QString &texto, QChar tecla, int decimais, int tamanho)
{
    FiltraTeclaDecimal(texto, tecla, decimais, tamanho);
    return tecla;
}

QChar valor(const QString &texto, int cursor, int selecao, QChar tecla, bool menos = true, bool mais = false)
{
    FiltraTeclaValor(texto, cursor, selecao, tecla, 2, menos, mais);
    return tecla;
}

} // namespace

TEST(FiltraTeclaNumerica, LeavesDigitsBackspaceAndDotOnly)
{
    for (QChar c : QStringLiteral("0123456789.\b")) {
        QChar t = c;
        FiltraTeclaNumerica(t);
        EXPECT_EQ(t, c) << int(c.unicode());
    }
    for (QChar c : QStringLiteral(",-+aZ ")) {
        QChar t = c;
        FiltraTeclaNumerica(t);
        EXPECT_TRUE(t.isNull()) << QString(c).toStdString();
    }
}

TEST(FiltraTeclaDecimal, DecimalsSeparatorsAndLength)
{
    struct Caso
    {
        const char16_t *texto;
        char16_t tecla;
        int decimais, tamanho;
        bool aceita;
    };
    const Caso casos[] = {
        {u"12,3", u'4', 2, 20, true},    {u"12,34", u'5', 2, 20, false}, // decimals complete
        {u"12,34", u',', 2, 20, false},                                  // a second separator
        {u"12", u',', 2, 20, true},      {u"12,34", u'.', 2, 20, true},  // "." always passes
        {u"12", u'a', 2, 20, false},     {u"12,34", u'\b', 2, 20, true},
        {u"1234", u'5', 2, 5, true},     {u"12345", u'6', 2, 5, false}, // maximum length
        {u"1234567", u'8', 2, 5, true}, // a text already longer than the maximum gets one more
        {u"12345678", u'9', 2, 5, true},
    };
    for (const Caso &c : casos) {
        const QString texto = QString::fromUtf16(c.texto);
        const QChar r = decimal(texto, QChar(c.tecla), c.decimais, c.tamanho);
        EXPECT_EQ(!r.isNull(), c.aceita)
            << texto.toStdString() << " + " << QString(QChar(c.tecla)).toStdString();
    }
}

TEST(FiltraTeclaValor, LooksAtTheTextThatWouldResult)
{
    // the caret before the comma of "1,23": a digit goes in; at the end it is swallowed
    EXPECT_EQ(valor(QStringLiteral("1,23"), 1, 0, u'5'), QChar(u'5'));
    EXPECT_TRUE(valor(QStringLiteral("1,23"), 4, 0, u'5').isNull());
    // replacing the selected decimals is allowed
    EXPECT_EQ(valor(QStringLiteral("1,23"), 2, 2, u'5'), QChar(u'5'));
    // signs only into an empty box (or over everything), and only when allowed
    EXPECT_EQ(valor(QString(), 0, 0, u'-'), QChar(u'-'));
    EXPECT_TRUE(valor(QStringLiteral("5"), 1, 0, u'-').isNull());
    EXPECT_EQ(valor(QStringLiteral("5"), 0, 1, u'-'), QChar(u'-'));
    EXPECT_TRUE(valor(QString(), 0, 0, u'-', false).isNull());
    EXPECT_TRUE(valor(QString(), 0, 0, u'+').isNull());
    EXPECT_EQ(valor(QString(), 0, 0, u'+', false, true), QChar(u'+'));
    // one separator only; letters never
    EXPECT_TRUE(valor(QStringLiteral("1,2"), 1, 0, u',').isNull());
    EXPECT_EQ(valor(QStringLiteral("12"), 1, 0, u','), QChar(u','));
    EXPECT_TRUE(valor(QStringLiteral("12"), 2, 0, u'x').isNull());
    EXPECT_EQ(valor(QStringLiteral("12"), 2, 0, QChar(8)), QChar(8));
}

TEST(IgnoraCtrlDelete, OnlyExactlyCtrlDelete)
{
    EXPECT_EQ(IgnoraCtrlDelete(Qt::Key_Delete, Qt::ControlModifier), 0);
    EXPECT_EQ(IgnoraCtrlDelete(Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier), int(Qt::Key_Delete));
    EXPECT_EQ(IgnoraCtrlDelete(Qt::Key_Delete, Qt::NoModifier), int(Qt::Key_Delete));
    EXPECT_EQ(IgnoraCtrlDelete(Qt::Key_Insert, Qt::ControlModifier), int(Qt::Key_Insert));
}
