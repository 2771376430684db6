/*
 * Checks how the magnetic line of a cheque is split into its fields and how the cheque sheet uses
 * them. The first test works on text alone, bank by bank. The second stores two cheques with such
 * lines, loads each with its movements and prints the sheet, where the account number comes from
 * the line and not from the stored column.
 */
#include "backoffice/reports/finance/cheque_sheet.h"
#include "shared/routines/finance/cheque_band.h"

#include <gtest/gtest.h>

#include "finance_fixtures.h"
#include "finance_test_support.h"
#include "report_test_support.h"
#include "store_month_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

// bank 341, branch 0567, clearing 001, cheque 000321; the last twelve digits 123456789012
QString linha(const char *banco)
{
    // The cut applies to the literal alone, not to the joined text: 3 digits of bank and 27 of the
    // rest give a line of 30. One more digit stands after the branch and another after the cheque
    // number.
    return QLatin1String(banco) + QStringLiteral("0567800100032151234567890123").left(27);
}

} // namespace

TEST(FichaCheque, CamposDaBandaPorBanco)
{
    const struct
    {
        // The account is taken from the last twelve digits, 123456789012, without the final 2. The
        // bank decides how many digits count back from there: 6 for 341 gives 678901, 9 for 104, 8
        // for 001 and 033, and 10 for 237.
        const char *banco, *conta;
    } casos[] = {{"341", "678901"}, {"104", "345678901"}, {"001", "45678901"}, {"033", "45678901"},
                 {"237", "2345678901"}};
    for (const auto &c : casos) {
        // The other fields sit at the same place for all five banks, so they are compared with
        // fixed values.
        const shared::TBandaCMC7 f = shared::LeBandaCMC7(linha(c.banco));
        EXPECT_EQ(f.banco.toStdString(), c.banco);
        EXPECT_EQ(f.conta.toStdString(), c.conta) << c.banco;
        EXPECT_EQ(f.agencia.toStdString(), "0567");
        EXPECT_EQ(f.compensacao.toStdString(), "001");
        EXPECT_EQ(f.numero.toStdString(), "000321");
    }
    // a line typed with its separators reads the same digits
    EXPECT_EQ(shared::LeBandaCMC7(QStringLiteral("<34105678<0010003215>123456789012:")).conta.toStdString(),
              "678901");
    // An empty line gives an empty account, so a cheque stored without one can still be read.
    EXPECT_EQ(shared::LeBandaCMC7(QString()).conta.toStdString(), "");
}

TEST(FichaCheque, ChequeComMovimentosEContaPeloBanco)
{
    rel::CarregaContasMes(rel::conexao());
    rel::Exec(QStringLiteral("update or insert into TB_BANCO_SIS (ID_BANCO, COD_BANCO, NOME) values "
                             "(341, '341', 'ITAU UNIBANCO') matching (ID_BANCO)"));
    rel::Exec(QStringLiteral("update or insert into TB_BANCO_SIS (ID_BANCO, COD_BANCO, NOME) values "
                             "(104, '104', 'CAIXA ECONOMICA') matching (ID_BANCO)"));
    // The bank number is also the id of the cheque, which ties each line to its own bank. The
    // stored CONTA is X on purpose: if the sheet printed that column, the account checks below
    // would fail. Receivable 3 supplies the document number DOC3.
    for (const char *b : {"341", "104"})
        rel::Exec(QStringLiteral(
                      "insert into TB_CTAREC_CHEQUE (ID_CHEQUE, ID_CTAREC, ID_CLIENTE, NUM_CHEQUE, DT_EMISSAO, "
                      "DT_PREDATA, BOM_PARA, VALOR, VLR_CHEQUE, ID_STATUS, CMC7, NUM_COMPES, CPF_CNPJ, ID_BANCO, "
                      "AGENCIA, CONTA, OBSERVACAO) values (%1, 3, 2, '321', '2024-03-05', '2024-04-05', "
                      "'2024-04-05', 1234.56, 1234.56, 2, '%2', '001', '529.982.247-25', %1, '0567', 'X', "
                      "'ENTREGUE NO BALCAO')")
                      .arg(QLatin1String(b), linha(b)));
    const struct
    {
        int id, status;
        const char *data;
    } movs[] = {{1, 1, "2024-03-05"}, {2, 2, "2024-03-07"}};
    // Both movements belong to cheque 341, so cheque 104 stays without any and covers the empty
    // list.
    for (const auto &m : movs)
        rel::Exec(QStringLiteral("insert into TB_CTAREC_CHEQUE_MOVTO (ID_MOVTO_CHEQUE, ID_CHEQUE, DT_MOVTO, "
                                 "ID_STATUS, ID_CONTA) values (%1, 341, '%2', %3, 7)")
                      .arg(m.id)
                      .arg(QLatin1String(m.data))
                      .arg(m.status));

    const TDadosChequeFicha d = CarregaChequeFicha(rel::conexao(), 341);
    ASSERT_EQ(d.cheque->rowCount(), 1);
    EXPECT_EQ(rel::valor(*d.cheque, 0, "BANCO").toStdString(), "ITAU UNIBANCO");
    EXPECT_EQ(rel::valor(*d.cheque, 0, "DOCUMENTO").toStdString(), "DOC3");
    EXPECT_EQ(rel::valor(*d.cheque, 0, "ID_STATUS").toStdString(), "2"); // the latest movement's
    // The cheque was inserted without an account id, so the 7 can come from its movements alone.
    EXPECT_EQ(rel::valor(*d.cheque, 0, "ID_CONTA").toStdString(), "7");
    EXPECT_EQ(rel::valor(*d.cheque, 0, "MARCADO").toStdString(), "N");
    EXPECT_EQ(d.movimentos->rowCount(), 2);
    EXPECT_EQ(CarregaChequeFicha(rel::conexao(), 104).movimentos->rowCount(), 0);

    platform::report::Report r;
    rel::PreparaBase(r);
    MontaRelChequeFicha(r);
    ConfiguraRelChequeFicha(r, d);
    EXPECT_EQ(r.variable(QStringLiteral("Conta")).toString().toStdString(), "678901");
    // The amount in words is cut at 56 characters, even in the middle of a word, here after the
    // first letter of the cents' last number.
    EXPECT_EQ(r.variable(QStringLiteral("ValorExtenso")).toString().toStdString(),
              "um mil, duzentos e trinta e quatro reais e cinquenta e s");
    const QString t = rel::GeraPdf(r, QStringLiteral("cheque_ficha"));
    for (const char *e : {"Dados do Cheque Pré-Datado", "Compens.", "Nº Cheque", "R$ 1.234,56", "Pague a quantia de",
                          "LOJA TESTE LTDA", "BLUMENAU, 5 de Março de 2024", "CPF/CNPJ: 529.982.247-25",
                          "Bom para: 05/04/2024", "Outras Informações", "Docto:", "DOC3", "Cliente:",
                          "Banda Magnética:", "ENTREGUE NO BALCAO", "Movimentações", "07/03/2024", "678901"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    rel::ComparaGolden(QStringLiteral(TAVIL_FINANCE_GOLDEN), QStringLiteral("cheque_ficha"), r);

    platform::report::Report caixa;
    rel::PreparaBase(caixa);
    MontaRelChequeFicha(caixa);
    ConfiguraRelChequeFicha(caixa, CarregaChequeFicha(rel::conexao(), 104));
    // For bank 104 the same digits give nine places of account. This also fills a sheet for a
    // cheque without movements.
    EXPECT_EQ(caixa.variable(QStringLiteral("Conta")).toString().toStdString(), "345678901");
}
