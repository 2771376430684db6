// "Cancelar CFe SAT" clicked in the issued-sales window offscreen: the station's SAT (the stand-in library)
// cancels the sale, and the cancellation extract goes, as a band report printed by the station's printer
// settings, to its queue on a private CUPS scheduler; the job's document is read back as a PDF.
#include <QApplication>
#include <QFile>
#include <QThread>

#include <cups/cups.h>

#include "../../../fiscal/danfe/pdf_ferramentas.h"
#include "../../sat/pdv/tsat_fixture.h"
#include "fiscal/danfe/nfe_danfe_fr.h"
#include "platform/core/currency.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/image_button.h"
#include "pos/documents/ui/form_vendas_emitidas.h"
#include "pos/sat/pdv/tsat.h"
#include "pos/settings/supervisor_rules.h"
#include "pos/station/cfe_dados.h"
#include "pos/station/station_files.h"
#include "standins/cups_server.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::pos::sat::testes;
namespace danfe = tavil::testes::danfe;

namespace {

const QString kFila = QStringLiteral("Bobina_Caixa1");

// QApplication keeps references to argc and argv for its whole life, so they are static. The
// object is never deleted and thus outlives each window.
QApplication &app()
{
    static int argc = 1;
    static char nome[] = "test_pos_documents_actions_sat";
    static char *argv[] = {nome, nullptr};
    static auto *a = new QApplication(argc, argv);
    return *a;
}

class ExtratoCancelamentoTest : public TSatFixture
{
protected:
    void SetUp() override
    {
        app();
        // GTEST_SKIP leaves SetUp and the test's body does not run, so a machine without CUPS
        // reports a skip and not a failure.
        if (!test::CupsTestServer::isInstalled())
            GTEST_SKIP() << "cupsd or lpadmin is not installed: the extract needs a printer queue";
        TSatFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function; without this check
        // the set-up would go on with a half-made fixture.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(cups.start() && cups.addRawQueue(kFila)) << cups.error().toStdString()
                                                              << cups.logTail().toStdString();
        // The variable is for code that reads the environment later; cupsSetServer changes the
        // server the CUPS library uses in this thread.
        qputenv("CUPS_SERVER", cups.address().toUtf8());
        cupsSetServer(cups.address().toUtf8().constData());
        fiscal::DefineSaidaDANFE({}); // the printer's own road: a print job on the queue
        // The queue's name must be the one created above, otherwise the extract would not arrive
        // where the test looks for it.
        estacao(QStringLiteral("NFCE"), QStringLiteral("IMPRESSORA"), kFila);
        estacao(QStringLiteral("NFCE"), QStringLiteral("MINIIMPRESSORA"), QStringLiteral("S"));
        estacao(QStringLiteral("NFCE"), QStringLiteral("MINIIMPRESSORA58MM"), QStringLiteral("N"));
        platform::IniFile ini(pos::ArquivoIniEstacao());
        ASSERT_TRUE(ini.WriteString(QStringLiteral("SUPERVISOR"), QStringLiteral("ID"), QStringLiteral("3")));
        ASSERT_TRUE(ini.UpdateFile());
        // Agrees at once, so the click passes the supervisor's check without a prompt on the
        // screen.
        struct Pedido : pos::IPedidoSenhaSupervisor
        {
            bool confirmaSenha() override { return true; }
        };
        pos::DefinePedidoSenhaSupervisor(std::make_shared<Pedido>());
    }
    // The prompt, the station file, the CUPS server and bSatLocal all outlive the fixture object,
    // so each is put back here. A null server returns the library to its default.
    void TearDown() override
    {
        pos::DefinePedidoSenhaSupervisor(nullptr);
        QFile::remove(pos::ArquivoIniEstacao());
        qunsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
        pos::TCFeDados::bSatLocal = false;
        TSatFixture::TearDown();
    }
    // A sale issued on the device, dated today so that the window lists it; its id.
    int vendaEmitida()
    {
        const int id = gravaVenda();
        statusOk();
        pos::sat::TSat s(1, &conexao());
        EXPECT_TRUE(s.EnviarVenda(id, platform::Currency(30)));
        esperaEnvios();
        executa(QStringLiteral("update TB_NFVENDA set DT_EMISSAO = current_date where ID_NFVENDA = %1").arg(id));
        executa(QStringLiteral("update TB_SAT set DT_EMISSAO = current_date where ID_NFVENDA = %1").arg(id));
        hook->clear();
        return id;
    }
    // The jobs of the queue, once `n` of them are there (the scheduler takes a moment to list them).
    std::vector<test::CupsTestServer::Job> trabalhos(std::size_t n)
    {
        std::vector<test::CupsTestServer::Job> j;
        // Up to 100 looks with 100 ms between them, about 10 seconds. If the jobs do not come, the
        // shorter list is returned and the caller's check reports it.
        for (int i = 0; i < 100; ++i) {
            j = cups.jobs();
            if (j.size() >= n)
                break;
            QThread::msleep(100);
        }
        return j;
    }

    test::CupsTestServer cups;
};

} // namespace

TEST_F(ExtratoCancelamentoTest, OExtratoDoCancelamentoSaiNaFilaDaEstacaoComoPdf)
{
    pos::TCFeDados::bSatLocal = true;
    const int id = vendaEmitida();
    // The sale's own key, taken for the comparison with the paper: the extract has to show it next
    // to the key of the cancellation.
    const QString chave = valor(QStringLiteral("select CHAVE from TB_SAT where ID_NFVENDA = %1").arg(id));
    pos::TOpcoesVendasEmitidas o;
    o.uf = QStringLiteral("CE");
    o.tipoCFe = QStringLiteral("SAT");
    pos::TFormVendasEmitidas j(conexao(), o);
    j.show();
    ASSERT_TRUE(j.Lista().locate(QStringLiteral("ID_NFVENDA"), id));
    // Click() returns after the cancellation is done, so the status can be read directly. The
    // messages are added to a failure because they say why the device or the window refused.
    j.Botao(QStringLiteral("ImageButtonCancela"))->Click();
    ASSERT_EQ(valor(QStringLiteral("select STATUS from TB_SAT where ID_NFVENDA = %1").arg(id)),
              QStringLiteral("07000"))
        << mensagens().join(QLatin1Char('|')).toStdString();
    // No filter by sale is needed, as this test makes a single cancellation. The length is checked
    // because the key is cut into groups below.
    const QString chaveCanc = valor(QStringLiteral("select CHAVE from TB_SAT_CANC"));
    ASSERT_EQ(chaveCanc.size(), 44);

    const auto jobs = trabalhos(1);
    // Exactly one job: a second would mean that something besides the cancellation extract was
    // printed.
    ASSERT_EQ(jobs.size(), 1u) << mensagens().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(jobs[0].queue, kFila);
    const QByteArray documento = cups.document(jobs[0].id);
    ASSERT_TRUE(documento.startsWith("%PDF")) << documento.left(40).toStdString();
    const QString pdf = dir.filePath(QStringLiteral("extrato_cancelamento.pdf"));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(documento);
    // Closing writes out what is still buffered; the PDF tools open the file by its name.
    f.close();

    const QString texto = danfe::Compacta(danfe::TextoPdf(pdf));
    // The extract prints keys in blocks of four, so 44 characters become 11 groups with a space
    // between them.
    const auto grupos = [](const QString &k) {
        QStringList g;
        for (int i = 0; i < k.size(); i += 4)
            g << k.mid(i, 4);
        return g.join(QLatin1Char(' '));
    };
    // chave.mid(31, 6) takes characters 32 to 37 of the sale's key, the number that the extract
    // shows in its title. Both keys are expected, so an extract that names only one of the two
    // documents fails.
    for (const QString &esperado :
         {QStringLiteral("CUPOM FISCAL ELETRÔNICO - SAT"), QStringLiteral("CANCELAMENTO"),
          QStringLiteral("DADOS DO CUPOM FISCAL ELETRÔNICO CANCELADO"), QStringLiteral("TOTAL R$ 30,00"),
          QStringLiteral("DADOS DO CUPOM FISCAL ELETRÔNICO DE CANCELAMENTO"), QStringLiteral("SAT No. 900.012.345"),
          QStringLiteral("05/03/2024 14:07:09"), QStringLiteral("Extrato ") + chave.mid(31, 6), grupos(chave),
          grupos(chaveCanc)})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    // the sale's extract is not what was printed
    EXPECT_FALSE(texto.contains(QStringLiteral("Telefone:"))) << texto.toStdString();
    // the two QR codes of the extract are readable on the page
    const QString png = danfe::PastaImagens() + QStringLiteral("/extrato_cancelamento_cfe.png");
    ASSERT_TRUE(danfe::PaginaPng(pdf, 1, png));
    // Only codes reported as QR are counted, so bar codes read from the same page do not add to
    // the two.
    int qr = 0;
    for (const QString &c : danfe::CodigosLidos(png))
        qr += c.startsWith(QStringLiteral("QR-Code:")) ? 1 : 0;
    EXPECT_EQ(qr, 2);
    // the promotions mark follows
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFE_SCANNTECH where IDNFE = %1").arg(id)),
              QStringLiteral("1"));
}
