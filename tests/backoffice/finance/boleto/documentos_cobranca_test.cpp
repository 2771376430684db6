/*
 * Seeds one issuer, one customer and five receivables, prints them as a payment booklet, a trade
 * bill and promissory notes, and searches the text of the resulting PDFs. Data goes from the
 * database through the billing functions into a report object, and exporta turns that report into
 * a PDF, a page image and the text the assertions read. Expected amounts and phrases are derived
 * from the seeded rows, so a change in SetUp has to be carried into the tests.
 */
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "backoffice/finance/boleto/billing/printing/dados_documentos.h"
#include "backoffice/finance/boleto/billing/printing/relatorios_cobranca.h"
#include "fiscal/danfe/pdf_ferramentas.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_output.h"
#include "shared/routines/finance/finance_fixture.h"

using namespace tavil::backoffice;
using namespace tavil::testes::danfe;
using tavil::test::FinanceTest;

namespace {

class DocumentosCobranca : public FinanceTest
{
protected:
    // Google Test builds a new fixture object per test, so the PDFs of one test are gone before
    // the next starts.
    QTemporaryDir pasta;

    void SetUp() override
    {
        FinanceTest::SetUp();
        GaranteAplicacao();
        // Emptied first so that the insert with ID_EMITENTE 1 cannot collide with an existing row.
        exec(QStringLiteral("delete from TB_EMITENTE"));
        exec(QStringLiteral(
            "insert into TB_EMITENTE (ID_EMITENTE, NOME, NOME_FANTA, CNPJ, END_TIPO, END_LOGRAD, "
            "END_NUMERO, END_BAIRRO, END_CEP) values (1, 'Mercado Modelo Ltda', 'Modelo', "
            "'11222333000181', 'Rua', 'Sete', '77', 'Centro', '89801-000')"));
        cliente(1, QStringLiteral("0"));
        exec(QStringLiteral(
            "update TB_CLIENTE set END_TIPO = 'Av.', END_LOGRAD = 'Brasil', END_NUMERO = '10', "
            "END_BAIRRO = 'Centro' where ID_CLIENTE = 1"));
        // Receivable i gets the amount 100 + i and the document 123-i, so number 1 is worth 101
        // and number 5 is worth 105. The shared prefix 123 makes them one family.
        for (int i = 1; i <= 5; ++i)
            contaReceber(i, 1, QStringLiteral("%1").arg(100 + i), QStringLiteral("123-%1").arg(i));
        // A fixed due date on the first of March gives the promissory note test a known sentence
        // to look for.
        exec(QStringLiteral("update TB_CONTA_RECEBER set DT_VENCTO = '2025-03-01' where ID_CTAREC = 1"));
    }

    // Uses EXPECT because ASSERT macros need a function returning void, so a failed step is
    // recorded and the later steps still run.
    QString exporta(tavil::platform::report::Report &r, const QString &nome)
    {
        const QString pdf = pasta.filePath(nome + QStringLiteral(".pdf"));
        EXPECT_TRUE(r.prepare());
        EXPECT_TRUE(tavil::platform::report::exportPdf(r.prepared(), pdf));
        const QString telas = QFileInfo(QStringLiteral(TAVIL_SCREENSHOT_DIR)).absoluteFilePath();
        QDir().mkpath(telas);
        EXPECT_TRUE(PaginaPng(pdf, 1, telas + u'/' + nome + QStringLiteral(".png"), 100));
        return Compacta(TextoPdf(pdf));
    }
};

TEST_F(DocumentosCobranca, BookletOfAFamilyOfFive)
{
    // Starting from receivable 3, in the middle, the lookup has to bring siblings from both sides.
    const auto familia = FamiliaParcelas(conexao(), 3);
    ASSERT_EQ(familia.size(), 5u);
    auto cupons = familia;
    // One coupon carries a PIX payload and the other four do not, so both kinds are printed in the
    // same booklet.
    cupons[1].qrCodePix = QStringLiteral("00020101021226...6304ABCD");
    TOpcoesCarne opcoes;
    opcoes.obs[0] = QStringLiteral("Pague em dia");
    opcoes.barras = true;
    opcoes.capa = true;
    const auto emitente = LeEmitenteDocumento(conexao());
    const auto cliente = ClienteDoCarne(LeClienteCobranca(conexao(), 1));
    // The booklet and the trade bill lay out the same customer row differently; the bill test
    // expects "Av. Brasil, 10 - - Centro".
    EXPECT_EQ(cliente.endereco, QStringLiteral("Av. Brasil - , 10 Centro"));
    auto r = CriaRelatorioCarne(CuponsImpressao(cupons, RotuloParcela(3, 5)), emitente, cliente, opcoes);
    const QString texto = exporta(*r, QStringLiteral("carne"));
    for (const char *n : {"01/05", "02/05", "03/05", "04/05", "05/05"})
        EXPECT_TRUE(texto.contains(QLatin1String(n))) << n;
    EXPECT_TRUE(texto.contains(QStringLiteral("CARNÊ DE PAGAMENTO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Pague em dia")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Mercado Modelo Ltda - Modelo")));
    EXPECT_TRUE(texto.contains(QStringLiteral("1 - Cliente 1")));
}

TEST_F(DocumentosCobranca, TradeBillSpellsTheAmount)
{
    // An amount of exactly 1 exercises the singular "UM REAL". It also changes the family total to
    // 1 + 102 + 103 + 104 + 105 = 415.
    exec(QStringLiteral("update TB_CONTA_RECEBER set VLR_CTAREC = 1 where ID_CTAREC = 1"));
    const TParcelasDuplicata p = ParcelasDuplicata(conexao(), 1, false);
    ASSERT_EQ(p.parcelas.size(), 5u); // the document's prefix "123"
    const auto cliente = ClienteDaDuplicata(LeClienteCobranca(conexao(), 1), false);
    TDadosDuplicata d;
    d.numeroFatura = QStringLiteral("123-1");
    d.valorFatura = FormataValorDocumento(p.totalFatura);
    d.condicoes = QStringLiteral("A prazo");
    d.praca = QStringLiteral("Loja");
    d.mensagem = QStringLiteral("RECONHEÇO(EMOS) A EXATIDÃO DESTA DUPLICATA");
    // Only the chosen instalment is printed as a bill, while valorFatura shows the total of all
    // five.
    auto r = CriaRelatorioDuplicata(DuplicatasImpressao({p.escolhida}), LeEmitenteDocumento(conexao()),
                                    cliente, d);
    const QString texto = exporta(*r, QStringLiteral("duplicata"));
    EXPECT_TRUE(texto.contains(QStringLiteral("UM REAL"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Av. Brasil, 10 - - Centro")));
    EXPECT_TRUE(texto.contains(QStringLiteral("A prazo")));
    EXPECT_TRUE(texto.contains(FormataValorDocumento(p.totalFatura)));
    EXPECT_EQ(FormataValorDocumento(p.totalFatura), QStringLiteral("415,00"));
}

TEST_F(DocumentosCobranca, PromissoryNotesOfTheInstalments)
{
    const auto notas = NotasPromissoria(conexao(), 1, true, true);
    ASSERT_EQ(notas.size(), 5u);
    auto r = CriaRelatorioPromissoria(NotasImpressao(notas), LeEmitenteDocumento(conexao()),
                                      ClienteDaDuplicata(LeClienteCobranca(conexao(), 1), true),
                                      QStringLiteral("Pagarei por esta única via de"));
    const QString texto = exporta(*r, QStringLiteral("promissoria"));
    // 2025-03-01 is written out in words, with day 1 as the ordinal "primeiro".
    EXPECT_TRUE(texto.contains(QStringLiteral("Ao primeiro dia do mês de Março de 2025")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("NOTA PROMISSÓRIA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("CENTO E UM REAIS")));

    // Each settlement is for 1, far below the 101 to 105 owed. Both %1 marks take the same i,
    // since arg replaces all occurrences of a marker.
    for (int i = 1; i <= 5; ++i)
        exec(QStringLiteral(
                 "insert into TB_CTAREC_BAIXA (ID_BAIXA, ID_CTAREC, DT_BAIXA, VLR_RECEB) values (%1, %1, "
                 "'2025-01-02', 1)")
                 .arg(i));
    // With the last argument true, a receivable with a settlement is left out even if only partly
    // paid; with false all five come back.
    EXPECT_TRUE(NotasPromissoria(conexao(), 1, true, true).empty());
    EXPECT_EQ(NotasPromissoria(conexao(), 1, true, false).size(), 5u);
}

} // namespace
