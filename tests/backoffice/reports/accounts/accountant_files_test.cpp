/*
 * Checks the month-end spreadsheets and the paid-accounts report against a small set of rows whose
 * sums can be done by hand. The fixture loads June 2022 into the shared test connection once and
 * adds a bank account, card data and four deposits. The tests then generate real .xlsx files in a
 * temporary folder and read them back through celulas() and temLinha(). Since the rows are shared
 * and the tests count spreadsheet rows, a test that inserts more of them has to take them out
 * again. The card fee rule is also tested alone, without the database.
 */
#include "backoffice/reports/accounts/accountant_files.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "accounts_fixtures.h"
#include "commercial_test_support.h"
#include "platform/archive/zip_reader.h"
#include "report_test_support.h"
#include "store_month_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;
using platform::Currency;

namespace {

// On top of the accountant's June 2022: receipt 88131 of 8813 (100, a recorded card fee of 2,50) received
// into chart account 8851 "BANCO/SUL" of bank account 8852 ("777-1"); the other receipts of June (8812 110,
// 8815 50, 8817 70 by credit card of acquirer 2 without a recorded fee) into no account; deposits: 8860
// "Deposito em conta" 500 (07/06), 8861 "Dep cheque" without identification 40 (08/06), 8862 "Dep nao
// ident" (03/06, real 02/06) located by 8863 "Est - Dep localizado" 80 (20/06).
class ArquivosMovimento : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        rel::CarregaMovimentoJunho2022(rel::conexao());
        // Order matters. The deletes come first so that rows left by an earlier run do not clash
        // with the inserts. After that a row comes before those that name it: chart account 8851
        // before bank account 8852 and the deposits, movements 8862 and 8863 before the link 8864
        // that joins them.
        for (const char *s : {
                 "delete from TB_DEP_LOCALIZADOS where ID = 8864",
                 "delete from TB_BANCO_CTA where ID_CONTA = 8852",
                 "delete from TB_PLANO_CONTAS where ID_CTAPLA = 8851",
                 "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (8851, "
                 "'1.01.01.02.51', 'BANCO/SUL', 'A')",
                 "insert into TB_BANCO_CTA (ID_CONTA, DESCRICAO, CONTA, ID_CTAPLA, STATUS) values (8852, 'SUL', "
                 "'777-1', 8851, 'A')",
                 "update TB_CTAREC_BAIXA set ID_CTAPLA = 8851, VLR_TAXA_CARTAO = 2.5 where ID_BAIXA = 88131",
                 "update TB_CTAREC_BAIXA set ID_FMANFCE = 3 where ID_BAIXA = 8817",
                 "update TB_CONTA_RECEBER set ID_PORTADOR = 2, NSU_CARTAO = '445566' where ID_CTAREC = 8817",
                 "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO) values "
                 "(8860, 'Deposito em conta', 8851, 'D', 500, '2022-06-07')",
                 "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO, "
                 "DEP_NAO_IDENTIFICADO) values (8861, 'Dep cheque', 8851, 'D', 40, '2022-06-08', 'S')",
                 "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO, "
                 "DT_MOVTO_REAL, DEP_NAO_IDENTIFICADO) values (8862, 'Dep nao ident', 8851, 'D', 80, '2022-06-03', "
                 "'2022-06-02', 'S')",
                 "insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO) values "
                 "(8863, 'Est - Dep localizado', 8851, 'D', 80, '2022-06-20')",
                 "insert into TB_DEP_LOCALIZADOS (ID, ID_MOVTO_NAO_LOCALIZADO, ID_MOVTO_LOCALIZADO) values (8864, "
                 "8862, 8863)"})
            rel::ExecutaNoLivro(rel::conexao(), QLatin1String(s));
        rel::ContrapartidaDosAvulsos(rel::conexao());
    }
    static void TearDownTestSuite()
    {
        // Only the link and the bank account go; chart account 8851 stays, still named by receipt
        // 88131, until the next set-up deletes and inserts it again.
        for (const char *s : {"delete from TB_DEP_LOCALIZADOS where ID = 8864",
                              "delete from TB_BANCO_CTA where ID_CONTA = 8852"})
            rel::Exec(QLatin1String(s));
    }
    static TTaxasCartaoMovimento taxas()
    {
        // The rates are percentages. The three of visa stand for one payment, up to 6 instalments
        // and longer plans, in that order. The receipt of 70 at the first rate costs 70 × 1,69 /
        // 100 = 1,183, the figure looked for in the spreadsheet.
        TTaxasCartaoMovimento t;
        t.visa = {Currency::fromDouble(1.69), Currency::fromDouble(1.73), Currency::fromDouble(1.99)};
        t.diners = Currency::fromDouble(3);
        return t;
    }
};

// The cells of the first sheet, row by row: texts as printed, numbers as stored.
QList<QStringList> celulas(const QString &arquivo)
{
    QList<QStringList> linhas;
    // Reads the sheet entry alone, so texts have to be stored inline in it; a shared string would
    // appear here as its index number.
    QXmlStreamReader r(platform::archive::readZipEntry(arquivo, QStringLiteral("xl/worksheets/sheet1.xml")));
    // atEnd() also turns true on a parse error, so a damaged or empty sheet yields just the rows
    // read so far, and it is the size checks in the tests that notice it.
    while (!r.atEnd()) {
        r.readNext();
        // Each row element opens a list, even when it has no cells, so the list size includes the
        // title row. A cell without a value adds nothing, which is why a position in the list
        // cannot be taken for a column number.
        if (r.isStartElement() && r.name() == u"row")
            linhas.append(QStringList());
        else if (r.isStartElement() && (r.name() == u"v" || r.name() == u"t") && !linhas.isEmpty())
            linhas.last() << r.readElementText();
    }
    return linhas;
}

// True when a single row holds every part as a whole cell, in any order: "8" matches a cell "8"
// but not "80". Columns are not checked, so a value that moved to another column still passes.
bool temLinha(const QList<QStringList> &linhas, const QStringList &partes)
{
    for (const QStringList &l : linhas) {
        // Starts again for each row, so parts spread over two rows do not count as a match.
        bool todas = true;
        for (const QString &p : partes)
            todas = todas && l.contains(p);
        if (todas)
            return true;
    }
    return false;
}

} // namespace

TEST(TaxaCartaoRecebimento, TaxaGravadaMantidaSoCreditoSemTaxaCalcula)
{
    // Unlike taxas(), the third visa rate is zero here, to reach the case of a plan that has no
    // rate.
    TTaxasCartaoMovimento t;
    t.visa = {Currency::fromDouble(1.69), Currency::fromDouble(1.73), Currency(0)};
    t.diners = Currency::fromDouble(3);
    // With a base of 100 the fee in money equals the percentage, so one column of the table serves
    // as both: 1,69% of 100 is 1,69.
    const Currency cem = Currency::fromDouble(100);
    const struct
    {
        double gravada;
        int forma, portador, parcelas;
        double taxa;
        // The rate as printed, with a decimal comma. It is empty whenever no rate was applied,
        // which includes a fee that was already recorded.
        const char *tx;
    } casos[] = {{2.5, 3, 2, 1, 2.5, ""},      // recorded fee kept
                 {0, 4, 2, 1, 0, ""},          // debit card: no computed fee
                 {0, 3, 2, 1, 1.69, "1,69"},   // one payment
                 {0, 3, 2, 6, 1.73, "1,73"},   // up to 6 instalments
                 {0, 3, 2, 10, 0, ""},         // the 12x rate is 0: none applied
                 {0, 3, 12, 10, 3, "3,00"},    // Diners whatever the instalments
                 {0, 3, 99, 1, 0, ""}};        // unknown acquirer
    for (const auto &c : casos) {
        const TTaxaCartaoRecebimento r =
            TaxaCartaoRecebimento(Currency::fromDouble(c.gravada), c.forma, c.portador, c.parcelas, cem, t);
        EXPECT_EQ(r.valor.toDouble(), c.taxa) << c.forma << " " << c.portador << " " << c.parcelas;
        EXPECT_EQ(r.taxa, QLatin1String(c.tx)) << c.forma << " " << c.portador << " " << c.parcelas;
    }
}

TEST_F(ArquivosMovimento, UmaPlanilhaPorBancoEOsDepositosLidasDeVolta)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // The trailing slash is part of the argument: file names are appended straight to this text,
    // and the message checked at the end repeats it as it is.
    const QString dir = pasta.path() + QLatin1Char('/');
    const TArquivosMovimento a =
        GeraArquivosMovimento(rel::conexao(), QDate(2022, 6, 1), QDate(2022, 6, 30), taxas(), dir);
    ASSERT_TRUE(a.completo);
    // Receipts without a chart account form a group of their own, after the real bank.
    EXPECT_EQ(a.bancos, (QStringList{QStringLiteral("777-1 BANCO/SUL"), QStringLiteral("Sem informacao de conta")}));
    // The slash of "BANCO/SUL" becomes a dash in the file name, where it would otherwise separate
    // folders; the list of banks above keeps the name as registered.
    const QString sul = QStringLiteral("Contas Recebidas - Junho 2022 (777-1 BANCO-SUL).xlsx");
    const QString sem = QStringLiteral("Contas Recebidas - Junho 2022 (Sem informacao de conta).xlsx");
    // The order counts as well as the names: bank files first, then the two deposit files, which
    // are opened below by positions 2 and 3.
    EXPECT_EQ(a.arquivos, (QStringList{sul, sem, QStringLiteral("Lançamento Saída Bancos - Junho 2022.xlsx"),
                                       QStringLiteral("Lançamentos Não Identificados - Junho 2022.xlsx")}));
    for (const QString &f : a.arquivos)
        EXPECT_TRUE(QFile::exists(dir + f)) << f.toStdString();

    // the receipts into BANCO/SUL: 8813's receipt only, its recorded fee kept, 100 − 2,50 received
    const QList<QStringList> s = celulas(dir + sul);
    // Stops here on an unreadable sheet, because first() and last() need a row to return.
    ASSERT_GE(s.size(), 2);
    EXPECT_TRUE(s.first().contains(QStringLiteral("Data Pgto."))) << s.first().join(u'|').toStdString();
    EXPECT_TRUE(s.first().contains(QStringLiteral("Des. Cartão")));
    EXPECT_EQ(s.size(), 2) << "title row and one receipt";
    // Numbers are compared in their stored form, with a point and no padding zeros: 100 − 2.5
    // gives "97.5".
    EXPECT_TRUE(temLinha(s, {QStringLiteral("250"), QStringLiteral("2.5"), QStringLiteral("97.5")}))
        << s.last().join(u'|').toStdString();
    // the others: three receipts, the credit card one with its computed fee and rate
    const QList<QStringList> o = celulas(dir + sem);
    EXPECT_EQ(o.size(), 4) << "title row and three receipts";
    // The fee is stored with its full precision, 1.183 and not 1.18, while the rate is a text cell
    // with a comma.
    EXPECT_TRUE(temLinha(o, {QStringLiteral("70"), QStringLiteral("1.183"), QStringLiteral("1,69"),
                             QStringLiteral("445566")}))
        << (o.size() > 1 ? o.at(1).join(u'|').toStdString() : std::string());
    EXPECT_TRUE(temLinha(o, {QStringLiteral("110"), QStringLiteral("8"), QStringLiteral("2")}));

    const QList<QStringList> d = celulas(dir + a.arquivos.at(2));
    // Of the four deposits only 8860 belongs here: 8861 and 8862 are flagged as unidentified, and
    // 8863 is the one that locates 8862.
    EXPECT_EQ(d.size(), 2);
    EXPECT_TRUE(temLinha(d, {QStringLiteral("500"), QStringLiteral("Deposito em conta"), QStringLiteral("BANCO/SUL")}));
    const QList<QStringList> n = celulas(dir + a.arquivos.at(3));
    // The pair 8862 and 8863 gives one row, not two. Its text is "Dep localizado", without the
    // "Est - " that the movement has in the table; since temLinha() compares whole cells, the
    // prefix would make the check below fail.
    EXPECT_EQ(n.size(), 3) << "title row, the located deposit and the one still without identification";
    EXPECT_TRUE(temLinha(n, {QStringLiteral("80"), QStringLiteral("Dep localizado")}));
    EXPECT_TRUE(temLinha(n, {QStringLiteral("40"), QStringLiteral("Dep cheque")}));

    const QString msg = MensagemArquivosMovimento(a);
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Os arquivos dos bancos listados abaixo foram gerados em: ") + dir));
    // Lines of the message are separated by a carriage return alone, and the doubled one leaves a
    // blank line between the banks and the other files.
    EXPECT_TRUE(msg.contains(QStringLiteral("\r777-1 BANCO/SUL\rSem informacao de conta\r\rGerado também os "
                                            "arquivos: Lançamento Saída Bancos - Junho 2022.xlsx e Lançamentos "
                                            "Não Identificados - Junho 2022.xlsx")))
        << msg.toStdString();
}

TEST_F(ArquivosMovimento, ContasPagasRelatorioEPlanilha)
{
    // Puts the payment into the fixture's chart account, through which the bank account number
    // 777-1 is found. Without it the checks on columns 5 and 6 have nothing to match.
    rel::Exec(QStringLiteral("update TB_CTAPAG_BAIXA set ID_CTAPLA = 8851 where ID_BAIXA = 8821"));
    const auto pagas = CarregaContasPagasMovimento(rel::conexao(), QDate(2022, 6, 1), QDate(2022, 6, 30));
    ASSERT_EQ(pagas->rowCount(), 2);
    // by payment date: 8823 (05/06) then 8821 (10/06)
    EXPECT_EQ(pagas->value(0, 1).toString(), QStringLiteral("P8823"));
    EXPECT_EQ(pagas->value(1, 1).toString(), QStringLiteral("P8821"));
    EXPECT_EQ(pagas->value(1, 5).toString().trimmed(), QStringLiteral("777-1")) << "the bank account's number";
    EXPECT_EQ(pagas->value(1, 6).toString(), QStringLiteral("BANCO/SUL"));
    // The report is built in steps that depend on each other: base settings, layout, then data and
    // title, and only then the PDF whose text is searched.
    platform::report::Report r;
    rel::PreparaBase(r);
    MontaRelContasPagas(r);
    ConfiguraRelContasPagas(r, pagas, QStringLiteral("LOJA TESTE LTDA - 12.345.678/0001-95"));
    const QString t = rel::GeraPdf(r, QStringLiteral("contas_pagas"));
    for (const char *e : {"Relatório de Contas Pagas (LOJA TESTE LTDA - 12.345.678/0001-95)", "Data Pagto",
                          "Número NF", "Conta Pagamento", "Conta Origem", "ZETA DISTRIBUIDORA", "FORNECEDOR UM",
                          "800,00", "750,00"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    // Two clean-ups in one name: the slash turns into a dash and the trailing space is dropped
    // before " - Junho 2022".
    EXPECT_EQ(NomeArquivoContasPagas(QStringLiteral("LOJA/TESTE "), QDate(2022, 6, 1)),
              QStringLiteral("Contas Pagas LOJA-TESTE - Junho 2022.xlsx"));
    QTemporaryDir pasta;
    const QString arquivo = pasta.path() + QStringLiteral("/pagas.xlsx");
    ASSERT_TRUE(ExportaContasPagas(pagas, arquivo));
    const QList<QStringList> c = celulas(arquivo);
    // Title row and the two payments; the spreadsheet has no total row.
    EXPECT_EQ(c.size(), 3);
    EXPECT_TRUE(temLinha(c, {QStringLiteral("P8821"), QStringLiteral("500"), QStringLiteral("450"),
                             QStringLiteral("BANCO/SUL")}));
}

// A located deposit tied to sale 8801, whose service invoice is 321 (a second service row without a number
// prints nothing): under the deposit's row of the unidentified-deposits file, "Nota: 321" and the customer's
// CNPJ or CPF.
TEST_F(ArquivosMovimento, NotaDeServicoSobODepositoLocalizado)
{
    // Removes the link to the sale before the invoices. It is used both before the inserts,
    // against leftovers, and after the files are written.
    const auto limpa = [] {
        for (const char *s : {"delete from TB_NF_DEP_LOCALIZADOS where ID_DEP_LOCALIZADO = 8864",
                              "delete from TB_NFSE where ID_NFSE in (8868, 8869)"})
            rel::Exec(QLatin1String(s));
    };
    limpa();
    for (const char *s : {"insert into TB_NFSE (ID_NFSE, NFS_NUMERO, ID_NFVENDA) values (8868, null, 8801)",
                          "insert into TB_NFSE (ID_NFSE, NFS_NUMERO, ID_NFVENDA) values (8869, 321, 8801)",
                          "insert into TB_NF_DEP_LOCALIZADOS (ID_DEP_LOCALIZADO, ID_NFVENDA) values (8864, 8801)"})
        rel::Exec(QLatin1String(s));
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString dir = pasta.path() + QLatin1Char('/');
    const TArquivosMovimento a =
        GeraArquivosMovimento(rel::conexao(), QDate(2022, 6, 1), QDate(2022, 6, 30), taxas(), dir);
    // Cleans up before the first check on the result, because a failing ASSERT leaves the test at
    // once and would keep these rows for the other tests. The spreadsheets are already on disk, so
    // nothing below needs them.
    limpa();
    ASSERT_TRUE(a.completo);
    const QList<QStringList> n = celulas(dir + a.naoIdentificados);
    QStringList notas;
    // Starting at -1 keeps a missing deposit from passing: the note would then have to be on row
    // 0, the title.
    int linhaDeposito = -1, linhaNota = -1;
    for (int i = 0; i < n.size(); ++i)
        for (const QString &c : n.at(i)) {
            if (c == QLatin1String("Dep localizado"))
                linhaDeposito = i;
            // Compared by prefix, as the customer's document follows the number in the same cell.
            if (c.startsWith(QLatin1String("Nota:"))) {
                notas << c;
                linhaNota = i;
            }
        }
    // Two invoices exist for the sale, 8868 without a number and 8869 with 321, and one note is
    // expected. The ASSERT also protects front() below.
    ASSERT_EQ(notas.size(), 1) << n.size();
    EXPECT_TRUE(notas.front().startsWith(QStringLiteral("Nota: 321"))) << notas.front().toStdString();
    EXPECT_EQ(linhaNota, linhaDeposito + 1) << "right under its deposit";
    EXPECT_EQ(n.size(), 4) << "title row, the located deposit, its invoice and the deposit without identification";
}
