// A receiving that fails tells only what happened: the audit row only when it was written, and a lost
// server as a server that cannot be reached; nothing is settled.
#include "postagem_forms_fixture.h"

#include "platform/db/db_error.h"
#include "shared/routines/db/em_uso_outra_estacao.h"
#include "support/other_station_lock.h"

namespace tavil::test {
namespace {

// The receiving's failures, on the posting's fixture.
class PostagemFalhaForms : public PostagemForms
{
protected:
    // The window's list received in cash, R$ 100,00.
    static contas::TDadosProcessar emDinheiro(TFormReceberContas &f)
    {
        contas::TDadosProcessar dados;
        dados.lista = &f.lista();
        dados.total = reais("100");
        dados.formaPagamento = QStringLiteral("<Dinheiro/Cheque>");
        dados.codigoFormaPagamento = QStringLiteral("0");
        dados.idFuncionario = 1;
        return dados;
    }
};

TEST_F(PostagemFalhaForms, AFalhaDoRecebimentoDizSoOQueAconteceu)
{
    // The audit rows of failures (type 2) refused by the database while the trigger is active.
    exec(QStringLiteral("create exception E_TESTE_AUDITORIA 'auditoria recusada'"));
    exec(QStringLiteral("create trigger TR_TESTE_AUDITORIA for TB_FUNC_AUDITORIA_SIS inactive before insert as "
                        "begin if (new.ID_AUDTIPO = 2) then exception E_TESTE_AUDITORIA; end"));
    // isc_network_error: the connection to the server went away.
    const platform::db::DbError perdida(QStringLiteral("Error writing data to the connection."), {335544721L});
    const platform::db::DbError falha(QStringLiteral("falha forçada"));
    struct Caso
    {
        const char *nome;
        const platform::db::DbError &erro;
        bool auditoriaRecusada;
        QString mensagem;
        int auditorias;
    };
    const Caso casos[] = {
        {"falha com auditoria", falha, false,
         QStringLiteral("Não foi possível gravar os dados.\rUm registro de auditoria foi gravado."), 1},
        {"falha sem auditoria", falha, true, QStringLiteral("Não foi possível gravar os dados."), 0},
        {"servidor perdido", perdida, false,
         QStringLiteral("Não foi possível gravar os dados.\rFalha na conexão com o servidor Firebird."), 0},
    };
    receber("F-1", "100");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        exec(QStringLiteral("alter trigger TR_TESTE_AUDITORIA %1")
                 .arg(c.auditoriaRecusada ? QStringLiteral("active") : QStringLiteral("inactive")));
        const int antes = numero(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 2"));
        auto f = lista({"F-1"}, nullptr);
        contas::TDadosProcessar dados = emDinheiro(*f);
        dados.naMesmaTransacao = [&c](platform::db::Transaction &, const contas::TDadosProcessar &) -> QString {
            throw c.erro;
        };
        contas::TResultadoRecebimento r;
        hook->clear();
        EXPECT_FALSE(contas::ProcessaRecebimento(conexao(), dados, contas::RespostasInstaladas(), r));
        EXPECT_EQ(hook->texts(), QStringList{c.mensagem});
        EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 2")),
                  antes + c.auditorias);
        EXPECT_EQ(baixas(), 0);
        EXPECT_EQ(f->lista().TotalItens(), 1);
        hook->answers = {platform::AnswerYes};
        QTest::mouseClick(f->BitBtnDesistir, Qt::LeftButton);
    }
    exec(QStringLiteral("drop trigger TR_TESTE_AUDITORIA"));
    exec(QStringLiteral("drop exception E_TESTE_AUDITORIA"));
}

// Another station holding a receivable of the list longer than the bound: the receiving ends at the bound,
// says what it waited for and that it can press again, writes no audit row and settles nothing; pressed
// again once the row is free, it goes through.
TEST_F(PostagemFalhaForms, EsperaPelaContaTerminaNoLimiteEDizOQueEsperou)
{
    const int conta = receber("E-1", "100");
    auto f = lista({"E-1"}, nullptr);
    contas::TDadosProcessar dados = emDinheiro(*f);
    const int auditorias = numero(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 2"));
    shared::DefineEsperaTravaSegundos(1);
    {
        TOutraEstacaoTravando outra(
            [] { return TestDatabase::instance().connect(); },
            {QStringLiteral("update TB_CONTA_RECEBER set ID_CTAREC = ID_CTAREC where ID_CTAREC = %1").arg(conta)});
        contas::TResultadoRecebimento r;
        hook->clear();
        EXPECT_FALSE(contas::ProcessaRecebimento(conexao(), dados, contas::RespostasInstaladas(), r));
    }
    shared::DefineEsperaTravaSegundos(0);
    const QStringList textos = hook->texts();
    ASSERT_EQ(textos.size(), 2) << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(textos[0].startsWith(
        QStringLiteral("A conta a receber de código %1 está em uso em outra estação").arg(conta)))
        << textos[0].toStdString();
    EXPECT_TRUE(textos[0].endsWith(QStringLiteral(": a espera de 1 s terminou sem que fosse liberado. Aguarde a "
                                                  "outra estação concluir e pressione novamente.")))
        << textos[0].toStdString();
    EXPECT_EQ(textos[1], QStringLiteral("Não foi possível gravar os dados."));
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 2")),
              auditorias);
    EXPECT_EQ(baixas(), 0);

    contas::TResultadoRecebimento r;
    EXPECT_TRUE(contas::ProcessaRecebimento(conexao(), dados, contas::RespostasInstaladas(), r));
    EXPECT_EQ(baixas(), 1);
}

} // namespace
} // namespace tavil::test
