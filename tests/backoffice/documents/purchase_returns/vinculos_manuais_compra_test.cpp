/*
 * Checks the references to other documents that a user types into a purchase return, first the
 * validation before saving and then the reading of saved rows. The parameterised test fills a
 * TVinculoManualCompra from a case, passes it to ConfereVinculoManualCompra with the kind of
 * reference, and looks both at the answer and at the fields the check wrote back into the
 * reference. The second test inserts rows directly and reads them through LeVinculosManuaisCompra,
 * which has to work out the type letter of each one.
 */
#include <gtest/gtest.h>

#include "backoffice/documents/items/items_fixture.h"
#include "backoffice/documents/purchase/returns/vinculos_manuais_compra.h"
#include "support/test_database.h"

namespace {

using namespace tavil::backoffice::purchase_returns;
namespace si = tavil::backoffice::sale_imports;

// A valid NF-e key of model 55 and one with a wrong check digit.
const QString kChave = QStringLiteral("41261145997418000153550010000009871123456780");

struct CasoVinculo
{
    // Becomes part of the test's name, so it must be unique and hold just letters, digits or
    // underscores, as GoogleTest demands.
    const char *nome;
    si::TTipoVinculoManual tipo;
    QString chave, numero, modelo;
    QDate data;
    bool descartar;
    // Compared as UTF-8 because one message has an accent; a valid or discarded reference expects
    // no message.
    const char *mensagem;
    // What the check must leave in TIPO and MODELO. These are not compared when the reference is
    // discarded.
    const char *tipoFinal, *modeloFinal;
};

class VinculoManualCompra : public ::testing::TestWithParam<CasoVinculo>
{
};

TEST_P(VinculoManualCompra, ConfereAntesDeGravar)
{
    const auto &c = GetParam();
    TVinculoManualCompra v;
    v.CHAVE = c.chave;
    v.NUMERO = c.numero;
    v.MODELO = c.modelo;
    v.DT_EMISSAO = c.data;
    // The reference is changed by this call: the model 2D of the coupon case, for instance, was
    // not typed but comes from the check.
    const auto r = ConfereVinculoManualCompra(v, c.tipo);
    EXPECT_EQ(r.descartar, c.descartar);
    EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem));
    if (!c.descartar) {
        EXPECT_EQ(v.TIPO, QString::fromLatin1(c.tipoFinal));
        EXPECT_EQ(v.MODELO, QString::fromLatin1(c.modeloFinal));
    }
}

// Position 43 is the last of the 44 digits, the check digit, changed from 0 to 1. The copy is
// needed because replace works in place, and this constant must stay below kChave, as both are
// initialised in the order they are declared.
const QString kChaveErrada = QString(kChave).replace(43, 1, QStringLiteral("1"));

// The cases separate an incomplete reference from an abandoned one. A model and a date alone are
// discarded silently, while a number without its key or its date is kept and answered with a
// message. A rejected key still gets its type and its model 55, and a coupon needs nothing but its
// number.
INSTANTIATE_TEST_SUITE_P(
    Casos, VinculoManualCompra,
    ::testing::Values(CasoVinculo{"chaveValida", si::tvChave, kChave, {}, {}, {}, false, "", "E", "55"},
                      CasoVinculo{"chaveVaziaComNumero",
                                  si::tvChave,
                                  {},
                                  QStringLiteral("12"),
                                  {},
                                  {},
                                  false,
                                  "Campo Chave de Acesso deve ser preenchido.",
                                  "E",
                                  ""},
                      CasoVinculo{"chaveInvalida",
                                  si::tvChave,
                                  kChaveErrada,
                                  {},
                                  {},
                                  {},
                                  false,
                                  "Chave inválida.\rInforme uma chave NF-e/NFC-e/SAT.",
                                  "E",
                                  "55"},
                      CasoVinculo{"soDataDescarta",
                                  si::tvModelo1,
                                  {},
                                  {},
                                  QStringLiteral("1"),
                                  QDate(2026, 12, 1),
                                  true,
                                  "",
                                  "",
                                  ""},
                      CasoVinculo{"modelo1Completo",
                                  si::tvModelo1,
                                  {},
                                  QStringLiteral("987"),
                                  QStringLiteral("1A"),
                                  QDate(2026, 12, 1),
                                  false,
                                  "",
                                  "A",
                                  "1A"},
                      CasoVinculo{"modelo1SemData",
                                  si::tvModelo1,
                                  {},
                                  QStringLiteral("987"),
                                  QStringLiteral("1"),
                                  {},
                                  false,
                                  "Preencha todos os campos.",
                                  "A",
                                  "1"},
                      CasoVinculo{
                          "cupom", si::tvCupom, {}, QStringLiteral("4567"), {}, {}, false, "", "C", "2D"}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(VinculosManuaisCompraGravados, LidosComOTipoDaLinha)
{
    auto &db = tavil::test::TestDatabase::instance();
    db.emptyTables({QStringLiteral("TB_NFCOMPRA_VINCULO_MANUAL")});
    auto &c = db.connection();
    tavil::test::items::Executa(
        c,
        QStringLiteral("insert into TB_NFCOMPRA_VINCULO_MANUAL (ID_NFCVINCMAN, ID_NFCOMPRA, "
                       "CHAVE, MODELO, NUMERO) values (1, 7, ?, '55', null)"),
        {kChave});
    tavil::test::items::Executa(
        c, QStringLiteral("insert into TB_NFCOMPRA_VINCULO_MANUAL (ID_NFCVINCMAN, ID_NFCOMPRA, "
                          "MODELO, SERIE, NUMERO) values (2, 7, '2D', '3', 4567)"));
    tavil::test::items::Executa(
        c, QStringLiteral("insert into TB_NFCOMPRA_VINCULO_MANUAL (ID_NFCVINCMAN, ID_NFCOMPRA, "
                          "MODELO, NUMERO, DT_EMISSAO) values (3, 7, '1', 987, '2026-12-01')"));
    // Belongs to purchase 8, so reading purchase 7 must leave it out.
    tavil::test::items::Executa(
        c, QStringLiteral("insert into TB_NFCOMPRA_VINCULO_MANUAL (ID_NFCVINCMAN, ID_NFCOMPRA, "
                          "MODELO, NUMERO) values (4, 8, '1', 1)"));
    const auto v = LeVinculosManuaisCompra(c, 7);
    // Stops the test here if a row is missing, because the lines below index three elements.
    ASSERT_EQ(v.size(), 3u);
    // Joined into one text, the letters check type and order together: a row with a key gives E,
    // model 2D gives C and model 1 gives A.
    EXPECT_EQ(v[0].TIPO + v[1].TIPO + v[2].TIPO, QStringLiteral("ECA"));
    EXPECT_EQ(v[1].SERIE + QLatin1Char('/') + v[1].NUMERO, QStringLiteral("3/4567"));
    EXPECT_EQ(v[2].DT_EMISSAO, QDate(2026, 12, 1));
    for (const auto &x : v)
        EXPECT_EQ(x.STATUSGRAVACAO, QStringLiteral("X"));
    // Purchase id 0 gives an empty list, not the rows of other purchases.
    EXPECT_TRUE(LeVinculosManuaisCompra(c, 0).empty());
}

} // namespace
