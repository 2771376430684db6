// "Confirmar" of the renegotiation on the test database: one transaction for the renegotiation row, the
// old accounts cancelled and the new ones posted; refusals and failures leave the database as it was.
#include "contas_fixture.h"

#include "backoffice/finance/receivables/renegociacao.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/receivables.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice::contas;
using platform::Currency;

class RenegociacaoGravacao : public ContasTest
{
protected:
    void SetUp() override
    {
        TestDatabase::instance().emptyTables(
            {"TB_RENEGOCIACAO_CTAREC", "TB_RENEGOCIACAO", "TB_CTAREC_BAIXA_MOVTO", "TB_TEMP_MARCADO"});
        ContasTest::SetUp();
        exec(QStringLiteral("execute block as begin if (exists(select 1 from rdb$triggers where "
                            "rdb$trigger_name = 'TR_TESTE_RENEG')) then execute statement 'drop trigger "
                            "TR_TESTE_RENEG'; end"));
        for (const char *p : {"CTA_CTAS_RECEBER:120", "CTA_CAIXA:120"}) {
            const QStringList kv = QString::fromLatin1(p).split(':');
            exec(
                QStringLiteral(
                    "update or insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) "
                    "values (gen_id(GEN_TB_PARAMETRO_ID, 1), '%1', '%2', 0) matching (INFORMACAO, "
                    "ID_FUNCIONARIO)")
                    .arg(kv[0], kv[1]));
        }
    }

    int receber(const char *documento, const char *valor, const char *referencia)
    {
        const int id = numero(QStringLiteral("select gen_id(GEN_TB_CTAREC_ID, 1) from rdb$database"));
        exec(QStringLiteral(
                 "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, HISTORICO, DT_EMISSAO, DT_VENCTO, "
                 "VLR_CTAREC, TIP_CTAREC, ID_CLIENTE, INV_REFERENCIA) values (%1, '%2', 'Venda', "
                 "current_date - 40, current_date - 10, %3, 'D', 123, '%4')")
                 .arg(id)
                 .arg(QString::fromLatin1(documento), reais(valor).toPlainString(),
                      QString::fromLatin1(referencia)));
        antigas.push_back({id, QString::fromLatin1(documento), QString::fromLatin1(referencia), 123});
        return id;
    }

    // Two instalments of the total, 30 and 60 days on, on account 410.
    TRenegociacao dados(Currency total)
    {
        TRegrasParcelas regras;
        regras.hoje = hoje;
        regras.idCliente = 123;
        plano.idParcela = 9;
        plano.nParcelas = 2;
        plano.intervaloVar = QStringLiteral("030 030 ");
        plano.entrada = QStringLiteral("N");
        EXPECT_TRUE(GeraParcelasRenegociacao(parcelas, plano, total, regras));
        TRenegociacao d;
        d.antigas = antigas;
        d.parcelas = &parcelas;
        d.plano = plano;
        d.idFormaPagto = 3;
        d.idContaPlano = 410;
        d.idCtaRec = 123;
        d.idFuncionario = 1;
        return d;
    }

    int conta(const QString &sql) { return numero(sql); }

    std::vector<TContaRenegociada> antigas;
    platform::dataset::ClientDataSet parcelas;
    TPlanoRenegociacao plano;
};

TEST_F(RenegociacaoGravacao, ThreeReceivablesBecomeTwoInstalmentsInOneTransaction)
{
    receber("A-1", "100", "REFA");
    receber("A-2", "100", "REFB");
    receber("A-3", "100", "");
    const int antes = conta(QStringLiteral("select count(*) from V_CONTAS_RECEBER"));
    TRenegociacao d = dados(reais("300"));
    const int id = ConfirmaRenegociacao(conexao(), d);
    ASSERT_GT(id, 0) << hook->texts().join("|").toStdString();
    EXPECT_EQ(
        conta(QStringLiteral("select count(*) from TB_RENEGOCIACAO where ID_RENEGOCIACAO = %1").arg(id)), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_RENEGOCIACAO_CTAREC where STATUS = 'B'")), 3);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_RENEGOCIACAO_CTAREC where STATUS = 'N'")), 2);
    platform::db::Query q(
        conexao(),
        QStringLiteral("select R.DOCUMENTO, R.INV_REFERENCIA, R.VLR_CTAREC from TB_CONTA_RECEBER R "
                       "join TB_RENEGOCIACAO_CTAREC N on N.ID_CTAREC = R.ID_CTAREC and N.STATUS = "
                       "'N' order by R.ID_CTAREC"));
    QStringList novas;
    for (q.open(); !q.eof(); q.next()) {
        const QString ref = q.field(1).asString().trimmed();
        EXPECT_EQ(ref.size(), 17) << ref.toStdString();
        novas << q.field(0).asString().trimmed() + QLatin1Char(' ') + ref.mid(5) + QLatin1Char(' ') +
                     QString::number(q.field(2).asCurrency().toDouble(), 'f', 2);
    }
    EXPECT_EQ(novas, (QStringList{"R000123-01 000000123-01 150.00", "R000123-02 000000123-02 150.00"}));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_CTAREC_MOVTO L join TB_RENEGOCIACAO_CTAREC N on "
                                   "N.ID_CTAREC = L.ID_CTAREC and N.STATUS = 'N'")),
              4);
    // the old ones are no longer open in the list; the new ones are
    EXPECT_EQ(conta(QStringLiteral("select count(*) from V_CONTAS_RECEBER")), antes - 3 + 2);
    EXPECT_EQ(le(QStringLiteral("select HISTORICO from TB_CONTA_RECEBER where DOCUMENTO = 'A-3'")),
              "Baixa recebimento 'A-3' - Renegociado");
    EXPECT_EQ(parcelas.recordCount(), 2);
    parcelas.first();
    EXPECT_EQ(parcelas.fieldByName(QStringLiteral("DOCUMENTO")).asString(), "0000123-01");
}

TEST_F(RenegociacaoGravacao, AFailingSecondReceivableOrAnAccountReceivedMeanwhileLeaveTheDatabaseAsItWas)
{
    const int a = receber("B-1", "100", "");
    receber("B-2", "100", "");
    exec(QStringLiteral(
        "create trigger TR_TESTE_RENEG for TB_CONTA_RECEBER before insert as begin if "
        "(new.DOCUMENTO = 'R000123-02') then exception EX_UF_INVALIDA 'segunda recusada'; end"));
    TRenegociacao d = dados(reais("200"));
    const int receberAntes = conta(QStringLiteral("select count(*) from TB_CONTA_RECEBER"));
    EXPECT_EQ(ConfirmaRenegociacao(conexao(), d), 0);
    exec(QStringLiteral("drop trigger TR_TESTE_RENEG"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_RENEGOCIACAO")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_RENEGOCIACAO_CTAREC")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_CONTA_RECEBER")), receberAntes);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_MOVDIARIO")), 0);
    EXPECT_EQ(le(QStringLiteral("select HISTORICO from TB_CONTA_RECEBER where ID_CTAREC = %1").arg(a)),
              "Venda");

    // B-1 received by another station before the confirmation
    {
        platform::db::Transaction t(conexao());
        ASSERT_EQ(shared::LancaBaixaContaReceber(t, a, hoje, QStringLiteral("10:00"), reais("100"), {}, {},
                                                 {}, 120, {}, QStringLiteral("T"), QString(), 0, 0),
                  shared::kBaixaTituloFeita);
        t.commit();
    }
    const int movimentos = conta(QStringLiteral("select count(*) from TB_MOVDIARIO"));
    hook->clear();
    TRenegociacao e = dados(reais("200"));
    EXPECT_EQ(ConfirmaRenegociacao(conexao(), e), 0);
    EXPECT_EQ(hook->texts(), QStringList{"A conta B-1 não está mais em aberto."});
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_RENEGOCIACAO")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_MOVDIARIO")), movimentos);
}

TEST_F(RenegociacaoGravacao, WithoutPaymentFormPlanChartAccountOrInstalmentsNothingIsWritten)
{
    receber("C-1", "100", "");
    struct Caso
    {
        int forma, parcela, conta;
        bool vazia;
        const char *mensagem;
        const char *foco;
    };
    for (const Caso &c :
         {Caso{0, 9, 410, false, "Informe a forma de pagamento a ser utilizada.", "dblFormaPagtoSis"},
          Caso{3, 0, 410, false, "Informe o parcelamento a ser utilizado.", "dblParcelamento"},
          Caso{3, 9, 0, false, "Informe o Plano de contas.", "dblPlanoContas"},
          Caso{3, 9, 410, true, "Não há parcelas para gerar.", "DBGridFatura"}}) {
        SCOPED_TRACE(c.mensagem);
        hook->clear();
        TRenegociacao d = dados(reais("100"));
        d.idFormaPagto = c.forma;
        d.plano.idParcela = c.parcela;
        d.idContaPlano = c.conta;
        if (c.vazia)
            CriaParcelasRenegociacao(parcelas);
        EXPECT_EQ(ConfirmaRenegociacao(conexao(), d), 0);
        EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(d.foco, c.foco);
    }
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_RENEGOCIACAO")), 0);
}

} // namespace
} // namespace tavil::test
