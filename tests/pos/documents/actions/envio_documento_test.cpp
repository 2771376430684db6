// "Enviar", "Status da NFC-e" and "Status do WebService" of the issued-sales list at the tax-authority
// stand-in, driven as functions of the row and the connection.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QScopeGuard>
#include <QTest>

#include <cups/cups.h>

#include "aplicacao.h"
#include "estoque_do_dia_apoio.h"
#include "fiscal/danfe/nfe_danfe_fr.h"
#include "gravacao_apoio.h"
#include "nfce_envio_apoio.h"
#include "platform/ini/ini_file.h"
#include "platform/report/prepared_report.h"
#include "platform/ui/image_button.h"
#include "pos/documents/actions/envio_documento.h"
#include "pos/documents/ui/form_vendas_emitidas.h"
#include "pos/nfce/nfce.h"
#include "pos/shift/closing_process.h"
#include "pos/station/cfe_dados.h"
#include "pos/station/station_files.h"
#include "shared/routines/business/parameter_rows.h"
#include "standins/cups_server.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::test::nfce;

namespace {

class EnvioDocumentoTest : public EnvioNFCeTest
{
protected:
    // Status and key are read from the database at the moment of the call, so the result is a
    // snapshot: a row taken before a change keeps the old status, which several tests use to play
    // a list that is out of date.
    pos::TLinhaDocumento linha(int id)
    {
        pos::TLinhaDocumento l;
        l.idNFVenda = id;
        l.modelo = QStringLiteral("65");
        l.status = status(id);
        l.chave = chave(id);
        l.formaPagto = QStringLiteral("Dinheiro");
        l.idPdv = 1;
        return l;
    }
    pos::TContextoAcoes contexto()
    {
        // The context works on the fixture's own connection, and its factory captures this, so it
        // must not outlive the test that made it.
        pos::TContextoAcoes ctx(loja());
        ctx.idPdvTela = 1;
        ctx.criaNFCe = [this] { return nfce(); };
        return ctx;
    }
    // The requests the stand-in received for a service ("NFeAutorizacao4", "NFeConsultaProtocolo4").
    int pedidos(const QString &servico) const
    {
        // Counts over the whole log, so a test that has already sent something compares with a
        // count taken beforehand instead of with zero.
        int n = 0;
        for (const auto &r : sefaz->requests())
            n += r.path.endsWith(servico) ? 1 : 0;
        return n;
    }
    int envios() const { return pedidos(QStringLiteral("NFeAutorizacao4")); }
    // The issued-sales window of a station in `uf` (SP unless said) on the stand-in, shown at 1366 × 768.
    std::unique_ptr<pos::TFormVendasEmitidas> vendasEmitidas(const QString &uf = QStringLiteral("SP"))
    {
        pos::TOpcoesVendasEmitidas o;
        o.uf = uf;
        o.tipoCFe = QStringLiteral("NFCE");
        o.criaNFCe = [this] { return nfce(); };
        auto j = std::make_unique<pos::TFormVendasEmitidas>(loja(), o);
        j->resize(1366, 768);
        // Shown because the tests click its buttons with QTest, which expects visible widgets.
        j->show();
        return j;
    }
    int consultas() const { return pedidos(QStringLiteral("NFeConsultaProtocolo4")); }
};

} // namespace

TEST_F(EnvioDocumentoTest, PendenteEConsultadaEDepoisEnviadaEFicaAutorizada)
{
    const int id = gravaVenda();
    auto hook = test::RecordingMessageHook::install();
    auto ctx = contexto();
    // If the send is refused, the texts the hook recorded are printed, which tells which refusal
    // was met.
    EXPECT_TRUE(pos::EnviaDocumento(linha(id), ctx)) << hook->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(consultas(), 1);
    EXPECT_EQ(envios(), 1);
    EXPECT_EQ(status(id), QStringLiteral("100"));
    // The query came before the send.
    const auto r = sefaz->requests();
    // Stops the test before front() could be called on an empty list.
    ASSERT_GE(r.size(), 2u);
    EXPECT_TRUE(r.front().path.endsWith(QStringLiteral("NFeConsultaProtocolo4"))) << r.front().path.toStdString();
}

TEST_F(EnvioDocumentoTest, AutorizadaEncontradaNaConsultaNaoEEnviadaDeNovo)
{
    const int id = gravaVenda();
    // Has to be read before the send below. Read afterwards it would carry status 100 and be
    // refused on the row alone, without reaching the query.
    const pos::TLinhaDocumento pendente = linha(id); // the row as the list showed it
    ASSERT_TRUE(nfce()->EnviarNFCe(id));             // another station sent it meanwhile
    Executa(loja(), QStringLiteral("update TB_NFE set STATUS = null where ID_NFVENDA = %1").arg(id));
    // The direct send above is already in the log, so the check is that the count does not grow,
    // not that it is zero.
    const int antes = envios();
    auto hook = test::RecordingMessageHook::install();
    auto ctx = contexto();
    // False although the document ends up authorised: the query brings the status back to 100, and
    // the result tells that this call sent nothing.
    EXPECT_FALSE(pos::EnviaDocumento(pendente, ctx));
    EXPECT_EQ(envios(), antes);
    EXPECT_EQ(status(id), QStringLiteral("100"));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Nota fiscal de consumidor eletrônica processada. "
                                                        "Apenas notas fiscais não processadas podem ser "
                                                        "reenviadas.")});
}

TEST_F(EnvioDocumentoTest, EnvioRejeitadoDesfazOEnvioEGuardaAConsulta)
{
    const int id = gravaVenda();
    test::SefazAuthorisationScript script;
    script.nfceCsc = kCSCEnvio;
    script.keyStatus[chave(id)] = 999;
    sefaz->authorisation(script);
    // What the query alone records for this document.
    Executa(loja(), QStringLiteral("update TB_NFE set STATUS = 'X1', STATUS_DES = 'antes' where ID_NFVENDA = %1")
                        .arg(id));
    auto hook = test::RecordingMessageHook::install();
    auto ctx = contexto();
    // The row is read after the update, so it carries X1, which does not count as processed. The
    // status then goes from X1 to 217 by the query, the send's 999 is undone, and 217 is what
    // remains.
    EXPECT_FALSE(pos::EnviaDocumento(linha(id), ctx));
    EXPECT_EQ(envios(), 1);
    // The size is asserted first because the next checks read the first entry.
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_EQ(hook->entries().front().kind, platform::MessageKind::Error);
    EXPECT_TRUE(hook->texts().front().contains(QStringLiteral("999"))) << hook->texts().front().toStdString();
    EXPECT_FALSE(hook->texts().front().contains(QStringLiteral("[n]")));
    // The send's answer is gone with its transaction; what the query recorded (217, the authority does not
    // know the document yet) stayed.
    EXPECT_EQ(status(id), QStringLiteral("217"));
}

TEST_F(EnvioDocumentoTest, RecusasNaoEnviamNada)
{
    // One refusal: prepara puts the row or the database in the state that causes it, and texto and
    // tipo are the exact message and kind expected.
    struct Caso
    {
        const char *nome;
        std::function<void(int id, pos::TLinhaDocumento &l)> prepara;
        QString texto;
        platform::MessageKind tipo;
    };
    // Used in two ways: as the whole message for the unconfirmed transfer, and as the tail after
    // the explanation in the "troco simples" case.
    const QString finalize = QStringLiteral("Utilize a opção \"Alterar NFCe Não Transmitida\" e finalize a nota "
                                            "fiscal informando os pagamentos novamente.");
    // The message is compared whole, so the carriage returns between its sentences are part of the
    // expected value.
    const QString condicional = QStringLiteral("Não é possível Enviar documento de origem Pré Venda Gerencial com "
                                               "a forma Condicional.\r\rÉ necessário Abrir para definir a forma "
                                               "de pagamento correta.");
    // Payments have their own ids, so the sale's lowest one is looked up to give the updates a
    // single payment row to change.
    auto pagamento = [this](int id) {
        return Valor(loja(), QStringLiteral("select min(ID_NUMPAG) from TB_NFVENDA_FMAPAGTO_NFCE where "
                                            "ID_NFVENDA = %1")
                                 .arg(id));
    };
    // The state is spread over two tables: the payment is marked as not confirmed, and a row in
    // TB_NFCE_BANDEIRA with FORMA_ENVIO 1 is tied to the same payment.
    auto tefNaoConfirmado = [this, pagamento](int id) {
        const QString p = pagamento(id);
        Executa(loja(), QStringLiteral("update TB_NFVENDA_FMAPAGTO_NFCE set TRANSACAO_CONFIRMADA = 'N' where "
                                       "ID_NUMPAG = %1")
                            .arg(p));
        Executa(loja(), QStringLiteral("insert into TB_NFCE_BANDEIRA (ID_NUMPAG, FORMA_ENVIO) values (%1, 1)")
                            .arg(p));
    };
    // The first three cases change only the row and the last two only the database, so the refusal
    // has to look at both. In "processada" the stored status stays as recorded; the row's 100 is
    // enough to refuse.
    const std::vector<Caso> casos{
        {"condicional", [](int, pos::TLinhaDocumento &l) { l.formaPagto = QStringLiteral("Condicional"); },
         condicional, platform::MessageKind::Information},
        {"nenhuma", [](int, pos::TLinhaDocumento &l) { l.formaPagto = QStringLiteral("Nenhuma"); }, condicional,
         platform::MessageKind::Information},
        {"processada", [](int, pos::TLinhaDocumento &l) { l.status = QStringLiteral("100"); },
         QStringLiteral("Nota fiscal de consumidor eletrônica processada, confira o status."),
         platform::MessageKind::Information},
        {"troco simples",
         [this, pagamento](int id, pos::TLinhaDocumento &) {
             Executa(loja(), QStringLiteral("update TB_NFVENDA_FMAPAGTO_NFCE set ID_FMANFCE = 11 where ID_NUMPAG "
                                            "= %1")
                                 .arg(pagamento(id)));
         },
         QStringLiteral("Não é possível reenviar notas com pagamento via Troco Simples pois o valor já foi "
                        "estornado para o cliente. \r\r") +
             finalize,
         platform::MessageKind::Warning},
        {"TEF não confirmado", [tefNaoConfirmado](int id, pos::TLinhaDocumento &) { tefNaoConfirmado(id); },
         finalize, platform::MessageKind::Warning},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A new sale for each case, so the payment changes of one do not reach the next.
        const int id = gravaVenda();
        pos::TLinhaDocumento l = linha(id);
        // Runs after the row was read: what it writes to the database does not show in l, and what
        // it sets in l is not overwritten.
        caso.prepara(id, l);
        // Counts requests of every service, so the check below also proves that the refusal comes
        // before the status query, not just before the send.
        const auto antes = sefaz->requests().size();
        auto hook = test::RecordingMessageHook::install();
        auto ctx = contexto();
        EXPECT_FALSE(pos::EnviaDocumento(l, ctx));
        EXPECT_EQ(sefaz->requests().size(), antes);
        // Being fatal, a failure here ends the whole test and not just this case; the trace above
        // names the case.
        ASSERT_EQ(hook->entries().size(), 1u);
        EXPECT_EQ(hook->entries().front().text, caso.texto);
        EXPECT_EQ(hook->entries().front().kind, caso.tipo);
    }

    // The unconfirmed transfer does not hold back a document issued in contingency.
    const int id = gravaVenda();
    tefNaoConfirmado(id);
    pos::TLinhaDocumento l = linha(id);
    // RecusaEnvio gives a value when the document must not go and an empty optional when it may.
    // It is called directly here, so nothing is sent; the two calls differ only in the contingency
    // flag.
    EXPECT_TRUE(pos::RecusaEnvio(l, loja()).has_value());
    l.contingencia = true;
    EXPECT_FALSE(pos::RecusaEnvio(l, loja()).has_value());
}

TEST_F(EnvioDocumentoTest, FaltaDeEstoqueComEstoqueNegativoProibidoNaoEnvia)
{
    const int id = gravaVenda();
    // The sale is recorded first and only then is negative stock forbidden, so the shortage is met
    // by the send and not by the recording.
    ASSERT_FALSE(shared::GravaParametro(loja(), QStringLiteral("VENDAS_ESTOQUE_NEGATIVO"), QStringLiteral("N"),
                                        {}, 0, true));
    // Has no where clause: whichever product the sale holds is left without stock.
    Executa(loja(), QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 0"));
    auto hook = test::RecordingMessageHook::install();
    auto ctx = contexto();
    EXPECT_FALSE(pos::EnviaDocumento(linha(id), ctx));
    // Neither the query nor the send went out, so the stock is checked before the authority is
    // contacted.
    EXPECT_TRUE(sefaz->requests().empty());
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_FALSE(hook->entries().front().text.isEmpty());
    // Leaves negative stock allowed when the test ends, since the parameter is stored in the
    // database and not in the context.
    ASSERT_FALSE(shared::GravaParametro(loja(), QStringLiteral("VENDAS_ESTOQUE_NEGATIVO"), QStringLiteral("S"),
                                        {}, 0, true));
}

TEST_F(EnvioDocumentoTest, ConsultasDeStatus)
{
    auto ctx = contexto();
    {
        // Each step installs its hook in its own block, so one recorder is gone before the next is
        // installed and each list holds the messages of its step alone.
        auto hook = test::RecordingMessageHook::install();
        pos::ConsultaStatusServico(QStringLiteral("NFCE"), ctx);
        EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Serviço em Operação")});
    }
    {
        auto hook = test::RecordingMessageHook::install();
        const auto antes = sefaz->requests().size();
        pos::ConsultaStatusServico(QStringLiteral("SAT"), ctx);
        // Only the id and the model are filled in: model 59 is turned away before a key or a
        // status would matter.
        pos::TLinhaDocumento cfe;
        cfe.idNFVenda = 1;
        cfe.modelo = QStringLiteral("59");
        pos::ConsultaStatusDocumento(cfe, ctx);
        EXPECT_EQ(hook->texts(), (QStringList{QStringLiteral("Opção não disponível para CFe SAT"),
                                              QStringLiteral("Opção não disponível para CFe SAT")}));
        EXPECT_EQ(sefaz->requests().size(), antes);
    }
    // A pending NFC-e that the authority authorised is brought in line.
    const int id = gravaVenda();
    // Read while the sale is still pending, so the action gets a row that knows nothing of the
    // authorisation made on the next line.
    const pos::TLinhaDocumento pendente = linha(id);
    ASSERT_TRUE(nfce()->EnviarNFCe(id));
    Executa(loja(), QStringLiteral("update TB_NFE set STATUS = null where ID_NFVENDA = %1").arg(id));
    auto hook = test::RecordingMessageHook::install();
    pos::ConsultaStatusDocumento(pendente, ctx);
    EXPECT_EQ(status(id), QStringLiteral("100"));
    // On success the status is corrected without telling the user anything, unlike the refusals
    // above.
    EXPECT_TRUE(hook->entries().empty());
}

// Through the window: the pending sale's row, a click on "Enviar", and the list shows it authorised.
TEST_F(EnvioDocumentoTest, JanelaEnviaALinhaAtualEAtualizaALista)
{
    // Comes before the window is built, since Qt widgets need an application object.
    test::AplicacaoAcoes();
    const int id = gravaVenda();
    const auto janela = vendasEmitidas();
    pos::TFormVendasEmitidas &j = *janela;
    // Makes the sale the current row, which is the one the button acts on.
    ASSERT_TRUE(j.Lista().locate(QStringLiteral("ID_NFVENDA"), id));
    EXPECT_NE(j.CampoAtual(QStringLiteral("STATUS")), QStringLiteral("100"));
    auto hook = test::RecordingMessageHook::install();
    auto *enviar = j.findChild<platform::ui::TImageButton *>(QStringLiteral("ImageButtonEnviar"));
    ASSERT_NE(enviar, nullptr);
    // The click is delivered synchronously, so the send and the refresh of the list are over when
    // the checks below run.
    QTest::mouseClick(enviar, Qt::LeftButton);
    // authorised now, its receipt is due: this station has no printer, and is told so
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Impressora não configurada.\rFavor configurar uma "
                                                        "impressora para imprimir a NFCe.")});
    // The later check compares the full list of messages, so the printer notice must be dropped
    // first.
    hook->clear();
    EXPECT_EQ(status(id), QStringLiteral("100"));
    // The row is located again because the list was refreshed by the send; the field is then read
    // from the new data.
    ASSERT_TRUE(j.Lista().locate(QStringLiteral("ID_NFVENDA"), id));
    EXPECT_EQ(j.CampoAtual(QStringLiteral("STATUS")), QStringLiteral("100"));

    // "Status do WebService" from the button.
    QTest::mouseClick(j.findChild<platform::ui::TImageButton *>(QStringLiteral("ImageButtonStatus")),
                      Qt::LeftButton);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Serviço em Operação")});
    // Sending it again from the popup is refused: it is processed.
    j.mnuEnviar->trigger();
    // Only the last text is looked at, because the service status message is still in the
    // recorder.
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Nota fiscal de consumidor eletrônica processada, confira o status."));
}

TEST_F(EnvioDocumentoTest, PendenteAutorizadaPeloEnvioDaJanelaTemSeuCupomImpresso)
{
    if (!test::CupsTestServer::isInstalled())
        GTEST_SKIP() << "cupsd or lpadmin is not installed: the receipt needs a printer queue";
    test::AplicacaoAcoes();
    test::CupsTestServer cups;
    // The queue name must be the same as the IMPRESSORA value written to the station's file below
    // and the prefix expected of the printed receipt.
    ASSERT_TRUE(cups.start() && cups.addRawQueue(QStringLiteral("Bobina"))) << cups.error().toStdString();
    qputenv("CUPS_SERVER", cups.address().toUtf8());
    // The environment variable serves code that reads it when it starts, while this call changes
    // the server for the CUPS library already loaded in this process.
    cupsSetServer(cups.address().toUtf8().constData());
    const QString iniAntes = pos::TCFeDados::sArquivoIni;
    pos::TCFeDados::sArquivoIni = pos::ArquivoIniEstacao(); // as the program sets it at start
    {
        // The block closes the file object before the window is opened, so the printer settings
        // are on disk by the time they are needed.
        platform::IniFile ini(pos::ArquivoIniEstacao());
        ASSERT_TRUE(
            ini.WriteString(QStringLiteral("NFCE"), QStringLiteral("IMPRESSORA"), QStringLiteral("Bobina")));
        ASSERT_TRUE(
            ini.WriteString(QStringLiteral("NFCE"), QStringLiteral("MINIIMPRESSORA"), QStringLiteral("S")));
        ASSERT_TRUE(ini.UpdateFile());
    }
    QStringList impressos; // "queue|first page|the sale's number printed"
    fiscal::TSaidaDANFE saida;
    // Takes the place of the real printing and notes each receipt as one string. The third part is
    // the dump of the whole report, which is what lets the test look for "Protocolo" in it.
    saida.imprimir = [&impressos](const platform::report::PreparedReport &p, const QString &fila, int) {
        // A report without pages gives an empty page name instead of calling front() on an empty
        // list.
        impressos << fila + QLatin1Char('|') + (p.pages.empty() ? QString() : p.pages.front().pageName) +
                         QLatin1Char('|') + p.dump();
    };
    fiscal::DefineSaidaDANFE(saida);
    // Undoes the process-wide settings even when an ASSERT leaves the test early. It is declared
    // after impressos and so runs before that list is destroyed, which matters because the output
    // function holds a reference to it. The window, declared later still, is gone by then.
    const auto fim = qScopeGuard([iniAntes] {
        pos::TCFeDados::sArquivoIni = iniAntes;
        fiscal::DefineSaidaDANFE({});
        QFile::remove(pos::ArquivoIniEstacao());
        qunsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
    });
    // A sale whose send found the authority down: pending, no receipt printed.
    const int id = gravaVenda();
    ASSERT_NE(status(id), QStringLiteral("100"));
    const auto janela = vendasEmitidas();
    pos::TFormVendasEmitidas &j = *janela;
    ASSERT_TRUE(j.Lista().locate(QStringLiteral("ID_NFVENDA"), id));
    auto hook = test::RecordingMessageHook::install();
    QTest::mouseClick(j.findChild<platform::ui::TImageButton *>(QStringLiteral("ImageButtonEnviar")),
                      Qt::LeftButton);
    // No message at all: with a printer configured, the notice about a missing one does not
    // appear.
    EXPECT_TRUE(hook->entries().empty()) << hook->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(status(id), QStringLiteral("100"));
    // the consumer's receipt, once, on the station's printer, with the authorisation's protocol
    ASSERT_EQ(impressos.size(), 1) << impressos.join(QStringLiteral("\n")).toStdString();
    EXPECT_TRUE(impressos.front().startsWith(QStringLiteral("Bobina|Page")))
        << impressos.front().toStdString();
    EXPECT_TRUE(impressos.front().contains(QStringLiteral("Protocolo"))) << impressos.front().toStdString();
    // sent again it is refused as processed, and nothing more is printed
    j.mnuEnviar->trigger();
    // Still the one receipt of the first send.
    EXPECT_EQ(impressos.size(), 1);
}

// A sale converted from a managerial coupon whose cash register 7's movement 500 took; a closed movement was
// closed by its register's closing, which posted the coupon's cash.
class EnvioConvertidaTest : public EnvioDocumentoTest
{
protected:
    // Builds the sale in the state a conversion leaves and returns its id. The order matters: the
    // sale is tied to movement 500 before that movement is closed, and the mark in TB_MOVDIARIO is
    // taken last.
    int convertida(bool movimentoFechado)
    {
        const int id = gravaVenda();
        // Matching on the id makes this repeatable: if movement 500 exists and was closed, it is
        // opened again with a null closing time instead of failing as a duplicate.
        Executa(loja(),
                QStringLiteral("update or insert into TB_PDV_MOV (ID_PDV_MOV, ID_PDV, DT_HR_ABERTURA, "
                               "DT_HR_FECHAMENTO, VLR_ABERTURA) values (500, 7, current_timestamp, null, 0) "
                               "matching (ID_PDV_MOV)"));
        Executa(loja(), QStringLiteral("insert into TB_GR_CONVERTIDO (ID_NFVENDA, ID_PDV_MOV) values (%1, 500)")
                            .arg(id));
        Executa(loja(), QStringLiteral("update TB_PDV_VENDA set ID_PDV_MOV = 500 where ID_NFVENDA = %1").arg(id));
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions can only be used in
        // functions that return void.
        if (movimentoFechado)
            EXPECT_EQ(pos::GravaFechamento(loja(), 7, 1, QStringLiteral("ANA"), {}).resultado,
                      pos::TResultadoFechamento::Fechado);
        // Taken after the closing, whose own postings must not be counted as the send's. An empty
        // table gives 0.
        m_ultimoMovimento =
            Valor(loja(), QStringLiteral("select coalesce(max(ID_MOVTO), 0) from TB_MOVDIARIO")).toInt();
        return id;
    }
    // The daily movement the send wrote: "type|account|amount|history" of each row, by type.
    QStringList movimentos()
    {
        // Sorting by type puts the credit "C" before the debit "D" whichever was written first, so
        // the expected lists can be fixed.
        return Linhas(loja(),
                      QStringLiteral("select TIP_MOVTO, ID_CTAPLA, VLR_MOVTO, HISTORICO from TB_MOVDIARIO "
                                     "where ID_MOVTO > %1 order by TIP_MOVTO")
                          .arg(m_ultimoMovimento));
    }
    int m_ultimoMovimento = 0; // the last row the sale's recording wrote
    // Opens movement 1 again, which one test closes, and removes the conversion marks. The base's
    // TearDown goes last because these statements still need the connection.
    void TearDown() override
    {
        Executa(loja(), QStringLiteral("update TB_PDV_MOV set DT_HR_FECHAMENTO = null where ID_PDV_MOV = 1"));
        Executa(loja(), QStringLiteral("delete from TB_GR_CONVERTIDO"));
        EnvioDocumentoTest::TearDown();
    }
};

TEST_F(EnvioConvertidaTest, CaixaFechadoNaoEnvia)
{
    const int id = convertida(true);
    // Movement 1 belongs to the register on screen, the one a converted sale would move to. With
    // 500 closed as well, no open movement is left to receive it.
    Executa(loja(), QStringLiteral("update TB_PDV_MOV set DT_HR_FECHAMENTO = current_timestamp where ID_PDV_MOV = 1"));
    auto hook = test::RecordingMessageHook::install();
    auto ctx = contexto();
    EXPECT_FALSE(pos::EnviaDocumento(linha(id), ctx));
    EXPECT_TRUE(sefaz->requests().empty());
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Caixa fechado. É necessário abrir o caixa para transmitir esse documento.")});
    // The refusal comes before the cash is reversed, so no posting is left behind.
    EXPECT_TRUE(movimentos().isEmpty());
}

TEST_F(EnvioConvertidaTest, MovimentoDoCupomFechadoEstornaODinheiro)
{
    const int id = convertida(true);
    auto hook = test::RecordingMessageHook::install();
    auto ctx = contexto();
    EXPECT_TRUE(pos::EnviaDocumento(linha(id), ctx)) << hook->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(status(id), QStringLiteral("100"));
    // The sale moved to the screen register's open movement.
    EXPECT_EQ(Valor(loja(), QStringLiteral("select ID_PDV_MOV from TB_PDV_VENDA where ID_NFVENDA = %1").arg(id)),
              QStringLiteral("1"));
    // The register that took the cash is written with three digits, 7 as 007, while the sale's id
    // goes in without padding.
    const QString historico = QStringLiteral("Estorno Pré Venda Gerencial nº %1 CAIXA nº 007").arg(id);
    // The sale's 30 is posted twice with the same history: a credit on account 3 and a debit on
    // account 2.
    EXPECT_EQ(movimentos(), (QStringList{QStringLiteral("C|3|30|") + historico,
                                         QStringLiteral("D|2|30|") + historico}));
    EXPECT_TRUE(hook->entries().empty());
}

TEST_F(EnvioConvertidaTest, MovimentoDoCupomAbertoNaoEstornaNada)
{
    const int id = convertida(false);
    auto ctx = contexto();
    auto hook = test::RecordingMessageHook::install();
    EXPECT_TRUE(pos::EnviaDocumento(linha(id), ctx));
    EXPECT_EQ(status(id), QStringLiteral("100"));
    // Movement 500 has not been closed, so its cash was not posted yet and there is nothing to
    // reverse.
    EXPECT_TRUE(movimentos().isEmpty());
}

// In Santa Catarina "Enviar" of a document converted from coupons brings the day's stock registers up to date
// before it is sent; the till's own sale is sent without them.
TEST_F(EnvioConvertidaTest, EmSantaCatarinaAConvertidaAtualizaOEstoqueDoDiaAntesDeEnviar)
{
    test::AplicacaoAcoes();
    const test::EstoqueDoDiaDeTeste estoque(loja());
    // The day count must start at 0, or the later checks for 0 and 1 would prove nothing.
    ASSERT_EQ(estoque.dias(), 0);
    const int propria = gravaVenda();
    const int convertidaId = convertida(false);
    const auto janela = vendasEmitidas(QStringLiteral("SC"));
    pos::TFormVendasEmitidas &j = *janela;
    auto *enviar = j.findChild<platform::ui::TImageButton *>(QStringLiteral("ImageButtonEnviar"));
    ASSERT_NE(enviar, nullptr);
    auto hook = test::RecordingMessageHook::install();

    // The till's own sale goes first on purpose: once the converted one has updated the registers,
    // the count could no longer show that this send left them alone.
    ASSERT_TRUE(j.Lista().locate(QStringLiteral("ID_NFVENDA"), propria));
    QTest::mouseClick(enviar, Qt::LeftButton);
    EXPECT_EQ(status(propria), QStringLiteral("100"));
    // Looks for the one notice instead of comparing the list, so other messages of the send do not
    // matter.
    EXPECT_FALSE(hook->texts().contains(test::kAvisoPrimeiroDocumentoDoDia));
    EXPECT_EQ(estoque.dias(), 0);
    hook->clear();

    ASSERT_TRUE(j.Lista().locate(QStringLiteral("ID_NFVENDA"), convertidaId));
    QTest::mouseClick(enviar, Qt::LeftButton);
    const QStringList textos = hook->texts();
    // At least two, as the send may add messages of its own after these; it also guards the two
    // indexed reads below.
    ASSERT_GE(textos.size(), 2) << textos.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(textos[0], test::kAvisoPrimeiroDocumentoDoDia);
    EXPECT_EQ(textos[1], QStringLiteral("Atualização das tabelas realizada com sucesso."));
    EXPECT_EQ(estoque.dias(), 1);
    EXPECT_EQ(status(convertidaId), QStringLiteral("100"));
}

TEST_F(EnvioConvertidaTest, SegundoLancamentoQueFalhaNaoDeixaOPrimeiro)
{
    const int id = convertida(true);
    // Created before the trigger that names it, and dropped after it, because the database does
    // not let go of an exception still in use.
    Executa(loja(), QStringLiteral("create exception E_TESTE_MOVDIARIO 'debito recusado'"));
    // Only the debit is refused. The credit is let through, so an empty list of movements later
    // shows that the two postings stand or fall together.
    Executa(loja(), QStringLiteral("create trigger TR_TESTE_MOVDIARIO for TB_MOVDIARIO before insert as begin if "
                                   "(new.TIP_MOVTO = 'D') then exception E_TESTE_MOVDIARIO; end"));
    auto hook = test::RecordingMessageHook::install();
    auto ctx = contexto();
    // The result is kept in a variable so that the trigger and the exception are dropped before
    // any check is made.
    const bool enviada = pos::EnviaDocumento(linha(id), ctx);
    Executa(loja(), QStringLiteral("drop trigger TR_TESTE_MOVDIARIO"));
    Executa(loja(), QStringLiteral("drop exception E_TESTE_MOVDIARIO"));
    // The failed reversal does not undo the send: the document stays authorised and the user is
    // asked to reverse the amount by hand.
    EXPECT_TRUE(enviada);
    EXPECT_EQ(status(id), QStringLiteral("100"));
    EXPECT_TRUE(movimentos().isEmpty());
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Erro ao estornar o valor de '30,00'referente ao documento de Pré Venda "
                                         "Gerencial nº %1\r\rPor favor, efetue o estorno manual no Caixa.")
                              .arg(id)});
}

TEST_F(EnvioDocumentoTest, ConsultarDigestPoeOXMLDeLadoEConsulta)
{
    const int id = gravaVenda();
    test::SefazAuthorisationScript script;
    script.nfceCsc = kCSCEnvio;
    script.keyStatus[chave(id)] = 999;
    sefaz->authorisation(script);
    {
        auto hook = test::RecordingMessageHook::install();
        try {
            // Sent directly and not through EnviaDocumento, which would undo the rejection; here
            // 999 has to stay recorded. An exception is accepted, since the status check below
            // decides whether the setup worked.
            nfce()->EnviarNFCe(id);
        } catch (const std::exception &) {
        }
    }
    ASSERT_EQ(status(id), QStringLiteral("999"));
    const QString arquivo = pos::CaminhoArquivoNFCe(pastaXML(), chave(id));
    ASSERT_TRUE(QFile::exists(arquivo)) << arquivo.toStdString();
    // The this-> is needed because the local path of the same name hides the fixture's method. The
    // bytes are kept to compare with the renamed file.
    const QByteArray antes = this->arquivo(chave(id));
    // Cuts the last 8 characters, the length of "-nfe.xml", and puts the new ending in their
    // place, so KEY-nfe.xml becomes KEY-nfe-ant.xml.
    const QString anterior = arquivo.left(arquivo.size() - 8) + QStringLiteral("-nfe-ant.xml");

    auto ctx = contexto();
    auto hook = test::RecordingMessageHook::install();
    // A final status is left alone: nothing moved, nothing asked.
    pos::TLinhaDocumento autorizada = linha(id);
    // Only the row says 100 while the database still says 999, so the decision is taken on the
    // row.
    autorizada.status = QStringLiteral("100");
    const auto pedidosAntes = sefaz->requests().size();
    EXPECT_FALSE(pos::ConsultaDigest(autorizada, ctx, pastaXML()));
    EXPECT_TRUE(QFile::exists(arquivo));
    EXPECT_EQ(sefaz->requests().size(), pedidosAntes);

    EXPECT_TRUE(pos::ConsultaDigest(linha(id), ctx, pastaXML()));
    EXPECT_FALSE(QFile::exists(arquivo));
    QFile f(anterior);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Same content under the new name: the file was set aside, not written anew.
    EXPECT_EQ(f.readAll(), antes);
    // Counts the whole test, so neither the direct send nor the refused call made a query.
    EXPECT_EQ(consultas(), 1);
    EXPECT_NE(status(id), QStringLiteral("999"));

    // A CF-e has no such option.
    pos::TLinhaDocumento cfe = linha(id);
    // Everything but the model is as in the NFC-e accepted before, so the model alone causes the
    // refusal.
    cfe.modelo = QStringLiteral("59");
    hook->clear();
    EXPECT_FALSE(pos::ConsultaDigest(cfe, ctx, pastaXML()));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Opção não disponível para CFe SAT")});
}
