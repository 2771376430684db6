// The closing sequence against the tax-authority stand-in: a sale of three items paid 50,00 in cash is
// recorded with its change, sent and authorised, and the drawer opened; authorised with its answer and the
// query after it lost, it is issued again offline, and the first number, found authorised when the store
// sends, is cancelled by substitution with the first sale's postings and stock.
#include <gtest/gtest.h>

#include "../emissor_teste.h"
#include "../partes_fechamento_teste.h"
#include "gravacao_apoio.h"
#include "nfce_envio_apoio.h"
#include "pos/documents/actions/envio_contingencia.h"
#include "pos/documents/actions/envio_documento.h"
#include "pos/nfce/nfce.h"
#include "pos/nfce/nfce_contingencia_offline.h"
#include "pos/sale/closing/closing_payments.h"
#include "pos/sale/closing/sequence/sale_closing_sequence.h"
#include "support/account_balances.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::test::nfce;

namespace {

using SequenciaNaSefazTest = EnvioNFCeTest;

TEST_F(SequenciaNaSefazTest, VendaComTrocoAutorizadaEGaveta)
{
    Executa(loja(), QStringLiteral("delete from TB_PARAMETRO where INFORMACAO = 'NFCE_GAVETA_USAR_COMANDO'"));
    Executa(loja(), QStringLiteral("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) "
                                   "select coalesce(max(ID_PARAMETRO), 0) + 1, 'NFCE_GAVETA_USAR_COMANDO', '1', 0 "
                                   "from TB_PARAMETRO"));
    auto hook = test::RecordingMessageHook::install();
    pos::TGravacaoVenda f(&loja());
    PreencheVenda(f, 3, 1);
    Pagamento(f, 1, "50");
    pos::fechamento::TPagamentosFechamento pag(f);
    pag.DefineTotal(platform::Currency(30));
    int gaveta = 0;
    tavil::test::TDispositivosTeste dispositivos;
    dispositivos.abreGaveta = [&] { ++gaveta; };
    pos::fechamento::TSequenciaFechamento s(pag);
    s.dispositivos = &dispositivos;
    s.emissor = tavil::test::EmissorTeste(
        [this](int id, platform::Currency, bool) { return nfce()->EnviarNFCe(id); });
    ASSERT_EQ(s.Executa(), pos::fechamento::TResultadoFechamento::Gravada)
        << hook->texts().join(QLatin1Char('|')).toStdString();
    const int id = s.Venda().id_NFVenda;
    EXPECT_TRUE(s.Emitida()) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(status(id), QStringLiteral("100"));
    EXPECT_EQ(Valor(loja(), QStringLiteral("select VLR_TROCO from TB_NFVENDA where ID_NFVENDA = %1").arg(id)),
              QStringLiteral("20"));
    EXPECT_EQ(gaveta, 1);
}

// A direct-sale register in production (the sale posts its cash at once): the authority authorises the
// first send but its answer and the query after it are lost; the automatic contingency issues the sale again
// offline. When the store sends, the first number is found authorised and cancelled by substitution: every
// balance ends as one sale leaves it (its cash posted once, its stock out once), the authority holds the
// sale once.
TEST_F(SequenciaNaSefazTest, PrimeiroNumeroAutorizadoSemRespostaFicaUmaVendaNosLivrosENaSefaz)
{
    ambiente(QStringLiteral("1"));
    // the store's cancelled-sales account (4); cash 3, sales 2
    for (const auto &[chave, conteudo] :
         {std::pair{"NFCE_AUTOCONTINGENCIA", "S"}, std::pair{"CTA_VENDA_CANCELAMENTO", "4"}}) {
        Executa(loja(),
                QStringLiteral("delete from TB_PARAMETRO where INFORMACAO = '%1'").arg(QLatin1String(chave)));
        Executa(loja(), QStringLiteral(
                            "insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) "
                            "select coalesce(max(ID_PARAMETRO), 0) + 1, '%1', '%2', 0 from TB_PARAMETRO")
                            .arg(QLatin1String(chave), QLatin1String(conteudo)));
    }
    Executa(loja(), QStringLiteral("delete from TB_NFCE_INUTILIZ_CONTING"));
    Executa(loja(), QStringLiteral("update TB_PDV set REGIME = 'D' where ID_PDV = 1"));
    Executa(loja(), QStringLiteral("update TB_PDV_MOV set DT_HR_FECHAMENTO = null where ID_PDV_MOV = 1"));
    const auto antes = test::FotografaSaldos(loja());
    test::SefazAnswer perdida;
    perdida.kind = test::SefazAnswer::Kind::Dropped;
    sefaz->script(QStringLiteral("NFeAutorizacao4"), {perdida});
    sefaz->script(QStringLiteral("NFeConsultaProtocolo4"), {perdida});
    auto hook = test::RecordingMessageHook::install();
    hook->answers = {platform::AnswerYes}; // the contingency offered: Yes
    pos::TGravacaoVenda f(&loja());
    PreencheVenda(f, 3, 1);
    Pagamento(f, 1, "30");
    pos::fechamento::TPagamentosFechamento pag(f);
    pag.DefineTotal(platform::Currency(30));
    tavil::test::TDispositivosTeste dispositivos;
    pos::fechamento::TSequenciaFechamento s(pag);
    s.dispositivos = &dispositivos;
    s.serialEstacao = QStringLiteral("A");
    auto emissor = tavil::test::EmissorTeste(
        [this](int id, platform::Currency, bool) { return nfce()->EnviarNFCe(id); });
    emissor->situacao = [this](int id) {
        nfce()->ConsultaNFCe(chave(id), id);
        return status(id);
    };
    s.emissor = emissor;
    ASSERT_EQ(s.Executa(), pos::fechamento::TResultadoFechamento::Gravada)
        << hook->texts().join(QLatin1Char('|')).toStdString();
    const int primeira = s.VendaInutilizada();
    const int segunda = s.Venda().id_NFVenda;
    ASSERT_GT(primeira, 0) << hook->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_NE(primeira, segunda);
    EXPECT_FALSE(sefaz->receivedNFe(chave(primeira)).isEmpty());
    EXPECT_EQ(status(primeira), QString());
    // Both sales recorded, each with its cash; no stock moved yet (neither authorised in the books).
    using Planos = std::map<int, platform::Currency>;
    EXPECT_EQ(test::DiferencasPlanos(antes, test::FotografaSaldos(loja())),
              (Planos{{2, platform::Currency(-60)}, {3, platform::Currency(60)}}));
    EXPECT_EQ(estoque(1), QStringLiteral("100"));

    // The authority back; the station leaves the contingency and the store sends.
    sefaz->script(QStringLiteral("NFeAutorizacao4"), {test::SefazAnswer{}});
    sefaz->script(QStringLiteral("NFeConsultaProtocolo4"), {test::SefazAnswer{}});
    ASSERT_EQ(pos::SaiContingenciaNFCe(loja(), QStringLiteral("A")), 1);
    pos::TContextoAcoes ctx(loja());
    ctx.criaNFCe = [this] { return nfce(); };
    pos::TDocumentoReenvio d;
    d.idNFVenda = segunda;
    d.numero =
        Valor(loja(), QStringLiteral("select NF_NUMERO from TB_NFVENDA where ID_NFVENDA = %1").arg(segunda));
    d.contingencia = true;
    hook->clear();
    EXPECT_TRUE(pos::EnviaNotasContingencia({d}, false, QStringLiteral("1"), ctx));
    const QString todos = hook->texts().join(QLatin1Char('|'));
    EXPECT_EQ(status(segunda), QStringLiteral("100")) << todos.toStdString();
    EXPECT_EQ(status(primeira), QStringLiteral("135")) << todos.toStdString();
    EXPECT_TRUE(sefaz->voidingLog().empty());
    ASSERT_EQ(sefaz->eventLog().size(), 1u) << todos.toStdString();
    EXPECT_EQ(sefaz->eventLog()[0].type, QStringLiteral("110112"));
    EXPECT_EQ(sefaz->eventLog()[0].cStat, 135);

    // Every balance: one sale's cash in the drawer (the first one's taken back against the cancelled sales),
    // one sale's stock out, nothing else moved.
    const auto depois = test::FotografaSaldos(loja());
    EXPECT_EQ(
        test::DiferencasPlanos(antes, depois),
        (Planos{{2, platform::Currency(-60)}, {3, platform::Currency(30)}, {4, platform::Currency(30)}}));
    QStringList outras;
    for (const QString &linha : test::DiferencasSaldos(antes, depois))
        if (!linha.startsWith(QStringLiteral("conta do plano")))
            outras << linha;
    EXPECT_EQ(outras, (QStringList{QStringLiteral("estoque do produto 1: 100.0000 -> 99.0000 (-1.0000)"),
                                   QStringLiteral("estoque do produto 2: 100.0000 -> 99.0000 (-1.0000)"),
                                   QStringLiteral("estoque do produto 3: 100.0000 -> 99.0000 (-1.0000)")}));
    EXPECT_TRUE(depois.bancosConferem()) << depois.divergencias().join(QLatin1Char('\n')).toStdString();
}

} // namespace
