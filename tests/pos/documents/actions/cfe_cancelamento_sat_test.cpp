// "Cancelar CFe SAT" on its real roads: through the station's device (the stand-in SAT library) and through
// the SAT-sharing server (a stand-in server that cancels through the device); the promotions mark follows a
// cancellation only.
#include "../../sat/pdv/servidor_sat_standin.h"
#include "../../sat/pdv/tsat_fixture.h"
#include "platform/core/currency.h"
#include "pos/documents/actions/cfe_cancelamento.h"
#include "pos/sat/pdv/tsat.h"
#include "pos/station/cfe_dados.h"

using namespace tavil;
using namespace tavil::pos::sat::testes;

namespace {

const QString kCancelado = QStringLiteral("07000 - Cupom cancelado com sucesso + conteúdo CF-e-SAT cancelado.");

class CancelamentoCFeSatTest : public TSatFixture
{
protected:
    // bSatLocal is static and would carry one test's road into the next, so it is put back here.
    void TearDown() override
    {
        pos::TCFeDados::bSatLocal = false;
        TSatFixture::TearDown();
    }
    // Issues a sale of 30 directly on the device, whichever road the test then takes. The messages
    // are cleared last, so that the tests see only those of the cancellation.
    int vendaEmitida()
    {
        const int id = gravaVenda();
        statusOk();
        pos::sat::TSat s(1, &conexao());
        EXPECT_TRUE(s.EnviarVenda(id, platform::Currency(30)));
        esperaEnvios(); // the archive copy ends before the sale is acted on
        hook->clear();
        return id;
    }
    // The status is read anew on each call: the same id gives 06000 before the cancellation and
    // 07000 after it. Build a new row to see the change.
    pos::TLinhaDocumento linha(int id)
    {
        pos::TLinhaDocumento l;
        l.idNFVenda = id;
        l.modelo = QStringLiteral("59");
        l.status = valor(QStringLiteral("select STATUS from TB_SAT where ID_NFVENDA = %1").arg(id));
        return l;
    }
    QString marca(int id)
    {
        return valor(QStringLiteral("select count(*) from TB_NFE_SCANNTECH where IDNFE = %1").arg(id));
    }
};

} // namespace

TEST_F(CancelamentoCFeSatTest, PeloSatDaEstacao)
{
    pos::TCFeDados::bSatLocal = true;
    const int id = vendaEmitida();
    pos::TContextoAcoes ctx(conexao());
    ASSERT_FALSE(pos::RecusaCancelamentoCFe(linha(id)).has_value());
    EXPECT_TRUE(pos::CancelaCFe(linha(id), ctx));
    EXPECT_EQ(mensagens(), QStringList{kCancelado});
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_SAT where ID_NFVENDA = %1").arg(id)), QStringLiteral("07000"));
    EXPECT_EQ(marca(id), QStringLiteral("1"));
    // cancelled now: the window's check refuses a second time
    const auto recusa = pos::RecusaCancelamentoCFe(linha(id));
    // The optional is dereferenced next, so an absent refusal has to end the test here.
    ASSERT_TRUE(recusa.has_value());
    EXPECT_EQ(recusa->texto, QStringLiteral("Cupom fiscal eletrônico já está cancelado."));
}

// The device cancels but the database cannot keep its answer. The call still counts as a
// cancellation, and the wait popup must be closed before the first message.
TEST_F(CancelamentoCFeSatTest, CancelamentoNaoGravadoFechaOAguardeAntesDoErro)
{
    pos::TCFeDados::bSatLocal = true;
    const int id = vendaEmitida();
    // Dividing by zero makes each insert into TB_SAT_CANC fail, while the other tables stay
    // writable.
    executa(QStringLiteral("create trigger TB_SAT_CANC_FALHA_TESTE for TB_SAT_CANC active before insert "
                           "position 10 as begin new.NUMERO_CFE = 1 / 0; end"));
    QStringList aguarde;
    pos::TContextoAcoes ctx(conexao());
    // An empty text closes the popup. It is recorded as the number of messages shown by then,
    // which puts popup and messages in one order: "0 mensagens" means it closed first.
    ctx.aguarde = [&](const QString &texto) {
        aguarde << (texto.isEmpty() ? QStringLiteral("fechado com %1 mensagens").arg(mensagens().size())
                                    : texto);
    };
    // the device cancelled: the window goes on as for a cancellation
    EXPECT_TRUE(pos::CancelaCFe(linha(id), ctx));
    executa(QStringLiteral("drop trigger TB_SAT_CANC_FALHA_TESTE"));
    // Both texts are expected, in this order: the failed write, then the device's own success.
    EXPECT_EQ(mensagens(), (QStringList{QStringLiteral("Não foi possível gravar o retorno."), kCancelado}));
    // the popup is gone before the cashier reads that the cancellation was not stored
    ASSERT_GE(aguarde.size(), 2);
    EXPECT_EQ(aguarde.at(0), QStringLiteral("Aguarde, cancelando CFe"));
    EXPECT_EQ(aguarde.at(1), QStringLiteral("fechado com 0 mensagens"));
}

TEST_F(CancelamentoCFeSatTest, PeloServidorSatEServidorForaDoArNaoCancela)
{
    ServidorSatStandin servidor;
    ASSERT_TRUE(servidor.ativo());
    const int id = vendaEmitida();
    empresa(QStringLiteral("SAT"), QStringLiteral("LOCAL"), QStringLiteral("N"));
    empresa(QStringLiteral("SAT"), QStringLiteral("SERVERIP"), QStringLiteral("127.0.0.1"));
    // Port 1 of the local machine stands for a server that is out of reach.
    empresa(QStringLiteral("SAT"), QStringLiteral("SERVERPORTA"), QStringLiteral("1"));
    pos::TCFeDados::bSatLocal = false;
    pos::TContextoAcoes ctx(conexao());
    // nothing listens there: not cancelled, no mark
    EXPECT_FALSE(pos::CancelaCFe(linha(id), ctx));
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_SAT where ID_NFVENDA = %1").arg(id)), QStringLiteral("06000"));
    EXPECT_EQ(marca(id), QStringLiteral("0"));

    hook->clear();
    // Only the port changes and the same context is used again, so the server settings must be
    // read at each cancellation.
    empresa(QStringLiteral("SAT"), QStringLiteral("SERVERPORTA"), QString::number(servidor.porta()));
    EXPECT_TRUE(pos::CancelaCFe(linha(id), ctx));
    EXPECT_EQ(mensagens(), QStringList{kCancelado});
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_SAT where ID_NFVENDA = %1").arg(id)), QStringLiteral("07000"));
    EXPECT_EQ(marca(id), QStringLiteral("1"));
    // The sale's id closes the path, which shows that the cancellation went to the server and for
    // this sale.
    EXPECT_EQ(servidor.http().requests().back().path,
              QStringLiteral("/datasnap/rest/TMetodosServidor/Sat_CancelaCFe/%1").arg(id).toUtf8());
}

TEST_F(CancelamentoCFeSatTest, InutilizacaoDeCFeNuncaEnviadoSemODispositivo)
{
    const int id = gravaVenda();
    // With no TB_SAT row the status in linha() is empty, the state of a CF-e that was never sent.
    executa(QStringLiteral("delete from TB_SAT where ID_NFVENDA = %1").arg(id));
    pos::TContextoAcoes ctx(conexao());
    ASSERT_FALSE(pos::RecusaInutilizacaoCFe(linha(id)).has_value());
    hook->answers = {platform::AnswerYes};
    EXPECT_TRUE(pos::InutilizaCFe(linha(id), ctx));
    // The row deleted above exists again, now with 00000, and the sale itself is marked X.
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_SAT where ID_NFVENDA = %1").arg(id)), QStringLiteral("00000"));
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_NFVENDA where ID_NFVENDA = %1").arg(id)), QStringLiteral("X"));
    // Both counters stay at zero: voiding is done in the database alone.
    EXPECT_EQ(standin.chamadas("EnviarDadosVenda"), 0);
    EXPECT_EQ(standin.chamadas("CancelarUltimaVenda"), 0);
}
