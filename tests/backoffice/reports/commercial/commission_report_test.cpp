/*
 * Checks the commission report from the single amount up to the printed page. The database tests
 * share one load of the commission fixture and pass options, a period and a seller to
 * CarregaComissoes, then compare the rows it returns with sums worked out by hand. The value rule,
 * the formula text and the saved options are tested without a database. The page tests feed the
 * same data into a report, look for texts in its PDF and compare it with a stored reference.
 */
#include "backoffice/reports/commercial/commission_report.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "../../../shared/routines/forms/printed_texts.h"

#include "commercial_test_support.h"
#include "commission_fixture.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"
#include "report_test_support.h"
#include "store_month_fixture.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
using platform::Currency;
namespace rel = tavil::testes::relatorios;

namespace {

using rel::campo;
using rel::conexao;
using rel::numero;

const QList<TVendedorComissao> kAna{{1, QStringLiteral("ANA VENDEDORA")}};

// Goes through numero, so currency and plain numeric fields come out alike. QString::number
// ignores the locale: 1000 gives "1000.00" here, while the printed pages are searched for forms
// such as "400,00".
QString dinheiro(const QVariant &v)
{
    return QString::number(numero(v), 'f', 2);
}

// A dataset without rows adds up to 0, so a check for a zero sum proves something only next to a
// check of the row count.
double soma(const platform::report::TableReportData &d, const char *nome)
{
    double s = 0;
    for (int i = 0; i < d.rowCount(); ++i)
        s += numero(d.value(i, campo(d, nome)));
    return s;
}

// "TIPO NUM VALOR COMISSAO" per row, in the dataset's order.
QStringList linhas(const platform::report::TableReportData &d)
{
    // One text per row makes a whole dataset comparable at once, including its order; an empty
    // dataset gives an empty list.
    QStringList r;
    for (int i = 0; i < d.rowCount(); ++i)
        r << QStringLiteral("%1 %2 %3 %4")
                 .arg(d.value(i, campo(d, "TIPO_DOCTO")).toString(),
                      d.value(i, campo(d, "NUM_DOCTO")).toString(), dinheiro(d.value(i, campo(d, "VALOR"))),
                      dinheiro(d.value(i, campo(d, "COMISSAO"))));
    return r;
}

// Options not named here keep the defaults of TOpcoesComissao, which include freight, insurance,
// expenses and taxes in the value. Tests change the remaining fields on the returned copy.
TOpcoesComissao opcoes(BaseComissao base, ContasComissao contas, bool itemPorItem = false)
{
    TOpcoesComissao o;
    o.base = base;
    o.contas = contas;
    o.itemPorItem = itemPorItem;
    return o;
}

// The load runs once, before the first test of the suite, and not before each test. The tests
// therefore see the same rows and must only read them; one that wrote to the database would change
// the results of those after it.
class RelComissoes : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { rel::CarregaComissoesMes(conexao()); }
};

// One set of options with the exact rows expected, in the order the dataset must give them; nome
// only labels a failure.
struct CasoComissao
{
    const char *nome;
    TOpcoesComissao opcoes;
    QStringList esperado;
};

// NF 5001 shows how the accounts divide: 1000 in all at 5 % gives 50, the 400 received give 20 and
// the 600 still open give 30. Coupon 700 is 120 among all accounts, with its return of 20 as a row
// of its own, but 100 among the received ones, where the return is already taken off.
TEST_F(RelComissoes, CasosDeContasEBasesContraAsSomasAMao)
{
    const std::vector<CasoComissao> casos{
        {"todas as contas",
         opcoes(BaseComissao::Comissoes, ContasComissao::Todas),
         {"NF 5001 1000.00 50.00", "Venda Ger. 21 150.00 15.00", "NF 2001 50.00 1.00",
          "CUPOM 700 120.00 4.80", "NF 5002 80.00 4.00", "Dev. NF 88 -40.00 -2.00",
          "Dev. CF 89 -20.00 -0.80"}},
        {"contas recebidas",
         opcoes(BaseComissao::Comissoes, ContasComissao::Recebidas),
         {"NF 5001 400.00 20.00", "NF 2001 50.00 1.00", "CUPOM 700 100.00 4.00"}},
        {"contas não recebidas",
         opcoes(BaseComissao::Comissoes, ContasComissao::NaoRecebidas),
         {"NF 5001 600.00 30.00"}},
        // "Vendas" forces every account: the receivable's split plays no part
        {"vendas com recebidas marcada",
         [] {
             // The lambda is called on the spot, because the percentage has to be set before the
             // options go into the list. With the base on sales, the typed 10 % replaces the
             // percentages of the items, so NF 5001 gives 100 and not 50, and sales whose items
             // have no percentage, such as NF 1001, appear too.
             TOpcoesComissao o = opcoes(BaseComissao::Vendas, ContasComissao::Recebidas);
             o.percentual = Currency(10);
             return o;
         }(),
         {"NF 1001 130.00 13.00", "NF 5001 1000.00 100.00", "Venda Ger. 21 150.00 15.00",
          "NF 2001 50.00 5.00", "CUPOM 700 120.00 12.00", "NF 2002 60.00 6.00", "NF 5002 80.00 8.00",
          "NF 3001 45.00 4.50", "Venda Ger. 5 25.00 2.50", "NF 2003 80.00 8.00", "Dev. NF 88 -40.00 -4.00",
          "Dev. CF 89 -20.00 -2.00", "Dev. NF 77 -50.00 -5.00"}},
    };
    for (const CasoComissao &c : casos) {
        const TDadosComissao d =
            CarregaComissoes(conexao(), c.opcoes, rel::kInicioMes, rel::kFimMes, kAna, true);
        // Joining the rows into one text makes a failure show both full lists, so a missing, extra
        // or misplaced row can be seen at once.
        EXPECT_EQ(linhas(*d.comissao).join(QLatin1Char('\n')).toStdString(),
                  c.esperado.join(QLatin1Char('\n')).toStdString())
            << c.nome;
        for (int i = 0; i < d.comissao->rowCount(); ++i)
            EXPECT_EQ(d.comissao->value(i, campo(*d.comissao, "NOME_VENDEDOR")).toString(),
                      QStringLiteral("ANA VENDEDORA"));
    }
}

// With the base on sales the commission comes from the typed percentage, which is not set here, so
// the documents must still be listed but earn nothing.
TEST_F(RelComissoes, VendasSemPercentualDaZeroEmTudo)
{
    const TDadosComissao d = CarregaComissoes(conexao(), opcoes(BaseComissao::Vendas, ContasComissao::Todas),
                                              rel::kInicioMes, rel::kFimMes, kAna, false);
    // Asserted first, since zero sums would also hold for an empty dataset. The 13 rows are those
    // of the sales case above: ten sales worth 1740 and three returns worth 110, which leaves
    // 1630.
    ASSERT_EQ(d.comissao->rowCount(), 13);
    EXPECT_DOUBLE_EQ(soma(*d.comissao, "COMISSAO"), 0.0);
    EXPECT_DOUBLE_EQ(soma(*d.comissao, "POR_COMISSAO"), 0.0);
    // the CFOP 5929 line of NF 5001 is left out here too
    EXPECT_DOUBLE_EQ(soma(*d.comissao, "VALOR"), 1630.0);
}

// Cancelled documents come back in a dataset of their own and don't mix with the commission rows.
// The only one for this seller is NF 1002: 150 at 5 % gives 7.50.
TEST_F(RelComissoes, CondicionalETipoNormalECancelados)
{
    TOpcoesComissao o = opcoes(BaseComissao::Comissoes, ContasComissao::Todas);
    o.totalizarCancelados = true;
    TDadosComissao d = CarregaComissoes(conexao(), o, rel::kInicioMes, rel::kFimMes, kAna, true);
    // the 77 wholly "Condicional" is left out but raises the note; the GR at a quarter counts 75 %
    EXPECT_TRUE(d.temCondicional);
    EXPECT_TRUE(d.tipoNormal);
    EXPECT_FALSE(linhas(*d.comissao).join(QLatin1Char(',')).contains(QLatin1String("Venda 22")));
    ASSERT_EQ(d.cancelados->rowCount(), 1);
    EXPECT_EQ(d.cancelados->value(0, campo(*d.cancelados, "NOME")).toString(),
              QStringLiteral("ANA VENDEDORA"));
    EXPECT_EQ(dinheiro(d.cancelados->value(0, campo(*d.cancelados, "VALOR"))), QStringLiteral("150.00"));
    EXPECT_EQ(dinheiro(d.cancelados->value(0, campo(*d.cancelados, "COMISSAO"))), QStringLiteral("7.50"));
    // without managerial documents nothing is "normal"; a seller without sales gives nothing
    d = CarregaComissoes(conexao(), o, rel::kInicioMes, rel::kFimMes,
                         {{2, QStringLiteral("BRUNO SEM VENDAS")}}, false);
    EXPECT_TRUE(d.vazio());
    EXPECT_FALSE(d.tipoNormal);
}

// Item by item there are 8 rows where the grouped form has 7, because only coupon 700 has two
// lines that count: 100.00 with 4.00 and 20.00 with 0.80, together the 120.00 and 4.80 of the
// grouped row. The second line of NF 5001 stays out here as well.
TEST_F(RelComissoes, ItemPorItemListaCadaItemComSeuPercentual)
{
    const TDadosComissao d =
        CarregaComissoes(conexao(), opcoes(BaseComissao::Comissoes, ContasComissao::Todas, true),
                         rel::kInicioMes, rel::kFimMes, kAna, false);
    const QStringList l = linhas(*d.comissao);
    EXPECT_EQ(l.size(), 8) << l.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("CUPOM 700 100.00 4.00")));
    EXPECT_TRUE(l.contains(QStringLiteral("CUPOM 700 20.00 0.80")));
    const QStringList descricoes = rel::ValoresCampo(*d.comissao, "DESC_ITEM");
    EXPECT_TRUE(descricoes.contains(QStringLiteral("CAMISETA")));
    EXPECT_TRUE(descricoes.contains(QStringLiteral("BONE")));
    EXPECT_DOUBLE_EQ(numero(d.comissao->value(0, campo(*d.comissao, "POR_COMISSAO"))), 5.0);
}

// The same sale, NF 5003, counts or not depending on the base: with commissions, the 3 % on its
// item is enough, and 100 gives 3.00; with sales, the nature of the operation decides.
TEST_F(RelComissoes, OutroVendedorSoComSeusDocumentos)
{
    const TDadosComissao d =
        CarregaComissoes(conexao(), opcoes(BaseComissao::Comissoes, ContasComissao::Todas), rel::kInicioMes,
                         rel::kFimMes, {{3, QStringLiteral("CARLOS")}}, false);
    EXPECT_EQ(linhas(*d.comissao), QStringList{QStringLiteral("NF 5003 100.00 3.00")});
    // nature 2 carries no commission base
    EXPECT_TRUE(CarregaComissoes(conexao(), opcoes(BaseComissao::Vendas, ContasComissao::Todas),
                                 rel::kInicioMes, rel::kFimMes, {{3, QStringLiteral("CARLOS")}}, false)
                    .vazio());
}

// Runs 2 x 3 x 2 x 2 = 24 combinations with two statements each. Results are not looked at, only
// that every text is accepted by the database and opens with the same three parameters, so a
// clause added for one option can't break another unnoticed.
TEST_F(RelComissoes, TodaCombinacaoDeOpcoesPreparaERoda)
{
    for (BaseComissao base : {BaseComissao::Comissoes, BaseComissao::Vendas})
        for (ContasComissao contas :
             {ContasComissao::Recebidas, ContasComissao::NaoRecebidas, ContasComissao::Todas})
            for (bool item : {false, true})
                for (bool juros : {false, true}) {
                    TOpcoesComissao o = opcoes(base, contas, item);
                    o.jurosAcrescimo = juros;
                    // Both statements have to name the parameters id_vend, datai and dataf, even
                    // where an option changes the rest of the text.
                    for (const QString &sql : {SQLComissoes(o).sql, SQLCancelados(o)}) {
                        platform::db::Query q(conexao(), sql);
                        q.param(QStringLiteral("id_vend")).setInteger(1);
                        q.param(QStringLiteral("datai")).setDate(rel::kInicioMes);
                        q.param(QStringLiteral("dataf")).setDate(rel::kFimMes);
                        EXPECT_NO_THROW(q.open()) << sql.toStdString();
                        // nothing typed ever reaches the text
                        EXPECT_FALSE(sql.contains(QLatin1String("2024")));
                    }
                }
}

// A case for the value rule alone. From the cases below, recebimento 0 takes the whole value, 1
// the share received in the period and 2 the share still to be received.
struct CasoValor
{
    const char *nome;
    TOpcoesComissao opcoes;
    int recebimento;
    TFonteComissao fonte;
    const char *valor, *comissao;
};

// The extras are fixed at different amounts, so that taking one in place of another changes the
// result. Only the item value, the percentage, the conditional share and the receipts vary; a
// receivable total left at 0 stands for a sale without one.
TFonteComissao fonte(double valor, double por, double cond = 0, double periodo = 0, double receber = 0,
                     double recebido = 0)
{
    TFonteComissao s;
    s.valor = Currency::fromDouble(valor);
    s.frete = Currency(10);
    s.freteEmitente = Currency(4);
    s.seguro = Currency(3);
    s.despesa = Currency(2);
    s.impostos = Currency(1);
    s.porComissao = Currency::fromDouble(por);
    s.percCondicional = Currency::fromDouble(cond);
    s.recebidoPeriodo = Currency::fromDouble(periodo);
    s.receber = Currency::fromDouble(receber);
    s.recebido = Currency::fromDouble(recebido);
    return s;
}

// The default options add freight 10, insurance 3, expenses 2 and taxes 1 to 1000, which gives
// 1016; freight paid by the issuer alone adds 4. A conditional share of 0.25 leaves 150 of 200.
// Receipts are a proportion: 400 of 1000 leaves 400 as received and 600 as open.
TEST(CalculaComissao, RegraDoValor)
{
    TOpcoesComissao nenhum;
    nenhum.frete = nenhum.seguro = nenhum.despesas = nenhum.impostos = false;
    const TOpcoesComissao padrao;
    TOpcoesComissao emitente = nenhum;
    emitente.freteEmitente = true;
    TOpcoesComissao vendas = nenhum;
    vendas.base = BaseComissao::Vendas;
    vendas.percentual = Currency(2);
    // With nothing to receive there is no proportion to take. A received-accounts case then gives
    // the full value if nothing was received in the period either (50.00), but 0 if a receipt
    // exists, and an open-accounts case gives the whole 1000. Under the sales base the receipts
    // are ignored: 1000 at the typed 2 % gives 20.
    const std::vector<CasoValor> casos{
        {"só o item", nenhum, 0, fonte(1000, 5), "1000.00", "50.00"},
        {"frete, seguro, despesas e impostos", padrao, 0, fonte(1000, 5), "1016.00", "50.80"},
        {"frete do emitente", emitente, 0, fonte(1000, 5), "1004.00", "50.20"},
        {"condicional de um quarto", nenhum, 0, fonte(200, 10, 0.25), "150.00", "15.00"},
        {"recebido 400 de 1000 no período", nenhum, 1, fonte(1000, 5, 0, 400, 1000, 400), "400.00", "20.00"},
        {"venda à vista na recebida", nenhum, 1, fonte(50, 2), "50.00", "1.00"},
        {"recebido sem total a receber dá 0", nenhum, 1, fonte(1000, 5, 0, 400, 0, 400), "0.00", "0.00"},
        {"não recebida, 400 recebidos", nenhum, 2, fonte(1000, 5, 0, 0, 1000, 400), "600.00", "30.00"},
        {"não recebida sem total a receber", nenhum, 2, fonte(1000, 5, 0, 0, 0, 0), "1000.00", "50.00"},
        {"vendas usa o percentual digitado", vendas, 1, fonte(1000, 5, 0, 400, 1000, 400), "1000.00",
         "20.00"},
        {"arredonda como dinheiro", nenhum, 0, fonte(33.33, 3.3333), "33.33", "1.11"},
    };
    for (const CasoValor &c : casos) {
        const TValorComissao t = CalculaComissao(c.opcoes, c.recebimento, c.fonte);
        EXPECT_EQ(QString::number(t.valor.toDouble(), 'f', 2), QLatin1String(c.valor)) << c.nome;
        EXPECT_EQ(QString::number(t.comissao.toDouble(), 'f', 2), QLatin1String(c.comissao)) << c.nome;
    }
    // Only a share of exactly 1 makes the whole document conditional; 0.9999 still leaves
    // something to count.
    EXPECT_FALSE(DocumentoTodoCondicional(fonte(1, 1, 0.9999)));
    EXPECT_TRUE(DocumentoTodoCondicional(fonte(1, 1, 1)));
}

// The formula text follows the options. Switching off taxes removes IPI, ICMS-ST, ICMS Desonerado
// and FCP-ST together, while discounts and surcharges stay in every case, as no option controls
// them.
TEST(FormulaComissao, TextoEOpcoesGuardadas)
{
    TOpcoesComissao o;
    EXPECT_EQ(MontaFormula(o),
              QStringLiteral("Valor do Item, -Descontos, +Frete (todos), +Seguro, +Despesas, "
                             "+Acréscimos, +IPI, +ICMS-ST, -ICMS Desonerado, +FCP-ST"));
    EXPECT_EQ(TextoOpcoesBase(o), QStringLiteral("Opções: ;FRT;;SEG;;DESP;;IMP;"));
    o.frete = o.seguro = o.despesas = o.impostos = false;
    o.freteEmitente = true;
    EXPECT_EQ(MontaFormula(o), QStringLiteral("Valor do Item, -Descontos, +Frete (por conta do emitente), "
                                              "+Acréscimos"));
    // every box unchecked is remembered; an absent option keeps the defaults
    TOpcoesComissao lido;
    // The prefix with nothing after it means that all options were saved as off, while an empty
    // string means that nothing was saved. The two must stay apart, or a user who cleared every
    // option would get the defaults back.
    LeOpcoesBase(QStringLiteral("Opções: "), lido);
    EXPECT_FALSE(lido.frete || lido.freteEmitente || lido.seguro || lido.despesas || lido.impostos);
    TOpcoesComissao padrao;
    LeOpcoesBase(QString(), padrao);
    EXPECT_TRUE(padrao.frete && padrao.seguro && padrao.despesas && padrao.impostos && !padrao.freteEmitente);
    // A round trip through the saved text. All flags in lido are off at this point, so the
    // issuer's freight can only have come from the text just read.
    LeOpcoesBase(TextoOpcoesBase(o), lido);
    EXPECT_TRUE(lido.freteEmitente && !lido.frete);
}

// The cancelled total is requested only for the grouped layout, so its text must appear there and
// be absent item by item. The "-60,00" is the sum of both returns, -40 and -20, and has to print
// in either layout.
TEST_F(RelComissoes, PaginasDosDoisLeiautes)
{
    for (bool item : {false, true}) {
        TOpcoesComissao o = opcoes(BaseComissao::Comissoes, ContasComissao::Todas, item);
        o.totalizarCancelados = !item;
        const TDadosComissao d = CarregaComissoes(conexao(), o, rel::kInicioMes, rel::kFimMes, kAna, true);
        platform::report::Report r;
        rel::PreparaBase(r, rel::kInicioMes, rel::kFimMes);
        MontaRelatorioComissoes(r);
        ConfiguraRelatorioComissoes(r, o, d, true);
        const QString nome = item ? QStringLiteral("comissoes_item") : QStringLiteral("comissoes");
        const QString texto = rel::GeraPdf(r, nome);
        // These texts contain accents, so they are read with fromUtf8; the ASCII field names
        // elsewhere can do with QLatin1String.
        for (const char *esperado :
             {"Relatório de Comissões", "Todas as Contas (Por Data de Emissão)", "Vendedor: ANA VENDEDORA",
              "Fórmula de Cálculo: Valor do Item",
              "Valores pagos na forma de pagamento Condicional são ignorados",
              "Documentos Gerenciais são tratados com o tipo \"Venda Ger.\"", "-60,00"})
            EXPECT_NE(texto.indexOf(QString::fromUtf8(esperado)), -1) << esperado << "\n"
                                                                      << texto.toStdString();
        EXPECT_NE(
            texto.indexOf(item ? QStringLiteral("Totais Líquidos:") : QStringLiteral("Totais Devoluções:")),
            -1);
        // Compares presence with expectation, so the check fails both when the section is missing
        // and when it prints unasked.
        EXPECT_EQ(texto.indexOf(QStringLiteral("Documentos cancelados")) != -1, !item);
        rel::ComparaGolden(QStringLiteral(TAVIL_COMMERCIAL_GOLDEN), nome, r);
    }
}

// Among the received accounts are NF 5001, NF 2001 and the coupon but no managerial sale, and the
// note about managerial documents must not print. The 400,00 is the part of NF 5001 received in
// the month.
TEST_F(RelComissoes, RecebidasNoTopoDaPagina)
{
    const TOpcoesComissao o = opcoes(BaseComissao::Comissoes, ContasComissao::Recebidas);
    const TDadosComissao d = CarregaComissoes(conexao(), o, rel::kInicioMes, rel::kFimMes, kAna, false);
    platform::report::Report r;
    rel::PreparaBase(r, rel::kInicioMes, rel::kFimMes);
    MontaRelatorioComissoes(r);
    ConfiguraRelatorioComissoes(r, o, d, false);
    const QString texto = rel::GeraPdf(r, QStringLiteral("comissoes_recebidas"));
    EXPECT_NE(texto.indexOf(QStringLiteral("Contas Recebidas")), -1);
    EXPECT_NE(texto.indexOf(QStringLiteral("400,00")), -1);
    EXPECT_EQ(texto.indexOf(QStringLiteral("Documentos Gerenciais")), -1);
    rel::ComparaGolden(QStringLiteral(TAVIL_COMMERCIAL_GOLDEN), QStringLiteral("comissoes_recebidas"), r);
}

// The amounts of both layouts, their totals and the returns' total print in the program's price mask, the
// items' quantities in its quantity mask.
TEST_F(RelComissoes, ValoresEQuantidadesNasMascarasDoPrograma)
{
    // Three decimals for prices and four for quantities: a value printed with two decimals, or
    // with the other mask, fails to match. The optional minus sign is needed for the returns.
    const QRegularExpression preco(QStringLiteral("^-?[0-9.]+,[0-9]{3}$"));
    const QRegularExpression quantidade(QStringLiteral("^-?[0-9.]+,[0-9]{4}$"));
    for (bool item : {false, true}) {
        const TOpcoesComissao o = opcoes(BaseComissao::Comissoes, ContasComissao::Todas, item);
        const TDadosComissao d = CarregaComissoes(conexao(), o, rel::kInicioMes, rel::kFimMes, kAna, true);
        platform::report::Report r;
        rel::PreparaBase(r, rel::kInicioMes, rel::kFimMes, QStringLiteral(",0.000"),
                         QStringLiteral(",0.0000"));
        MontaRelatorioComissoes(r);
        ConfiguraRelatorioComissoes(r, o, d, true);
        const QString n = item ? QStringLiteral("Item") : QStringLiteral("Doc");
        // The two layouts name their fields alike except for the part put in for %1, so
        // "MM%1VALOR" becomes MMDocVALOR or MMItemVALOR. The pairs only point to the expressions,
        // which are declared outside the loop and outlive the list.
        std::vector<std::pair<QString, const QRegularExpression *>> casos{
            {QStringLiteral("MM%1VALOR").arg(n), &preco},
            {QStringLiteral("MM%1COMISSAO").arg(n), &preco},
            {QStringLiteral("MMTot%1V0").arg(n), &preco},
            {QStringLiteral("MMTot%1V1").arg(n), &preco},
            {QStringLiteral("MMDev%1V0").arg(n), &preco}};
        // The quantity is checked only item by item, the layout for which its field is named.
        if (item)
            casos.push_back({QStringLiteral("MMItemQTD_ITEM"), &quantidade});
        test::ConfereTextosImpressos(r, casos);
    }
}

} // namespace
