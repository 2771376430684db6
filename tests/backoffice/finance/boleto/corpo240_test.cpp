// The bodies of the CNAB 240 headers, segments P and R and the trailers: FEBRABAN's fields with a bank's
// differences in their place. A difference that leaves a gap, overlaps another or runs past position 240 is
// refused when the bank's profile is built, before any file is written. The constants of a body are
// fitted once, and the record written from them is the one its fields write.

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "backoffice/finance/boleto/engine/registros_febraban240.h"

using namespace tavil::backoffice::boleto;

namespace {

// Stands in for a bank's field source. It ignores the context and returns a fixed "123", so a test
// can recognise the field by its function pointer and see the value laid out in its columns.
TValorCampo nossoNumero(const TContextoRegistro &)
{
    return QStringLiteral("123");
}

struct CasoCorpo
{
    // Goes to SCOPED_TRACE, so a failure inside the loops names the case it belongs to.
    const char *Nome;
    TRegistro240 Registro;
    // Each difference gives position, size and type, then an optional constant and an optional
    // source. Positions count from 1, as in the bank layouts.
    std::vector<TCampoRegistro> Diferencas;
    // False means that the constructor itself must throw std::logic_error.
    bool Aceito;
};

TEST(Corpo240, DifferencesTakeThePlaceOfTheStandardFields)
{
    // A difference must end where a standard field ends. Size 24 at 118 fills 118 to 141, and 5 at
    // 36 plus 200 at 41 end exactly at 240. By contrast, 10 at 38 leaves 48 to 57 empty, 18 to 27
    // collides with 20 to 41, and 126 at 116 would reach column 241.
    const std::vector<CasoCorpo> casos = {
        {"none", TRegistro240::SegmentoP, {}, true},
        {"one field for one field",
         TRegistro240::SegmentoP,
         {{38, 20, TTipoCampo::Texto, nullptr, nossoNumero}},
         true},
        {"one field over three", TRegistro240::SegmentoP, {{118, 24, TTipoCampo::Texto}}, true},
        {"two for one",
         TRegistro240::TrailerArquivo,
         {{36, 5, TTipoCampo::Texto}, {41, 200, TTipoCampo::Texto}},
         true},
        {"a gap left", TRegistro240::SegmentoP, {{38, 10, TTipoCampo::Texto}}, false},
        {"two differences overlapping",
         TRegistro240::SegmentoR,
         {{18, 10, TTipoCampo::Texto}, {20, 22, TTipoCampo::Texto}},
         false},
        {"past position 240", TRegistro240::TrailerLote, {{116, 126, TTipoCampo::Texto}}, false},
        {"the batch header from position 9", TRegistro240::HeaderLote, {{12, 5, TTipoCampo::Texto}}, true},
        {"the file header's bank name",
         TRegistro240::HeaderArquivo,
         {{103, 30, TTipoCampo::Texto, u"BANCO"}},
         true},
        {"a batch header field before position 9",
         TRegistro240::HeaderLote,
         {{8, 2, TTipoCampo::Texto}},
         false},
    };
    for (const CasoCorpo &caso : casos) {
        SCOPED_TRACE(caso.Nome);
        if (!caso.Aceito) {
            EXPECT_THROW(TCorpo240(caso.Registro, caso.Diferencas), std::logic_error);
            continue;
        }
        const TCorpo240 corpo(caso.Registro, caso.Diferencas);
        // The batch header's body starts at 9 and the other bodies at 18. Each field must start
        // where the one before ended, so ending at 241 proves that the columns are covered once,
        // in order and without holes.
        int proxima = caso.Registro == TRegistro240::HeaderLote ? 9 : 18;
        for (const TCampoRegistro &campo : corpo.Campos()) {
            EXPECT_EQ(campo.Posicao, proxima);
            proxima += campo.Tamanho;
        }
        EXPECT_EQ(proxima, 241);
        // Position, size and source are compared, but not the constant's text.
        for (const TCampoRegistro &d : caso.Diferencas) {
            bool presente = false;
            for (const TCampoRegistro &campo : corpo.Campos())
                presente |=
                    campo.Posicao == d.Posicao && campo.Tamanho == d.Tamanho && campo.Fonte == d.Fonte;
            EXPECT_TRUE(presente) << d.Posicao;
        }
        // as written: the same columns, the constants between the fields with a source fitted once
        const int inicio = caso.Registro == TRegistro240::HeaderLote ? 9 : 18;
        int parte = inicio;
        // The parts must tile the same columns as the fields, though there may be fewer of them.
        for (const TCampoRegistro &p : corpo.Partes()) {
            EXPECT_EQ(p.Posicao, parte);
            parte += p.Tamanho;
        }
        EXPECT_EQ(parte, 241);
        // Collects the fields that start inside a part. One field must share the part's source;
        // several may be joined only when none has a source, because a joined text cannot change
        // with the title.
        for (const TCampoRegistro &p : corpo.Partes()) {
            std::vector<TCampoRegistro> cobertos;
            for (const TCampoRegistro &campo : corpo.Campos())
                if (campo.Posicao >= p.Posicao && campo.Posicao < p.Posicao + p.Tamanho)
                    cobertos.push_back(campo);
            ASSERT_FALSE(cobertos.empty()) << p.Posicao;
            if (cobertos.size() == 1) {
                EXPECT_EQ(cobertos[0].Fonte, p.Fonte) << p.Posicao;
                continue;
            }
            // Both records span just this part's columns and start at its position, so fields can
            // be written at their own record positions. One receives the separate fields, the
            // other the joined part, and the lines must match.
            tavil::backoffice::bankfiles::TRegistroFixo campos(p.Tamanho, p.Posicao),
                junto(p.Tamanho, p.Posicao);
            for (const TCampoRegistro &campo : cobertos) {
                EXPECT_EQ(campo.Fonte, nullptr) << campo.Posicao;
                MontaCampo(campos, campo, TContextoRegistro());
            }
            MontaCampo(junto, p, TContextoRegistro());
            EXPECT_EQ(junto.linha(), campos.linha()) << p.Posicao;
        }
    }
}

TEST(Corpo240, SegmentPWritesTheStandardAroundTheBanksField)
{
    const TCampoRegistro diferencas[] = {
        {18, 5, TTipoCampo::Texto, u"00000"}, {24, 12, TTipoCampo::Numero},
        {36, 1, TTipoCampo::Texto, u"0"},     {38, 20, TTipoCampo::Texto, nullptr, nossoNumero},
        {62, 1, TTipoCampo::Texto, u"2"},     {63, 15, TTipoCampo::Texto, u"DOC"},
        {78, 8, TTipoCampo::Numero},          {86, 15, TTipoCampo::Numero},
        {109, 1, TTipoCampo::Texto, u"N"},    {110, 8, TTipoCampo::Numero},
        {151, 45, TTipoCampo::Numero},        {196, 25, TTipoCampo::Texto}};
    const TPerfilFebraban240 perfil{
        {1, 3, TTipoCampo::Texto, u"999"}, nullptr, {}, TCorpo240(TRegistro240::SegmentoP, diferencas)};
    TContextoRegistro c;
    c.Sequencia = 7;
    // The sequence comes from the context through the function passed here, so Sequencia 7 appears
    // as 00007.
    const QString linha = SegmentoP240(
        perfil, [](const TContextoRegistro &x) -> TValorCampo { return std::int64_t(x.Sequencia); }, c);
    // Stops the test on a wrong length, since every slice below counts on 240 columns.
    ASSERT_EQ(linha.size(), 240);
    // Bank 999, batch 0001, record type 3, sequence 00007, segment P, then three blanks: 17
    // columns before the body.
    EXPECT_EQ(linha.left(17), QStringLiteral("9990001300007P   "));
    // mid counts from 0, so position 18 is index 17.
    EXPECT_EQ(linha.mid(17, 5), QStringLiteral("00000"));
    EXPECT_EQ(linha.mid(37, 20), QStringLiteral("123                 "));
    EXPECT_EQ(linha.mid(58, 1), QStringLiteral("1")); // registered, from the standard
    // Positions 101 to 105 lie between the differences that end at 100 and start at 109, so these
    // zeros come from the standard.
    EXPECT_EQ(linha.mid(100, 5), QStringLiteral("00000"));
    // The last difference ends at 220, so the tail from 228 is the standard's too.
    EXPECT_EQ(linha.mid(227, 13), QStringLiteral("090000000000 "));
}

} // namespace
