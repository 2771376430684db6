/*
 * Checks that the password holder gives back the value it was given, as text and as UTF-8, and
 * that its generation number moves only when the value really changes. Copies are compared by
 * value, and assigning an equal value must leave the generation alone. The last test clears byte
 * arrays that share a buffer or own one, and expects other holders to keep their contents.
 */
#include <gtest/gtest.h>

#include "platform/xml/senha_memoria.h"

namespace tavil::platform {
namespace {

TEST(SenhaEmMemoria, KeepsTheValueAndTellsEffectiveChanges)
{
    SenhaEmMemoria s;
    EXPECT_TRUE(s.isEmpty());
    EXPECT_EQ(s.geracao(), 0u);

    struct Passo
    {
        QString valor;
        bool muda;
    };
    // The order matters, since `muda` is relative to the step before. The third value differs from
    // the second by a single letter, `c` for `ç`, and must still count as a change.
    const Passo passos[] = {
        {QStringLiteral("Ação-çertificado-ñ"), true},
        {QStringLiteral("Ação-çertificado-ñ"), false}, // the same password twice keeps its key
        {QStringLiteral("Ação-certificado-ñ"), true},
        {QString(), true},
        {QString(), false},
    };
    for (const Passo &p : passos) {
        SCOPED_TRACE(p.valor.toStdString());
        const std::uint64_t antes = s.geracao();
        EXPECT_EQ(s.Define(p.valor), p.muda);
        EXPECT_EQ(s.geracao() != antes, p.muda);
        EXPECT_EQ(s.texto(), p.valor);
        EXPECT_TRUE(s == p.valor);
        EXPECT_EQ(QString::fromUtf8(s.utf8()), p.valor);
        EXPECT_EQ(s.isEmpty(), p.valor.isEmpty());
    }
}

TEST(SenhaEmMemoria, CopiesCompareByValue)
{
    SenhaEmMemoria a(QStringLiteral("segredo"));
    SenhaEmMemoria b;
    b = a;
    EXPECT_TRUE(a == b);
    EXPECT_EQ(b.texto(), QStringLiteral("segredo"));
    const std::uint64_t geracao = b.geracao();
    b = a; // unchanged value: nothing happens
    EXPECT_EQ(b.geracao(), geracao);
    b = QStringLiteral("outro");
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(a == QStringLiteral("segred"));
}

TEST(LimpaSegredo, OverwritesOnlyItsOwnCopy)
{
    QByteArray proprio("1234-segredo");
    QByteArray guardado = proprio; // shares the buffer
    LimpaSegredo(proprio);
    EXPECT_TRUE(proprio.isEmpty());
    EXPECT_EQ(guardado, QByteArray("1234-segredo")) << "a copy in use is left alone";

    QByteArray sozinho = guardado;
    // After `detach` the buffer belongs to `sozinho` alone, so clearing it cannot reach
    // `guardado`.
    sozinho.detach();
    LimpaSegredo(sozinho);
    EXPECT_TRUE(sozinho.isEmpty());
    EXPECT_EQ(guardado, QByteArray("1234-segredo"));
}

} // namespace
} // namespace tavil::platform
