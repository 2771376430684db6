// The cancellation of an issued CF-e on the stand-in device, its lost storing, the voiding without the
// device and the e-mail of an authorised CF-e to the SMTP sink.
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "../../nfce/gravacao_apoio.h"
#include "../../nfce/venda_cashback_apoio.h"
#include "platform/core/currency.h"
#include "platform/core/scramble.h"
#include "platform/ini/ini_file.h"
#include "pos/sat/pdv/tsat.h"
#include "standins/smtp_sink.h"
#include "support/test_database.h"
#include "tsat_fixture.h"

using namespace tavil;
using namespace tavil::pos::sat;
using namespace tavil::pos::sat::testes;
using platform::Currency;

namespace {

// Starts the cancellation tests from a sale already issued on the device, and reads back the key,
// the stock and the cancelled files they compare.
class TSatCancelamentoTest : public TSatFixture
{
protected:
    // A sale issued on the device; its id.
    // The sale `gravada` (else the one gravaVenda records, 30,00) sent to the device, `pago` handed over.
    int vendaEmitida(int gravada = 0, int pago = 30)
    {
        const int id = gravada > 0 ? gravada : gravaVenda();
        statusOk();
        TSat s(1, &conexao());
        // An EXPECT does not stop the helper, and ASSERT cannot be used in a function that returns
        // a value. After a failed send the id is still returned, so look at this failure first
        // when later checks fail too.
        EXPECT_TRUE(s.EnviarVenda(id, Currency(pago)));
        // the archive copy of the authorised sale writes the sale row: it ends before the sale is acted on
        esperaEnvios();
        // Drops the messages of the issuing, so that the tests can compare the exact list shown by
        // the cancellation.
        hook->clear();
        return id;
    }
    QString chave(int id)
    {
        return valor(QStringLiteral("select CHAVE from TB_SAT where ID_NFVENDA = %1").arg(id));
    }
    QString estoque()
    {
        // The fixed order by id makes the joined quantities comparable as one string before and
        // after a sale.
        return linhas(
                   QStringLiteral("select QTD_ATUAL from TB_EST_PRODUTO where ID_IDENTIFICADOR in (1, 2, 3) "
                                  "order by ID_IDENTIFICADOR"))
            .join(QLatin1Char(','));
    }
    // Counts the whole table, not one sale's rows, so it relies on no other cancellation being
    // stored.
    int cancelamentos() { return valor(QStringLiteral("select count(*) from TB_SAT_CANC")).toInt(); }
    QString pastaCancelados() { return pastaXml() + QStringLiteral("/sat/log/cancelados"); }
};

} // namespace

TEST_F(TSatCancelamentoTest, CancelamentoGravaLinhasEstoqueArquivosEEnvio)
{
    // Taken before the sale is recorded, because this is the state the cancellation has to
    // restore.
    const QString antes = estoque();
    const int id = vendaEmitida();
    // If the sale had not moved the stock, finding the old quantities again after the cancellation
    // would prove nothing.
    ASSERT_NE(estoque(), antes);
    TSat s(1, &conexao());
    ASSERT_TRUE(s.CancelarVenda(id));
    EXPECT_EQ(
        mensagens(),
        QStringList({QStringLiteral("07000 - Cupom cancelado com sucesso + conteúdo CF-e-SAT cancelado.")}));
    // The null session number shows that nothing is left to ask the device about once the
    // cancellation is stored.
    EXPECT_EQ(
        linhas(QStringLiteral("select STATUS, STATUS_DES, NUMERO_SESSAO from TB_SAT where ID_NFVENDA = %1")
                   .arg(id)),
        QStringList(
            {QStringLiteral("07000|Cupom cancelado com sucesso + conteúdo CF-e-SAT cancelado.|<null>")}));
    // The difference of the two ids is 0 when the cancellation row carries the id of the sale's
    // row, which checks the link without knowing the generated number. The key is stored with its
    // 44 characters alone, without the CFe prefix.
    const QStringList canc = linhas(QStringLiteral("select C.ID_REGISTRO - S.ID_REGISTRO, C.DT_EMISSAO, "
                                                   "C.HR_EMISSAO, C.NUM_SERIE_SAT, char_length(C.CHAVE) "
                                                   "from TB_SAT_CANC C join TB_SAT S on S.ID_NFVENDA = %1")
                                        .arg(id));
    EXPECT_EQ(canc, QStringList({QStringLiteral("0|05/03/2024|14:07:09|900012345|44")}));
    const QString chaveCanc = valor(QStringLiteral("select CHAVE from TB_SAT_CANC"));
    // the stock is back, and the sale cancelled in the database
    EXPECT_EQ(estoque(), antes);
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_NFVENDA where ID_NFVENDA = %1").arg(id)),
              QStringLiteral("C"));
    // the device's request named the issued CF-e
    EXPECT_EQ(standin.argumento("CancelarUltimaVenda", 1), QStringLiteral("CFe") + chave(id));
    // both files
    const QByteArray adc =
        LeArquivo(pastaCancelados() + QStringLiteral("/ADC") + chaveCanc + QStringLiteral(".xml"));
    // The ADC file holds the document as Base64 and is decoded first; the CFe file beside it is
    // plain XML.
    EXPECT_TRUE(QByteArray::fromBase64(adc).contains("<CFeCanc"));
    EXPECT_TRUE(LeArquivo(pastaCancelados() + QStringLiteral("/CFe") + chaveCanc + QStringLiteral(".xml"))
                    .contains("<CFeCanc"));
    // the upload of the cancellation
    esperaEnvios();
    // Searches every part of every request received, so uploads from the issuing and the order of
    // arrival do not matter.
    bool achou = false;
    for (const auto &r : arquivo.requests())
        for (const auto &p : r.parts)
            achou = achou || p.data.contains("<CFeCanc");
    EXPECT_TRUE(achou);
}

// The cash-back the sale earned was already spent: the CF-e the device cancelled is cancelled in the books
// and the take-back leaves the customer's balance below zero.
TEST_F(TSatCancelamentoTest, CancelamentoComCashbackJaGastoCancelaAVenda)
{
    // Needs a name: an unnamed temporary would be destroyed at the end of this statement, not at
    // the end of the test.
    const test::nfce::CidadeDoClienteDesfeita cidade(conexao());
    // The sale comes from the cash-back helper, so gravaVenda is not called and the default of 30
    // handed over is replaced by 50.
    const int id = vendaEmitida(test::nfce::VendaComCashbackGasto(conexao(), 1, QStringLiteral("SAT")), 50);
    TSat s(1, &conexao());
    ASSERT_TRUE(s.CancelarVenda(id)) << mensagens().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_NFVENDA where ID_NFVENDA = %1").arg(id)),
              QStringLiteral("C"));
    EXPECT_EQ(test::nfce::SaldoCashbackCliente(conexao()), QStringLiteral("-5"));
}

TEST_F(TSatCancelamentoTest, OutraRespostaNadaGrava)
{
    const QString antes = estoque();
    const int id = vendaEmitida();
    const QString vendido = estoque();
    // The extra field 1412 between code and text is what the message shows in parentheses after
    // 07007.
    standin.responder("CancelarUltimaVenda",
                      QStringLiteral("{sessao}|07007|1412|Cupom fora do prazo de cancelamento.|||"));
    TSat s(1, &conexao());
    EXPECT_FALSE(s.CancelarVenda(id));
    EXPECT_EQ(mensagens(),
              QStringList({QStringLiteral("07007 (1412) - Cupom fora do prazo de cancelamento.")}));
    // A clear refusal leaves the sale at 06000 with no session number, unlike a cancellation whose
    // storing failed, which keeps its number for a later query.
    EXPECT_EQ(
        linhas(QStringLiteral("select STATUS, NUMERO_SESSAO from TB_SAT where ID_NFVENDA = %1").arg(id)),
        QStringList({QStringLiteral("06000|<null>")}));
    EXPECT_EQ(cancelamentos(), 0);
    // Compared with the stock after the sale: a refused cancellation must not give anything back.
    EXPECT_EQ(estoque(), vendido);
    EXPECT_NE(valor(QStringLiteral("select STATUS from TB_NFVENDA where ID_NFVENDA = %1").arg(id)),
              QStringLiteral("C"));
    EXPECT_TRUE(QDir(pastaCancelados()).entryList(QDir::Files).isEmpty());
    (void)antes;
}

TEST_F(TSatCancelamentoTest, SemArquivoDaVendaRecusaAntesDoDispositivo)
{
    const int id = vendaEmitida();
    // Stops the test if the file was not there under this name, since the refusal below would then
    // not be caused by the removal.
    ASSERT_TRUE(QFile::remove(pastaXml() + QStringLiteral("/sat/log/emitidos/CFe") + chave(id) +
                              QStringLiteral(".xml")));
    TSat s(1, &conexao());
    EXPECT_FALSE(s.CancelarVenda(id));
    EXPECT_EQ(mensagens(), QStringList({QStringLiteral(
                               "Arquivo de envio do CFe SAT não encontrado. Não é possível cancelar.")}));
    // No call at all shows that the file is looked for before the device is asked, so a refusal
    // here cannot leave a CF-e cancelled on the device only.
    EXPECT_EQ(standin.chamadas("CancelarUltimaVenda"), 0);
}

TEST_F(TSatCancelamentoTest, CancelamentoNaoGravadoEConsultadoPelaSessao)
{
    const int id = vendaEmitida();
    // The division by zero raises an error inside the trigger, so inserts into TB_SAT_CANC fail
    // while the other tables go on working.
    executa(QStringLiteral(
        "create trigger TB_SAT_CANC_FALHA_TESTE for TB_SAT_CANC active before insert position 10 "
        "as begin new.NUMERO_CFE = 1 / 0; end"));
    {
        // the device's answer decides the result; the storing failed
        TSat s(1, &conexao());
        EXPECT_TRUE(s.CancelarVenda(id));
    }
    // Dropped before the checks, so that an ASSERT ending the test early cannot leave the trigger
    // in the database.
    executa(QStringLiteral("drop trigger TB_SAT_CANC_FALHA_TESTE"));
    EXPECT_EQ(
        mensagens(),
        QStringList({QStringLiteral("Não foi possível gravar o retorno."),
                     QStringLiteral("07000 - Cupom cancelado com sucesso + conteúdo CF-e-SAT cancelado.")}));
    EXPECT_EQ(cancelamentos(), 0);
    // The sale still counts as issued here; the session number kept in the same row is the only
    // mark of the open cancellation.
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_SAT where ID_NFVENDA = %1").arg(id)),
              QStringLiteral("06000"));
    // Read now because the successful second attempt clears it, and the query sent to the device
    // is compared with it.
    const QString sessao =
        valor(QStringLiteral("select NUMERO_SESSAO from TB_SAT where ID_NFVENDA = %1").arg(id));
    ASSERT_NE(sessao, QStringLiteral("<null>"));
    // the device did cancel: its files are there
    EXPECT_EQ(QDir(pastaCancelados()).entryList(QDir::Files).size(), 2);

    hook->clear();
    // A new TSat has nothing in memory of the first attempt, so the recovery must work from the
    // stored row alone.
    TSat s(1, &conexao());
    EXPECT_TRUE(s.CancelarVenda(id));
    // The count is still the 1 of the first attempt: the second asks for the result of the stored
    // session instead of cancelling again.
    EXPECT_EQ(standin.chamadas("CancelarUltimaVenda"), 1);
    EXPECT_EQ(standin.argumento("ConsultarNumeroSessao", 1), sessao);
    EXPECT_EQ(cancelamentos(), 1);
    EXPECT_EQ(
        linhas(QStringLiteral("select STATUS, NUMERO_SESSAO from TB_SAT where ID_NFVENDA = %1").arg(id)),
        QStringList({QStringLiteral("07000|<null>")}));
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_NFVENDA where ID_NFVENDA = %1").arg(id)),
              QStringLiteral("C"));
}

TEST_F(TSatCancelamentoTest, InutilizacaoSemLinhaInsereENuncaChamaODispositivo)
{
    const int id = gravaVenda();
    // Without its TB_SAT row, the voiding has to insert one; the second sale below keeps its row
    // and takes the update path.
    executa(QStringLiteral("delete from TB_SAT where ID_NFVENDA = %1").arg(id));
    TSat s(1, &conexao());
    s.InutilizarVenda(id);
    EXPECT_EQ(mensagens(), QStringList());
    // The date is compared inside the query, so the expected text is True on whatever day the test
    // runs.
    EXPECT_EQ(
        linhas(QStringLiteral("select STATUS, STATUS_DES, DT_EMISSAO = current_date, HR_EMISSAO is not null "
                              "from TB_SAT where ID_NFVENDA = %1")
                   .arg(id)),
        QStringList({QStringLiteral("00000|CFe SAT Inutilizado|True|True")}));
    // A voided sale gets X, which keeps it apart from the C of a cancelled one.
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_NFVENDA where ID_NFVENDA = %1").arg(id)),
              QStringLiteral("X"));
    for (const char *f :
         {"EnviarDadosVenda", "CancelarUltimaVenda", "ConsultarStatusOperacional", "ConsultarNumeroSessao"})
        EXPECT_EQ(standin.chamadas(f), 0) << f;
    // with its row: updated, one row still
    const int outra = gravaVenda();
    s.InutilizarVenda(outra);
    EXPECT_EQ(linhas(QStringLiteral("select STATUS from TB_SAT where ID_NFVENDA = %1").arg(outra)),
              QStringList({QStringLiteral("00000")}));
}

TEST_F(TSatCancelamentoTest, EmailDoCFeAutorizado)
{
    test::SmtpSink sink(test::SmtpSink::Modo::StartTls);
    ASSERT_TRUE(sink.isRunning());
    {
        platform::IniFile ini(test::TestDatabase::instance().folder() + QStringLiteral("/tavil.ini"));
        // The sink's own CA bundle is entered so that the client can verify its certificate on the
        // STARTTLS connection.
        ASSERT_TRUE(ini.WriteString(QStringLiteral("SMTP"), QStringLiteral("CA"), sink.caBundle()));
        ASSERT_TRUE(ini.WriteString(QStringLiteral("CONFIG"), QStringLiteral("SITE_FABRICANTE"),
                                    QStringLiteral("https://www.exemplo.com.br")));
    }
    parametro("SMTP_ENVIO", QString());
    parametro("SMTP_HOST", QStringLiteral("127.0.0.1"));
    parametro("SMTP_PORT", QString::number(sink.port()));
    parametro("SMTP_USER", QStringLiteral("usuario"));
    // The password goes through EmbaralhaTexto before it is stored, while the other parameters are
    // written as plain text.
    parametro("SMTP_PWD", platform::EmbaralhaTexto(QStringLiteral("segredo")));
    parametro("SMTP_SSL", QStringLiteral("N"));
    parametro("SMTP_TLS", QStringLiteral("S"));
    parametro("SMTP_FROM", QStringLiteral("loja@modelo.com.br"));
    // Emptied so that the unfiltered select at the end returns this one e-mail only.
    executa(QStringLiteral("delete from TB_EMAIL_ENVIADO"));

    const int id = vendaEmitida();
    const QString k = chave(id);
    // Both numbers are shown with six digits: 123 is padded to 000123 in the message, and the
    // 1234567 set next is cut to its last six, 234567.
    executa(QStringLiteral("update TB_SAT set NUMERO_CFE = 123 where ID_NFVENDA = %1").arg(id));
    executa(QStringLiteral("update TB_NFVENDA set NF_NUMERO = 1234567 where ID_NFVENDA = %1").arg(id));
    executa(QStringLiteral(
                "update or insert into TB_NFVENDA_NOME (ID_NFVENDA, NOME, EMAIL) values (%1, 'Maria Souza', "
                "'maria@cliente.com.br') matching (ID_NFVENDA)")
                .arg(id));
    TSat s(1, &conexao());
    s.EnviarEmailSat(id);
    EXPECT_EQ(mensagens(), QStringList());
    const auto recebidas = sink.mensagens();
    // Must stop the test when nothing arrived, because front() on an empty container is undefined.
    ASSERT_EQ(recebidas.size(), 1u);
    EXPECT_EQ(recebidas.front().para, (std::vector<QByteArray>{"maria@cliente.com.br"}));
    EXPECT_TRUE(recebidas.front().dados.contains("filename=\"CFe" + k.toLatin1() + ".xml\""));
    EXPECT_EQ(
        linhas(QStringLiteral("select ASSUNTO, MENSAGEM from TB_EMAIL_ENVIADO")),
        QStringList(
            {QStringLiteral("Cupom Fiscal Eletrônico - Sat - Maria Souza|Esta mensagem refere-se ao Cupom "
                            "Fiscal Eletrônico - Sat de Número [000123 / Número Tavil Store: 234567] "
                            "emitido para:\nRazão Social: [Maria Souza]\nChave de acesso: [") +
             k +
             QStringLiteral("]\n\nEste e-mail foi criado pelo sistema Tavil PRO - Morvane Software e "
                            "Sistemas.\nhttps://www.exemplo.com.br")}));
}

TEST_F(TSatCancelamentoTest, EmailRecusadoSemAutorizacaoOuSemArquivo)
{
    const int id = vendaEmitida();
    // Recorded but never sent to the device, so it fails the authorisation check; the issued sale
    // passes that check and fails for its missing file.
    const int naoEmitida = gravaVenda();
    TSat s(1, &conexao());
    s.EnviarEmailSat(naoEmitida);
    ASSERT_TRUE(QFile::remove(pastaXml() + QStringLiteral("/sat/log/emitidos/CFe") + chave(id) +
                              QStringLiteral(".xml")));
    s.EnviarEmailSat(id);
    // The exact list in call order shows that each refusal gives one message and no e-mail error
    // follows it.
    EXPECT_EQ(mensagens(),
              QStringList({QStringLiteral("Apenas CFes Sat autorizados podem ser enviados por e-mail."),
                           QStringLiteral(
                               "Arquivo XML do CFe Sat não encontrado. Não é possível enviar o e-mail.")}));
}
