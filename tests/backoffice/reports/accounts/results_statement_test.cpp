/*
 * Checks the yearly results report from its helpers up to the printed page. Sales and chart
 * accounts are loaded separately as lines of twelve months, LinhasResultados merges them into the
 * printed rows, and ConfiguraRelResultados passes those to the report. The options decide what is
 * loaded and how it is arranged, and they are also tested through their INI file. The database
 * tests begin with CarregaAnoResultados, which resets the account choice, so they do not depend on
 * one another's order. Month m is stored at saldo[m - 1].
 */
#include "backoffice/reports/accounts/results_statement.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "accounts_fixtures.h"
#include "commercial_test_support.h"
#include "platform/db/query.h"
#include "report_test_support.h"
#include "store_month_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
using platform::Currency;
namespace rel = tavil::testes::relatorios;

namespace {

Currency R(double v)
{
    return Currency::fromDouble(v);
}

const QDate kJan{2024, 1, 1}, kDez{2024, 12, 31};

// The store month with sale 9 (nature 2) moved to May: sales in March, April (sale 10) and May; a revenue
// account with an amount only in April and an expense account netting to a credit.
void CarregaAnoResultados()
{
    // The base month has to be there first, since the statements below move one of its sales and
    // add accounts and bookings to it.
    rel::CarregaPlanoContasMes(rel::conexao());
    // Accounts 921 and 922 are deleted before they are inserted, so the function can run once per
    // test. The expense account gets a debit of 20 and a credit of 50 in March, a net of 20 − 50 =
    // −30. The last statement clears REL_RESULTADOS, so no account stays marked from an earlier
    // choice.
    for (const char *s :
         {"update TB_NFVENDA set DT_EMISSAO = '2024-05-10', DT_SAIDA = '2024-05-10' where ID_NFVENDA = 9",
          "delete from TB_PLANO_CONTAS where ID_CTAPLA in (921, 922)",
          "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, COD_PAI, DESCRICAO, STATUS) values (921, "
          "'3.09.01.01.92', '3.09.01.01', 'RECEITA DE ABRIL', 'A')",
          "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, COD_PAI, DESCRICAO, STATUS) values (922, "
          "'4.09.01.01.92', '4.09.01.01', 'DESPESA ESTORNADA', 'A')",
          "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO, "
          "HR_MOVTO) "
          "values (921, 'RECEITA', 921, 'C', 80, '2024-04-10', '10:00:00')",
          "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO, "
          "HR_MOVTO) "
          "values (922, 'DESPESA', 922, 'D', 20, '2024-03-10', '10:00:00')",
          "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO, "
          "HR_MOVTO) "
          "values (923, 'ESTORNO', 922, 'C', 50, '2024-03-11', '10:00:00')",
          "update TB_PLANO_CONTAS set REL_RESULTADOS = null"})
        rel::ExecutaNoLivro(rel::conexao(), QLatin1String(s));
    rel::ContrapartidaDosAvulsos(rel::conexao());
}

// Returns the first line with that description, or null. The pointer leads into the vector passed
// in and is valid only while that vector lives unchanged.
const TLinhaResultado *linha(const std::vector<TLinhaResultado> &l, const QString &descricao)
{
    for (const TLinhaResultado &x : l)
        if (x.descricao == descricao)
            return &x;
    return nullptr;
}

} // namespace

TEST(Resultados, SaldoMesesDozeColunasETotal)
{
    // A row is a description, a month and an amount. A has two rows in March, 10 + 1 = 11, and 5
    // in April, so its year is 16. The 99 of month 13 enters neither a column nor the yearly
    // total. Lines keep the order in which their descriptions first appear.
    const auto r = SaldoMeses({{QStringLiteral("A"), 3, R(10)},
                               {QStringLiteral("A"), 4, R(5)},
                               {QStringLiteral("B"), 5, R(7)},
                               {QStringLiteral("A"), 13, R(99)},
                               {QStringLiteral("A"), 3, R(1)}});
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].descricao, QStringLiteral("A"));
    EXPECT_EQ(r[0].saldo[2], R(11));
    EXPECT_EQ(r[0].saldo[3], R(5));
    EXPECT_EQ(r[0].anual, R(16)) << "a month outside 1..12 changes nothing";
    EXPECT_EQ(r[1].saldo[4], R(7));
    EXPECT_TRUE(TLinhaResultado{}.vazia());
    EXPECT_EQ(MesAbreviado(1), QStringLiteral("Jan"));
    EXPECT_EQ(MesAbreviado(12), QStringLiteral("Dez"));
    EXPECT_EQ(MesAbreviado(13), QString());
    // 25 of 200 is 12.5 %, printed with two decimals and a comma. A base of zero gives "0,00"
    // instead of a division by zero.
    EXPECT_EQ(PercentualResultado(R(25), R(200)), QStringLiteral("12,50"));
    EXPECT_EQ(PercentualResultado(R(25), R(0)), QStringLiteral("0,00"));
}

TEST(Resultados, OpcoesNoIniPrimeiroUsoNaturezaDesconhecidaEResumidoPorUltimo)
{
    QTemporaryDir pasta;
    // The test creates only the temporary folder, not the Exportacao folder inside it, so the
    // first write must succeed without finding it there.
    const QString arquivo = pasta.filePath(QStringLiteral("Exportacao/Rel_Resultados.ini"));
    TOpcoesResultados padrao;
    padrao.inicial = kJan;
    padrao.final = kDez;
    // No file exists yet: the dates come from the defaults, the known natures are all ticked and
    // the sections are off.
    const TOpcoesResultados primeiro = LerIniOpcoesMarcadas(arquivo, padrao, {1, 2, 3});
    EXPECT_FALSE(primeiro.vendas);
    EXPECT_FALSE(primeiro.planoContas);
    EXPECT_EQ(primeiro.inicial, kJan);
    EXPECT_EQ(primeiro.naturezas, (QList<int>{1, 2, 3}));
    EXPECT_FALSE(AlgumaSecaoResultados(primeiro));
    TOpcoesResultados o = padrao;
    // These dates differ from the defaults, so reading them back shows that they came from the
    // file.
    o.inicial = QDate(2023, 1, 1);
    o.final = QDate(2023, 12, 31);
    o.vendas = o.totGrupo = o.planoContas = o.receita = true;
    o.naturezas = {2, 99, 1};
    ASSERT_TRUE(GravarIniOpcoesMarcadas(arquivo, o));
    const TOpcoesResultados lido = LerIniOpcoesMarcadas(arquivo, padrao, {1, 2, 3});
    EXPECT_EQ(lido.inicial, QDate(2023, 1, 1));
    EXPECT_TRUE(lido.vendas && lido.totGrupo && lido.planoContas && lido.receita);
    EXPECT_FALSE(lido.despesa);
    // The ids were stored as 2, 99, 1 and come back as 1, 2: the result follows the order of the
    // known list, not of the file.
    EXPECT_EQ(lido.naturezas, (QList<int>{1, 2})) << "an unknown stored id is skipped";
    EXPECT_TRUE(AlgumaSecaoResultados(lido));
    // Grouped and summarised exclude each other. Both are written as ticked here, and on reading
    // the summarised one wins.
    o.agrupar = o.resumido = true;
    ASSERT_TRUE(GravarIniOpcoesMarcadas(arquivo, o));
    const TOpcoesResultados ambos = LerIniOpcoesMarcadas(arquivo, padrao, {1, 2, 3});
    EXPECT_TRUE(ambos.resumido);
    EXPECT_FALSE(ambos.agrupar);
    EXPECT_EQ(ConverteBoolStr(true), QStringLiteral("Marcado"));
    // The comparison is case-sensitive: only the exact spelling that ConverteBoolStr writes counts
    // as ticked.
    EXPECT_FALSE(ConverteStrBool(QStringLiteral("marcado")));
}

TEST(Resultados, EscolhaDasContasNumaTransacao)
{
    CarregaAnoResultados();
    TOpcoesResultados grupos;
    grupos.receita = grupos.despesa = true;
    // The last argument decides whether accounts left out of the report are listed as well. It is
    // true here and false further down, where 921 and 922 must be gone.
    const auto todas = ContasResultados(rel::conexao(), grupos, true);
    ASSERT_GE(todas.size(), 2u);
    for (const TContaResultado &c : todas)
        EXPECT_TRUE(c.tipo == QLatin1String("Receita") || c.tipo == QLatin1String("Despesa"))
            << c.tipo.toStdString();
    // The list names the accounts to leave out: they get 'N' and the remaining ones 'S'.
    GravaContasResultados(rel::conexao(), {921, 922});
    platform::db::Query q(rel::conexao(), QStringLiteral("select ID_CTAPLA from TB_PLANO_CONTAS where "
                                                         "REL_RESULTADOS = 'N' order by ID_CTAPLA"));
    QList<int> fora;
    for (q.open(); !q.eof(); q.next())
        fora << q.field(0).asInteger();
    EXPECT_EQ(fora, (QList<int>{921, 922})) << "exactly the unmarked rows";
    // The coalesce makes a null mark count as wrong. Without it, the comparison with null would
    // not be true and an account that was never written would go unnoticed.
    platform::db::Query s(rel::conexao(),
                          QStringLiteral("select count(*) from TB_PLANO_CONTAS where "
                                         "coalesce(REL_RESULTADOS, '') <> 'S' and ID_CTAPLA not in "
                                         "(921, 922)"));
    s.open();
    EXPECT_EQ(s.field(0).asInteger(), 0);
    for (const TContaResultado &c : ContasResultados(rel::conexao(), grupos, false))
        EXPECT_TRUE(c.id != 921 && c.id != 922);
    // An empty list leaves no account out, which undoes the choice made above.
    GravaContasResultados(rel::conexao(), {});
}

TEST(Resultados, VendasDeMarcoAMaioPorGrupoEPlanoDeContas)
{
    CarregaAnoResultados();
    const auto total = CarregaVendasResultados(rel::conexao(), kJan, kDez, {1, 2}, false);
    ASSERT_EQ(total.vendas.size(), 1u);
    const TLinhaResultado &t = total.vendas[0];
    EXPECT_EQ(t.descricao, QStringLiteral("Total Vendas"));
    // Compares two truth values, so the test fails both for a missing amount in March to May and
    // for an unexpected one in another month.
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(t.saldo[m - 1] != Currency(), m >= 3 && m <= 5) << "month " << m;
    EXPECT_EQ(t.saldo[3], R(70));
    EXPECT_NE(total.custo.saldo[2], Currency());
    const auto grupos = CarregaVendasResultados(rel::conexao(), kJan, kDez, {1, 2}, true);
    ASSERT_TRUE(linha(grupos.vendas, QStringLiteral("Sem Grupo")));
    ASSERT_TRUE(linha(grupos.vendas, QStringLiteral("VESTUARIO")));
    // The line exists because of other months; in April it is zero, so that month's 70 belongs to
    // products with a group.
    EXPECT_EQ(linha(grupos.vendas, QStringLiteral("Sem Grupo"))->saldo[3], Currency());
    // As with the accounts of a report, an empty choice of natures selects nothing rather than
    // everything.
    EXPECT_TRUE(CarregaVendasResultados(rel::conexao(), kJan, kDez, {}, true).vendas.empty()) << "no nature";

    TOpcoesResultados o;
    o.inicial = kJan;
    o.final = kDez;
    o.planoContas = o.receita = o.despesa = o.vendas = o.agrupar = true;
    const auto contas = CarregaPlanoContasResultados(rel::conexao(), o);
    const TLinhaResultado *abril = linha(contas, QStringLiteral("RECEITA DE ABRIL"));
    ASSERT_TRUE(abril) << "an account whose first month is empty";
    EXPECT_EQ(abril->saldo[3], R(80));
    const TLinhaResultado *estornada = linha(contas, QStringLiteral("DESPESA ESTORNADA"));
    ASSERT_TRUE(estornada);
    EXPECT_EQ(estornada->saldo[2], R(-30)) << "an expense netting to a credit keeps its sign";

    const auto linhas = LinhasResultados(o, total, contas);
    ASSERT_GE(linhas.size(), 3u);
    // With accounts and sales both on, the sales are placed inside the revenue group, right after
    // its heading and before the revenue accounts.
    EXPECT_EQ(linhas[0].descricao, QStringLiteral("PLANO DE CONTAS"));
    EXPECT_EQ(linhas[1].descricao, QStringLiteral("Receita"));
    EXPECT_EQ(linhas[2].descricao, QStringLiteral("VENDAS"));
    EXPECT_EQ(linhas[3].descricao, QStringLiteral("Total Vendas"));
    platform::report::Report r;
    rel::PreparaBase(r, kJan, kDez);
    MontaRelResultados(r);
    ConfiguraRelResultados(r, o, linhas);
    const QString pdf = rel::GeraPdf(r, QStringLiteral("resultados"));
    for (const char *e :
         {"Relatório de Resultados", "Jan-2024", "Dez-2024", "PLANO DE CONTAS", "RECEITA DE ABRIL",
          "CUSTO DAS MERCADORIAS", "LUCRO BRUTO MERCADORIAS", "RESULTADO OPERACIONAL", "-30,00"})
        EXPECT_NE(pdf.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << pdf.toStdString();
    // Compared before the summarised option is set below, so the golden copy holds the detailed
    // form.
    rel::ComparaGolden(QStringLiteral(TAVIL_ACCOUNTS_GOLDEN), QStringLiteral("resultados"), r);

    // summarised: one line per ticked group of the accounts (sales stay out of them), absolute amounts, then
    // cost, profit and the accounts' revenues − expenses − cost
    o.resumido = true;
    // The same loaded sales and accounts are used again; only the arrangement changes. The grouped
    // option is still on, and the expected list shows that the summarised form takes precedence.
    const auto resumo = LinhasResultados(o, total, contas);
    QStringList descricoes;
    for (const auto &l : resumo)
        descricoes << l.descricao;
    EXPECT_EQ(descricoes.mid(0, 6),
              (QStringList{QStringLiteral("PLANO DE CONTAS"), QStringLiteral("Receita"), QStringLiteral("Despesa"),
                           QStringLiteral("CUSTO DAS MERCADORIAS"), QStringLiteral("LUCRO BRUTO MERCADORIAS"),
                           QStringLiteral("RESULTADO OPERACIONAL")}))
        << descricoes.join(u'|').toStdString();
    EXPECT_FALSE(descricoes.contains(QStringLiteral("RECEITA DE ABRIL")));
    // The expected group totals are added up from the loaded accounts, one month for each group,
    // so they do not rely on fixed amounts of the base month.
    Currency receitaAbril, despesaMarco;
    for (const TLinhaResultado &l : contas) {
        if (l.tipo == QLatin1String("Receita"))
            receitaAbril += l.saldo[3];
        if (l.tipo == QLatin1String("Despesa"))
            despesaMarco += l.saldo[2];
    }
    EXPECT_EQ(resumo[1].saldo[3], receitaAbril) << "the accounts only, not the sales";
    // The sign is dropped after the accounts are added, not before: the −30 of DESPESA ESTORNADA
    // still lowers March's total, and only a negative total would be turned round.
    EXPECT_EQ(resumo[2].saldo[2], despesaMarco < Currency() ? -despesaMarco : despesaMarco);
    for (const Currency &v : resumo[2].saldo)
        EXPECT_GE(v, Currency());
}

namespace {

// Writes a line as text, such as "3:100 4:200 =300": the months that are not zero, then the yearly
// total. A null line gives a text of its own, so a missing account fails the comparison readably
// instead of being dereferenced.
QString meses(const TLinhaResultado *l)
{
    if (!l)
        return QStringLiteral("(sem linha)");
    QStringList m;
    for (int i = 0; i < 12; ++i)
        if (l->saldo[i] != Currency())
            m << QStringLiteral("%1:%2").arg(i + 1).arg(l->saldo[i].toDouble());
    return m.join(u' ') + QStringLiteral(" =%1").arg(l->anual.toDouble());
}

} // namespace

TEST(Resultados, PorPagamentoEMovimentoDiarioNasContasDeReceitaEDespesa)
{
    CarregaAnoResultados();
    rel::CarregaPagamentosResultados(rel::conexao());
    TOpcoesResultados o;
    o.inicial = kJan;
    o.final = kDez;
    o.planoContas = o.ativo = o.receita = o.despesa = true;
    // One combination of the two switches, with the expected text of one revenue and one expense
    // account and whether the asset account appears.
    struct Caso
    {
        bool pagamento, movDiario;
        const char *receita, *despesa;
        bool ativo;
    };
    // The third case is the second plus the untied bookings: revenue gains 25 in May, 300 + 25 =
    // 325, and expense gains 60 in July, 500 + 60 = 560. In the first case July's expense is 159,
    // because there the bookings tied to a payable count on their own date too.
    const Caso casos[] = {
        // the daily book as it stands
        {false, false, "2:300 3:100 5:25 =425", "1:500 2:200 3:70 7:159 =929", true},
        // what was received and paid in each month of the bookings that opened a receivable or a payable
        {true, false, "3:100 4:200 =300", "2:200 6:300 =500", false},
        // and the bookings typed into the daily book, tied to neither, on their own date
        {true, true, "3:100 4:200 5:25 =325", "2:200 6:300 7:60 =560", false},
    };
    for (const Caso &c : casos) {
        o.pagamento = c.pagamento;
        o.movDiario = c.movDiario;
        // Loaded anew for each case, since the switches act on what is read from the database.
        const auto contas = CarregaPlanoContasResultados(rel::conexao(), o);
        EXPECT_EQ(meses(linha(contas, QStringLiteral("RECEITA RECEBIDA"))), QString::fromLatin1(c.receita))
            << c.pagamento << c.movDiario;
        EXPECT_EQ(meses(linha(contas, QStringLiteral("DESPESA PAGA"))), QString::fromLatin1(c.despesa))
            << c.pagamento << c.movDiario;
        // The asset group stays ticked in all three cases, but its account appears only while the
        // payment switch is off.
        EXPECT_EQ(linha(contas, QStringLiteral("ATIVO DO ANO")) != nullptr, c.ativo);
        if (c.pagamento)
            for (const TLinhaResultado &l : contas)
                EXPECT_TRUE(l.tipo == QLatin1String("Receita") || l.tipo == QLatin1String("Despesa"))
                    << l.descricao.toStdString();
    }
    // a receipt only in the next year counts nowhere in this one
    o.pagamento = true;
    // Turned off so that receipts and payments alone could produce a line.
    o.movDiario = false;
    o.inicial = QDate(2023, 1, 1);
    o.final = QDate(2023, 12, 31);
    // The vector is a temporary that ends with this statement, so the pointer is only tested for
    // null and not kept.
    EXPECT_FALSE(linha(CarregaPlanoContasResultados(rel::conexao(), o), QStringLiteral("RECEITA RECEBIDA")));
}
