// The move to production: the homologation sales cancelled one by one with their receivables.
#include "issuer/settings/series_nfe.h"

#include <gtest/gtest.h>

#include "cancellation_fixture.h"

#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/finance/cancela_nota_fiscal.h"

using namespace tavil::issuer;

namespace {

// Cancels homologation sales when the issuer moves to production and checks what that leaves in
// the database. Each test starts from the three sales SetUp builds, lists those still in
// homologation with VendasHomologacao and hands that list to MudaAmbienteParaProducao. The result
// tells whether the environment was written and which sales stayed uncancelled, and
// MensagemConclusaoProducao turns it into the closing text.
class AmbienteProducao : public tavil::test::CancelamentoTest
{
protected:
    void SetUp() override
    {
        CancelamentoTest::SetUp();
        // Starting from 2 means the 1 read back later can only come from the change under test.
        parametro(QStringLiteral("NFE-AMBIENTE"), QStringLiteral("2"));
        // Two homologation sales (series 99 and 969) and one of production (series 1), each with receivables.
        venda(601, "99", 10);
        recebivel(1, 601, QStringLiteral("NFVENDA"), 1, "50");
        // Receivable 1 is received in full while receivable 2 stays open, so cancelling meets both
        // situations.
        recebeDinheiro(1, "50");
        venda(602, "969", 11);
        recebivel(2, 602, QStringLiteral("NFVENDA"), 1, "30");
        venda(603, "1", 12);
        recebivel(3, 603, QStringLiteral("NFVENDA"), 1, "70");
        recebeDinheiro(3, "70");
    }
    static void venda(int id, const char *serie, int numero)
    {
        notaVenda(id, QStringLiteral("55"), numero, 2, 1); // payment form 2: on credit
        // notaVenda is given no series, so the row is updated afterwards; the series is what makes
        // 601 and 602 eligible and leaves 603 out.
        exec(QStringLiteral("update TB_NFVENDA set NF_SERIE = '%1' where ID_NFVENDA = %2")
                 .arg(QLatin1String(serie))
                 .arg(id));
    }
};

} // namespace

TEST_F(AmbienteProducao, YesCommitsTheEnvironmentAndCancelsTheHomologationSales)
{
    const QList<TVendaHomologacao> vendas = VendasHomologacao(conexao());
    ASSERT_EQ(vendas.size(), 2);
    EXPECT_EQ(vendas[0].serie, QStringLiteral("99"));
    EXPECT_EQ(vendas[1].serie, QStringLiteral("969"));

    const TResultadoProducao r = MudaAmbienteParaProducao(conexao(), vendas, 3);
    EXPECT_TRUE(r.ambienteGravado);
    EXPECT_TRUE(r.naoCanceladas.isEmpty());
    EXPECT_EQ(tavil::shared::LeParametro(conexao(), QStringLiteral("NFE-AMBIENTE"), 0, true),
              QStringLiteral("1"));
    EXPECT_EQ(status(QStringLiteral("NFVENDA"), 601), QStringLiteral("C"));
    EXPECT_EQ(status(QStringLiteral("NFVENDA"), 602), QStringLiteral("C"));
    EXPECT_EQ(status(QStringLiteral("NFVENDA"), 603), QStringLiteral("N"));
    // The receivables of the homologation sales are settled as cancelled; the production sale's are not.
    EXPECT_EQ(contagem(QStringLiteral(
                  "select count(distinct ID_CTAREC) from TB_CTAREC_BAIXA where TIP_RECBTO = 'C' "
                  "and ID_CTAREC in (1, 2)")),
              2);
    // Plain rows are counted because zero proves absence; the check above counts distinct
    // receivables, so extra rows for one of them would not hide a missing other.
    EXPECT_EQ(contagem(QStringLiteral(
                  "select count(*) from TB_CTAREC_BAIXA where TIP_RECBTO = 'C' and ID_CTAREC = 3")),
              0);
    // The series are unchanged, so the list empties because cancelled sales no longer qualify.
    EXPECT_TRUE(VendasHomologacao(conexao()).isEmpty());
    EXPECT_EQ(MensagemConclusaoProducao(r),
              QStringLiteral("Operação Concluída!\rInclua a Série da Nota que irá utilizar em Produção"));
}

TEST_F(AmbienteProducao, AFailedCancellationIsNamedAndTheOthersStillRun)
{
    const QList<TVendaHomologacao> vendas = VendasHomologacao(conexao());
    ASSERT_EQ(vendas.size(), 2);
    // The fourth argument replaces the cancellation routine and is called with the sale's id;
    // returning false puts that sale in naoCanceladas.
    const TResultadoProducao r = MudaAmbienteParaProducao(conexao(), vendas, 3, [this](int id) {
        if (id == 601)
            return false; // as a cancellation that rolled back
        return tavil::shared::CancelaNotaFiscal(id, QStringLiteral("NFVENDA"), 3, false, true, &conexao());
    });
    // A failed cancellation does not hold back the environment, which is written all the same.
    EXPECT_TRUE(r.ambienteGravado);
    ASSERT_EQ(r.naoCanceladas.size(), 1);
    EXPECT_EQ(r.naoCanceladas[0].venda.idNFVenda, 601);
    EXPECT_EQ(status(QStringLiteral("NFVENDA"), 601), QStringLiteral("N"));
    EXPECT_EQ(status(QStringLiteral("NFVENDA"), 602), QStringLiteral("C"));
    EXPECT_EQ(tavil::shared::LeParametro(conexao(), QStringLiteral("NFE-AMBIENTE"), 0, true),
              QStringLiteral("1"));
    const QString m = MensagemConclusaoProducao(r);
    EXPECT_TRUE(m.contains(QStringLiteral("Número 10, série 99"))) << m.toStdString();
    // Failed sales come before the closing text; with no failures that text is the whole message.
    EXPECT_TRUE(m.endsWith(
        QStringLiteral("Operação Concluída!\rInclua a Série da Nota que irá utilizar em Produção")));
}
