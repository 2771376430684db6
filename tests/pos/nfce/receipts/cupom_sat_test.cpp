/*
 * Prints SAT extracts through the station's form and checks either the resulting PDF, by its text
 * and scanned codes, or the document that reached the print queue. A test first has the fixture
 * sign a sale, store its XML and insert its row, and then runs the form, which yields an empty
 * text on success or the refusal's text. The signed documents stay in the fixture, so expected
 * keys and QR contents come from the same data that was printed. Prints are captured as numbered
 * PDFs unless a test removes the hook installed in SetUp.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "../../../fiscal/danfe/pdf_ferramentas.h"
#include "../../sat/cfe_fixture.h"
#include "cupom_apoio.h"
#include "fiscal/danfe/nfe_danfe_fr.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_output.h"
#include "pos/nfce/receipts/cupom_dados.h"
#include "pos/nfce/receipts/impressao.h"
#include "pos/nfce/receipts/nfce_danfe.h"
#include "pos/sat/sat_extrato.h"
#include "shared/routines/system/program_values.h"
#include "standins/cups_server.h"
#include "standins/sat_signer.h"

using namespace tavil::pos;
using namespace tavil::testes::cupom;
namespace danfe = tavil::testes::danfe;

namespace {

// A CF-e (and its cancellation) signed by the stand-in device, in the station's SAT folders, and its TB_SAT
// row.
class ExtratoSat : public TesteComFila
{
protected:
    void SetUp() override
    {
        TesteComFila::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before amb is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(sat.isValid());
        amb->Emitente();
        tavil::fiscal::TSaidaDANFE saida;
        // Stands in for the printer: the first print becomes extrato1.pdf, the next extrato2.pdf,
        // and the size of pdfs tells how many prints a test caused.
        saida.imprimir = [this](const tavil::platform::report::PreparedReport &p, const QString &, int) {
            const QString pdf = amb->pasta.filePath(QStringLiteral("extrato%1.pdf").arg(++impressos));
            tavil::platform::report::exportPdf(p, pdf);
            pdfs << pdf;
        };
        tavil::fiscal::DefineSaidaDANFE(saida);
    }

    // Leaves the disk and the database as an issued sale would: status 06000 for a sale, or 07000
    // plus a second signed document for a cancelled one. It has to run before Imprime, which finds
    // the sale by kVenda.
    void Venda(bool homologacao, bool cancelada)
    {
        fscCFe::TCFe venda;
        tavil::pos::sat::testes::PreencheVenda(venda, 8, true);
        venda.ide.tpAmb = homologacao ? tavil::fiscal::TfscTipoAmbiente::taHomologacao
                                      : tavil::fiscal::TfscTipoAmbiente::taProducao;
        const QString assinado = sat.sign(venda.GerarXML(false));
        // The key and the QR signature are read back from the signed text, not from venda, so the
        // expectations match what is written to disk.
        cfe.SetXMLString(assinado);
        // Only the digits are kept; the file name below puts the "CFe" prefix back.
        chave = SoDigitos(cfe.infCFe.ID);
        Grava(QStringLiteral("sat/log/emitidos/CFe") + chave + QStringLiteral(".xml"), assinado);
        // ID_REGISTRO is fixed at 4, so tests that call Venda again delete the row first. The
        // two-text arg fills %2 and %3 in one pass, after %1 has taken the sale's id.
        amb->Sql(QStringLiteral(
                     "insert into TB_SAT (ID_REGISTRO, ID_NFVENDA, CHAVE, STATUS) values (4, %1, '%2', '%3')")
                     .arg(kVenda)
                     .arg(chave, cancelada ? QStringLiteral("07000") : QStringLiteral("06000")));
        // Without a cancellation canc stays unfilled, so QrDe(canc) means something only after
        // Venda(..., true).
        if (!cancelada)
            return;
        fscCFeCanc::TCFeCanc c;
        tavil::pos::sat::testes::PreencheCancelamento(c, 0.08);
        const QString cancAssinado = sat.sign(c.GerarXML(false));
        canc.SetXMLString(cancAssinado);
        const QString chaveCanc = SoDigitos(canc.infCFe.ID);
        Grava(QStringLiteral("sat/log/cancelados/CFe") + chaveCanc + QStringLiteral(".xml"), cancAssinado);
        // The cancellation has its own key and folder; ID_REGISTRO 4 is what ties it to the sale's
        // row.
        amb->Sql(
            QStringLiteral("insert into TB_SAT_CANC (ID_SAT_CANC, ID_REGISTRO, CHAVE) values (1, 4, '%1')")
                .arg(chaveCanc));
    }
    // Creates the missing folders first, since opening a QFile for writing does not. A failed
    // ASSERT returns from Grava only: the test is marked as failed, but Venda goes on.
    void Grava(const QString &relativo, const QString &texto)
    {
        const QString arquivo = amb->pasta.filePath(relativo);
        QDir().mkpath(QFileInfo(arquivo).absolutePath());
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
    }
    // Turns a refusal into a comparable value: ErroImpressao comes back as its text and a finished
    // print as an empty string. Other exceptions pass through and fail the test.
    QString Imprime()
    {
        TImpressao impressao = TImpressao::DaEstacao(nullptr);
        TfrmNFCeDanfe form(nullptr, QStringLiteral("SAT"), &impressao);
        try {
            form.ImprimeSAT(kVenda);
        } catch (const ErroImpressao &e) {
            return e.texto();
        }
        return {};
    }
    // Builds the expected QR content with the program's own routine, so a match shows that the
    // printed code is readable and carries this document's key, time, total, consumer and
    // signature.
    static QString QrDe(const fscCFe::TCFe &c)
    {
        return tavil::pos::sat::TFscSATExtratoClass::CalcularConteudoQRCode(
            SoDigitos(c.infCFe.ID), c.ide.dhEmi(), c.Total.vCFe.toDouble(), SoDigitos(c.Dest.CNPJCPF),
            c.ide.assinaturaQRCODE);
    }
    static QString QrDe(const fscCFeCanc::TCFeCanc &c)
    {
        return tavil::pos::sat::TFscSATExtratoClass::CalcularConteudoQRCode(
            SoDigitos(c.infCFe.ID), c.ide.dhEmi(), c.Total.vCFe.toDouble(), SoDigitos(c.Dest.CNPJCPF),
            c.ide.assinaturaQRCODE);
    }

    tavil::test::SatSigner sat;
    // The signed documents as parsed by Venda; the tests take their expected values from here.
    fscCFe::TCFe cfe;
    fscCFeCanc::TCFeCanc canc;
    QString chave;
    int impressos = 0;
    QStringList pdfs;
};

} // namespace

TEST_F(ExtratoSat, HomologacaoMostraExtratoZeradoBlocoDeTesteCodigoDeBarrasEQRCode)
{
    amb->Parametro(QStringLiteral("NFCE_IMPRIME_ITENS"), QStringLiteral("S"));
    Venda(true, false);
    ASSERT_EQ(Imprime(), QString());
    // Stops the test before pdfs.front() could be called on an empty list.
    ASSERT_EQ(pdfs.size(), 1);
    const QString texto = danfe::Compacta(danfe::TextoPdf(pdfs.front()));
    EXPECT_TRUE(texto.contains(QStringLiteral("TESTE = >>>>")));
    for (const char *t : {"Extrato 000000", "CUPOM FISCAL ELETRÔNICO - SAT",
                          "CPF/CNPJ do Consumidor:", "Total bruto de itens", "OBSERVAÇÕES DO CONTRIBUINTE",
                          "SAT No. 900.012.345", "Consulte o QR Code pelo aplicativo \"De olho na nota\""})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    // Bar codes do not appear in the extracted text, so the first page is rendered as an image and
    // scanned. Each code read comes back as its type, a colon and its content.
    const QString png = danfe::PastaImagens() + QStringLiteral("/cfe_extrato_80mm.png");
    ASSERT_TRUE(danfe::PaginaPng(pdfs.front(), 1, png));
    const QStringList codigos = danfe::CodigosLidos(png);
    EXPECT_TRUE(codigos.contains(QStringLiteral("CODE-128:") + chave))
        << codigos.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(codigos.contains(QStringLiteral("QR-Code:") + QrDe(cfe)))
        << codigos.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ExtratoSat, ProducaoMostraONumeroSemBlocoDeTeste)
{
    Venda(false, false);
    ASSERT_EQ(Imprime(), QString());
    ASSERT_EQ(pdfs.size(), 1);
    const QString texto = danfe::Compacta(danfe::TextoPdf(pdfs.front()));
    // The number is padded with zeros to six digits: an nCFe of 123 would be looked up as "Extrato
    // 000123". In homologação the test above expects "Extrato 000000" instead.
    EXPECT_TRUE(texto.contains(QStringLiteral("Extrato ") +
                               QStringLiteral("%1").arg(cfe.ide.nCFe, 6, 10, QLatin1Char('0'))))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("T E S T E")));
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL R$")));
}

TEST_F(ExtratoSat, CancelamentoTrazOsDoisQRCodes)
{
    Venda(true, true);
    ASSERT_EQ(Imprime(), QString());
    // The sale and its cancellation come out as one print, so both QR codes are looked for on the
    // same page.
    ASSERT_EQ(pdfs.size(), 1);
    const QString texto = danfe::Compacta(danfe::TextoPdf(pdfs.front()));
    for (const char *t : {"CANCELAMENTO", "DADOS DO CUPOM FISCAL ELETRÔNICO CANCELADO",
                          "DADOS DO CUPOM FISCAL ELETRÔNICO DE CANCELAMENTO", "Morvane Software e Sistemas"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    const QString png = danfe::PastaImagens() + QStringLiteral("/cfe_cancelamento_80mm.png");
    ASSERT_TRUE(danfe::PaginaPng(pdfs.front(), 1, png));
    const QStringList codigos = danfe::CodigosLidos(png);
    EXPECT_TRUE(codigos.contains(QStringLiteral("QR-Code:") + QrDe(cfe)))
        << codigos.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(codigos.contains(QStringLiteral("QR-Code:") + QrDe(canc)))
        << codigos.join(QLatin1Char('\n')).toStdString();
}

// Compares the text with golden/<nome>; a missing golden file is written from it (and the test fails).
static void ConfereImpresso(const QString &nome, const QString &texto)
{
    // TAVIL_GOLDEN_CUPOM has to be a string literal, because it is joined with the slash at
    // compile time.
    QFile f(QStringLiteral(TAVIL_GOLDEN_CUPOM "/") + nome);
    if (!f.exists()) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
        // ADD_FAILURE does not leave the function, hence the return; the next run finds the file
        // and compares against it.
        ADD_FAILURE() << "golden file written: " << nome.toStdString();
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    EXPECT_EQ(texto, QString::fromUtf8(f.readAll())) << nome.toStdString();
}

// The extract of a sale and of its cancellation printed on the station's 80 mm roll queue: the document the
// scheduler received, read back as text, is the golden print (the program's version in the cancellation's
// line written as "<versão>").
TEST_F(ExtratoSat, VendaECancelamentoImpressosNaFilaDaEstacao)
{
    // An empty hook replaces the one from SetUp, so the print goes on to the queue and pdfs stays
    // empty.
    tavil::fiscal::DefineSaidaDANFE({}); // the printer itself
    struct Caso
    {
        bool cancelada;
        const char *golden;
    };
    for (const Caso &c : {Caso{false, "cfe_extrato_80mm.txt"}, Caso{true, "cfe_cancelamento_80mm.txt"}}) {
        SCOPED_TRACE(c.golden);
        // Both cases insert the same ids, so the rows of the previous round go first, the
        // cancellation before the sale it points to.
        amb->Sql(QStringLiteral("delete from TB_SAT_CANC"));
        amb->Sql(QStringLiteral("delete from TB_SAT"));
        // The highest job id before printing. Only jobs above it count as this round's, which
        // keeps the first case's print out of the second.
        int ultimo = 0;
        for (const auto &j : Cups().jobs())
            ultimo = std::max(ultimo, j.id);
        Venda(false, c.cancelada);
        ASSERT_EQ(Imprime(), QString());
        std::vector<tavil::test::CupsTestServer::Job> novos;
        for (const auto &j : Cups().jobs())
            if (j.id > ultimo)
                novos.push_back(j);
        ASSERT_EQ(novos.size(), 1u);
        EXPECT_EQ(novos.front().queue, kFila);
        const QString pdf = amb->pasta.filePath(QString::fromLatin1(c.golden) + QStringLiteral(".pdf"));
        {
            // The inner block ends the life of f, so the bytes are flushed and the file closed
            // before TextoPdf opens it.
            QFile f(pdf);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(Cups().document(novos.front().id));
        }
        QString texto = danfe::TextoPdf(pdf);
        // Only the first four characters of the version are matched: a build "1.23.4" would be
        // looked up as "1.23". A text without that line is left as it is.
        texto.replace(QStringLiteral("TavilPro ") + tavil::shared::VersaoBuildAtual().left(4),
                      QStringLiteral("TavilPro <versão>"));
        ConfereImpresso(QString::fromLatin1(c.golden), texto);
    }
}

TEST_F(ExtratoSat, RecusasDoExtrato)
{
    struct Caso
    {
        const char *status;
        bool apagaVenda;
        QString texto;
    };
    // The first case is refused by its status although the XML is there. The other two have a
    // printable status but no XML, and the wording depends on whether the sale is cancelled.
    const Caso casos[] = {
        {"08000", false,
         QStringLiteral("Apenas cupom fiscal eletrônico autorizado ou cancelado pode ser impresso")},
        {"06000", true,
         QStringLiteral("Arquivo XML do cupom fiscal eletrônico não encontrado. Não é possível imprimir.")},
        {"07000", true,
         QStringLiteral(
             "Arquivo XML de emissão do cupom fiscal eletrônico não encontrado. Não é possível imprimir.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.status);
        amb->Sql(QStringLiteral("delete from TB_SAT"));
        // The sale is always stored as 06000 and the update then sets the status under test, so
        // the 07000 case has no cancellation document at all.
        Venda(true, false);
        amb->Sql(QStringLiteral("update TB_SAT set STATUS = '%1'").arg(QString::fromLatin1(c.status)));
        if (c.apagaVenda)
            QFile::remove(
                amb->pasta.filePath(QStringLiteral("sat/log/emitidos/CFe") + chave + QStringLiteral(".xml")));
        EXPECT_EQ(Imprime(), c.texto);
    }
    // No refusal may reach the print hook, not even after part of the work was done.
    EXPECT_TRUE(pdfs.isEmpty());
}
