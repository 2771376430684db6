// The NF-e of the fixture sale sent to the tax-authority stand-in, with its outcome in the database, the
// copies, the document archive and the guidance; the cancellation, the situation query and the voiding.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "../../platform/xml/certificado_teste.h"
#include "backoffice/registrations/prices/cashback_programmes.h"
#include "fiscal/dfe/ssl_xmlsec.h"
#include "fiscal/issuing/cancela_nfe.h"
#include "fiscal/issuing/configura_componente_nfe.h"
#include "fiscal/issuing/consulta_situacao_nfe.h"
#include "fiscal/issuing/desfecho_nfe.h"
#include "fiscal/issuing/gera_nfe.h"
#include "fiscal/issuing/inutiliza_numero_nfe.h"
#include "fiscal/nfe/nota_fiscal.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "platform/core/program_folder.h"
#include "platform/core/scramble.h"
#include "platform/core/sleeper.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ini/ini_file.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/em_uso_outra_estacao.h"
#include "shared/routines/errors/fiscal_register_control.h"
#include "shared/routines/finance/cancela_nota_fiscal.h"
#include "shared/routines/finance/cashback.h"
#include "shared/routines/finance/cashback_manual.h"
#include "standins/https_standin.h"
#include "standins/sefaz_standin.h"
#include "standins/test_pki.h"
#include "support/account_balances.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"
#include "support/write_transaction_guard.h"
#include "venda_fixture.h"

using namespace tavil;
using namespace tavil::fiscal;
using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

#include "transmissao_nfe_fixture.h"

using tavil::test::issuing::TransmissaoNFe;

// Follows one authorisation through its traces: status, stock, registers, log copies and archive.
// It runs first in homologation, then in production, where the stock moves as well.
TEST_F(TransmissaoNFe, AutorizadaEmHomologacaoEProducao)
{
    for (const bool producao : {false, true}) {
        SCOPED_TRACE(producao ? "producao" : "homologacao");
        if (producao) {
            TearDown();
            SetUp();
            parametro("NFE-AMBIENTE", "1");
        }
        auto hook = test::RecordingMessageHook::install();
        const QString resultado = emite();
        // An ordinary authorisation is silent; the dialogs' text is printed if one appears.
        EXPECT_TRUE(hook->texts().isEmpty()) << qPrintable(hook->texts().join(QLatin1Char('\n')));
        EXPECT_EQ(nfe("STATUS"), QStringLiteral("100"));
        // The returned text is the status and the authority's description joined by " - ", the
        // same description that was stored.
        EXPECT_EQ(resultado, QStringLiteral("100 - ") + nfe("STATUS_DES"));
        EXPECT_FALSE(nfe("RECIBO").isEmpty());
        EXPECT_FALSE(nfe("PROTOCOLO").isEmpty());
        EXPECT_FALSE(nfe("DATA_HORA").isEmpty());
        // The sale takes 2 of the 10 units in production; in homologation nothing leaves the
        // stock.
        EXPECT_EQ(estoque(11), producao ? QStringLiteral("8") : QStringLiteral("10"));
        EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_J1_PAF where ID_NFVENDA = 100")),
                  QStringLiteral("1"));
        // The NF-e's register rows carry their integrity keys, and the keys check against the register views.
        EXPECT_FALSE(valor(QStringLiteral("select CHAVE from TB_J1_PAF where ID_NFVENDA = 100")).isEmpty());
        // Compares the keyed register lines with the sale's item lines, so a missing line and a
        // line without its key both show. The coalesce makes a null key count as an empty one.
        EXPECT_EQ(
            valor(QStringLiteral("select count(*) from TB_J2_PAF J join TB_NFV_ITEM I on I.ID_NFVITEM = "
                                 "J.ID_NFVITEM where I.ID_NFVENDA = 100 and coalesce(J.CHAVE, '') <> ''")),
            valor(QStringLiteral("select count(*) from TB_NFV_ITEM where ID_NFVENDA = 100")));
        {
            Transaction t(*shared::ConexaoPrincipal);
            // Each register is read through its view, and TrataChavePAFDaConsulta in checking mode
            // compares the row's key with the row's contents.
            for (const auto &[tipo, sql] :
                 {std::pair{"J1", "select * from V_CUPOM_PAF_J1 where ID_MODULO = 5 and ID = 100"},
                  std::pair{"J2", "select * from V_CUPOM_PAF_J2 where ID_MODULO = 5 and ID_DOC = 100"}}) {
                Query q(*shared::ConexaoPrincipal, QString::fromLatin1(sql), &t);
                int linhas = 0;
                for (q.open(); !q.eof(); q.next(), ++linhas)
                    EXPECT_TRUE(shared::TrataChavePAFDaConsulta(shared::ConexaoPrincipal, QLatin1String(tipo),
                                                                q, shared::kModoConfere))
                        << tipo;
                // Without this an empty view would pass, since the loop above would have checked
                // nothing.
                EXPECT_GT(linhas, 0) << tipo;
            }
        }
        const QString chave = nfe("ID_NFE");
        // The document's copy is named by its access key, while the authorised copy is named by
        // the protocol number.
        const QString copia = pasta + QStringLiteral("/log/") + chave + QStringLiteral("-nfe.xml");
        EXPECT_TRUE(QFile::exists(copia));
        EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/log/") + nfe("PROTOCOLO") +
                                  QStringLiteral("_v04.00-procNFe.xml")));
        // The send to the archive runs in the background, so the stamp has to be awaited before
        // the requests are counted.
        ASSERT_TRUE(esperaCarimbo());
        const auto pedidos = arquivo.requests();
        ASSERT_EQ(pedidos.size(), producao ? 2u : 1u);
        const auto &p = pedidos.back();
        EXPECT_EQ(p.path, producao ? QByteArray("/prod/rpc/v1/tavil.send-xml")
                                   : QByteArray("/homolog/rpc/v1/tavil.send-xml"));
        QFile f(copia);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Kept for the comparison with the first part the archive received, which must be this
        // copy byte for byte.
        const QByteArray bytes = f.readAll();
        // the log's copies hold the document's file byte for byte, with its permissions, and no
        // temporary file is left beside them
        {
            const QString documento =
                pasta + QStringLiteral("/log/NFe/") + chave + QStringLiteral("-nfe.xml");
            const QString protocolada =
                pasta + QStringLiteral("/log/") + nfe("PROTOCOLO") + QStringLiteral("_v04.00-procNFe.xml");
            for (const QString &c : {copia, protocolada}) {
                QFile d(documento), cc(c);
                ASSERT_TRUE(d.open(QIODevice::ReadOnly));
                ASSERT_TRUE(cc.open(QIODevice::ReadOnly));
                EXPECT_EQ(cc.readAll(), d.readAll()) << qPrintable(c);
                EXPECT_EQ(cc.permissions(), d.permissions()) << qPrintable(c);
            }
            // Names that begin with a dot are hidden on Unix, so QDir::Hidden is needed for a
            // leftover to be listed at all.
            EXPECT_TRUE(QDir(pasta + QStringLiteral("/log"))
                            .entryList(QDir::Files | QDir::Hidden)
                            .filter(QStringLiteral(".copia-"))
                            .isEmpty());
        }
        // The archive gets a form of four parts; the first carries the document with its protocol
        // and the last the access key.
        ASSERT_EQ(p.parts.size(), 4u);
        EXPECT_TRUE(p.parts[0].data.contains("<nfeProc"));
        EXPECT_EQ(p.parts[0].data, bytes);
        EXPECT_EQ(p.parts[3].name, QByteArray("docKey"));
        EXPECT_EQ(p.parts[3].data, chave.toUtf8());

        // Issued again: refused as processed, nothing sent.
        hook->clear();
        EXPECT_TRUE(emite().isEmpty());
        EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Selecione uma nota fiscal não processada")});
        // With the stored status lost, the authorised file on disk still stops a new issue.
        hook->clear();
        executa(QStringLiteral("update TB_NFE set STATUS = null where ID_NFVENDA = 100"));
        EXPECT_TRUE(emite().isEmpty());
        EXPECT_EQ(hook->texts(),
                  QStringList{QStringLiteral("Arquivo XML desta nota já criado. \rnão é possivel "
                                             "efetuar esse procedimento - Cód. Status - 100")});
        // Neither refused attempt reached the archive: the count is the one from before them.
        EXPECT_EQ(arquivo.requests().size(), producao ? 2u : 1u);
        // Clears the stamp so that the next pass waits for its own send instead of finding this
        // one.
        executa("update TB_NFVENDA set ENVIO_API = null");
    }
}

// Building and sending the document sign it once: the send keeps the signature the build made.
TEST_F(TransmissaoNFe, CadaDocumentoEmitidoEAssinadoUmaVez)
{
    auto hook = test::RecordingMessageHook::install();
    // The counter is static and earlier tests have moved it, so only the difference counts.
    const quint64 antes = TDFeSSLXmlSec::AssinaturasFeitas();
    const QString resultado = emite();
    EXPECT_TRUE(hook->texts().isEmpty()) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(nfe("STATUS"), QStringLiteral("100"));
    EXPECT_EQ(resultado, QStringLiteral("100 - ") + nfe("STATUS_DES"));
    // One more than before: a second signature at sending time would make it two.
    EXPECT_EQ(TDFeSSLXmlSec::AssinaturasFeitas(), antes + 1);
}

// A reply that comes too late leaves the note authorised at the authority and unknown to the
// store. The next issue has to recover that authorisation, not make a second one.
TEST_F(TransmissaoNFe, RespostaPerdidaEDepoisDuplicidadeConsultadaSemPerguntar)
{
    parametro("NFE-AMBIENTE", "1");
    test::SefazAnswer lenta;
    // Longer than the 2000 set in NFE-TIMEOUT, so the program gives up while the authority still
    // handles the document.
    lenta.delayMs = 4000;
    // Answers are taken in order: the first send gets the slow one and the second send the
    // ordinary one.
    s_sefaz->script(QStringLiteral("NFeAutorizacao4"), {lenta, test::SefazAnswer{}});
    auto hook = test::RecordingMessageHook::install();
    EXPECT_TRUE(emite().isEmpty());
    ASSERT_EQ(hook->texts().size(), 1) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_TRUE(
        hook->texts().front().contains(QStringLiteral("Sistema sem resposta dos servidores da Sefaz.")));
    // The outcome is not known yet, so the stock must still be whole.
    EXPECT_EQ(estoque(11), QStringLiteral("10"));

    // Issued again: the authority holds this very document (204); its situation is queried without a
    // question and the invoice is authorised with the first send's protocol.
    hook->clear();
    // Recovered through the query, the result is the bare code, without the description a direct
    // authorisation adds.
    EXPECT_EQ(emite(), QStringLiteral("100"));
    EXPECT_TRUE(hook->entries().empty()) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    // The last request being the query shows that the duplicate answer was followed up and that
    // nothing was sent after it.
    EXPECT_EQ(s_sefaz->requests().back().service, QStringLiteral("NFeConsultaProtocolo4"));
    EXPECT_EQ(nfe("STATUS"), QStringLiteral("100"));
    EXPECT_FALSE(nfe("PROTOCOLO").isEmpty());
    // Taken once although the note was issued twice: 10 less 2 for product 11, and 10 less 1 for
    // product 12.
    EXPECT_EQ(estoque(11), QStringLiteral("8"));
    EXPECT_EQ(estoque(12), QStringLiteral("9"));
    // The fiscal registers, once, as for an authorisation answered at once.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_J1_PAF where ID_NFVENDA = 100")),
              QStringLiteral("1"));
    EXPECT_FALSE(valor(QStringLiteral("select CHAVE from TB_J1_PAF where ID_NFVENDA = 100")).isEmpty());
}

// Walks a cancellation from local refusal through the authority's refusal to acceptance;
// production is used so the return of the stock can be seen.
TEST_F(TransmissaoNFe, CancelamentoJustificativaLoteEEstoque)
{
    parametro("NFE-AMBIENTE", "1");
    auto hook = test::RecordingMessageHook::install();
    ASSERT_TRUE(emite().startsWith(QStringLiteral("100")));
    ASSERT_EQ(estoque(11), QStringLiteral("8"));
    hook->clear();
    auto &c = *shared::ConexaoPrincipal;
    // The two lengths lie just outside the accepted range of 15 to 255, one at each end.
    for (const int tamanho : {14, 256}) {
        hook->clear();
        EXPECT_FALSE(CancelaNFe(c, 100, QString(tamanho, QLatin1Char('a')), TfscModeloDF::moNFe));
        EXPECT_EQ(hook->texts(),
                  QStringList{QStringLiteral(
                      "A Justificativa deve possuir no mínimo 15 e no máximo 255 caracteres.")});
    }
    // The length is checked before any event is sent.
    EXPECT_TRUE(s_sefaz->eventLog().empty());

    // A rejected try stores nothing and the next one keeps sequence 1.
    test::SefazEventScript recusa;
    // The script refuses events for this note's key alone, with status 573, until it is cleared.
    recusa.keyStatus[nfe("ID_NFE")] = 573;
    s_sefaz->events(recusa);
    EXPECT_FALSE(CancelaNFe(c, 100, QStringLiteral("Cliente desistiu da compra"), TfscModeloDF::moNFe));
    s_sefaz->events({});
    hook->clear();
    EXPECT_TRUE(CancelaNFe(c, 100, QStringLiteral("Venda cancelada"), TfscModeloDF::moNFe)); // 15 characters
    const auto log = s_sefaz->eventLog();
    // Both tries reached the authority, so the last two log entries are the refused one and the
    // accepted one.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.back().sequence, 1);
    EXPECT_EQ(log[log.size() - 2].sequence, 1);
    // No where clause is needed: SetUp emptied the table, and the refused try stored no row.
    const QString idCancela = valor(QStringLiteral("select ID_CANCELA from TB_NFE_CANC"));
    // The batch number is the year followed by the cancellation's id, filled with zeros on the
    // left to six digits: id 7 in 2025 gives 2025000007.
    EXPECT_EQ(valor(QStringLiteral("select ID_LOTE from TB_NFE_CANC")),
              QString::number(QDate::currentDate().year()) + idCancela.rightJustified(6, QLatin1Char('0')));
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_NFE_CANC")), QStringLiteral("135"));
    EXPECT_EQ(nfe("STATUS"), QStringLiteral("135"));
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_NFVENDA where ID_NFVENDA = 100")),
              QStringLiteral("C"));
    // The 2 units the sale took are back, from 8 to 10.
    EXPECT_EQ(estoque(11), QStringLiteral("10"));
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Nota Fiscal cancelada com sucesso.")));
    // The event went to the archive, which stamps the cancellation's row.
    for (int i = 0; i < 600 && EnviosXmlEmAndamento() > 0; ++i)
        QThread::msleep(50);
    // The stamp is written when the background send ends, hence the wait above; read earlier, the
    // column could still be null.
    EXPECT_FALSE(valor(QStringLiteral("select ENVIO_API from TB_NFE_CANC")).isEmpty());
}

// The cash-back the sale earned, spent by the customer elsewhere, refuses the NF-e's cancellation before the
// event is sent: once the authority accepts, the store's books must record it, and taking back what the sale
// earned would leave the customer's cash-back below zero. Nothing is sent and nothing moves; once the
// customer holds it again the cancellation goes through and takes it back.
TEST_F(TransmissaoNFe, CashbackDaVendaJaGastoRecusaOCancelamentoAntesDoEvento)
{
    auto hook = test::RecordingMessageHook::install();
    ASSERT_TRUE(emite().startsWith(QStringLiteral("100")));
    backoffice::TCashbackCadastro cadastro;
    cadastro.DESCRICAO = QStringLiteral("Fidelidade da NF-e");
    cadastro.FATOR = int(shared::tocash_Cashback);
    cadastro.BASE_CALC = 0;
    // A rate of 10 per cent on a sale of 100,00 earns 10,00, the amount spent and credited again
    // below.
    cadastro.PERC_CASHBACK = platform::Currency(10);
    const int programa = backoffice::GravaCashback(loja(), cadastro);
    ASSERT_GT(programa, 0);
    // Links customer 1 to the programme; the last line of the test takes the link off again, as
    // the database is shared with other tests.
    executa(QStringLiteral("update TB_CLIENTE set ID_CASHBACK = %1 where ID_CLIENTE = 1").arg(programa));
    // Taken before any cash-back moves: the balance has to be back at this point after the
    // cancellation.
    const test::SaldosContas antes = test::FotografaSaldos(loja());
    // earned by the sale (10 % of 100,00), as its save earns it; then spent at the cash-back window
    shared::TCashbackCliGravacao ganho(&loja());
    ganho.id_cliente = 1;
    ganho.id_cashback = programa;
    ganho.id_nfvenda = 100;
    ganho.obs = QStringLiteral("NF-e 123");
    ganho.Gera_CashbackCli_Venda(false, platform::Currency(100), platform::Currency(100),
                                 {{1, QString(), platform::Currency(100), true}}, platform::Currency());
    auto cashbackAntes = antes.cashback;
    ASSERT_EQ(test::FotografaSaldos(loja()).cashback.at(1) - cashbackAntes[1], platform::Currency(10));
    shared::LancamentoCashbackManual gasto;
    gasto.idCliente = 1;
    gasto.idCashback = programa;
    // A debit of the full 10,00 the sale earned brings the customer's gain to zero, leaving
    // nothing for a cancellation to take back.
    gasto.debito = true;
    gasto.valor = platform::Currency(10);
    gasto.obs = QStringLiteral("Usado no balcão");
    ASSERT_TRUE(shared::GravaLancamentoCashback(loja(), gasto));
    // Includes the spending, so the comparison after the refusal shows only what the refused
    // cancellation itself might have changed.
    const test::SaldosContas gastou = test::FotografaSaldos(loja());

    auto &c = *shared::ConexaoPrincipal;
    hook->clear();
    // The refusal is the store's own: the authority would accept the event, so the balance has to
    // be examined before sending.
    EXPECT_FALSE(CancelaNFe(c, 100, QStringLiteral("Cliente desistiu da compra"), TfscModeloDF::moNFe));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "O cashback que a venda deu ao cliente (10,00) já foi usado: o saldo "
                                 "disponível é 0,00.\rCancele antes a venda em que esse cashback foi "
                                 "gasto.")});
    EXPECT_TRUE(s_sefaz->eventLog().empty());
    EXPECT_EQ(nfe("STATUS"), QStringLiteral("100"));
    // Compares the balances before and after the refusal, to show that no part of the cancellation
    // was booked.
    EXPECT_EQ(test::TextoDiferencas(gastou, test::FotografaSaldos(loja())), "");

    // the customer holds it again (a credit at the cash-back window): cancelled, what the sale earned taken
    // back
    gasto.debito = false;
    gasto.obs = QStringLiteral("Devolvido no balcão");
    gasto.diasValidade = 30;
    ASSERT_TRUE(shared::GravaLancamentoCashback(loja(), gasto))
        << hook->texts().join(QLatin1Char('|')).toStdString();
    hook->clear();
    EXPECT_TRUE(CancelaNFe(c, 100, QStringLiteral("Cliente desistiu da compra"), TfscModeloDF::moNFe))
        << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(nfe("STATUS"), QStringLiteral("135"));
    // Earned 10, spent 10, credited 10 and taken back 10: the customer ends where the test began.
    EXPECT_EQ(test::FotografaSaldos(loja()).cashback.at(1), cashbackAntes[1]);
    executa(QStringLiteral("update TB_CLIENTE set ID_CASHBACK = null where ID_CLIENTE = 1"));
}

// The authority accepts the cancellation but the store fails to record it; a later situation query
// has to bring the books into line.
TEST_F(TransmissaoNFe, CancelamentoSemGravarEDepoisConsultaAcerta)
{
    parametro("NFE-AMBIENTE", "1");
    auto hook = test::RecordingMessageHook::install();
    ASSERT_TRUE(emite().startsWith(QStringLiteral("100")));
    // the sale invoices' list shows the status the authority gave, which its colour and entries follow
    const QString statusNaLista = QStringLiteral("select STATUS_NFE from V_NFV_TOT where ID_NFVENDA = 100");
    // Read through the list's view, so the test also covers what the user sees, once now and once
    // after the query.
    EXPECT_EQ(valor(statusNaLista), QStringLiteral("100"));
    // Makes the insert of the cancellation row fail with the exception SetUp created, after the
    // authority has already accepted the event. The statement begins with create, so executa()
    // runs it directly.
    executa("create or alter trigger TG_TESTE_CANC for TB_NFE_CANC before insert as begin "
            "exception E_TESTE_CANC; end");
    hook->clear();
    auto &c = *shared::ConexaoPrincipal;
    const bool aceito = CancelaNFe(c, 100, QStringLiteral("Cliente desistiu da compra"), TfscModeloDF::moNFe);
    // Dropped before the checks, so that neither the query below nor a later test meets the
    // trigger.
    executa("drop trigger TG_TESTE_CANC");
    // The result tells what the authority did, not whether the store managed to save it; the
    // failed save is reported in the message.
    EXPECT_TRUE(aceito);
    EXPECT_TRUE(hook->texts().join(QLatin1Char('\n')).contains(QStringLiteral("não foi possível gravá-lo")));
    // The failed save leaves no half-done state: the note still counts as authorised and the 2
    // units are still out.
    EXPECT_EQ(nfe("STATUS"), QStringLiteral("100"));
    EXPECT_EQ(estoque(11), QStringLiteral("8"));

    QString resultado;
    ConsultaSituacaoNFe(c, nfe("ID_NFE"), 100, TfscModeloDF::moNFe, resultado);
    // The query brings 101, the status of a cancelled document, whereas the cancellation's own
    // path stores 135, the status of the event.
    EXPECT_EQ(resultado, QStringLiteral("101"));
    EXPECT_EQ(nfe("STATUS"), QStringLiteral("101"));
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_NFVENDA where ID_NFVENDA = 100")),
              QStringLiteral("C"));
    EXPECT_EQ(valor(statusNaLista), QStringLiteral("101"));
    // The query does the cancellation's remaining work too: the sale is marked 'C' and the stock
    // goes from 8 back to 10.
    EXPECT_EQ(estoque(11), QStringLiteral("10"));
}

// The other way out of a lost reply: the user asks for the situation instead of issuing again, and
// the query alone must complete the authorisation.
TEST_F(TransmissaoNFe, ConsultaDeDocumentoSemStatusGravaMovimentaEEnvia)
{
    parametro("NFE-AMBIENTE", "1");
    test::SefazAnswer lenta;
    lenta.delayMs = 4000;
    s_sefaz->script(QStringLiteral("NFeAutorizacao4"), {lenta, test::SefazAnswer{}});
    auto hook = test::RecordingMessageHook::install();
    EXPECT_TRUE(emite().isEmpty());
    // Confirms the starting point. If the slow answer had arrived in time, the query would have
    // nothing to complete.
    ASSERT_TRUE(nfe("STATUS").isEmpty());
    QString resultado;
    // The key is passed empty, so the sale's id is what leads to the document and its key.
    ConsultaSituacaoNFe(*shared::ConexaoPrincipal, QString(), 100, TfscModeloDF::moNFe, resultado);
    EXPECT_EQ(resultado, QStringLiteral("100"));
    EXPECT_EQ(nfe("STATUS"), QStringLiteral("100"));
    EXPECT_FALSE(nfe("PROTOCOLO").isEmpty());
    EXPECT_EQ(estoque(11), QStringLiteral("8"));
    // Awaited because the query, like an issue, hands the document to a background send.
    ASSERT_TRUE(esperaCarimbo());
    ASSERT_EQ(arquivo.requests().size(), 1u);
    // The archive receives the document joined with its protocol, though the protocol came from
    // the query and not from the send.
    EXPECT_TRUE(arquivo.requests().front().parts[0].data.contains("<nfeProc"));
}

// A key tells in its 35th digit how the note was issued. Here it is 6, after the number 000000123,
// where a normally issued note has 1; the query refuses it with a message.
TEST_F(TransmissaoNFe, ConsultaRecusaChaveDeContingencia)
{
    auto hook = test::RecordingMessageHook::install();
    executa(
        "update TB_NFE set ID_NFE = '35250311222333000181550010000001236123456780' where ID_NFVENDA = 100");
    QString resultado;
    ConsultaSituacaoNFe(*shared::ConexaoPrincipal, QString(), 100, TfscModeloDF::moNFe, resultado);
    // An empty result means that no status was obtained.
    EXPECT_TRUE(resultado.isEmpty());
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts().front().contains(
        QStringLiteral("transmitida para o servidor diferente do selecionado")));
}

// Takes the voiding through its cases in one run, each starting from the rows the one before left,
// so their order matters.
TEST_F(TransmissaoNFe, InutilizacaoDeNumeros)
{
    auto hook = test::RecordingMessageHook::install();
    auto &c = *shared::ConexaoPrincipal;
    const QString just = QStringLiteral("Numero pulado na emissao");
    executa("alter sequence GEN_TB_NFE_ID restart with 10");
    // SetUp put the next number at 130, so 131 has not been reached yet.
    EXPECT_FALSE(InutilizaNumeroNFe(c, 131, 1, 55, just, false));
    EXPECT_EQ(MensagemInutilizacao,
              QStringLiteral("Não é possível inutilizar uma nota fiscal superior a próxima."));
    EXPECT_TRUE(s_sefaz->voidingLog().empty());

    // Number 125 lies below the next one and belongs to no sale, so the voiding creates the sale
    // row itself, with STATUS 'X'.
    EXPECT_TRUE(InutilizaNumeroNFe(c, 125, 1, 55, just, false)) << qPrintable(MensagemInutilizacao);
    EXPECT_TRUE(MensagemInutilizacao.startsWith(QStringLiteral("102 - ")));
    EXPECT_TRUE(hook->texts().isEmpty()) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA where NF_NUMERO = 125 and STATUS = 'X'")),
              QStringLiteral("1"));
    EXPECT_EQ(
        valor(QStringLiteral("select N.STATUS from TB_NFE N join TB_NFVENDA V on V.ID_NFVENDA = N.ID_NFVENDA "
                             "where V.NF_NUMERO = 125")),
        QStringLiteral("102"));
    // A voiding has no access key of 44 digits; its identifier has 41: state 2, year 2, CNPJ 14,
    // model 2, series 3, first number 9 and last number 9.
    EXPECT_EQ(
        valor(QStringLiteral("select char_length(N.ID_NFE) from TB_NFE N join TB_NFVENDA V on V.ID_NFVENDA = "
                             "N.ID_NFVENDA where V.NF_NUMERO = 125")),
        QStringLiteral("41"));
    // The counter stood at 130 before the voiding; one below is expected after it.
    EXPECT_EQ(valor(QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID")), QStringLiteral("129"));
    // Homologation is recorded as 2; the test that voids in production expects 1.
    EXPECT_EQ(valor(QStringLiteral(
                  "select N.AMBIENTE from TB_NFE N join TB_NFVENDA V on V.ID_NFVENDA = N.ID_NFVENDA "
                  "where V.NF_NUMERO = 125")),
              QStringLiteral("2"));

    // Voided already at the authority (563): recorded as voided.
    executa("update TB_NFE set STATUS = null, STATUS_DES = null where ID_NFVENDA in (select ID_NFVENDA from "
            "TB_NFVENDA where NF_NUMERO = 125)");
    // The call answers false, since this request was refused, and yet the row is brought to 102
    // because the number is known to be voided.
    EXPECT_FALSE(InutilizaNumeroNFe(c, 125, 1, 55, just, false));
    EXPECT_TRUE(MensagemInutilizacao.startsWith(QStringLiteral("563 - ")))
        << qPrintable(MensagemInutilizacao);
    // Reads status and description together: the stored pair is that of an accepted voiding, not
    // the 563 just received.
    EXPECT_EQ(
        valor(QStringLiteral("select N.STATUS || ' ' || N.STATUS_DES from TB_NFE N join TB_NFVENDA V on "
                             "V.ID_NFVENDA = N.ID_NFVENDA where V.NF_NUMERO = 125")),
        QStringLiteral("102 Inutilizacao de numero homologado"));
    // An authorised NFC-e (model 65) of the same number and series is another document.
    executa(
        "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_NATOPE, ID_CLIENTE, "
        "DT_EMISSAO, TIPO_FRETE, STATUS, ENT_SAI, ID_FMAPGTO, ID_PARCELA) values (900, 129, '1', '65', 0, 0, "
        "current_date, '9', 'E', 1, 1, 1)");
    executa("insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, EMISSAO, TIPO, STATUS) values (900, 900, "
            "current_date, '1', '100')");
    // Number and series match the NFC-e just inserted, so this passes only if the model is part of
    // the comparison.
    EXPECT_TRUE(InutilizaNumeroNFe(c, 129, 1, 55, just, false)) << qPrintable(MensagemInutilizacao);
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_NFE where ID_NFVENDA = 900")),
              QStringLiteral("100"));

    // An authorised number is not sent.
    const size_t enviados = s_sefaz->voidingLog().size();
    executa("update TB_NFE set STATUS = '100' where ID_NFVENDA = 100");
    // Number 123 is that of sale 100, whose note has just been marked as authorised.
    EXPECT_FALSE(InutilizaNumeroNFe(c, 123, 1, 55, just, false));
    EXPECT_EQ(MensagemInutilizacao, QStringLiteral("Nota Fiscal lançada ou já inutilizada!"));
    // The count is unchanged, so the refusal came before the request was sent.
    EXPECT_EQ(s_sefaz->voidingLog().size(), enviados);

    // A sale row "E" is cancelled before it becomes the voided one.
    executa("update TB_NFE set STATUS = null where ID_NFVENDA = 100");
    // Makes sale 100 an issued outgoing sale, the state in which it has to be cancelled first.
    executa("update TB_NFVENDA set STATUS = 'E', ENT_SAI = 1 where ID_NFVENDA = 100");
    const QString auditoria =
        QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where DESCRICAO starting with "
                       "'Cancelamento NFVENDA'");
    // The audit table may hold rows from earlier tests, so the count is compared with the one
    // taken here.
    const int antes = valor(auditoria).toInt();
    EXPECT_TRUE(InutilizaNumeroNFe(c, 123, 1, 55, just, false)) << qPrintable(MensagemInutilizacao);
    EXPECT_EQ(valor(auditoria).toInt(), antes + 1);
    // The final status is 'X' and not the 'C' of a cancelled sale: the voiding writes its mark
    // after the cancellation.
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_NFVENDA where ID_NFVENDA = 100")),
              QStringLiteral("X"));
    EXPECT_EQ(nfe("STATUS"), QStringLiteral("102"));
}

// A number voided in production is recorded in production: the issuer's list of that environment shows it.
TEST_F(TransmissaoNFe, InutilizacaoGravaOAmbienteEmQueFoiFeita)
{
    // The parameter decides where the voiding is sent and has to be what the row records as well.
    parametro("NFE-AMBIENTE", "1");
    auto hook = test::RecordingMessageHook::install();
    auto &c = *shared::ConexaoPrincipal;
    ASSERT_TRUE(InutilizaNumeroNFe(c, 125, 1, 55, QStringLiteral("Numero pulado na emissao"), false))
        << qPrintable(MensagemInutilizacao);
    EXPECT_EQ(valor(QStringLiteral(
                  "select N.AMBIENTE from TB_NFE N join TB_NFVENDA V on V.ID_NFVENDA = N.ID_NFVENDA "
                  "where V.NF_NUMERO = 125")),
              QStringLiteral("1"));
}

// The NFC-e model's cancellation reads the NFC-e documents: an NF-e (model 55) is not one of them, so
// nothing is sent for it.
TEST_F(TransmissaoNFe, CancelamentoDaNFCeSoLeDocumentosDoModelo65)
{
    parametro("NFE-AMBIENTE", "1");
    auto hook = test::RecordingMessageHook::install();
    // The note is authorised as model 55, so the refusal below can come only from the model asked
    // for.
    ASSERT_TRUE(emite().startsWith(QStringLiteral("100")));
    hook->clear();
    auto &c = *shared::ConexaoPrincipal;
    EXPECT_FALSE(CancelaNFe(c, 100, QStringLiteral("Cliente desistiu da compra"), TfscModeloDF::moNFCe));
    // The message is that of a note not authorised: in the search for model 65 this sale has no
    // document.
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Nota Fiscal não autorizada, não é possivel cancelar")});
    EXPECT_TRUE(s_sefaz->eventLog().empty());
    EXPECT_EQ(nfe("STATUS"), QStringLiteral("100"));
    // The sale itself must be left alone as well as its note.
    EXPECT_NE(valor(QStringLiteral("select STATUS from TB_NFVENDA where ID_NFVENDA = 100")),
              QStringLiteral("C"));
}

namespace {

// Records every dialog and answers questions through a function (so a test can change the authority's
// script when the user is asked).
class GanchoRoteirizado : public platform::MessageHook
{
public:
    QStringList textos;
    // Called with the question's text and returns the answer. When it is empty, questions are
    // answered with yes.
    std::function<int(const QString &)> aoPerguntar;
    void showMessage(const QString &text, platform::MessageKind, const QString &) override
    {
        // Checked at the moment the dialog opens, since that is when an open write transaction
        // would keep other stations waiting on the user.
        test::ConfereSemTransacaoDeEscrita(text, false);
        textos << text;
    }
    int ask(const QString &text, const QString &, int) override
    {
        // The second argument tells the check that this is a question, where showMessage passes
        // false.
        test::ConfereSemTransacaoDeEscrita(text, true);
        textos << text;
        return aoPerguntar ? aoPerguntar(text) : int(platform::AnswerYes);
    }
};

} // namespace

// Runs one issue for each status and checks what follows from it: a question and a new send, a
// cancellation, a wait, or corrected dates.
TEST_F(TransmissaoNFe, RejeicoesComSuasOrientacoes)
{
    struct Caso
    {
        const char *nome;
        int status;
    };
    for (const Caso &caso : {Caso{"intermediador_434", 434}, Caso{"denegada_302", 302},
                             Caso{"processando_105", 105}, Caso{"data_hora_703", 703}}) {
        SCOPED_TRACE(caso.nome);
        // Each case needs the sale unissued and an authority without memory of the one before; the
        // test object itself stays the same.
        TearDown();
        SetUp();
        auto gancho = std::make_shared<GanchoRoteirizado>();
        // Installed by hand because the answers are scripted; the previous hook is kept to be put
        // back at the end of the case.
        auto anteriorGancho = platform::installMessageHook(gancho);
        QString chave;
        {
            // The document is built once just to learn its key, which the refusal script is
            // indexed by. It works because emite() below arrives at the same key. The braces end
            // this generator before the real issue starts.
            TGeraNFe g(*shared::ConexaoPrincipal, 100, TfscModeloDF::moNFe, false);
            ASSERT_TRUE(g.Executa());
            chave = g.Chave();
        }
        test::SefazAuthorisationScript roteiro;
        // Status 105 is not a refusal of a key but a state of the batch: the authority goes on
        // saying "processing" for 20 rounds, more than the program asks for.
        if (caso.status == 105)
            roteiro.processingRounds = 20;
        else
            roteiro.keyStatus[chave] = caso.status;
        s_sefaz->authorisation(roteiro);
        // Answering yes also clears the script, so the send that follows the question is accepted.
        if (caso.status == 434)
            gancho->aoPerguntar = [this](const QString &) {
                s_sefaz->authorisation({});
                return int(platform::AnswerYes);
            };
        const QString resultado = emite();
        const QString textos = gancho->textos.join(QStringLiteral("\n---\n"));
        // Counts the authorisation requests, to tell a note sent once from one sent again.
        size_t envios = 0;
        for (const auto &r : s_sefaz->requests())
            envios += r.service == QLatin1String("NFeAutorizacao4") ? 1 : 0;
        switch (caso.status) {
        case 434:
            EXPECT_TRUE(resultado.startsWith(QStringLiteral("100 - "))) << qPrintable(textos);
            // The yes is remembered as a parameter of the store, beyond this note.
            EXPECT_EQ(
                shared::LeParametro(*shared::ConexaoPrincipal, QStringLiteral("NFE_DADOS_INTERMEDIADOR")),
                QStringLiteral("S"));
            EXPECT_EQ(nfe("STATUS"), QStringLiteral("100"));
            // One send refused with 434 and one accepted after the answer.
            EXPECT_EQ(envios, 2u);
            break;
        case 302:
            EXPECT_TRUE(resultado.isEmpty());
            // A denied note keeps its status, but its sale cannot go on and is cancelled, with the
            // usual message of a cancellation.
            EXPECT_EQ(nfe("STATUS"), QStringLiteral("302"));
            EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_NFVENDA where ID_NFVENDA = 100")),
                      QStringLiteral("C"));
            EXPECT_TRUE(gancho->textos.contains(QStringLiteral("Nota Fiscal cancelada com sucesso.")))
                << qPrintable(textos);
            break;
        case 105:
            EXPECT_TRUE(resultado.isEmpty());
            EXPECT_EQ(nfe("STATUS"), QStringLiteral("105"));
            // The receipt has to be stored although there is no outcome, since the note is still
            // to be looked up later.
            EXPECT_FALSE(nfe("RECIBO").isEmpty());
            EXPECT_EQ(gancho->textos.last(),
                      QStringLiteral("Nota enviada para a Sefaz encontra-se em processo de "
                                     "autorização.\r Aguarde e consulte a NFe mais tarde.\r"))
                << qPrintable(textos);
            // The fixture's sleeper counted the pauses between the questions, which shows that the
            // program spaced them out.
            EXPECT_GT(pausas, 0);
            break;
        case 703:
            EXPECT_TRUE(resultado.isEmpty());
            // The note is not sent again by itself; the sale is only given new dates for the next
            // attempt.
            EXPECT_EQ(envios, 1u);
            EXPECT_EQ(nfe("STATUS"), QStringLiteral("703"));
            EXPECT_NE(nfe("HR_EMISSAO"), QStringLiteral("10:30:00"));
            // The date is taken from the server through the one-row table RDB$DATABASE, so both
            // sides come from the same clock and in the same format.
            EXPECT_EQ(valor(QStringLiteral("select DT_EMISSAO from TB_NFVENDA where ID_NFVENDA = 100")),
                      valor(QStringLiteral("select current_date from RDB$DATABASE")));
            EXPECT_EQ(valor(QStringLiteral("select DT_SAIDA from TB_NFVENDA where ID_NFVENDA = 100")),
                      valor(QStringLiteral("select current_date from RDB$DATABASE")));
            ASSERT_EQ(gancho->textos.size(), 1) << qPrintable(textos);
            EXPECT_TRUE(gancho->textos.front().startsWith(
                QStringLiteral("Rejeição: Data-Hora de emissão posterior")));
            break;
        }
        // The scripted hook may hold the address of this test object, so it must not stay
        // installed past the case.
        platform::installMessageHook(anteriorGancho);
    }
}

// The sale's document with an item's NCM of nine digits (which the schema library's pattern engine lets
// pass "[0-9]{2}|[0-9]{8}" and the authority refuses): the schema check refuses it before it is sent, the
// message naming the field; nothing reaches the authority and nothing is recorded as authorised.
TEST_F(TransmissaoNFe, NCMDeNoveDigitosRecusadoAntesDoEnvioComOCampoNomeado)
{
    auto hook = test::RecordingMessageHook::install();
    QString resultado;
    {
        // The generator is driven step by step instead of through emite(), because the document
        // has to be altered between the building and the sending.
        TGeraNFe g(*shared::ConexaoPrincipal, 100, TfscModeloDF::moNFe, false);
        g.EncaminhaErros = true;
        ASSERT_TRUE(g.Executa()) << qPrintable(hook->texts().join(QLatin1Char('\n')));
        NotaFiscal &nota = g.Componente().NotasFiscais.Items(0);
        nota.NFe().Det.Items(0).Prod.NCM = QStringLiteral("940360001");
        // Changing the object does not alter the XML already built, so it is generated again; the
        // next line makes sure the nine digits are really in it.
        nota.GerarXML();
        ASSERT_TRUE(nota.XMLOriginal().contains(QStringLiteral("<NCM>940360001</NCM>")));
        g.Transmite(resultado);
        g.Encerra();
    }
    EXPECT_TRUE(resultado.isEmpty()) << qPrintable(resultado);
    const QString textos = hook->texts().join(QLatin1Char('\n'));
    // The message names the field and the refused value, and a second text tells the user what to
    // correct.
    EXPECT_TRUE(textos.contains(QStringLiteral("Campo 'NCM': o valor '940360001'"))) << qPrintable(textos);
    EXPECT_TRUE(textos.contains(QStringLiteral("Altere o NCM para um código Válido."))) << qPrintable(textos);
    // Other services may have been called; what must not appear is a request for authorisation.
    for (const auto &r : s_sefaz->requests())
        EXPECT_NE(r.service, QStringLiteral("NFeAutorizacao4"));
    EXPECT_NE(nfe("STATUS"), QStringLiteral("100"));
    EXPECT_TRUE(nfe("PROTOCOLO").isEmpty());
    // Nothing was authorised, so the 10 units are untouched.
    EXPECT_EQ(estoque(11), QStringLiteral("10"));
}

TEST_F(TransmissaoNFe, SenhaErradaDoCertificadoSoSuaMensagem)
{
    // Scrambled like the right one, so the parameter reads well and the failure comes from opening
    // the pfx, which still has kSenha.
    parametro("NFE-CERT-SENHA", platform::EmbaralhaTexto(QStringLiteral("outra-senha")));
    auto hook = test::RecordingMessageHook::install();
    EXPECT_TRUE(emite().isEmpty());
    // The list must hold this one text: no second, more general error may follow the password
    // message.
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Senha do certificado informada é inválida! Verifique!")});
}

TEST_F(TransmissaoNFe, CancelamentoNoBancoDeDocumentoJaCanceladoNaoOEncontra)
{
    auto hook = test::RecordingMessageHook::install();
    EXPECT_TRUE(shared::CancelaNotaFiscal(100, QStringLiteral("NFVENDA"), 0, true, true));
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_NFVENDA where ID_NFVENDA = 100")),
              QStringLiteral("C"));
    // The sale is at 'C' now, so the second call no longer finds a document to cancel and says so
    // instead of repeating the success.
    EXPECT_FALSE(shared::CancelaNotaFiscal(100, QStringLiteral("NFVENDA"), 0, true, true));
    EXPECT_EQ(hook->texts(), (QStringList{QStringLiteral("Nota Fiscal cancelada com sucesso."),
                                          QStringLiteral("Nota fiscal não encontrada.")}));
    // Only the two documents' tables are known.
    EXPECT_FALSE(shared::CancelaNotaFiscal(100, QStringLiteral("NFVENDA; drop table X"), 0, true, true));
}

namespace {

// The store's entry document of purchase 200 (TB_NFE of TIPO "0" naming the purchase, as the purchase save
// writes it), after the statements `sql`, is listed by V_NFE and authorised like a sale's; the document the
// authority received holds `trechos`.
class EntradaNFe : public TransmissaoNFe
{
protected:
    // Creates the purchase and its entry note 300, applies the caller's statements, issues the
    // note and compares the document, then the registers. It ends by deleting its own rows, so a
    // test calls it once and checks nothing in the database afterwards.
    void EntradaAutorizada(const QStringList &sql, const QStringList &trechos, bool producao = false)
    {
        // With the archive off there is no background copy that could still need the rows deleted
        // at the end.
        parametro("API_ENVIO_NFE", "N");
        if (producao)
            parametro("NFE-AMBIENTE", "1");
        testes::issuing::PreparaCompraProdutorPR(*shared::ConexaoPrincipal);
        // The entry document's own row in the sale-invoice series, as the purchase save numbers it.
        executa("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, ENT_SAI, STATUS, "
                "DT_EMISSAO, "
                "DT_SAIDA, ID_FMAPGTO, ID_PARCELA) values (300, 124, '1', '55', 0, 'E', '2025-03-05', "
                "'2025-03-05', "
                "1, 1)");
        // Run after the purchase and the entry row exist and before the issue, so they can alter
        // either one and the change reaches the document.
        for (const QString &s : sql)
            executa(s);
        // The three columns are joined into one text: type 0 for an entry, number 124 of the row
        // inserted above, and purchase 200.
        EXPECT_EQ(
            valor(QStringLiteral("select TIPO || '/' || NF_NUMERO || '/' || ID_NFCOMPRA from V_NFE where "
                                 "ID_NFVENDA = 300")),
            QStringLiteral("0/124/200"));
        auto hook = test::RecordingMessageHook::install();
        // An entry is issued by the id of its row in the sale-invoice table, 300, and not by the
        // purchase's 200.
        const QString resultado =
            GeraTransmiteNFe(*shared::ConexaoPrincipal, 300, TfscModeloDF::moNFe, false);
        EXPECT_TRUE(hook->texts().isEmpty()) << qPrintable(hook->texts().join(QLatin1Char('\n')));
        EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_NFE where ID_NFVENDA = 300")),
                  QStringLiteral("100"));
        EXPECT_TRUE(resultado.startsWith(QStringLiteral("100 - "))) << qPrintable(resultado);
        EXPECT_FALSE(valor(QStringLiteral("select PROTOCOLO from TB_NFE where ID_NFVENDA = 300")).isEmpty());
        // Reads what the authority received, found by the stored key, not the local copy, so the
        // excerpts are checked in the document really sent.
        const QString xml = QString::fromUtf8(
            s_sefaz->receivedNFe(valor(QStringLiteral("select ID_NFE from TB_NFE where ID_NFVENDA = 300"))));
        for (const QString &t : trechos)
            EXPECT_TRUE(xml.contains(t)) << qPrintable(t);
        // The purchase enters the fiscal registers with its NF-e key and its lines (their integrity keys
        // written), in production as in homologation; no means-of-payment row without its key.
        const QString chave = valor(QStringLiteral("select ID_NFE from TB_NFE where ID_NFVENDA = 300"));
        EXPECT_EQ(valor(QStringLiteral("select CHAVE_NFE from TB_J1_PAF_NFCOMPRA where ID_NFCOMPRA = 200")),
                  chave);
        EXPECT_FALSE(
            valor(QStringLiteral("select CHAVE from TB_J1_PAF_NFCOMPRA where ID_NFCOMPRA = 200")).isEmpty());
        // The number of register lines with a key must equal the number of the purchase's lines,
        // so neither a missing line nor an empty key goes unseen.
        EXPECT_EQ(valor(QStringLiteral(
                      "select count(*) from TB_J2_PAF_NFCOMPRA J join TB_NFC_ITEM I on I.ID_NFCITEM = "
                      "J.ID_NFCITEM where I.ID_NFCOMPRA = 200 and coalesce(J.CHAVE, '') <> ''")),
                  valor(QStringLiteral("select count(*) from TB_NFC_ITEM where ID_NFCOMPRA = 200")));
        EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_A2_PAF where ID_NFCOMPRA = 200")),
                  QStringLiteral("0"));
        // Rows that refer to others go first: registers, return links and the note before the sale
        // row, then the purchase's lines, the purchase, its supplier and the city. SetUp does not
        // clear these purchase tables itself.
        for (const char *s :
             {"delete from TB_A2_PAF where ID_NFCOMPRA = 200",
              "delete from TB_J2_PAF_NFCOMPRA where ID_NFCITEM in (select ID_NFCITEM from TB_NFC_ITEM where "
              "ID_NFCOMPRA = 200)",
              "delete from TB_J1_PAF_NFCOMPRA where ID_NFCOMPRA = 200", "delete from TB_NFC_ITEM_DEVOLUCAO",
              "delete from TB_NFE where ID_NFVENDA = 300", "delete from TB_NFVENDA where ID_NFVENDA = 300",
              "delete from TB_NFC_ITEM where ID_NFCOMPRA = 200",
              "delete from TB_NFCOMPRA where ID_NFCOMPRA = 200",
              "delete from TB_FORNECEDOR where ID_FORNEC = 8",
              "delete from TB_CIDADE_SIS where ID_CIDADE = 4106902"})
            executa(QString::fromLatin1(s));
    }
};

TEST_F(EntradaNFe, EntradaDaCompraAutorizada)
{
    // With no extra statement the entry is an ordinary one, of purpose 1.
    EntradaAutorizada({}, {QStringLiteral("<finNFe>1</finNFe>")});
}

TEST_F(EntradaNFe, EntradaDaCompraAutorizadaEmProducao)
{
    // The environment goes into the document itself: tpAmb 1 is production.
    EntradaAutorizada({}, {QStringLiteral("<tpAmb>1</tpAmb>")}, true);
}

// The entry of a customer's return, its line linked by the purchase save to the sale line it takes back: a
// return of the sale's NF-e.
TEST_F(EntradaNFe, EntradaDaDevolucaoDoClienteAutorizadaComAChaveDaVenda)
{
    // A key of sale 100 with 1 as its 35th digit, an ordinary issue. It is stored in the sale's
    // note and expected back inside the entry's reference.
    const QString chaveVenda = QStringLiteral("35250311222333000181550010000001231123456780");
    EntradaAutorizada(
        {QStringLiteral("update TB_NFC_ITEM set CFOP = '2202' where ID_NFCOMPRA = 200"),
         QStringLiteral("update TB_NFE set ID_NFE = '%1' where ID_NFVENDA = 100").arg(chaveVenda),
         QStringLiteral(
             "insert into TB_NFC_ITEM_DEVOLUCAO (ID_ITEM, TIPO_DOCTO, ID_NFCITEM, QTD_ITEM) values (1, "
             "'V', 1, 10)")},
        {QStringLiteral("<finNFe>4</finNFe>"),
         QStringLiteral("<NFref><refNFe>%1</refNFe></NFref>").arg(chaveVenda),
         QStringLiteral("<CFOP>2202</CFOP>")});
}

} // namespace

TEST_F(TransmissaoNFe, DuasEstacoesVendemAsUltimasUnidadesAoMesmoTempo)
{
    // Both stations connect to the ordinary test database here, apart from the main connection;
    // the server test runs the same race on a private Firebird server.
    auto a = test::TestDatabase::instance().connect();
    auto b = test::TestDatabase::instance().connect();
    corridaUltimasUnidades(*a, *b);
}
