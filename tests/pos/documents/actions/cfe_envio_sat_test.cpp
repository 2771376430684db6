// "Enviar" of a pending CF-e SAT on its real roads: through the station's device (the stand-in SAT library)
// under the wait popup, and through the SAT-sharing server (a stand-in server that sends through the
// device), whose answer the cashier is shown, as a server out of reach is said.
#include "../../sat/pdv/servidor_sat_standin.h"
#include "../../sat/pdv/tsat_fixture.h"
#include "pos/documents/actions/envio_documento.h"
#include "pos/station/cfe_dados.h"

using namespace tavil;
using namespace tavil::pos::sat::testes;

namespace {

// Sends pending CF-e SAT sales with pos::EnviaDocumento over both roads, chosen by the static
// bSatLocal: the station's device or the configured server. The row handed over is built from the
// stored sale, and the result is read back from TB_SAT, since the call's outcome shows only there
// and in the messages. On the device's road the wait popup is followed too. A test that sends
// successfully waits for the copies made in the background before it ends.
class EnvioCFeSatTest : public TSatFixture
{
protected:
    // bSatLocal is static, so the road chosen by one test is undone before the next.
    void TearDown() override
    {
        pos::TCFeDados::bSatLocal = false;
        TSatFixture::TearDown();
    }
    QString status(int id)
    {
        return valor(QStringLiteral("select STATUS from TB_SAT where ID_NFVENDA = %1").arg(id));
    }
    // Carries the status as stored at this moment, so the row has to be built before each send and
    // not kept from an earlier one.
    pos::TLinhaDocumento linha(int id)
    {
        pos::TLinhaDocumento l;
        l.idNFVenda = id;
        l.modelo = QStringLiteral("59");
        l.status = status(id);
        l.formaPagto = QStringLiteral("Dinheiro");
        l.idPdv = 1;
        l.valorTotal = platform::Currency(30);
        return l;
    }
    pos::TContextoAcoes contexto()
    {
        pos::TContextoAcoes ctx(conexao());
        ctx.idPdvTela = 1;
        return ctx;
    }
};

} // namespace

TEST_F(EnvioCFeSatTest, PeloSatDaEstacaoSobOAguarde)
{
    pos::TCFeDados::bSatLocal = true;
    const int id = gravaVenda();
    // If the sale were already at 06000, the check after the send would prove nothing.
    ASSERT_NE(status(id), QStringLiteral("06000"));
    statusOk();
    QStringList aguarde;
    auto ctx = contexto();
    ctx.aguarde = [&aguarde](const QString &texto) { aguarde << texto; };
    pos::EnviaDocumento(linha(id), ctx);
    EXPECT_EQ(status(id), QStringLiteral("06000"));
    // The empty text is the closing of the popup: opened once, closed once.
    EXPECT_EQ(aguarde, (QStringList{QStringLiteral("Aguarde, enviando CFe"), QString()}));
    esperaEnvios();
}

// The device answers with an error and the database refuses to store that answer. The cashier must
// get both texts, and only once the popup is gone.
TEST_F(EnvioCFeSatTest, RetornoNaoGravadoFechaOAguardeAntesDoErro)
{
    pos::TCFeDados::bSatLocal = true;
    const int id = gravaVenda();
    statusOk();
    // Replaces the success set by statusOk() for this one function of the device.
    standin.responder("EnviarDadosVenda",
                      QStringLiteral("{sessao}|06010|1234|Erro de validação do conteúdo.|||"));
    // Fails only when the new status is 06010, so other updates of TB_SAT during the send go
    // through and just the device's answer is lost.
    executa(QStringLiteral("create trigger TB_SAT_FALHA_TESTE for TB_SAT active before update position 10 as "
                           "begin if (new.STATUS = '06010') then new.ID_NFVENDA = 1 / 0; end"));
    QStringList aguarde;
    auto ctx = contexto();
    // The closing is recorded with the number of messages shown so far, so "0 mensagens" proves
    // that the popup went before the first of them.
    ctx.aguarde = [&](const QString &texto) {
        aguarde << (texto.isEmpty() ? QStringLiteral("fechado com %1 mensagens").arg(mensagens().size())
                                    : texto);
    };
    pos::EnviaDocumento(linha(id), ctx);
    executa(QStringLiteral("drop trigger TB_SAT_FALHA_TESTE"));
    // The second text is put together from the answer's fields: status 06010, code 1234 in
    // brackets, then the description.
    EXPECT_EQ(mensagens(), (QStringList{QStringLiteral("Não foi possível gravar o retorno."),
                                        QStringLiteral("06010 (1234) - Erro de validação do conteúdo.")}));
    // the popup is gone before the cashier reads that the answer was not stored
    ASSERT_GE(aguarde.size(), 2);
    EXPECT_EQ(aguarde.at(0), QStringLiteral("Aguarde, enviando CFe"));
    EXPECT_EQ(aguarde.at(1), QStringLiteral("fechado com 0 mensagens"));
}

TEST_F(EnvioCFeSatTest, PeloServidorSatARespostaEMostradaEOServidorForaDoArEDito)
{
    ServidorSatStandin servidor;
    ASSERT_TRUE(servidor.ativo());
    const int id = gravaVenda();
    // Kept for comparison, so the check holds whatever status a saved sale starts with.
    const QString antes = status(id);
    empresa(QStringLiteral("SAT"), QStringLiteral("LOCAL"), QStringLiteral("N"));
    empresa(QStringLiteral("SAT"), QStringLiteral("SERVERIP"), QStringLiteral("127.0.0.1"));
    // Port 1 of the local machine has no server behind it, which gives a failed connection without
    // leaving the computer.
    empresa(QStringLiteral("SAT"), QStringLiteral("SERVERPORTA"), QStringLiteral("1"));
    pos::TCFeDados::bSatLocal = false;
    auto ctx = contexto();
    // nothing listens there: nothing sent, and the cashier is told
    pos::EnviaDocumento(linha(id), ctx);
    EXPECT_EQ(status(id), antes);
    {
        const auto entradas = hook->entries();
        ASSERT_EQ(entradas.size(), 1u) << mensagens().join(QStringLiteral(" | ")).toStdString();
        // The wording is left open; what counts is one message, of the error kind and with a text
        // in it.
        EXPECT_EQ(entradas.front().kind, platform::MessageKind::Error);
        EXPECT_FALSE(entradas.front().text.trimmed().isEmpty());
    }

    // Without this the error of the first send would still be counted below.
    hook->clear();
    statusOk();
    empresa(QStringLiteral("SAT"), QStringLiteral("SERVERPORTA"), QString::number(servidor.porta()));
    pos::EnviaDocumento(linha(id), ctx);
    EXPECT_EQ(status(id), QStringLiteral("06000"));
    {
        const auto entradas = hook->entries();
        ASSERT_EQ(entradas.size(), 1u) << mensagens().join(QStringLiteral(" | ")).toStdString();
        // The server's answer is shown as information, in contrast to the error of the first
        // attempt.
        EXPECT_EQ(entradas.front().kind, platform::MessageKind::Information);
        EXPECT_FALSE(entradas.front().text.trimmed().isEmpty());
    }
    EXPECT_EQ(servidor.http().requests().back().path,
              QStringLiteral("/datasnap/rest/TMetodosServidor/Sat_EnviaCFe/%1/1").arg(id).toUtf8());
    // The copies of the send must be finished before the fixture is torn down.
    esperaEnvios();
}
