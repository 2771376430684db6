// "Enviar todas em contingência" at the tax-authority stand-in: refused while the contingency holds; after
// leaving it, the contingency documents authorised by the resend loop and the numbers queued by an automatic
// contingency voided, or, found authorised, cancelled by substitution by the document that stands for them.
#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QApplication>

#include "aplicacao.h"
#include "gravacao_apoio.h"
#include "nfce_envio_apoio.h"
#include "pos/documents/actions/envio_contingencia.h"
#include "pos/documents/actions/envio_documento.h"
#include "pos/documents/ui/form_vendas_emitidas.h"
#include "pos/nfce/nfce.h"
#include "pos/nfce/nfce_contingencia_offline.h"
#include "support/account_balances.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::test::nfce;

namespace {

class EnvioContingenciaTest : public EnvioNFCeTest
{
protected:
    void TearDown() override
    {
        pos::SaiContingenciaNFCe(loja(), QStringLiteral("A"));
        Executa(loja(), QStringLiteral("delete from TB_NFCE_INUTILIZ_CONTING"));
        EnvioNFCeTest::TearDown();
    }
    pos::TContextoAcoes contexto()
    {
        pos::TContextoAcoes ctx(loja());
        ctx.idPdvTela = 1;
        ctx.criaNFCe = [this] { return nfce(); };
        return ctx;
    }
    pos::TDocumentoReenvio documento(int id)
    {
        pos::TDocumentoReenvio d;
        d.idNFVenda = id;
        d.numero = numero(id);
        d.contingencia = true;
        return d;
    }
    // A sale the authority authorised whose answer was lost: the books know of no authorisation.
    int semResposta()
    {
        const int id = gravaVenda();
        test::SefazAnswer queda;
        queda.kind = test::SefazAnswer::Kind::Dropped;
        sefaz->script(QStringLiteral("NFeAutorizacao4"), {queda});
        EXPECT_THROW(nfce()->EnviarNFCe(id), std::exception);
        sefaz->script(QStringLiteral("NFeAutorizacao4"), {test::SefazAnswer{}});
        EXPECT_EQ(status(id), QString());
        EXPECT_FALSE(sefaz->receivedNFe(chave(id)).isEmpty());
        return id;
    }
    // The sale issued again in an offline contingency entered for it, queued as the closing queues it.
    int emitidaDeNovoEmContingencia(int primeira)
    {
        EXPECT_EQ(pos::EntraContingenciaNFCe(loja(), QStringLiteral("Queda da internet na loja"), 5,
                                             QString(), QStringLiteral("A")),
                  pos::TEntradaContingencia::Aberta);
        const int substituta = gravaVenda();
        EXPECT_TRUE(nfce()->EnviarNFCe(substituta));
        Executa(loja(),
                QStringLiteral("insert into TB_NFCE_INUTILIZ_CONTING (ID_NFVENDA, ID_NFVENDA_SUBSTITUTA) "
                               "values (%1, %2)")
                    .arg(primeira)
                    .arg(substituta));
        return substituta;
    }
    QString numero(int id)
    {
        return Valor(loja(),
                     QStringLiteral("select NF_NUMERO from TB_NFVENDA where ID_NFVENDA = %1").arg(id));
    }
    QString fila()
    {
        return Linhas(loja(), QStringLiteral("select ID_NFVENDA from TB_NFCE_INUTILIZ_CONTING order by 1"))
            .join(QLatin1Char(','));
    }
};

} // namespace

TEST_F(EnvioContingenciaTest, DepoisDaContingenciaEnviaAsNotasEInutilizaOsNumerosDaFila)
{
    ambiente(QStringLiteral("1"));
    ASSERT_EQ(pos::EntraContingenciaNFCe(loja(), QStringLiteral("Queda da internet na loja"), 5, QString(),
                                         QStringLiteral("A")),
              pos::TEntradaContingencia::Aberta);
    const int a = gravaVenda();
    ASSERT_TRUE(nfce()->EnviarNFCe(a));
    const int b = gravaVenda();
    ASSERT_TRUE(nfce()->EnviarNFCe(b));
    ASSERT_TRUE(sefaz->requests().empty());
    // The sale whose number the automatic contingency left behind, and a queue row whose sale is gone.
    const int perdida = gravaVenda();
    Executa(loja(), QStringLiteral("insert into TB_NFCE_INUTILIZ_CONTING (ID_NFVENDA) values (%1)").arg(perdida));
    Executa(loja(), QStringLiteral("insert into TB_NFCE_INUTILIZ_CONTING (ID_NFVENDA) values (999999)"));
    const std::vector<pos::TDocumentoReenvio> lista{documento(b), documento(a)};

    auto hook = test::RecordingMessageHook::install();
    auto ctx = contexto();
    // Still in contingency: refused, nothing sent, nothing voided.
    EXPECT_FALSE(pos::EnviaNotasContingencia(lista, false, QStringLiteral("1"), ctx));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Para enviar as notas geradas em contingência é necessário "
                                                        "sair do estado de contingência e retornar ao estado normal "
                                                        "de emissão.")});
    EXPECT_TRUE(sefaz->requests().empty());
    EXPECT_EQ(fila(), QStringLiteral("%1,999999").arg(perdida));

    ASSERT_EQ(pos::SaiContingenciaNFCe(loja(), QStringLiteral("A")), 1);
    hook->clear();
    EXPECT_TRUE(pos::EnviaNotasContingencia(lista, false, QStringLiteral("1"), ctx));
    EXPECT_EQ(status(a), QStringLiteral("100"));
    EXPECT_EQ(status(b), QStringLiteral("100"));
    EXPECT_EQ(status(perdida), QStringLiteral("102"));
    ASSERT_EQ(sefaz->voidingLog().size(), 1u);
    EXPECT_EQ(fila(), QStringLiteral("999999"));
}

TEST_F(EnvioContingenciaTest, PendentesAutorizadasNoEnvioDeTodasTemSeusCuposImpressos)
{
    ambiente(QStringLiteral("1"));
    // Two sales left pending (their send never reached the authority) and one issued in contingency.
    const int a = gravaVenda();
    const int b = gravaVenda();
    ASSERT_NE(status(a), QStringLiteral("100"));
    ASSERT_NE(status(b), QStringLiteral("100"));
    pos::TDocumentoReenvio da = documento(a), db = documento(b);
    da.contingencia = db.contingencia = false;
    auto hook = test::RecordingMessageHook::install();
    auto ctx = contexto();
    QList<int> impressos;
    ctx.imprimeNFCeAutorizada = [&impressos](int id) { impressos << id; };
    // the list's last row is the oldest: sent, and printed, first
    EXPECT_TRUE(pos::EnviaNotasContingencia({db, da}, true, QStringLiteral("1"), ctx));
    EXPECT_EQ(status(a), QStringLiteral("100"));
    EXPECT_EQ(status(b), QStringLiteral("100"));
    EXPECT_EQ(impressos, (QList<int>{a, b}));
    // a second run finds nothing pending: nothing printed again
    impressos.clear();
    EXPECT_TRUE(pos::EnviaNotasContingencia({db, da}, true, QStringLiteral("1"), ctx));
    EXPECT_TRUE(impressos.isEmpty());
}

TEST_F(EnvioContingenciaTest, ListaVaziaAvisaEAindaInutilizaAFila)
{
    ambiente(QStringLiteral("1"));
    const int perdida = gravaVenda();
    Executa(loja(), QStringLiteral("insert into TB_NFCE_INUTILIZ_CONTING (ID_NFVENDA) values (%1)").arg(perdida));
    auto hook = test::RecordingMessageHook::install();
    auto ctx = contexto();
    EXPECT_TRUE(pos::EnviaNotasContingencia({}, true, QStringLiteral("1"), ctx));
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_EQ(hook->texts().front(), QStringLiteral("Não existe nota gerada em contingência para ser enviada."));
    EXPECT_EQ(status(perdida), QStringLiteral("102"));
    EXPECT_EQ(fila(), QString());
}

// Through the window: the list's rows handed to the resend, and the refusal while in contingency.
TEST_F(EnvioContingenciaTest, JanelaEntregaALinhaDaListaERecusaEmContingencia)
{
    test::AplicacaoAcoes();
    const int id = gravaVenda();
    pos::TOpcoesVendasEmitidas o;
    o.uf = QStringLiteral("MG");
    o.tipoCFe = QStringLiteral("NFCE");
    o.criaNFCe = [this] { return nfce(); };
    pos::TFormVendasEmitidas j(loja(), o);
    const auto docs = j.DocumentosDaLista();
    const auto it = std::find_if(docs.begin(), docs.end(), [id](const auto &d) { return d.idNFVenda == id; });
    ASSERT_NE(it, docs.end());
    EXPECT_EQ(it->modelo, QStringLiteral("65"));
    EXPECT_FALSE(it->contingencia);
    EXPECT_EQ(it->numero,
              Valor(loja(), QStringLiteral("select NF_NUMERO from TB_NFVENDA where ID_NFVENDA = %1").arg(id)));
    EXPECT_TRUE(it->valorTotal > platform::Currency());

    ASSERT_EQ(pos::EntraContingenciaNFCe(loja(), QStringLiteral("Queda da internet na loja"), 5, QString(),
                                         QStringLiteral("A")),
              pos::TEntradaContingencia::Aberta);
    auto hook = test::RecordingMessageHook::install();
    j.mnuFiltroContingencia->trigger(); // the item shows under "CFes em Contingência"
    ASSERT_TRUE(j.mnuEnviarContingencia->isEnabled());
    j.mnuEnviarContingencia->trigger();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Para enviar as notas geradas em contingência é necessário "
                                                        "sair do estado de contingência e retornar ao estado normal "
                                                        "de emissão.")});
    EXPECT_TRUE(sefaz->requests().empty());
}

// Two queued numbers the authority authorised although their answers were lost: one with the contingency
// sale that stands for it, one queued by an earlier installation (no substitute known). While the substitute
// is unsent neither is voided: the first waits for it, the second is told as authorised twice. Once the
// substitute is authorised the first is cancelled by substitution (its stock and postings undone, the queue
// row gone); the second stays told. Nothing is voided, nothing told as voided.
TEST_F(EnvioContingenciaTest, NumeroAutorizadoSemRespostaNaoEInutilizadoMasCanceladoPorSubstituicao)
{
    ambiente(QStringLiteral("1"));
    const int primeira = semResposta();
    const int antiga = semResposta();
    const int substituta = emitidaDeNovoEmContingencia(primeira);
    Executa(loja(),
            QStringLiteral("insert into TB_NFCE_INUTILIZ_CONTING (ID_NFVENDA) values (%1)").arg(antiga));
    const auto numero = [this](int id) {
        return Valor(loja(),
                     QStringLiteral("select NF_NUMERO from TB_NFVENDA where ID_NFVENDA = %1").arg(id));
    };
    const QString serie = Valor(
        loja(), QStringLiteral("select trim(NF_SERIE) from TB_NFVENDA where ID_NFVENDA = %1").arg(primeira));
    const QString duplicada =
        QStringLiteral(
            "A SEFAZ tem autorizada mais de uma NFC-e para a mesma venda:\rNFC-e nº %1, série %2\r\r"
            "A SEFAZ não respondeu quando essa venda foi emitida, mas tinha autorizado a NFC-e, e a venda "
            "foi emitida de novo em contingência, com outro número. Cancele a primeira NFC-e em \"F7 - "
            "Vendas Emitidas\", \"Cancelar NFC-e\", com \"Cancelamento com substituição de NFC-e\", "
            "informando a NFC-e emitida em contingência, para que a venda conste uma só vez na SEFAZ.")
            .arg(numero(antiga), serie);

    // The substitute not sent yet: both found authorised (the books record it, the stock moves), none voided.
    auto hook = test::RecordingMessageHook::install();
    auto ctx = contexto();
    const auto antesDaFila = test::FotografaSaldos(loja());
    EXPECT_EQ(pos::InutilizaNumerosContingencia(QStringLiteral("1"), ctx), 0);
    // every balance: the stock of the two authorisations found, nothing else
    EXPECT_EQ(test::TextoDiferencas(antesDaFila, test::FotografaSaldos(loja())),
              "estoque do produto 1: 100.0000 -> 98.0000 (-2.0000)\n"
              "estoque do produto 2: 100.0000 -> 98.0000 (-2.0000)\n"
              "estoque do produto 3: 100.0000 -> 98.0000 (-2.0000)");
    EXPECT_TRUE(sefaz->voidingLog().empty());
    EXPECT_TRUE(sefaz->eventLog().empty());
    EXPECT_EQ(status(primeira), QStringLiteral("100"));
    EXPECT_EQ(status(antiga), QStringLiteral("100"));
    EXPECT_EQ(fila(),
              QStringLiteral("%1,%2").arg(std::min(primeira, antiga)).arg(std::max(primeira, antiga)));
    EXPECT_EQ(hook->texts(),
              (QStringList{QStringLiteral(
                               "NFC-e autorizada pela SEFAZ para uma venda emitida de novo em "
                               "contingência:\rNFC-e nº %1, série %2 (emitida de novo como NFC-e nº %3)\r\r"
                               "A SEFAZ não respondeu quando essa venda foi emitida, mas tinha autorizado a "
                               "NFC-e. Ela será cancelada por substituição assim que a NFC-e emitida em "
                               "contingência for autorizada: transmita-a (\"Enviar todas em contingência\").")
                               .arg(numero(primeira), serie, numero(substituta)),
                           duplicada}));

    // Out of the contingency, the store sends: the substitute authorised, the first cancelled by
    // substitution.
    ASSERT_EQ(pos::SaiContingenciaNFCe(loja(), QStringLiteral("A")), 1);
    const auto antes = test::FotografaSaldos(loja());
    hook->clear();
    EXPECT_TRUE(pos::EnviaNotasContingencia({documento(substituta)}, false, QStringLiteral("1"), ctx));
    EXPECT_EQ(status(substituta), QStringLiteral("100"));
    EXPECT_EQ(status(primeira), QStringLiteral("135"));
    EXPECT_EQ(status(antiga), QStringLiteral("100"));
    EXPECT_EQ(
        Valor(loja(), QStringLiteral("select STATUS from TB_NFVENDA where ID_NFVENDA = %1").arg(primeira)),
        QStringLiteral("C"));
    EXPECT_EQ(Valor(loja(), QStringLiteral("select CHAVE_NFCE_ANTERIOR from TB_NFE_CANC")),
              chave(substituta));
    EXPECT_TRUE(sefaz->voidingLog().empty());
    ASSERT_EQ(sefaz->eventLog().size(), 1u);
    EXPECT_EQ(sefaz->eventLog()[0].type, QStringLiteral("110112"));
    EXPECT_EQ(sefaz->eventLog()[0].key, chave(primeira));
    EXPECT_EQ(sefaz->eventLog()[0].cStat, 135);
    EXPECT_EQ(fila(), QString::number(antiga));
    // Every balance where it was: the substitute's stock out, the first sale's back.
    const auto depois = test::FotografaSaldos(loja());
    EXPECT_EQ(test::TextoDiferencas(antes, depois), "");
    EXPECT_TRUE(depois.bancosConferem()) << depois.divergencias().join(QLatin1Char('\n')).toStdString();
    const QString todos = hook->texts().join(QStringLiteral("\n---\n"));
    EXPECT_TRUE(hook->texts().contains(
        QStringLiteral(
            "NFC-e cancelada por substituição na SEFAZ:\rNFC-e nº %1, série %2, substituída pela NFC-e nº "
            "%3\r\rA SEFAZ não respondeu quando essa venda foi emitida, mas tinha autorizado a NFC-e; a "
            "venda foi emitida de novo em contingência, com outro número. A primeira NFC-e foi cancelada "
            "por substituição pela emitida em contingência, e a venda consta uma só vez na SEFAZ e no "
            "sistema. Nada mais precisa ser feito.")
            .arg(numero(primeira), serie, numero(substituta))))
        << qPrintable(todos);
    EXPECT_TRUE(hook->texts().contains(duplicada)) << qPrintable(todos);
    EXPECT_FALSE(todos.contains(QStringLiteral("inutiliza"), Qt::CaseInsensitive)) << qPrintable(todos);
}

// The contingency document that stood for a queued sale was cancelled since: the first number, found
// authorised, is the sale's only document at the authority. It is neither voided nor cancelled here; the
// store is told, and the row stays.
TEST_F(EnvioContingenciaTest, SubstitutaCanceladaDeixaAPrimeiraValendoEODiz)
{
    ambiente(QStringLiteral("1"));
    const int primeira = semResposta();
    const int substituta = emitidaDeNovoEmContingencia(primeira);
    ASSERT_EQ(pos::SaiContingenciaNFCe(loja(), QStringLiteral("A")), 1);
    ASSERT_TRUE(nfce()->EnviarNFCe(substituta));
    {
        auto silencio = test::RecordingMessageHook::install();
        ASSERT_FALSE(
            nfce()
                ->CancelarNFCe(substituta, QStringLiteral("Cliente desistiu da compra no caixa"), QString())
                .isEmpty());
    }
    ASSERT_EQ(status(substituta), QStringLiteral("135"));
    const auto numero = [this](int id) {
        return Valor(loja(),
                     QStringLiteral("select NF_NUMERO from TB_NFVENDA where ID_NFVENDA = %1").arg(id));
    };
    auto hook = test::RecordingMessageHook::install();
    auto ctx = contexto();
    EXPECT_EQ(pos::InutilizaNumerosContingencia(QStringLiteral("1"), ctx), 0);
    EXPECT_EQ(status(primeira), QStringLiteral("100"));
    EXPECT_TRUE(sefaz->voidingLog().empty());
    EXPECT_EQ(sefaz->eventLog().size(), 1u); // the substitute's own cancellation only
    EXPECT_EQ(fila(), QString::number(primeira));
    EXPECT_EQ(hook->texts(),
              QStringList{
                  QStringLiteral(
                      "NFC-e autorizada pela SEFAZ para uma venda cuja NFC-e emitida de novo em contingência "
                      "não está autorizada:\rNFC-e nº %1, série %2 (a NFC-e nº %3, emitida de novo, tem o "
                      "status 135)\r\rA SEFAZ não respondeu quando essa venda foi emitida, mas tinha "
                      "autorizado a NFC-e, que vale para a venda. Confira a venda em \"F7 - Vendas "
                      "Emitidas\": se ela não deve constar, cancele essa NFC-e.")
                      .arg(numero(primeira),
                           Valor(loja(), QStringLiteral("select trim(NF_SERIE) from TB_NFVENDA where "
                                                        "ID_NFVENDA = %1")
                                             .arg(primeira)),
                           numero(substituta))});
}
