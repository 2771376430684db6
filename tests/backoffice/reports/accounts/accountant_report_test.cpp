#include "backoffice/reports/accounts/accountant_report.h"

#include <gtest/gtest.h>

#include "accounts_fixtures.h"
#include "commercial_test_support.h"
#include "report_test_support.h"
#include "store_month_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;
using platform::Currency;

namespace {

const QDate kInicio(2022, 6, 1), kFim(2022, 6, 30);

// June 2022, worked by hand (no other fixture reaches back so far):
//  sales: 8801 term 82 (3 instalments) 100 + freight 10 − discount 5 and 50 = 155; 8802 term 81 (cash) 200 +
//   insurance 2 + expenses 3 = 205; 8803 term 1 of operation 2 = 40 (credit terms); 8804 cancelled 999;
//   8805 on 01/07 → credit terms 195,00, cash 205,00;
//  receipts in June: 8812 110 (interest 8, surcharge 2), 8813 100 of 250, 8817 70 without kinds; 8814
//   cancelled ("C") and 8815 of a reversal receivable ("E") left out → received 280,00, instalments 75,00;
//  open at 31/05: 8811 300, 8812 100, 8815 80, 8816 40 (two receipts in July, counted once) = 520,00;
//   at 30/06: 8811 300 and 8816 40 = 340,00;
//  card fees (account 172): american 12,50, Visa 7,00, cielo 3,00, BNDES 1,50 = 24,00 (a Visa fee of July
//   and one of another account left out);
//  payables: FORNECEDOR UM due 500, paid 450; 88 ZETA DISTRIBUIDORA due 200 and paid 300 (of a payable
//   due in May) → 700,00 and 750,00.
class ResumoMovimento : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        rel::CarregaPlanoContasMes(rel::conexao());
        for (const char *s : {
                 "update or insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, N_PARCELAS) values (81, 'DINHEIRO', "
                 "0) matching (ID_PARCELA)",
                 "update or insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, N_PARCELAS) values (82, '3X', 3) "
                 "matching (ID_PARCELA)",
                 "insert into TB_NFVENDA (ID_NFVENDA, STATUS, DT_EMISSAO, ID_PARCELA, ID_NATOPE) values (8801, 'F', "
                 "'2022-06-03', 82, 1)",
                 "insert into TB_NFVENDA (ID_NFVENDA, STATUS, DT_EMISSAO, ID_PARCELA, ID_NATOPE) values (8802, 'F', "
                 "'2022-06-04', 81, 1)",
                 "insert into TB_NFVENDA (ID_NFVENDA, STATUS, DT_EMISSAO, ID_PARCELA, ID_NATOPE) values (8803, 'F', "
                 "'2022-06-05', 1, 2)",
                 "insert into TB_NFVENDA (ID_NFVENDA, STATUS, DT_EMISSAO, ID_PARCELA, ID_NATOPE) values (8804, 'C', "
                 "'2022-06-06', 82, 1)",
                 "insert into TB_NFVENDA (ID_NFVENDA, STATUS, DT_EMISSAO, ID_PARCELA, ID_NATOPE) values (8805, 'F', "
                 "'2022-07-01', 82, 1)",
                 "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, VLR_TOTAL, VLR_FRETE, VLR_DESC) values (88011, "
                 "8801, 100, 10, 5)",
                 "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, VLR_TOTAL) values (88012, 8801, 50)",
                 "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, VLR_TOTAL, VLR_SEGURO, VLR_DESPESA) values "
                 "(88021, 8802, 200, 2, 3)",
                 "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, VLR_TOTAL) values (88031, 8803, 40)",
                 "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, VLR_TOTAL) values (88041, 8804, 999)",
                 "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, VLR_TOTAL) values (88051, 8805, 77)",
                 "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, "
                 "ID_CLIENTE, TIP_CTAREC) values (8811, 'R8811', '2022-05-10', '2022-06-10', 300, 2, 'N')",
                 "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, "
                 "ID_CLIENTE, TIP_CTAREC) values (8812, 'R8812', '2022-05-20', '2022-06-10', 100, 1, 'N')",
                 "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, "
                 "ID_CLIENTE, TIP_CTAREC) values (8813, 'R8813', '2022-06-05', '2022-06-15', 250, 1, 'N')",
                 "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, "
                 "ID_CLIENTE, TIP_CTAREC) values (8814, 'R8814', '2022-05-01', '2022-06-01', 60, 1, 'N')",
                 "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, "
                 "ID_CLIENTE, TIP_CTAREC) values (8815, 'R8815', '2022-04-01', '2022-06-01', 80, 1, 'E')",
                 "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, "
                 "ID_CLIENTE, TIP_CTAREC) values (8816, 'R8816', '2022-05-15', '2022-07-01', 40, 2, 'N')",
                 "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, "
                 "ID_CLIENTE) values (8817, 'R8817', '2022-06-01', '2022-06-25', 70, 1)",
                 "insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_RECEB, VLR_JURO, VLR_ACRESC, "
                 "ID_CTAREC, TIP_RECBTO) values (8812, '2022-06-10', '10:00', 110, 8, 2, 8812, 'N')",
                 "insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_RECEB, ID_CTAREC, TIP_RECBTO) "
                 "values (88131, '2022-06-15', '10:00', 100, 8813, 'P')",
                 "insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_RECEB, ID_CTAREC, TIP_RECBTO) "
                 "values (88132, '2022-07-05', '10:00', 150, 8813, 'N')",
                 "insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_RECEB, ID_CTAREC, TIP_RECBTO) "
                 "values (8814, '2022-06-20', '10:00', 60, 8814, 'C')",
                 "insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_RECEB, ID_CTAREC, TIP_RECBTO) "
                 "values (8815, '2022-06-12', '10:00', 50, 8815, 'N')",
                 "insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_RECEB, ID_CTAREC, TIP_RECBTO) "
                 "values (88161, '2022-07-01', '10:00', 20, 8816, 'N')",
                 "insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_RECEB, ID_CTAREC, TIP_RECBTO) "
                 "values (88162, '2022-07-02', '10:00', 20, 8816, 'N')",
                 "insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_RECEB, ID_CTAREC) values (8817, "
                 "'2022-06-25', '10:00', 70, 8817)",
                 "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO) values "
                 "(8831, 'Taxa american express', 172, 'C', 12.5, '2022-06-10')",
                 "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO) values "
                 "(8832, 'Taxa Visa', 172, 'C', 7, '2022-06-11')",
                 "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO) values "
                 "(8833, 'Taxa cielo', 172, 'C', 3, '2022-06-12')",
                 "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO) values "
                 "(8834, 'Taxa BNDES', 172, 'C', 1.5, '2022-06-13')",
                 "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO) values "
                 "(8835, 'Taxa Visa', 172, 'C', 50, '2022-07-01')",
                 "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO) values "
                 "(8836, 'Taxa Visa', 5, 'C', 100, '2022-06-14')",
                 "update or insert into TB_FORNECEDOR (ID_FORNEC, NOME) values (88, 'ZETA DISTRIBUIDORA') matching "
                 "(ID_FORNEC)",
                 "insert into TB_CONTA_PAGAR (ID_CTAPAG, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAPAG, TIP_CTAPAG, "
                 "ID_FORNEC) values (8821, 'P8821', '2022-06-01', '2022-06-10', 500, 'N', 1)",
                 "insert into TB_CONTA_PAGAR (ID_CTAPAG, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAPAG, TIP_CTAPAG, "
                 "ID_FORNEC) values (8822, 'P8822', '2022-06-01', '2022-06-20', 200, 'N', 88)",
                 "insert into TB_CONTA_PAGAR (ID_CTAPAG, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAPAG, TIP_CTAPAG, "
                 "ID_FORNEC) values (8823, 'P8823', '2022-05-01', '2022-05-20', 300, 'N', 88)",
                 "insert into TB_CTAPAG_BAIXA (ID_BAIXA, DT_BAIXA, VLR_PAGO, ID_CTAPAG) values (8821, '2022-06-10', "
                 "450, 8821)",
                 "insert into TB_CTAPAG_BAIXA (ID_BAIXA, DT_BAIXA, VLR_PAGO, ID_CTAPAG) values (8823, '2022-06-05', "
                 "300, 8823)"})
            rel::Exec(QLatin1String(s));
    }
};

} // namespace

TEST_F(ResumoMovimento, SomasIguaisAsFeitasAMao)
{
    const TResumoMovimento r = CalculaResumoMovimento(rel::conexao(), kInicio, kFim);
    const struct
    {
        const char *nome;
        Currency obtido, esperado;
    } casos[] = {{"prazo", r.totalPrazo, Currency::fromDouble(195)},
                 {"vista", r.totalVista, Currency::fromDouble(205)},
                 {"recebido", r.totalRecebido, Currency::fromDouble(280)},
                 {"parcelas", r.parcelas, Currency::fromDouble(75)},
                 {"juros", r.juros, Currency::fromDouble(8)},
                 {"outras", r.outras, Currency::fromDouble(2)},
                 {"american", r.american, Currency::fromDouble(12.5)},
                 {"redecard", r.redecard, Currency::fromDouble(7)},
                 {"cielo", r.cieloVisa, Currency::fromDouble(3)},
                 {"bndes", r.bndes, Currency::fromDouble(1.5)},
                 {"cartao", r.taxaCartao, Currency::fromDouble(24)},
                 {"receber1", r.receber1, Currency::fromDouble(520)},
                 {"receber2", r.receber2, Currency::fromDouble(340)}};
    for (const auto &c : casos)
        EXPECT_EQ(c.obtido.toDouble(), c.esperado.toDouble()) << c.nome;
    // more cash sales than receipts: the instalments received go negative
    const TResumoMovimento curto = CalculaResumoMovimento(rel::conexao(), QDate(2022, 6, 4), QDate(2022, 6, 9));
    EXPECT_EQ(curto.parcelas.toDouble(), -205.0);
}

TEST_F(ResumoMovimento, PaginaDoResumoEPaginaDasContasAPagar)
{
    const auto pagar = CarregaPagarPorFornecedor(rel::conexao(), kInicio, kFim);
    ASSERT_EQ(pagar->rowCount(), 2);
    EXPECT_EQ(pagar->value(0, 1).toString(), QStringLiteral("FORNECEDOR UM"));
    EXPECT_DOUBLE_EQ(pagar->value(0, 2).toDouble(), 500);
    EXPECT_DOUBLE_EQ(pagar->value(0, 3).toDouble(), 450);
    EXPECT_DOUBLE_EQ(pagar->value(1, 2).toDouble(), 200);
    EXPECT_DOUBLE_EQ(pagar->value(1, 3).toDouble(), 300);
    platform::report::Report r;
    rel::PreparaBase(r);
    MontaRelResumoMovimento(r);
    ConfiguraRelResumoMovimento(r, CalculaResumoMovimento(rel::conexao(), kInicio, kFim), pagar, kInicio, kFim);
    const QString t = rel::GeraPdf(r, QStringLiteral("resumo_movimento"));
    for (const char *e :
         {"Relatório do Movimento", "Saldo a receber até 31/05/2022", "520,00", "Total de Vendas a PRAZO", "195,00",
          "Total RECEBIDO", "280,00", "Total de Vendas a VISTA", "205,00", "Total de PARCELAS RECEBIDAS", "75,00",
          "Total de JUROS cobrado", "Total de OUTRAS DESPESAS", "Total de DESPESAS COM CARTÃO", "24,00",
          "AMERICAN", "12,50", "REDECARD", "CIELO", "BNDES", "Saldo a receber até 30/06/2022", "340,00",
          "Contas a Pagar", "Código", "Fornecedor", "Valor Pagar (R$)", "Valor Pago (R$)", "ZETA DISTRIBUIDORA",
          "700,00", "750,00", "Página 2/2"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    rel::ComparaGolden(QStringLiteral(TAVIL_ACCOUNTS_GOLDEN), QStringLiteral("resumo_movimento"), r);
    EXPECT_EQ(NomeArquivoMovimento(kInicio), QStringLiteral("Junho-2022"));
}

TEST_F(ResumoMovimento, ClientesEmAbertoNaDataFinal)
{
    const auto c = CarregaClientesEmAberto(rel::conexao(), kFim);
    int linha = -1;
    for (int i = 0; i < c->rowCount(); ++i)
        if (c->value(i, 0).toDouble() == 340)
            linha = i;
    ASSERT_GE(linha, 0) << "customer 2: 300 + 40";
    platform::report::Report r;
    rel::PreparaBase(r);
    MontaRelClientesEmAberto(r);
    ConfiguraRelClientesEmAberto(r, c, kInicio, kFim);
    const QString t = rel::GeraPdf(r, QStringLiteral("clientes_em_aberto"));
    for (const char *e : {"Relatório de Contas a Receber (Quenbar)", "Período analisado, de 01/06/2022 até 30/06/2022",
                          "Nome do Cliente", "CNPJ / CPF", "Valor a Receber (R$)", "340,00"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
}
