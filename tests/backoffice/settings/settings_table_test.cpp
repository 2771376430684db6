/*
 * Checks the settings table and the pure conversions around it, with no form or database involved.
 * Table entries are looked up by key, and each entry decides how a stored text is read and how a
 * control's value is written. The reading tests feed blank, malformed and out-of-range texts,
 * while the writing tests pin the exact stored form. Both directions have to agree, because the
 * form loads through one and saves through the other.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "backoffice/settings/settings_table.h"

namespace tavil::backoffice {
namespace {

using platform::Currency;

const TParametroForm &p(const char *chave)
{
    const TParametroForm *entrada = ParametroPorChave(QString::fromLatin1(chave));
    EXPECT_NE(entrada, nullptr) << chave;
    return *entrada;
}

TEST(SettingsTable, KeysAndControlsAreUniqueAndEveryEntryIsComplete)
{
    QSet<QString> chaves, controles;
    for (const TParametroForm &e : TabelaParametrizacoes()) {
        EXPECT_FALSE(chaves.contains(e.chave)) << e.chave.toStdString();
        EXPECT_FALSE(controles.contains(e.controle)) << e.controle.toStdString();
        chaves.insert(e.chave);
        controles.insert(e.controle);
        EXPECT_TRUE(PaginasParametrizacoes().contains(e.pagina)) << e.chave.toStdString();
    }
    // Page identifiers and page names are two separate lists, so a page added to one must also be
    // added to the other.
    EXPECT_EQ(PaginasParametrizacoes().size(), NomesPaginasParametrizacoes().size());
    EXPECT_EQ(PaginasParametrizacoes().size(), 14);
    EXPECT_EQ(p("NFE_USAR_TABELA_PRECO").descricao, QStringLiteral("Usar Tabela de Preços na NF-e"));
}

TEST(SettingsTable, IncomeTaxRatesAreTheFixedList)
{
    const QStringList itens = AliquotasIR();
    // The checked positions fit half-point steps up to 8,00 at index 14 (1 + 14 × 0,5), then whole
    // steps up to 15,00 at index 21.
    ASSERT_EQ(itens.size(), 22);
    EXPECT_EQ(itens.first(), QStringLiteral("1,00"));
    EXPECT_EQ(itens.at(1), QStringLiteral("1,50"));
    EXPECT_EQ(itens.at(14), QStringLiteral("8,00"));
    EXPECT_EQ(itens.at(15), QStringLiteral("9,00"));
    EXPECT_EQ(itens.last(), QStringLiteral("15,00"));
}

TEST(SettingsTable, StoredTextsReadAsTheControlsShowThem)
{
    const auto &irrf = p("PERC_IRRF");
    // The lookup matches by amount, not by spelling, so 1,5 finds the item 1,50. A miss gives -1,
    // for which value() returns an empty string and the comparison fails.
    EXPECT_EQ(irrf.itens.value(LeIndiceComboValor(irrf, QStringLiteral("1,5"))), QStringLiteral("1,50"));
    EXPECT_EQ(irrf.itens.value(LeIndiceComboValor(irrf, QStringLiteral("5"))), QStringLiteral("5,00"));
    // 20 lies beyond the last rate, 15,00, so nothing is selected.
    EXPECT_EQ(LeIndiceComboValor(irrf, QStringLiteral("20")), -1);
    EXPECT_EQ(LeIndiceComboValor(irrf, QString()), -1);

    struct Inteiro
    {
        const char *chave;
        const char *armazenado;
        int esperado;
    };
    // Out-of-range values are not all handled alike: 40 days is cut to the limit of 31, but 9 for
    // VISUALIZACAO_PADRAO_REL falls back to 0. Unreadable text gives the key's own default, such
    // as 7 days or 1 copy.
    for (const Inteiro &c :
         {Inteiro{"VIAS_RECIBO", "5", 2}, Inteiro{"VIAS_RECIBO", "x", 1}, Inteiro{"VIAS_RECIBO", " 2 ", 2},
          Inteiro{"VIAS_RECIBO", "", 1}, Inteiro{"CASAS_DEC_PRECO", "", 2}, Inteiro{"CASAS_DEC_QTDE", "3", 3},
          Inteiro{"DIAS_IMPORTAR_DOC_GERENCIAL", "", 7}, Inteiro{"DIAS_IMPORTAR_DOC_GERENCIAL", "x", 7},
          Inteiro{"DIAS_IMPORTAR_DOC_GERENCIAL", "40", 31}, Inteiro{"VISUALIZACAO_PADRAO_REL", "x", 0},
          Inteiro{"VISUALIZACAO_PADRAO_REL", "3", 3}, Inteiro{"VISUALIZACAO_PADRAO_REL", "9", 0},
          Inteiro{"DIFERENCA_ALIQUOTA_CUSTO_ITEM", "2", 2}})
        EXPECT_EQ(LeInteiro(p(c.chave), QString::fromLatin1(c.armazenado)), c.esperado)
            << c.chave << " " << c.armazenado;

    struct Marca
    {
        const char *chave;
        const char *armazenado;
        bool esperado;
    };
    // The rule depends on the key: BASE_FRETE ignores the leading blank that NFE_TEF_INTEGRADO
    // rejects, and NOVO_DASH accepts 1 but not 2, which OCULTA_BAIXADAS_CANCELADAS takes as
    // marked.
    for (const Marca &c :
         {Marca{"BASE_FRETE", " S", true}, Marca{"NFE_TEF_INTEGRADO", " S", false},
          Marca{"NFE_TEF_INTEGRADO", "S", true}, Marca{"NFE_TEF_INTEGRADO", "s", false},
          Marca{"NOVO_DASH", "1", true}, Marca{"NOVO_DASH", "2", false},
          Marca{"OCULTA_BAIXADAS_CANCELADAS", "2", true}, Marca{"OCULTA_BAIXADAS_CANCELADAS", "0", false},
          Marca{"OCULTA_BAIXADAS_CANCELADAS", "x", false}, Marca{"BASE_FRETE", "", false}})
        EXPECT_EQ(LeMarcado(p(c.chave), QString::fromLatin1(c.armazenado)), c.esperado)
            << c.chave << " '" << c.armazenado << "'";

    // Raw currency counts ten-thousandths, so 1,5 is 15000.
    EXPECT_EQ(LeDecimal(QStringLiteral("1,5")), Currency::fromRaw(15000));
    EXPECT_EQ(LeDecimal(QStringLiteral("x")), Currency(0));
    EXPECT_EQ(LeCor(QStringLiteral("FF8000")), 0xFF8000);
    EXPECT_EQ(LeCor(QStringLiteral(" ff ")), 0xFF);
    // Black is a valid colour with value 0, so a missing or unreadable colour is reported as -1.
    EXPECT_EQ(LeCor(QString()), -1);
    EXPECT_EQ(LeCor(QStringLiteral("zz")), -1);
    EXPECT_EQ(LeTexto(p("AD_CLIENTE1"), QStringLiteral("  Cor  ")), QStringLiteral("Cor"));
    // This key keeps its blanks, unlike AD_CLIENTE1 above.
    EXPECT_EQ(LeTexto(p("ALIQUOTA_INTERNA_CUSTO_ITEM"), QStringLiteral(" 7")), QStringLiteral(" 7"));
}

TEST(SettingsTable, ControlValuesAreWrittenInTheStoredForms)
{
    EXPECT_EQ(GravaMarcado(p("BASE_FRETE"), true), QStringLiteral("S"));
    EXPECT_EQ(GravaMarcado(p("BASE_FRETE"), false), QStringLiteral("N"));
    EXPECT_EQ(GravaMarcado(p("NOVO_DASH"), true), QStringLiteral("1"));
    EXPECT_EQ(GravaMarcado(p("OCULTA_BAIXADAS_CANCELADAS"), false), QStringLiteral("0"));
    EXPECT_EQ(GravaDecimal(Currency::fromRaw(15000)), QStringLiteral("1,5"));
    EXPECT_EQ(GravaDecimal(Currency(2)), QStringLiteral("2"));
    EXPECT_EQ(GravaDecimal(Currency::fromRaw(12345)), QStringLiteral("1,2345"));
    // Trailing zeros are dropped on writing, which undoes the padding of the list items. No
    // selection is written as 0.
    EXPECT_EQ(GravaComboValor(QStringLiteral("1,50")), QStringLiteral("1,5"));
    EXPECT_EQ(GravaComboValor(QStringLiteral("15,00")), QStringLiteral("15"));
    EXPECT_EQ(GravaComboValor(QString()), QStringLiteral("0"));
    EXPECT_EQ(GravaCor(0xFF8000), QStringLiteral("FF8000"));
    EXPECT_EQ(GravaCor(0xFF), QStringLiteral("0000FF"));
    // Only the low 24 bits are stored, so the leading 1 disappears and six digits remain.
    EXPECT_EQ(GravaCor(0x1ABCDEF), QStringLiteral("ABCDEF"));
    EXPECT_EQ(TextoAuditoriaEstoqueNegativo(true),
              QStringLiteral("\"Permitir vender com estoque zerado\" alterado para PERMITIR."));
    // The comparison is exact, including the blank after the final full stop, which the PERMITIR
    // text does not have.
    EXPECT_EQ(TextoAuditoriaEstoqueNegativo(false),
              QStringLiteral("\"Permitir vender com estoque zerado\" alterado para NÃO PERMITIR. "));
}

} // namespace
} // namespace tavil::backoffice
