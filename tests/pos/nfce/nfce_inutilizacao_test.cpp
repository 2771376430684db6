// The voiding of one NFC-e number at the stand-in: refused for a number in use or above the next one, on a
// recorded sale never sent, on a placeholder sale for a number no sale carries, and refused by the
// authority for a number it authorised.
#include <gtest/gtest.h>

#include <thread>

#include "gravacao_apoio.h"
#include "nfce_envio_apoio.h"
#include "pos/nfce/nfce.h"
#include "pos/nfce/nfce_contingencia_offline.h"
#include "shared/routines/business/parameter_rows.h"
#include "support/account_balances.h"
#include "support/ledger_check.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::test::nfce;

namespace {

platform::db::Connection &conexao()
{
    return test::TestDatabase::instance().connection();
}

const QString kJustificativa = QStringLiteral("Falha na impressao do documento");

class InutilizacaoNFCeTest : public EnvioNFCeTest
{
protected:
    void SetUp() override
    {
        EnvioNFCeTest::SetUp();
        ambiente(QStringLiteral("1"));
    }
    int numero(int id)
    {
        return Valor(conexao(),
                     QStringLiteral("select NF_NUMERO from TB_NFVENDA where ID_NFVENDA = %1").arg(id))
            .toInt();
    }
    QString inutiliza(int n, int &id, const QString &amb = QStringLiteral("1"))
    {
        return nfce()->InutilizarNFCe(n, n, 1, 65, kJustificativa, amb, id, false);
    }
    // The rows a voiding may write, counted: sales, electronic-document rows, the series' next number and
    // the homologation counter.
    QString contagens()
    {
        return Valor(conexao(), QStringLiteral("select count(*) from TB_NFVENDA")) + QLatin1Char('|') +
               Valor(conexao(), QStringLiteral("select count(*) from TB_NFE")) + QLatin1Char('|') +
               Valor(conexao(), QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID where NF_MODELO = "
                                               "'65' and NF_SERIE = '1'")) +
               QLatin1Char('|') +
               Valor(conexao(), QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = "
                                               "'NFCE_PROXNF_HOMOLOGACAO' and ID_FUNCIONARIO = 0"));
    }
    QString vendasComNumero(int n)
    {
        return Valor(
            conexao(),
            QStringLiteral("select count(*) from TB_NFVENDA where NF_NUMERO = %1 and NF_MODELO = '65'")
                .arg(n));
    }
};

} // namespace

TEST_F(InutilizacaoNFCeTest, NumeroAutorizadoOuAcimaDaProximaERecusadoSemEnvio)
{
    const int id = gravaVenda();
    ASSERT_TRUE(nfce()->EnviarNFCe(id));
    int venda = -1;
    EXPECT_EQ(inutiliza(numero(id), venda), QString());
    EXPECT_EQ(pos::UltimaMensagemInutilizacaoNFCe(), QStringLiteral("NFCe lançada ou já inutilizada!"));
    EXPECT_EQ(venda, -1);
    const int proxima =
        Valor(conexao(),
              QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID where NF_MODELO = '65' and NF_SERIE = "
                             "'1'"))
            .toInt();
    // Above the next number: with the messages off the reason is kept and nothing is raised; with them on
    // it is raised.
    const QString acima = QStringLiteral("Não é possível inutilizar uma nota fiscal superior a próxima.");
    EXPECT_EQ(inutiliza(proxima + 1, venda), QString());
    EXPECT_EQ(pos::UltimaMensagemInutilizacaoNFCe(), acima);
    EXPECT_EQ(venda, -1);
    try {
        nfce()->InutilizarNFCe(proxima + 1, proxima + 1, 1, 65, kJustificativa, QStringLiteral("1"), venda,
                               true);
        ADD_FAILURE() << "sem recusa";
    } catch (const pos::EGeracaoNFCe &e) {
        EXPECT_EQ(e.mensagem(), acima);
    }
    EXPECT_EQ(pos::UltimaMensagemInutilizacaoNFCe(), acima);
    EXPECT_EQ(venda, -1);
    EXPECT_TRUE(sefaz->voidingLog().empty());
}

TEST_F(InutilizacaoNFCeTest, VendaGravadaNaoEnviadaEInutilizada)
{
    const int id = gravaVenda();
    int venda = 0;
    const QString xml = inutiliza(numero(id), venda);
    EXPECT_FALSE(xml.isEmpty());
    EXPECT_EQ(venda, id);
    EXPECT_EQ(status(id), QStringLiteral("102"));
    EXPECT_EQ(Valor(conexao(), QStringLiteral("select STATUS from TB_NFVENDA where ID_NFVENDA = %1").arg(id)),
              QStringLiteral("X"));
    ASSERT_EQ(sefaz->voidingLog().size(), 1u);
    EXPECT_TRUE(sefaz->voidingLog().front().schemaValid)
        << sefaz->voidingLog().front().schemaMessage.toStdString();
    EXPECT_EQ(pos::UltimaMensagemInutilizacaoNFCe(),
              QStringLiteral("102 - Inutilização de número homologado"));
}

// A sale issued in the offline contingency (its stock is taken once the authority authorises it), never
// authorised, its number voided once the contingency ended: the voiding cancels the sale without giving back
// stock it never took, and every balance is where it was before the sale, the revenue standing against the
// cancellation account.
TEST_F(InutilizacaoNFCeTest, VendaEmitidaEmContingenciaEInutilizadaDevolveEstoqueEDinheiro)
{
    ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("CTA_VENDA_CANCELAMENTO"),
                                        QStringLiteral("22"), QString()));
    // on the register that posts at its closing and on the direct-posting till (its cash posted with the
    // sale)
    for (const int pdv : {1, 2}) {
        SCOPED_TRACE(pdv);
        ASSERT_EQ(pos::EntraContingenciaNFCe(conexao(), QStringLiteral("Queda da internet na loja"), 5,
                                             QString(), QStringLiteral("A")),
                  pos::TEntradaContingencia::Aberta);
        const test::SaldosContas antes = test::FotografaSaldos(conexao());
        pos::TGravacaoVenda f;
        PreencheVenda(f, 3, pdv);
        Pagamento(f, 1, "30");
        const pos::TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
        f.GravaFormaPagamento(nf.id_NFVenda);
        f.GravaFinanceiro(nf);
        f.Confirma();
        const int id = nf.id_NFVenda;
        ASSERT_TRUE(nfce()->EnviarNFCe(id));
        EXPECT_TRUE(sefaz->receptions().empty());
        const test::SaldosContas emitida = test::FotografaSaldos(conexao());
        EXPECT_EQ(emitida.estoque, antes.estoque);
        if (pdv == 2)
            EXPECT_EQ(emitida.plano(3) - antes.plano(3), Currency(30));
        pos::SaiContingenciaNFCe(conexao(), QStringLiteral("A"));

        int venda = 0;
        EXPECT_FALSE(inutiliza(numero(id), venda).isEmpty())
            << pos::UltimaMensagemInutilizacaoNFCe().toStdString();
        EXPECT_EQ(venda, id);
        EXPECT_EQ(
            Valor(conexao(), QStringLiteral("select STATUS from TB_NFVENDA where ID_NFVENDA = %1").arg(id)),
            QStringLiteral("X"));
        const test::SaldosContas depois = test::FotografaSaldos(conexao());
        EXPECT_EQ(test::ConfereLivros(conexao()), QStringList());
        auto planos = test::DiferencasPlanos(antes, depois);
        EXPECT_EQ(planos[2] + planos[22], Currency());
        test::SaldosContas esperado = antes;
        esperado.planos[2] = depois.plano(2);
        esperado.planos[22] = depois.plano(22);
        EXPECT_EQ(test::TextoDiferencas(esperado, depois), "");
    }
}

TEST_F(InutilizacaoNFCeTest, NumeroSemVendaGanhaVendaSubstitutaX)
{
    const int id = gravaVenda();
    const int livre = numero(id) - 1;
    const QString proximaAntes = Valor(
        conexao(),
        QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID where NF_MODELO = '65' and NF_SERIE = '1'"));
    int venda = 0;
    EXPECT_FALSE(inutiliza(livre, venda).isEmpty());
    ASSERT_NE(venda, 0);
    ASSERT_NE(venda, id);
    EXPECT_EQ(Linhas(conexao(),
                     QStringLiteral("select NF_NUMERO, trim(NF_SERIE), NF_MODELO, STATUS, TIPO_FRETE from "
                                    "TB_NFVENDA where ID_NFVENDA = %1")
                         .arg(venda)),
              QStringList{QStringLiteral("%1|1|65|X|9").arg(livre)});
    EXPECT_EQ(status(venda), QStringLiteral("102"));
    EXPECT_EQ(
        Valor(conexao(), QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID where NF_MODELO = '65' and "
                                        "NF_SERIE = '1'")),
        proximaAntes);
}

TEST_F(InutilizacaoNFCeTest, SefazRecusaNumeroEmUso)
{
    const int id = gravaVenda();
    ASSERT_TRUE(nfce()->EnviarNFCe(id));
    // The database lost the authorisation: the authority still knows the number.
    Executa(conexao(), QStringLiteral("update TB_NFE set STATUS = null where ID_NFVENDA = %1").arg(id));
    int venda = 0;
    EXPECT_EQ(inutiliza(numero(id), venda), QString());
    EXPECT_EQ(pos::UltimaMensagemInutilizacaoNFCe(),
              QStringLiteral("241 - Rejeição: Um número da faixa já foi utilizado"));
    EXPECT_EQ(status(id), QString());
    EXPECT_EQ(venda, 0);
}

// Refused by the authority, a number no sale carries gets no placeholder, and nothing else is written.
TEST_F(InutilizacaoNFCeTest, RecusadaNaoDeixaVendaSubstituta)
{
    // 241: the authority authorised the number, the database no longer holds it.
    const int id = gravaVenda();
    ASSERT_TRUE(nfce()->EnviarNFCe(id));
    const int usado = numero(id);
    Executa(
        conexao(),
        QStringLiteral("update TB_NFVENDA set NF_NUMERO = NF_NUMERO + 100000 where ID_NFVENDA = %1").arg(id));
    // 563: voided before, the rows of that voiding lost.
    const int livre = usado - 1;
    ASSERT_GT(livre, 0);
    int anterior = 0;
    ASSERT_FALSE(inutiliza(livre, anterior).isEmpty());
    Executa(conexao(), QStringLiteral("delete from TB_NFE where ID_NFVENDA = %1").arg(anterior));
    Executa(conexao(), QStringLiteral("delete from TB_NFVENDA where ID_NFVENDA = %1").arg(anterior));

    struct Caso
    {
        int numero;
        const char *mensagem;
    };
    for (const Caso &caso :
         {Caso{usado, "241 - Rejeição: Um número da faixa já foi utilizado"},
          Caso{livre,
               "563 - Rejeição: Já existe pedido de Inutilização com a mesma faixa de inutilização"}}) {
        SCOPED_TRACE(caso.numero);
        const QString antes = contagens();
        int venda = 0;
        EXPECT_EQ(inutiliza(caso.numero, venda), QString());
        EXPECT_EQ(pos::UltimaMensagemInutilizacaoNFCe(), QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(venda, 0);
        EXPECT_EQ(vendasComNumero(caso.numero), QStringLiteral("0"));
        EXPECT_EQ(contagens(), antes);
    }
}

// Voided before, and the rows of that voiding lost down to the sale's document row: the repeated request,
// answered 563, still marks the sale that carries the number as voided, its document row written again.
TEST_F(InutilizacaoNFCeTest, Repetida563MarcaAVendaSemLinhaDoDocumento)
{
    const int id = gravaVenda();
    const int n = numero(id);
    const QString statusVenda =
        Valor(conexao(), QStringLiteral("select STATUS from TB_NFVENDA where ID_NFVENDA = %1").arg(id));
    int venda = 0;
    ASSERT_FALSE(inutiliza(n, venda).isEmpty());
    ASSERT_EQ(venda, id);
    Executa(conexao(), QStringLiteral("delete from TB_NFE where ID_NFVENDA = %1").arg(id));
    Executa(
        conexao(),
        QStringLiteral("update TB_NFVENDA set STATUS = '%1' where ID_NFVENDA = %2").arg(statusVenda).arg(id));

    venda = 0;
    EXPECT_EQ(inutiliza(n, venda), QString());
    EXPECT_EQ(
        pos::UltimaMensagemInutilizacaoNFCe(),
        QStringLiteral("563 - Rejeição: Já existe pedido de Inutilização com a mesma faixa de inutilização"));
    EXPECT_EQ(Linhas(conexao(),
                     QStringLiteral("select STATUS, STATUS_DES from TB_NFE where ID_NFVENDA = %1").arg(id)),
              QStringList{QStringLiteral("102|Inutilizacao de numero homologado")});
    EXPECT_EQ(Valor(conexao(), QStringLiteral("select STATUS from TB_NFVENDA where ID_NFVENDA = %1").arg(id)),
              QStringLiteral("X"));
    EXPECT_EQ(vendasComNumero(n), QStringLiteral("1"));
}

// Writing the voiding fails: nothing of it is kept, the homologation counter included (it moves in the
// voiding's transaction).
TEST_F(InutilizacaoNFCeTest, FalhaAoGravarNaoGuardaNadaNemOContador)
{
    ambiente(QStringLiteral("2"));
    const int n = 7;
    ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("NFCE_PROXNF_HOMOLOGACAO"),
                                        QString::number(n), {}, 0, true));
    const QString antes = contagens();
    Executa(conexao(), QStringLiteral("create or alter exception E_TESTE_INUT 'falha forcada'"));
    Executa(conexao(), QStringLiteral("create or alter trigger TB_NFE_TESTE_INUT for TB_NFE before insert as "
                                      "begin exception E_TESTE_INUT; end"));
    int venda = 0;
    QString erro;
    try {
        inutiliza(n, venda, QStringLiteral("2"));
    } catch (const pos::EGeracaoNFCe &e) {
        erro = e.mensagem();
    }
    Executa(conexao(), QStringLiteral("drop trigger TB_NFE_TESTE_INUT"));
    Executa(conexao(), QStringLiteral("drop exception E_TESTE_INUT"));
    EXPECT_EQ(erro, QStringLiteral("Inutilizar, Erro, não foi possível gravar, Tente Novamente"));
    EXPECT_EQ(sefaz->voidingLog().size(), 1u);
    EXPECT_EQ(venda, 0);
    EXPECT_EQ(vendasComNumero(n), QStringLiteral("0"));
    EXPECT_EQ(contagens(), antes);
}

// Cancelling the voided sale fails part-way: the voiding stands, what the cancellation wrote goes back as a
// whole (a log row the test's trigger writes when the sale is marked cancelled tells), and the failure is
// audited.
TEST_F(InutilizacaoNFCeTest, CancelamentoQueFalhaNaoDeixaMetadeGravada)
{
    Executa(conexao(), QStringLiteral("recreate table TB_TESTE_CANCELADA (ID_NFVENDA integer)"));
    Executa(conexao(),
            QStringLiteral("create or alter trigger TB_NFVENDA_TESTE_CANC for TB_NFVENDA after update "
                           "as begin if (NEW.STATUS = 'C' and OLD.STATUS is distinct from 'C') then "
                           "insert into TB_TESTE_CANCELADA values (NEW.ID_NFVENDA); end"));
    const auto canceladas = [](int id) {
        return Valor(conexao(),
                     QStringLiteral("select count(*) from TB_TESTE_CANCELADA where ID_NFVENDA = %1").arg(id));
    };
    auto hook = test::RecordingMessageHook::install();
    // The control: a voided sale's cancellation is kept.
    const int controle = gravaVenda();
    int venda = 0;
    ASSERT_FALSE(inutiliza(numero(controle), venda).isEmpty());
    ASSERT_EQ(canceladas(controle), QStringLiteral("1"));

    const int id = gravaVenda();
    Executa(conexao(), QStringLiteral("create or alter exception E_TESTE_INUT 'falha forcada'"));
    Executa(conexao(),
            QStringLiteral("create or alter trigger TB_AUDITORIA_TESTE_INUT for TB_FUNC_AUDITORIA_SIS before "
                           "insert as begin if (NEW.DESCRICAO starting with 'Cancelamento NFVENDA') then "
                           "exception E_TESTE_INUT; end"));
    const QString xml = inutiliza(numero(id), venda);
    Executa(conexao(), QStringLiteral("drop trigger TB_AUDITORIA_TESTE_INUT"));
    Executa(conexao(), QStringLiteral("drop exception E_TESTE_INUT"));
    Executa(conexao(), QStringLiteral("drop trigger TB_NFVENDA_TESTE_CANC"));
    EXPECT_FALSE(xml.isEmpty());
    EXPECT_EQ(venda, id);
    EXPECT_EQ(status(id), QStringLiteral("102"));
    EXPECT_EQ(Valor(conexao(), QStringLiteral("select STATUS from TB_NFVENDA where ID_NFVENDA = %1").arg(id)),
              QStringLiteral("X"));
    EXPECT_EQ(canceladas(id), QStringLiteral("0"));
    EXPECT_EQ(Valor(conexao(), QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where DESCRICAO "
                                              "starting with 'Inutilizar 102 NFVENDA CancelaNF %1 '")
                                   .arg(id)),
              QStringLiteral("1"));
    Executa(conexao(), QStringLiteral("drop table TB_TESTE_CANCELADA"));
}

// Another station records the number while the authority answers: its row becomes the voided one, and no
// second row with the number is made.
TEST_F(InutilizacaoNFCeTest, NumeroGravadoPorOutraEstacaoNaoGanhaSegundaVenda)
{
    const int id = gravaVenda();
    const int livre = numero(id) - 1;
    ASSERT_GT(livre, 0);
    test::SefazAnswer segura;
    segura.holdUntilReleased = true;
    sefaz->script(QStringLiteral("NFeInutilizacao4"), {segura});
    int outra = 0;
    std::thread estacao([&] {
        for (int i = 0; i < 1000 && sefaz->voidingLog().empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        auto c = test::TestDatabase::instance().connect();
        outra = Valor(*c, QStringLiteral("select gen_id(GEN_TB_NFVENDA_ID, 1) from RDB$DATABASE")).toInt();
        Executa(*c,
                QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, "
                               "ID_NATOPE, ID_CLIENTE, DT_EMISSAO, TIPO_FRETE, STATUS, ENT_SAI, ID_FMAPGTO, "
                               "ID_PARCELA) values (%1, %2, '1', '65', 0, 0, current_date, '9', 'X', '1', 1, "
                               "1)")
                    .arg(outra)
                    .arg(livre));
        sefaz->releaseHeld();
    });
    int venda = 0;
    const QString xml = inutiliza(livre, venda);
    estacao.join();
    EXPECT_FALSE(xml.isEmpty());
    ASSERT_NE(outra, 0);
    EXPECT_EQ(venda, outra);
    EXPECT_EQ(vendasComNumero(livre), QStringLiteral("1"));
    EXPECT_EQ(status(outra), QStringLiteral("102"));
    EXPECT_EQ(
        Valor(conexao(), QStringLiteral("select count(*) from TB_NFE where ID_NFVENDA = %1").arg(outra)),
        QStringLiteral("1"));
}
