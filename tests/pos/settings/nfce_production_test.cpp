// The move of the NFC-e to production: the homologation sales cancelled with their money (a homologation
// NFC-e never moved stock), one by one, their keys renamed; a failure names its sale and leaves it for the
// next try.
#include <gtest/gtest.h>

#include <stdexcept>

#include "cancellation_fixture.h"
#include "pos/settings/nfce_production.h"
#include "platform/db/query.h"
#include "shared/routines/finance/cancela_nota_fiscal.h"

using namespace tavil;
using namespace tavil::pos;

namespace {

class ProducaoNFCe : public test::CancelamentoTest
{
protected:
    void SetUp() override
    {
        CancelamentoTest::SetUp();
        // 701: a homologation sale with an item and cash; 702: homologation, already cancelled but its key
        // not renamed; 703: production; 704: an NF-e of homologation; 705: homologation, done before.
        venda(701, "65", 41, "2", "N", "KEY701");
        pagamento(701, 5, "30"); // on credit at the point of sale
        recebivel(1, 701, QStringLiteral("NFVENDA"), 1, "30");
        recebeDinheiro(1, "30");
        venda(702, "65", 42, "2", "C", "KEY702");
        venda(703, "65", 43, "1", "N", "KEY703");
        venda(704, "55", 44, "2", "N", "KEY704");
        venda(705, "65", 45, "2", "C", "5");
    }
    void TearDown() override
    {
        shared::InstalaObservadorCancelamento({});
        CancelamentoTest::TearDown();
    }
    void venda(int id, const char *modelo, int numero, const char *ambiente, const char *status, const char *chave)
    {
        notaVenda(id, QString::fromLatin1(modelo), numero, 2, 1); // on credit, customer 1
        exec(QStringLiteral("update TB_NFVENDA set STATUS = '%1' where ID_NFVENDA = %2")
                 .arg(QString::fromLatin1(status))
                 .arg(id));
        exec(QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFE, ID_NFVENDA, AMBIENTE) values (%1, '%2', %3, "
                            "'%4')")
                 .arg(id - 700)
                 .arg(QString::fromLatin1(chave))
                 .arg(id)
                 .arg(QString::fromLatin1(ambiente)));
    }
    static QString chave(int venda)
    {
        platform::db::Query q(conexao(), QStringLiteral("select ID_NFE from TB_NFE where ID_NFVENDA = %1").arg(venda));
        q.open();
        return q.field(0).asString().trimmed();
    }
};

} // namespace

TEST_F(ProducaoNFCe, CancelaSoAsVendasDeHomologacaoERenomeiaAsChaves)
{
    const QList<TVendaHomologacaoNFCe> pendentes = VendasHomologacaoNFCe(conexao());
    ASSERT_EQ(pendentes.size(), 2);
    EXPECT_EQ(pendentes[0].idNFVenda, 701);
    EXPECT_EQ(pendentes[1].idNFVenda, 702);
    EXPECT_EQ(pendentes[1].status, QStringLiteral("C"));
    const QStringList dinheiroAntes = dinheiro();

    EXPECT_TRUE(CancelaVendasHomologacaoNFCe(conexao(), 0).isEmpty());
    EXPECT_EQ(status(QStringLiteral("NFVENDA"), 701), QStringLiteral("C"));
    EXPECT_EQ(chave(701), QStringLiteral("1"));
    EXPECT_EQ(chave(702), QStringLiteral("2"));
    EXPECT_EQ(status(QStringLiteral("NFVENDA"), 703), QStringLiteral("N"));
    EXPECT_EQ(chave(703), QStringLiteral("KEY703"));
    EXPECT_EQ(status(QStringLiteral("NFVENDA"), 704), QStringLiteral("N"));
    EXPECT_EQ(chave(704), QStringLiteral("KEY704"));
    // The receivable's cash receipt was taken back with the sale.
    EXPECT_NE(dinheiro(), dinheiroAntes);
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAREC_BAIXA where TIP_RECBTO = 'C' and ID_CTAREC = 1")),
              1);
    EXPECT_TRUE(VendasHomologacaoNFCe(conexao()).isEmpty());
}

TEST_F(ProducaoNFCe, FalhaNomeiaAVendaEAProximaTentativaTermina)
{
    shared::InstalaObservadorCancelamento([](shared::EtapaCancelamento e) {
        if (e == shared::EtapaCancelamento::Contas)
            throw std::runtime_error("falha forçada no estoque");
    });
    const QStringList dinheiroAntes = dinheiro();
    const QList<TFalhaCancelamentoHomologacao> falhas = CancelaVendasHomologacaoNFCe(conexao(), 0);
    ASSERT_EQ(falhas.size(), 1);
    EXPECT_EQ(falhas[0].idNFVenda, 701);
    EXPECT_FALSE(falhas[0].motivo.isEmpty());
    EXPECT_EQ(status(QStringLiteral("NFVENDA"), 701), QStringLiteral("N"));
    EXPECT_EQ(chave(701), QStringLiteral("KEY701"));
    EXPECT_EQ(dinheiro(), dinheiroAntes);
    // The one already cancelled was renamed all the same.
    EXPECT_EQ(chave(702), QStringLiteral("2"));
    const QString m = MensagemFalhaProducaoNFCe(falhas);
    EXPECT_TRUE(m.startsWith(QStringLiteral("Não foi possível cancelar as notas fiscais emitidas em homologação. "
                                            "Ambiente não será alterado para produção.")));
    EXPECT_TRUE(m.contains(QStringLiteral("Venda 701: "))) << m.toStdString();

    shared::InstalaObservadorCancelamento({});
    EXPECT_TRUE(CancelaVendasHomologacaoNFCe(conexao(), 0).isEmpty());
    EXPECT_EQ(status(QStringLiteral("NFVENDA"), 701), QStringLiteral("C"));
    EXPECT_EQ(chave(701), QStringLiteral("1"));
}
