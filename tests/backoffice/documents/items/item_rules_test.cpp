/*
 * Checks the rules applied to a document line, from finding the product to the final OK: scale
 * labels, search matches, prices, stock, lots, wholesale prices and refusals. Most tests call
 * plain functions with literal amounts; the lot tests also use in-memory datasets, and the
 * price-check test a temporary folder. Several tests change their data and call the rule again, so
 * the order of statements inside them matters. Tests that depend on the global decimal places use
 * the Casas fixture, which sets and restores them. The ConfereItem test near the end runs refusals
 * again as stages that also name the message kind, tab and control.
 */
#include <gtest/gtest.h>

#include "backoffice/documents/lines/confere_item.h"
#include "backoffice/documents/lines/item_checks.h"
#include "backoffice/documents/lines/item_lots.h"
#include "backoffice/documents/lines/item_values.h"
#include "backoffice/documents/lines/pesquisa_produto_linha.h"
#include "backoffice/documents/lines/wholesale.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "shared/routines/taxes/document_amounts.h"

using namespace tavil;
using namespace tavil::backoffice::items;
using platform::Currency;

namespace {

// Parses decimal text with a point instead of going through a double. EXPECT is used because a
// gtest ASSERT cannot stand in a function that returns a value; after a parse failure the test
// goes on.
Currency C(const char *texto)
{
    Currency c;
    EXPECT_TRUE(Currency::tryParse(QString::fromLatin1(texto), &c)) << texto;
    return c;
}

// Fixes price places at 2 and quantity places at 3 around each test. Both are globals of the
// program, so without the restore in TearDown a test would change the rounding of those that run
// after it.
class Casas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The old values must be saved before the assignments below overwrite them.
        preco = shared::CasasDecimaisPreco;
        qtde = shared::CasasDecimaisQtde;
        shared::CasasDecimaisPreco = 2;
        shared::CasasDecimaisQtde = 3;
    }
    void TearDown() override
    {
        shared::CasasDecimaisPreco = preco;
        shared::CasasDecimaisQtde = qtde;
    }
    // These hold the saved globals; SetUp replaces the initial values before a test body runs.
    int preco = 2, qtde = 3;
};

} // namespace

// ---------------------------------------------------------------- scale labels and the choice rule

TEST(EtiquetaBalanca, PesoEPreco)
{
    // The label reads as 2, 00123, 0, 01500, 9: a leading 2, the identifier, a fixed 0, five
    // digits of weight and a last digit left out of the value.
    const auto peso = LeEtiquetaBalanca(QStringLiteral("2001230015009"), false);
    ASSERT_TRUE(peso);
    EXPECT_EQ(peso->idIdentificador, 123);
    // The same label gives 1.5 for KG and 1500 for KU, so the unit decides the scale of the
    // quantity.
    EXPECT_EQ(QuantidadeEtiquetaPeso(peso->valor, QStringLiteral("KG")), C("1.5"));
    EXPECT_EQ(QuantidadeEtiquetaPeso(peso->valor, QStringLiteral("KU")), Currency(1500));

    // With the flag true the five digits are a price in cents: 01234 becomes 12.34, and the final
    // 5 is not part of it.
    const auto preco = LeEtiquetaBalanca(QStringLiteral("2001230012345"), true);
    ASSERT_TRUE(preco);
    EXPECT_EQ(preco->idIdentificador, 123);
    EXPECT_EQ(preco->valor, C("12.34"));

    EXPECT_FALSE(LeEtiquetaBalanca(QStringLiteral("7891234567895"), false)); // not a scale label
    EXPECT_FALSE(LeEtiquetaBalanca(QStringLiteral("2001231015009"), false)); // 7th character not 0
    EXPECT_FALSE(LeEtiquetaBalanca(QStringLiteral("20012300ab009"), false)); // weight not a number
}

TEST(EscolhaPesquisa, TextoIgualDescricaoCodigoBarraOuIdentificadorComPreco)
{
    TLinhaPesquisa l{QStringLiteral("CAFE EM PO PILAO 500G"), 77, QStringLiteral("7890000000017"), 123,
                     C("9.90")};
    // The description must match as a whole, ignoring case; the single word CAFE further down
    // matches nothing.
    EXPECT_TRUE(LinhaEscolhida(l, QStringLiteral("cafe em po pilao 500g")));
    EXPECT_TRUE(LinhaEscolhida(l, QStringLiteral("77")));
    EXPECT_TRUE(LinhaEscolhida(l, QStringLiteral("7890000000017")));
    EXPECT_TRUE(LinhaEscolhida(l, QStringLiteral("123")));
    EXPECT_FALSE(LinhaEscolhida(l, QStringLiteral("CAFE")));
    // Clears the price on the same row, so the identifier 123 that matched above no longer selects
    // it.
    l.prcVenda = Currency();
    EXPECT_FALSE(LinhaEscolhida(l, QStringLiteral("123"))) << "identifier with price 0 is left for the user";
    EXPECT_TRUE(ContemAspas(QStringLiteral("CAFE'")));
    EXPECT_TRUE(ContemAspas(QStringLiteral("\"")));
    EXPECT_FALSE(ContemAspas(QStringLiteral("CAFE")));
}

TEST(EscolhaPesquisa, TextoDigitadoNuncaEntraNoSQL)
{
    // The text mixes LIKE wildcards with SQL syntax, so a fragment pasted into the statement would
    // show up.
    const QString texto = QStringLiteral("X%_) OR 1=1 --");
    for (auto modo : {TModoPesquisa::CampoInteiro, TModoPesquisa::ComecandoCom, TModoPesquisa::Contendo}) {
        const TConsulta c = MontaPesquisaProduto(texto, modo);
        EXPECT_FALSE(c.sql.contains(QStringLiteral("1=1")));
        // One bound value per placeholder: a mismatch would mean that the text and its parameters
        // were built out of step in that mode.
        EXPECT_EQ(c.sql.count(u'?'), c.valores.size());
    }
}

// ---------------------------------------------------------------- values

TEST_F(Casas, TotalUnitarioEPrecoReferencia)
{
    // The unit price keeps four decimals although the fixture sets price places to 2.
    EXPECT_EQ(UnitarioPeloTotal(C("10"), C("3")), C("3.3333"));
    EXPECT_EQ(CalculaValorBruto(C("5"), Currency(), true), C("5")) << "complement of quantity 0 counts 1";
    // The unit price 8 is under the reference 10, so the gross value is 3 x 10 = 30, not 24.
    EXPECT_EQ(CalculaValorBruto(C("8"), C("3"), false, C("10")), C("30")) << "never below the reference";

    TPrecosProduto p;
    p.prcVarejo = C("10");
    p.prcAtacado = C("8");
    p.prcCusto = C("6");
    // Retail 10, wholesale 8 and cost 6 are all different, so each result shows which price was
    // picked. The cost is taken when the third argument is true and also in purchase mode.
    EXPECT_EQ(PrecoReferencia(p, kModoVenda, false, 11, std::nullopt), C("8"));
    EXPECT_EQ(PrecoReferencia(p, kModoVenda, false, 1, std::nullopt), C("10"));
    EXPECT_EQ(PrecoReferencia(p, kModoVenda, true, 11, std::nullopt), C("6"));
    EXPECT_EQ(PrecoReferencia(p, kModoCompra, false, 1, std::nullopt), C("6"));
    p.prcPromocional = C("9");
    // The promotional price wins over the wholesale one even though 9 is higher than 8.
    EXPECT_EQ(PrecoReferencia(p, kModoVenda, false, 11, std::nullopt), C("9"));
}

TEST(Quantidade, FracionadaRecusadaEInteiraAceita)
{
    EXPECT_EQ(RecusaVendaFracionada(C("1.5"), QStringLiteral("UN"), QStringLiteral("N")),
              QStringLiteral("Não é permitida a venda fracionada para a unidade de medida UN."));
    // The flag N refuses fractions, not the unit itself: 2 UN passes with the same flag.
    EXPECT_TRUE(RecusaVendaFracionada(C("2"), QStringLiteral("UN"), QStringLiteral("N")).isEmpty());
    EXPECT_TRUE(RecusaVendaFracionada(C("1.5"), QStringLiteral("KG"), QStringLiteral("S")).isEmpty());
}

TEST(Quantidade, SaidaNessaNotaSomaAsOutrasLinhas)
{
    std::vector<TLinhaEstoque> linhas = {
        {1, 50, C("6"), std::nullopt, QStringLiteral("S"), QStringLiteral("I")},
        {2, 50, C("5"), std::nullopt, QStringLiteral("S"), QStringLiteral("I")},
        {3, 51, C("9"), std::nullopt, QStringLiteral("S"), QStringLiteral("I")},
    };
    const TOutrasLinhas o = SomaOutrasLinhas(linhas, 2, 50);
    EXPECT_EQ(o.outras, C("6"));
    EXPECT_EQ(o.creditada, Currency());
    const QString texto =
        TextoConfirmaSemSaldo(C("10"), std::nullopt, Currency(), Currency() + C("5") + o.outras,
                              QString::fromUtf8(kPerguntaSemSaldo));
    // 5 from the line being edited plus 6 from the other line of the same product.
    EXPECT_TRUE(texto.contains(QStringLiteral("Saída nessa NF: 11"))) << texto.toStdString();
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Estoque:  10")));

    // a recorded line credits its own stored quantity; a changed line that moves no stock credits its old one
    linhas[1].statusGravacao = QStringLiteral("U");
    linhas[1].quantidadeLida = C("4");
    linhas[0].quantidadeLida = C("2");
    linhas[0].estBx = QStringLiteral("N");
    const TOutrasLinhas o2 = SomaOutrasLinhas(linhas, 2, 50);
    EXPECT_EQ(o2.creditada, C("6"));
}

TEST(Quantidade, PrecoZeroSoParaPseudoProdutos)
{
    // The pseudo-product names match regardless of case; for an ordinary name the flag decides.
    EXPECT_TRUE(AceitaPrecoZero(QStringLiteral("complemento de icms"), false));
    EXPECT_TRUE(AceitaPrecoZero(QStringLiteral("DIFERENCIAL DE ALÍQUOTA"), false));
    EXPECT_TRUE(AceitaPrecoZero(QStringLiteral("PARAFUSO"), true));
    EXPECT_FALSE(AceitaPrecoZero(QStringLiteral("PARAFUSO"), false));
}

// ---------------------------------------------------------------- lots

TEST(Lotes, DistribuiPorOrdemEOUltimoTomaORestante)
{
    // Lots are filled in list order up to their balance. For 20 over 4, 3 and 10 the last lot gets
    // 20 - 4 - 3 = 13, above its balance, so that the whole quantity is always placed. A lot with
    // balance 0 takes nothing unless it is the last.
    struct Caso
    {
        const char *qtd;
        std::vector<const char *> saldos;
        std::vector<const char *> esperado;
    } casos[] = {
        {"9", {"4", "3", "10"}, {"4", "3", "2"}},
        {"20", {"4", "3", "10"}, {"4", "3", "13"}},
        {"12", {"5", "0", "4"}, {"5", "0", "7"}},
        {"2", {"0", "3"}, {"0", "2"}},
    };
    for (const Caso &c : casos) {
        std::vector<TLoteSaldo> lotes;
        int id = 0;
        // Ids are numbered in list order and the quantities start at zero, ready to be filled by
        // the call below.
        for (const char *s : c.saldos)
            lotes.push_back({++id, C(s), Currency()});
        DistribuiQuantidadeLotes(lotes, C(c.qtd), false);
        for (std::size_t i = 0; i < lotes.size(); ++i)
            EXPECT_EQ(lotes[i].qtidade, C(c.esperado[i])) << c.qtd << " lot " << i;
    }
}

TEST(Lotes, SaldoLiquidoDasOutrasLinhas)
{
    platform::dataset::ClientDataSet lotes;
    CriacdsLoteVenda(lotes);
    // Adds a row for the same lot 7 and product 50 with a balance of 10; the rows differ in line
    // number and quantities, so any change in balance comes from the other line.
    auto linha = [&](int numItem, const char *qtidade, const char *atualizar) {
        lotes.append();
        lotes.fieldByName(QStringLiteral("ID_LOTE")).setAsInteger(7);
        lotes.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).setAsInteger(50);
        lotes.fieldByName(QStringLiteral("NUM_ITEM")).setAsInteger(numItem);
        lotes.fieldByName(QStringLiteral("QTD_ATUAL")).setAsCurrency(C("10"));
        lotes.fieldByName(QStringLiteral("QTIDADE")).setAsCurrency(C(qtidade));
        lotes.fieldByName(QStringLiteral("QTD_ATUALIZAR")).setAsCurrency(C(atualizar));
        lotes.fieldByName(QStringLiteral("STATUSGRAVACAO")).setAsString(QStringLiteral("I"));
        lotes.post();
    };
    linha(1, "4", "4");
    linha(2, "0", "0");
    lotes.setFilter([](const platform::dataset::RecordView &r) {
        return r.value(QStringLiteral("NUM_ITEM")).toInt() == 2;
    });
    lotes.setFiltered(true);
    AbaterSaldoLote_OutrosItens(lotes, 2);
    ASSERT_EQ(lotes.recordCount(), 1) << "the line filter is kept";
    EXPECT_EQ(lotes.fieldByName(QStringLiteral("QTD_ATUAL")).asCurrency(), C("6"));

    lotes.setFilter([](const platform::dataset::RecordView &r) {
        return r.value(QStringLiteral("NUM_ITEM")).toInt() == 1;
    });
    AbaterSaldoLote_OutrosItens(lotes, 1);
    EXPECT_EQ(lotes.fieldByName(QStringLiteral("QTD_ATUAL")).asCurrency(), C("10"));
}

TEST(Lotes, CopiaDeVoltaCalculaOQueFaltaAtualizar)
{
    platform::dataset::ClientDataSet editor, nota;
    CriacdsLoteVenda(editor);
    CriacdsLoteVenda(nota);
    // QTD_ATUALIZAR is left unset in the editor, so the 4 expected in the note must come from the
    // copy.
    editor.append();
    editor.fieldByName(QStringLiteral("ID_LOTE")).setAsInteger(3);
    editor.fieldByName(QStringLiteral("NUM_ITEM")).setAsInteger(1);
    editor.fieldByName(QStringLiteral("QTIDADE")).setAsCurrency(C("4"));
    editor.fieldByName(QStringLiteral("STATUSGRAVACAO")).setAsString(QStringLiteral("I"));
    editor.post();
    SincronizaCDSLOTEVENDA(editor, nota);
    // Stops here if the row is absent, because the next check reads its field.
    ASSERT_EQ(nota.recordCount(), 1);
    EXPECT_EQ(nota.fieldByName(QStringLiteral("QTD_ATUALIZAR")).asCurrency(), C("4"));
    // A second copy of the same line would double its lots if it appended without removing the
    // earlier row.
    SincronizaCDSLOTEVENDA(editor, nota);
    EXPECT_EQ(nota.recordCount(), 1) << "the line's row is replaced, not repeated";
}

TEST(Lotes, CompraFatorEMensagens)
{
    // Type 0 multiplies by the factor, 10 x 12 = 120, and type 1 divides, 120 / 12 = 10.
    EXPECT_EQ(QtdEntradaEstoque(C("10"), 0, C("12")), C("120"));
    EXPECT_EQ(QtdEntradaEstoque(C("120"), 1, C("12")), C("10"));
    const QString m = MsgDiferencaLotes(C("100"), C("120"), C("12"));
    EXPECT_TRUE(
        m.startsWith(QStringLiteral("A soma das quantidades dos lotes deve ser igual a quantidade de entrada "
                                    "em estoque, referente ao fator de conversão.")));
    EXPECT_TRUE(m.endsWith(QStringLiteral("Diferença = 20"))) << m.toStdString();
    // A trailing blank does not make a lot number different.
    EXPECT_TRUE(LoteCompraRepetido({QStringLiteral("L1"), QStringLiteral("L1 ")}));
    EXPECT_FALSE(LoteCompraRepetido({QStringLiteral("L1"), QStringLiteral("L2")}));
    // the OK check of a purchase line of 10 boxes of 12
    const QString semLote = RecusaLotesCompra({}, true, C("10"), 0, C("12"));
    // With no lots the whole entry of 10 x 12 = 120 is missing; the same call with the flag false
    // asks for no lots.
    EXPECT_TRUE(semLote.endsWith(QStringLiteral("Diferença = 120"))) << semLote.toStdString();
    EXPECT_TRUE(RecusaLotesCompra({}, false, C("10"), 0, C("12")).isEmpty());
    EXPECT_TRUE(RecusaLotesCompra({{QStringLiteral("L1"), C("100")}}, true, C("10"), 0, C("12"))
                    .endsWith(QStringLiteral("Diferença = 20")));
    // The sum is right here, 60 + 60 = 120, so the refusal comes from the repeated number alone.
    EXPECT_EQ(RecusaLotesCompra({{QStringLiteral("L1"), C("60")}, {QStringLiteral("L1"), C("60")}}, true,
                                C("10"), 0, C("12")),
              QString::fromUtf8(kMsgLoteRepetido));
    EXPECT_TRUE(RecusaLotesCompra({{QStringLiteral("L1"), C("60")}, {QStringLiteral("L2"), C("60")}}, true,
                                  C("10"), 0, C("12"))
                    .isEmpty());
    // The two forms differ in the separator: semicolon for true, comma for false.
    EXPECT_EQ(Ordenacao_Lotes(true), QStringLiteral("DT_VALIDAD;QTD_ATUAL"));
    EXPECT_EQ(Ordenacao_Lotes(false), QStringLiteral("DT_VALIDAD, QTD_ATUAL"));
}

// ---------------------------------------------------------------- wholesale

TEST_F(Casas, AtacadoQuantidadePorRegra)
{
    // Adds up the group first, since each call needs the total. The variable v starts at zero and
    // is shared by the calls, which is how a line can depend on the units taken by the lines
    // before it.
    auto aplica = [](int tipo, std::vector<const char *> linhas, const char *n) {
        Currency total, v;
        for (const char *l : linhas)
            total += C(l);
        std::vector<Currency> r;
        for (const char *l : linhas)
            r.push_back(TFunc_PrcAtacado::Qtd_Aplicar(tipo, v, C(l), total, C(n)));
        return r;
    };
    // Rule 0 is all or nothing: a total of 10 reaches the minimum and every unit counts, while 9
    // gives none.
    EXPECT_EQ(aplica(0, {"4", "6"}, "10"), (std::vector<Currency>{C("4"), C("6")}));
    EXPECT_EQ(aplica(0, {"4", "5"}, "10"), (std::vector<Currency>{Currency(), Currency()}));
    // Rule 1 applies to the units beyond the minimum: 15 - 10 = 5.
    EXPECT_EQ(aplica(1, {"15"}, "10"), (std::vector<Currency>{C("5")}));
    // Rule 2 applies to full packs of the group. 9 units hold one pack of 6; the first line gives
    // 4 and the second the other 2.
    EXPECT_EQ(aplica(2, {"4", "5"}, "6"), (std::vector<Currency>{C("4"), C("2")}));
    // Rule 3 applies to each fifth unit counted across the group. Units 5 and 10 both fall in the
    // second line, which on its own 8 units would hold one.
    EXPECT_EQ(aplica(3, {"3", "8"}, "5"), (std::vector<Currency>{Currency(), C("2")}));
    // Weighted average of the line: (5 x 8 + 10 x 10) / 15 = 9.333, cut to the two price places.
    EXPECT_EQ(TFunc_PrcAtacado::Calcula_PrcAtacado_Aplicar(C("5"), C("15"), C("10"), C("8")), C("9.33"));
    EXPECT_EQ(TFunc_PrcAtacado::Calcula_PrcAtacado_Aplicar(Currency(), C("15"), C("10"), C("8")), C("10"));
}

TEST_F(Casas, AtacadoTextosDeAjuda)
{
    const QString un = QStringLiteral("UN");
    EXPECT_EQ(TFunc_PrcAtacado::Info_PrcAtacado(0, C("10"), C("8"), un),
              QStringLiteral("A partir de 10,00 UN todas ficam com  valor unitário = R$ 8,00"));
    // The minimum is 10 but the text says 11, because under rule 1 the first 10 units keep the
    // normal price.
    EXPECT_EQ(TFunc_PrcAtacado::Info_PrcAtacado(1, C("10"), C("8"), un),
              QStringLiteral("Apenas a partir da  11,00ª UN valor unitário = R$ 8,00"));
    EXPECT_EQ(TFunc_PrcAtacado::Info_PrcAtacado(2, C("6"), C("8"), un),
              QStringLiteral("A cada  6,00 UN todas ficam com  valor unitário = R$ 8,00"));
    EXPECT_EQ(TFunc_PrcAtacado::Info_PrcAtacado(3, C("5"), C("8"), un),
              QStringLiteral("A cada  5,00 UN apenas a 5,00ª fica com  valor unitário = R$ 8,00"));
    // An unknown rule number falls back to the text of rule 0. The double blanks are part of the
    // expected texts.
    EXPECT_EQ(TFunc_PrcAtacado::Info_PrcAtacado(7, C("10"), C("8"), un),
              TFunc_PrcAtacado::Info_PrcAtacado(0, C("10"), C("8"), un));
    // Without a minimum quantity there is nothing to announce.
    EXPECT_TRUE(TFunc_PrcAtacado::Info_PrcAtacado(1, Currency(), C("8"), un).isEmpty());
}

TEST_F(Casas, AtacadoNoGrupoAplicaEDesfaz)
{
    TProdutoAtacado p{0, C("10"), Currency(), C("8")};
    std::vector<TLinhaAtacado> grupo = {{C("4"), C("10")}, {C("6"), C("10")}};
    // 4 + 6 reaches the minimum of 10, so both lines change price though neither gets there alone.
    EXPECT_TRUE(AtribuirPrecoAtacado_Venda(grupo, p, C("8"), C("10"), Currency()));
    EXPECT_EQ(grupo[0].vlrUnit, C("8"));
    EXPECT_EQ(grupo[1].vlrUnit, C("8"));
    EXPECT_EQ(grupo[0].qtdAtacadoItem, C("4"));

    grupo[1].qtdItem = C("5"); // the group falls to 9 units
    // With 9 units the earlier change is undone on every line of the group, including the one
    // whose quantity did not change.
    EXPECT_FALSE(AtribuirPrecoAtacado_Venda(grupo, p, C("8"), C("10"), C("6")));
    EXPECT_EQ(grupo[0].vlrUnit, C("10"));
    // The wholesale quantity is emptied, not set to zero, so an undone line has no value there.
    EXPECT_FALSE(grupo[0].qtdAtacadoItem.has_value());

    // rule 1, one line of 15
    std::vector<TLinhaAtacado> um = {{C("15"), C("10")}};
    TProdutoAtacado p1{1, C("10"), Currency(), C("8")};
    EXPECT_TRUE(AtribuirPrecoAtacado_Venda(um, p1, C("8"), C("10"), Currency()));
    EXPECT_EQ(um[0].qtdAtacadoItem, C("5"));
    // The line has one unit price, so the 5 wholesale units are averaged into it, as in the
    // calculation above.
    EXPECT_EQ(um[0].vlrUnit, C("9.33"));

    // a price typed below the wholesale one stays
    std::vector<TLinhaAtacado> digitado = {{C("10"), C("7")}};
    // The group reaches the minimum, but 7 is already below the wholesale 8 and applying the rule
    // would raise the price.
    AtribuirPrecoAtacado_Venda(digitado, p, C("8"), C("10"), C("10"));
    EXPECT_EQ(digitado[0].vlrUnit, C("7"));
}

// ---------------------------------------------------------------- OK checks

TEST(ChecagensOK, RecusasComSuasMensagens)
{
    // Three units at the promotional 10 make 30; a total of 27 means a discount on top of the
    // promotion. The last argument turns the block on.
    EXPECT_EQ(RecusaPromocao(C("10"), C("3"), C("27"), true), QString::fromUtf8(kMsgPromocao));
    EXPECT_TRUE(RecusaPromocao(C("10"), C("3"), C("27"), false).isEmpty());
    // Each refusal below breaks one requirement and keeps the others filled, so the message shows
    // which one was checked.
    EXPECT_EQ(RecusaArma(C("2"), QStringLiteral("S1"), QStringLiteral("C"), QStringLiteral("D")),
              QString::fromUtf8(kMsgArmaQuantidade));
    EXPECT_EQ(RecusaArma(C("1"), QString(), QStringLiteral("C"), QStringLiteral("D")),
              QString::fromUtf8(kMsgArmaSerial));
    EXPECT_EQ(RecusaArma(C("1"), QStringLiteral("S1"), QString(), QStringLiteral("D")),
              QString::fromUtf8(kMsgArmaCano));
    EXPECT_TRUE(RecusaArma(C("1"), QStringLiteral("S1"), QStringLiteral("C"), QStringLiteral("D")).isEmpty());
    EXPECT_EQ(RecusaSeriais(C("3"), 2, QStringLiteral("S")), QString::fromUtf8(kMsgSeriais));
    EXPECT_TRUE(RecusaSeriais(C("3"), 2, QStringLiteral("N")).isEmpty());
    EXPECT_EQ(RecusaCustoZerado(QStringLiteral("5152"), Currency()), QString::fromUtf8(kMsgCustoZerado));
    EXPECT_TRUE(RecusaCustoZerado(QStringLiteral("5152"), C("1")).isEmpty());
    // A zero cost is refused for CFOP 5152 but not for 5102.
    EXPECT_TRUE(RecusaCustoZerado(QStringLiteral("5102"), Currency()).isEmpty());
    // Valid reasons depend on the CST: 12 is refused for 030 but accepted for 000, and 030 accepts
    // 7.
    EXPECT_FALSE(MotivoDesoneracaoValido(QStringLiteral("030"), 12));
    EXPECT_TRUE(MotivoDesoneracaoValido(QStringLiteral("030"), 7));
    EXPECT_TRUE(MotivoDesoneracaoValido(QStringLiteral("000"), 12));
    EXPECT_TRUE(MotivoDesoneracaoValido(QStringLiteral("040"), 90));
    EXPECT_FALSE(MotivoDesoneracaoValido(QStringLiteral("041"), 2));
    EXPECT_TRUE(LinhaComST(QStringLiteral("060"), QString(), false));
    EXPECT_TRUE(LinhaComST(QString(), QStringLiteral("500"), false));
    EXPECT_TRUE(LinhaComST(QStringLiteral("000"), QString(), true));
    EXPECT_FALSE(LinhaComST(QStringLiteral("000"), QStringLiteral("102"), false));
}

// The tax-situation field goods need follows the issuer's regime and its regime code together.
TEST(RegrasItem, CampoSituacaoTributariaPeloRegimeDoEmitente)
{
    // The pair decides, not either value: S with 1 gives CSOSN, S with 2 gives CST, and S with 3
    // gives no field. An empty name makes the later check of the field pass.
    const struct
    {
        const char *simples, *crt, *campo;
    } casos[] = {{"S", "1", "CSOSN"}, {"N", "1", "CST"}, {"S", "2", "CST"},
                 {"N", "3", "CST"},   {"S", "3", ""},    {"", "", ""}};
    for (const auto &c : casos)
        EXPECT_EQ(CampoSituacaoTributaria(shared::OpcaoSimples(QString::fromLatin1(c.simples)),
                                          QString::fromLatin1(c.crt)),
                  QString::fromLatin1(c.campo))
            << c.simples << "/" << c.crt;
}

// ---------------------------------------------------------------- the price-check program (F5)

#include <QFile>
#include <QTemporaryDir>

#include "shared/routines/system/price_check_program.h"

TEST(ConsultaPreco, SoCaminhoAbsolutoDeExecutavel)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // Built from the temporary folder, so the path is absolute and the folder is removed with its
    // file when the test ends.
    const QString programa = pasta.filePath(QStringLiteral("consulta-preco"));
    QFile f(programa);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    // The file must exist on disk before its permissions are checked and changed.
    f.close();
    EXPECT_TRUE(shared::ProgramaConsultaPreco(programa).isEmpty()) << "not executable";
    // The path is the same as in the refused call above; the execute permission is what makes it
    // acceptable.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(shared::ProgramaConsultaPreco(programa), programa);
    EXPECT_TRUE(shared::ProgramaConsultaPreco(QString()).isEmpty());
    EXPECT_TRUE(shared::ProgramaConsultaPreco(QStringLiteral("Trasko.exe")).isEmpty())
        << "never a file of the current folder";
    EXPECT_TRUE(shared::ProgramaConsultaPreco(QStringLiteral("./consulta-preco")).isEmpty());
    // An empty path must report failure instead of starting something.
    EXPECT_FALSE(shared::IniciaConsultaPreco(QString()));
}

TEST(LotesCompra, RotuloDaQuantidadeDeEntrada)
{
    EXPECT_EQ(RotuloQuantidadeEntrada(Currency(2), 0, Currency(12)),
              QStringLiteral("Quantidade (Entrada Estoque: 24)"));
    // Type 1 divides, 3 / 2 = 1,5, and the label uses a decimal comma.
    EXPECT_EQ(RotuloQuantidadeEntrada(Currency(3), 1, Currency(2)),
              QStringLiteral("Quantidade (Entrada Estoque: 1,5)"));
    // A factor of zero leaves the quantity as typed, which avoids a division by zero.
    EXPECT_EQ(RotuloQuantidadeEntrada(Currency(5), 1, Currency()),
              QStringLiteral("Quantidade (Entrada Estoque: 5)"));
}

// The OK sequence's stages without a screen: message, kind, tab and control of each refusal.
TEST(ConfereItem, EtapasComMensagemTipoAbaEControle)
{
    using platform::MessageKind;
    // Compares one refusal in full. The ASSERT leaves this lambda before the optional is read, but
    // not the test, so the later stages still run. An empty tab or control means that the refusal
    // names none.
    auto confere = [](const std::optional<TRecusaItem> &r, const QString &mensagem, MessageKind tipo,
                      const char *aba, const char *controle) {
        ASSERT_TRUE(r.has_value()) << mensagem.toStdString();
        EXPECT_EQ(r->mensagem, mensagem);
        EXPECT_EQ(r->tipo, tipo) << mensagem.toStdString();
        EXPECT_EQ(r->aba, QString::fromLatin1(aba)) << mensagem.toStdString();
        EXPECT_EQ(r->controle, QString::fromLatin1(controle)) << mensagem.toStdString();
    };
    const auto info = MessageKind::Information;
    const auto aviso = MessageKind::Warning;

    // A plain sale line: 2 x 7.50 = 15, no promotion, and a CFOP for which the cost left at zero
    // is not refused.
    TVendaConferida v;
    v.cfop = QStringLiteral("5102");
    v.qtdItem = Currency(2);
    v.vlrTotal = Currency(15);
    v.vlrUnit = C("7.50");
    EXPECT_FALSE(ConfereItem::Promocao(v));
    EXPECT_FALSE(ConfereItem::Venda(v));
    // At the promotional price the line would be 2 x 8 = 16, above its total of 15. It still
    // passes until the block is switched on below.
    v.prcPromocional = Currency(8);
    EXPECT_FALSE(ConfereItem::Promocao(v)); // not blocked
    v.bloqueiaDescontoPromocao = true;
    confere(ConfereItem::Promocao(v), QString::fromUtf8(kMsgPromocao), info, "", "");

    TVendaConferida custo;
    custo.cfop = QStringLiteral("5152");
    confere(ConfereItem::Venda(custo), QString::fromUtf8(kMsgCustoZerado), info, "", "KvDBEditUnitario");

    // Each row lacks one thing, and the tab and control lead to the field to fill in. A missing
    // barrel number and a missing description share a message but point to different controls.
    struct Arma
    {
        int qtd;
        const char *serial, *cano, *descricao;
        const char *mensagem, *aba, *controle;
    } armas[] = {
        {2, "S1", "C1", "Pistola", kMsgArmaQuantidade, "", ""},
        {1, "", "C1", "Pistola", kMsgArmaSerial, "tsSeriais", "CheckListBoxSerial"},
        {1, "S1", "C1", "", kMsgArmaCano, "tbControles", "DBMemoDescArma"},
        {1, "S1", "", "Pistola", kMsgArmaCano, "tbControles", "DBEditSerieCano"},
    };
    for (const Arma &a : armas) {
        // A new object per row keeps values from the previous row out of the check.
        TVendaConferida w;
        w.cfop = QStringLiteral("5102");
        w.arma = true;
        w.qtdItem = Currency(a.qtd);
        w.serialArma = QString::fromLatin1(a.serial);
        w.serieCano = QString::fromLatin1(a.cano);
        w.descricaoArma = QString::fromLatin1(a.descricao);
        confere(ConfereItem::Venda(w), QString::fromUtf8(a.mensagem), info, a.aba, a.controle);
    }
    TVendaConferida completa;
    completa.cfop = QStringLiteral("5102");
    completa.arma = true;
    completa.qtdItem = Currency(1);
    completa.serialArma = QStringLiteral("S1");
    completa.serieCano = QStringLiteral("C1");
    completa.descricaoArma = QStringLiteral("Pistola");
    // With everything filled in the same stage accepts, so the refusals above come from the
    // missing values.
    EXPECT_FALSE(ConfereItem::Venda(completa));

    confere(ConfereItem::ValorUnitario(true), QStringLiteral("Campo Valor unitário inválido."), info, "", "");
    EXPECT_FALSE(ConfereItem::ValorUnitario(false));

    confere(ConfereItem::Quantidade(Currency(), false, false), QStringLiteral("Campo Quantidade inválido."),
            info, "", "");
    // Zero quantity is accepted when either flag is set; each flag is tried alone.
    EXPECT_FALSE(ConfereItem::Quantidade(Currency(), true, false)); // a complement
    EXPECT_FALSE(ConfereItem::Quantidade(Currency(), false, true)); // a purchase adjustment
    EXPECT_FALSE(ConfereItem::Quantidade(Currency(1), false, false));

    // Serials are refused with a Warning, unlike the stages before, which use Information.
    confere(ConfereItem::Seriais(Currency(2), 1, QStringLiteral("S")), QString::fromUtf8(kMsgSeriais), aviso,
            "tsSeriais", "");
    EXPECT_FALSE(ConfereItem::Seriais(Currency(2), 2, QStringLiteral("S")));
    EXPECT_FALSE(ConfereItem::Seriais(Currency(2), 1, QStringLiteral("N")));

    // Blanks alone count as not filled in. The field name goes into both the message and the name
    // of the control.
    confere(ConfereItem::SituacaoTributaria(QStringLiteral("CSOSN"), QStringLiteral("  ")),
            QStringLiteral("Campo CSOSN deve ser preenchido."), info, "", "dblCSOSN");
    confere(ConfereItem::SituacaoTributaria(QStringLiteral("CST"), QString()),
            QStringLiteral("Campo CST deve ser preenchido."), info, "", "dblCST");
    EXPECT_FALSE(ConfereItem::SituacaoTributaria(QStringLiteral("CST"), QStringLiteral("000")));
    EXPECT_FALSE(ConfereItem::SituacaoTributaria(QString(), QString()));

    TLotesConferidos lotes;
    // All three flags are needed for this refusal; the lines below switch them to show what each
    // one does.
    lotes.controlaLote = lotes.temLotes = lotes.devolucao = true;
    lotes.somaLotes = Currency(3);
    lotes.qtdItem = Currency(4);
    confere(ConfereItem::LotesVenda(lotes),
            QStringLiteral("A soma das quantidades dos lotes deve ser igual a quantidade a ser devolvida."),
            aviso, "", "dbgLoteVenda");
    lotes.devolucao = false;
    EXPECT_FALSE(ConfereItem::LotesVenda(lotes)); // neither a return nor an imported line
    // An imported line with manual lot selection is checked too, but with its own wording.
    lotes.importado = lotes.baixaManual = true;
    confere(ConfereItem::LotesVenda(lotes),
            QStringLiteral(
                "A soma das quantidades dos lotes deve ser igual a quantidade informada para o produto."),
            aviso, "", "dbgLoteVenda");
    lotes.somaLotes = Currency(4);
    EXPECT_FALSE(ConfereItem::LotesVenda(lotes));
    // Brings the difference back, so that the acceptance below comes from temLotes being false and
    // not from equal sums.
    lotes.somaLotes = Currency(3);
    lotes.temLotes = false;
    EXPECT_FALSE(ConfereItem::LotesVenda(lotes));

    EXPECT_FALSE(ConfereItem::Locais(0));
    // The count decides where the user is sent: two places lead to the grid, a single one to the
    // quantity field.
    confere(ConfereItem::Locais(2), QString::fromUtf8(kMsgLocaisQuantidade), info, "tbLocais", "gridLocais");
    confere(ConfereItem::Locais(1), QString::fromUtf8(kMsgLocaisQuantidade), info, "", "KvDBEditQuantidade");

    confere(ConfereItem::Desoneracao(QStringLiteral("020"), 7), QString::fromUtf8(kMsgMotivoDeso), aviso,
            "tsDesoneracao", "dblID_MOTIVO_DESO");
    EXPECT_FALSE(ConfereItem::Desoneracao(QStringLiteral("020"), 9));
    // Reason 0 passes although it is no listed reason, so this stage does not demand one.
    EXPECT_FALSE(ConfereItem::Desoneracao(QStringLiteral("020"), 0));
}
