/*
 * Checks how receivables and payables are grouped under the ticked chart accounts and how the
 * result is printed. Most tests need no database: linha() makes the records, contas() stands in
 * for the account lookup, and the grouped result goes on to the report. The two sides recognise a
 * complement differently, receivables by an 18-character reference and payables by the history
 * text and the number of rows of the document. The last test runs the real lookup against database
 * rows.
 */
#include "backoffice/reports/accounts/accounts_by_chart.h"

#include <map>

#include <gtest/gtest.h>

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

const TContaPlano kVendas{1, QStringLiteral("3.01.01.01.01"), QStringLiteral("VENDAS")};
const TContaPlano kServicos{2, QStringLiteral("3.01.01.01.02"), QStringLiteral("SERVICOS")};
const TContaPlano kOutra{3, QStringLiteral("3.01.01.01.03"), QStringLiteral("NAO MARCADA")};
// An account that exists but has id 0, to show that it is treated like having none.
const TContaPlano kZero{0, QStringLiteral("0"), QStringLiteral("ZERO")};

// The id is also the day of the issue date in March and of the due date in April, so it has to
// stay between 1 and 30 for both dates to be valid. Record 1 gives 01/03/2024, 01/04/2024 and
// "CLIENTE 1", the texts searched for in the PDF.
TLinhaBrowseConta linha(int id, const char *doc, const char *hist, double valor, double recebido,
                        const char *referencia = "", const char *tipoBaixa = "N", const char *tipoConta = "N")
{
    TLinhaBrowseConta l;
    l.id = id;
    l.documento = QLatin1String(doc);
    l.historico = QLatin1String(hist);
    l.invReferencia = QLatin1String(referencia);
    l.tipoBaixa = QLatin1String(tipoBaixa);
    l.tipoConta = QLatin1String(tipoConta);
    l.emissao = QDate(2024, 3, id);
    l.vencto = QDate(2024, 4, id);
    l.nome = QStringLiteral("CLIENTE %1").arg(id);
    l.valor = Currency::fromDouble(valor);
    l.recebido = Currency::fromDouble(recebido);
    return l;
}

ContaDaLinha contas(const std::map<int, TContaPlano> &m)
{
    // The map is captured by copy, because callers pass a temporary that is gone by the time the
    // lookup is used.
    return [m](int id) -> std::optional<TContaPlano> {
        const auto i = m.find(id);
        if (i == m.end())
            return std::nullopt;
        return i->second;
    };
}

const QString kRef18 = QStringLiteral("123456789012345678");

std::vector<TLinhaBrowseConta> receber()
{
    // Named variables keep the bytes alive while linha() reads them through plain pointers. The
    // second one is a character short on purpose, to fall just below the length of a complement's
    // reference.
    const QByteArray r18 = kRef18.toLatin1(), r17 = kRef18.left(17).toLatin1();
    // Each record is one case. 1 is the main record of D1 and 2 and 3 are its complements; 4 has a
    // settlement of type "B"; 5, 6 and 7 fail on the account; 8 has the short reference; 9 is a
    // complement whose document DX has no main record.
    return {linha(1, "D1", "PARCELA", 100, 100),
            linha(2, "D1", "COMPL A", 10, 30, r18.constData()),
            linha(3, "D1", "COMPL B", 10, 20, r18.constData()),
            linha(4, "D2", "BOLETO", 80, 50, "", "B"),
            linha(5, "D5", "SEM CONTA", 10, 10),
            linha(6, "D6", "CONTA ZERO", 10, 10),
            linha(7, "D7", "NAO MARCADA", 10, 10),
            linha(8, "D8", "REF CURTA", 40, 0, r17.constData()),
            linha(9, "DX", "COMPL SOLTO", 5, 5, r18.constData())};
}

} // namespace

TEST(ContasPorPlano, ReceberComplementosBaixaBEContasSemMovimento)
{
    // Record 5 is missing from the map, so its lookup finds no account, while 6 and 7 do find one
    // and are left out for other reasons.
    const auto r = AgrupaReceberPorPlano(receber(), {kVendas, kServicos},
                                         contas({{1, kVendas},
                                                 {2, kVendas},
                                                 {3, kVendas},
                                                 {4, kVendas},
                                                 {6, kZero},
                                                 {7, kOutra},
                                                 {8, kVendas},
                                                 {9, kVendas}}));
    ASSERT_EQ(r.contas.size(), 3u) << "no account, account 0 and an unticked one are left out";
    EXPECT_EQ(r.contas[0].linha.id, 1);
    // both complements add; the complement fields keep the last one
    EXPECT_EQ(r.contas[0].recebidoTotal, Currency::fromDouble(150));
    EXPECT_TRUE(r.contas[0].temComplemento);
    EXPECT_EQ(r.contas[0].historicoCmpl, QStringLiteral("COMPL B"));
    EXPECT_EQ(r.contas[0].recebidoCmpl, Currency::fromDouble(20));
    // receipt of type "B": nothing received
    EXPECT_EQ(r.contas[1].linha.id, 4);
    // The record came in with 50 received; type "B" clears it in the row and in the total, yet the
    // record stays listed.
    EXPECT_EQ(r.contas[1].linha.recebido, Currency());
    EXPECT_EQ(r.contas[1].recebidoTotal, Currency());
    // a reference shorter than 18 characters is an ordinary record
    EXPECT_EQ(r.contas[2].linha.id, 8);
    // Records 2, 3 and 9: the one without a main record is kept here although no listed account
    // refers to it.
    EXPECT_EQ(r.complementos.size(), 3u);
    ASSERT_EQ(r.semMovimento.size(), 1u);
    EXPECT_EQ(r.semMovimento[0].descricao, QStringLiteral("SERVICOS"));
    // With nothing ticked nothing is listed, even though record 1 has an account.
    const auto nada = AgrupaReceberPorPlano(receber(), {}, contas({{1, kVendas}}));
    EXPECT_TRUE(nada.contas.empty());
}

TEST(ContasPorPlano, PagarTipoFEComplementoSoComDuasLinhasDoDocumento)
{
    // P1 has two rows, one of them marked "(Complemento)", so they merge. P3 has three and P7 only
    // one, so there the marked row stays a record of its own.
    const std::vector<TLinhaBrowseConta> pagar{linha(1, "P1", "COMPRA", 100, 60),
                                               linha(2, "P1", "FRETE (Complemento)", 20, 20),
                                               linha(3, "PF", "ALUGUEL", 999, 0, "", "N", "F"),
                                               linha(4, "P3", "A", 10, 10),
                                               linha(5, "P3", "B (Complemento)", 10, 10),
                                               linha(6, "P3", "C", 10, 10),
                                               linha(7, "P7", "SO (Complemento)", 30, 0),
                                               linha(8, "P8", "BOLETO", 50, 50, "", "B")};
    std::map<int, TContaPlano> m;
    // Every record gets the same ticked account, so whatever is missing from the result was left
    // out by type or as a complement, not by account.
    for (int i = 1; i <= 8; ++i)
        m[i] = kVendas;
    const auto r = AgrupaPagarPorPlano(pagar, {kVendas}, contas(m));
    std::vector<int> ids;
    for (const auto &c : r.contas)
        ids.push_back(c.linha.id);
    EXPECT_EQ(ids, (std::vector<int>{1, 4, 5, 6, 7, 8})) << "type F never; complements only with two rows";
    // 60 paid on the purchase + 20 on the freight.
    EXPECT_EQ(r.contas[0].recebidoTotal, Currency::fromDouble(80));
    EXPECT_EQ(r.contas[0].historicoCmpl, QStringLiteral("FRETE (Complemento)"));
    EXPECT_EQ(r.contas[5].recebidoTotal, Currency()) << "payment of type B";
    EXPECT_TRUE(r.semMovimento.empty());
}

TEST(ContasPorPlano, RelatorioComComplementosETotaisPorConta)
{
    const auto r = AgrupaReceberPorPlano(
        receber(), {kVendas, kServicos},
        contas({{1, kVendas}, {2, kVendas}, {3, kVendas}, {4, kVendas}, {8, kVendas}, {9, kVendas}}));
    platform::report::Report rel_;
    rel::PreparaBase(rel_);
    MontaRelContasPorPlano(rel_, false);
    ConfiguraRelContasPorPlano(rel_, r, false, QStringLiteral("Filtros: Vencimento em março"));
    const QString t = rel::GeraPdf(rel_, QStringLiteral("contas_receber_plano"));
    // The main values are 100 + 80 + 40 = 220. Received are 100 + 50 = 150, as the type "B" record
    // counts as zero, which leaves 70 open. The 50,00 in front is the complements' share, 30 + 20,
    // already inside the 150; their own values of 10 each are not added to the 220.
    for (const char *e :
         {"Relatório de Contas à Receber por Plano de Contas", "Filtros: Vencimento em março",
          "Plano de Conta: 3.01.01.01.01 - VENDAS", "D1 01/03/2024 01/04/2024 PARCELA CLIENTE 1", "COMPL A",
          "COMPL B", "Totais: 50,00 220,00 150,00", "Totais por Plano de Conta",
          "3.01.01.01.01 - VENDAS 220,00 150,00 70,00", "Total Geral: 220,00 150,00 70,00",
          "Contas Selecionadas Sem Movimentação", "3.01.01.01.02 - SERVICOS"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    EXPECT_EQ(t.indexOf(QStringLiteral("COMPL SOLTO")), -1) << "a complement of no listed record";
    rel::ComparaGolden(QStringLiteral(TAVIL_ACCOUNTS_GOLDEN), QStringLiteral("contas_receber_plano"), rel_);
    // every ticked account with rows: no section of accounts without movement
    const auto so = AgrupaReceberPorPlano(receber(), {kVendas}, contas({{1, kVendas}}));
    platform::report::Report p;
    rel::PreparaBase(p);
    MontaRelContasPorPlano(p, false);
    ConfiguraRelContasPorPlano(p, so, false, {});
    // Only part of the title is searched for, which keeps the accented letters out of the
    // comparison.
    EXPECT_EQ(rel::GeraPdf(p, QStringLiteral("contas_receber_plano_todas"))
                  .indexOf(QStringLiteral("Sem Movimenta")),
              -1);
}

TEST(ContasPorPlano, RelatorioPagarComplementoNaLinhaDeBaixo)
{
    // The complement's 20 adds to the paid total, 60 + 20 = 80, but not to the value, which stays
    // at 100.
    const std::vector<TLinhaBrowseConta> pagar{linha(1, "P1", "COMPRA", 100, 60),
                                               linha(2, "P1", "FRETE (Complemento)", 20, 20),
                                               linha(3, "P3", "SERVICO", 40, 40)};
    const auto r =
        AgrupaPagarPorPlano(pagar, {kVendas}, contas({{1, kVendas}, {2, kVendas}, {3, kServicos}}));
    platform::report::Report p;
    rel::PreparaBase(p);
    MontaRelContasPorPlano(p, true);
    ConfiguraRelContasPorPlano(p, r, true, {});
    const QString t = rel::GeraPdf(p, QStringLiteral("contas_pagar_plano"));
    for (const char *e :
         {"Relatório de Contas à Pagar por Plano de Contas", "Fornecedor", "Vlr Pago",
          "FRETE (Complemento) 20,00 20,00", "Totais: 100,00 80,00", "Total Geral: 100,00 80,00"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    // The space after the word keeps the search from matching "SERVICOS", the name of the account.
    EXPECT_EQ(t.indexOf(QStringLiteral("SERVICO ")), -1) << "an account not ticked";
}

TEST(ContasPorPlano, ContaDasMovimentacoesNoBanco)
{
    rel::CarregaPlanoContasMes(rel::conexao());
    // Gives receivable 3 a movement of its own, so that the first source of the lookup has
    // something to find.
    rel::Exec(QStringLiteral("insert into TB_CTAREC_MOVTO (ID_CTAREC, ID_MOVTO) values (3, 906)"));
    const ContaDaLinha conta = ContaDasMovimentacoes(rel::conexao(), false);
    // its own movement first, else its latest settlement naming an account, else none
    EXPECT_EQ(conta(3)->id, 905);
    EXPECT_EQ(conta(1)->id, 901);
    EXPECT_EQ(conta(2)->conta, QStringLiteral("9.01.01.01.1"));
    EXPECT_FALSE(conta(4).has_value());
    // The flag selects payables: the same id 1 is another record there and leads to another
    // account.
    EXPECT_EQ(ContaDasMovimentacoes(rel::conexao(), true)(1)->descricao, QStringLiteral("BANCO TESTE"));
    std::vector<int> usadas;
    for (const TContaPlano &p : ContasUsadas(rel::conexao(), false))
        usadas.push_back(p.id);
    // Checks only that these accounts are present, so others in the test database do no harm.
    for (int id : {905, 901, 902})
        EXPECT_NE(std::find(usadas.begin(), usadas.end(), id), usadas.end()) << id;
    // Empties the whole table, not just the row added above, so that no direct link is left for
    // later tests.
    rel::Exec(QStringLiteral("delete from TB_CTAREC_MOVTO"));
}
