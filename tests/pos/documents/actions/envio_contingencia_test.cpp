// "Enviar todas em contingência" at the tax-authority stand-in: refused while the contingency holds; after
// leaving it, the contingency documents authorised by the resend loop and the numbers queued by an automatic
// contingency voided.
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
        d.numero = Valor(loja(), QStringLiteral("select NF_NUMERO from TB_NFVENDA where ID_NFVENDA = %1").arg(id));
        d.contingencia = true;
        return d;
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
