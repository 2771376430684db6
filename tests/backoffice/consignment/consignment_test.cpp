#include "backoffice/consignment/consignment.h"

#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;

namespace {

platform::db::Connection &Conexao()
{
    return test::TestDatabase::instance().connection();
}

void Exec(const QString &sql)
{
    platform::db::Query q(Conexao(), sql);
    q.execute();
}

const QDate kHoje(2024, 3, 10);

class Consignados : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::TestDatabase::instance().emptyTables({"TB_PED_VENDA_CONSIGNADO", "TB_PED_VENDA", "TB_NFE",
                                                    "TB_NFVENDA", "TB_CTAREC_BAIXA", "TB_CONTA_RECEBER",
                                                    "TB_CLIENTE", "TB_PARCELAMENTO", "TB_PARAMETRO"});
        Exec("insert into TB_CLIENTE (ID_CLIENTE, NOME) values (5, 'ANA PAULA')");
        Exec("insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_VENCTO, VLR_CTAREC, ID_CLIENTE) "
             "values (80, 'NFCE-31/1', '2024-03-20', 150, 5)");
        pedido(1, 0, nullptr);    // never imported
        pedido(2, 21, "102");     // NFC-e voided
        pedido(3, 22, "135");     // NFC-e cancelled
        pedido(4, 23, "100", 80); // waiting
    }
    static void pedido(int id, int nfce, const char *status, int ctarec = 0)
    {
        Exec(QStringLiteral(
                 "insert into TB_PED_VENDA (ID_PEDIDO, DT_PEDIDO, ID_CLIENTE) values (%1, '2024-03-0%1', 5)")
                 .arg(id));
        if (nfce) {
            Exec(
                QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_MODELO, DT_EMISSAO) values "
                               "(%1, %1, '65', '2024-03-05')")
                    .arg(nfce));
            Exec(QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, STATUS) values (%1, %1, '%2')")
                     .arg(nfce)
                     .arg(QLatin1String(status)));
        }
        Exec(QStringLiteral(
                 "insert into TB_PED_VENDA_CONSIGNADO (ID_PEDIDO, ID_NFCE, ID_CTAREC) values (%1, %2, %3)")
                 .arg(id)
                 .arg(nfce ? QString::number(nfce) : QStringLiteral("null"))
                 .arg(ctarec ? QString::number(ctarec) : QStringLiteral("null")));
    }
};

TEST_F(Consignados, SituacoesDosPedidos)
{
    const auto lista = SelecionarConsignados(Conexao(), {});
    ASSERT_EQ(lista.size(), 4u);
    EXPECT_EQ(lista[0].ID_PEDIDO_VENDA_ORIGEM, 4);
    std::map<int, QString> situacoes;
    for (const auto &c : lista)
        situacoes[c.ID_PEDIDO_VENDA_ORIGEM] = SituacaoConsignado(c, kHoje).situacao;
    EXPECT_EQ(situacoes[1], QStringLiteral("Pedido consignado não importado para NFCe"));
    EXPECT_EQ(situacoes[2], QStringLiteral("NFCe Inutilizada"));
    EXPECT_EQ(situacoes[3], QStringLiteral("NFCe Cancelada"));
    EXPECT_EQ(situacoes[4], QStringLiteral("Aguardando devolução ou pagamento da parcela"));
    EXPECT_EQ(lista[0].DOCUMENTO, "NFCE-31/1");
    EXPECT_TRUE(PodeAlterarVencimento(lista[0]));
    EXPECT_FALSE(PodeAlterarVencimento(lista[3]));
    EXPECT_EQ(lista[0].DESCRICAO_STATUS, "Pendente");
    EXPECT_EQ(lista[1].DESCRICAO_STATUS, "Finalizado");
}

TEST_F(Consignados, FiltroComParametros)
{
    TFiltroConsignado f;
    f.situacao = TFiltroConsignado::Pendentes;
    f.idCliente = 5;
    f.nomeCliente = "ANA PAULA";
    f.numeroPedido = 4;
    const TCondicaoConsignado c = MontaFiltroConsignado(f, kHoje);
    EXPECT_EQ(c.exibir,
              QStringLiteral("SITUAÇÃO igual a Pendente, CLIENTE igual a ANA PAULA, Nº DO PEDIDO igual a 4"));
    EXPECT_FALSE(c.sql.contains("ANA"));
    const auto lista = SelecionarConsignados(Conexao(), c);
    ASSERT_EQ(lista.size(), 1u);
    TFiltroConsignado atraso;
    atraso.parcelasEmAtraso = true;
    EXPECT_TRUE(SelecionarConsignados(Conexao(), MontaFiltroConsignado(atraso, kHoje)).empty());
    EXPECT_EQ(SelecionarConsignados(Conexao(), MontaFiltroConsignado(atraso, QDate(2024, 3, 21))).size(), 1u);
}

TEST_F(Consignados, VencimentoDeOntemRecusadoHojeAceito)
{
    EXPECT_EQ(AlteraVencimentoParcela(Conexao(), 80, kHoje.addDays(-1), kHoje),
              QStringLiteral("Data informada menor que a data atual."));
    EXPECT_EQ(AlteraVencimentoParcela(Conexao(), 80, kHoje, kHoje), QString());
    platform::db::Query q(Conexao(), "select DT_VENCTO from TB_CONTA_RECEBER where ID_CTAREC = 80");
    q.open();
    EXPECT_EQ(q.field("DT_VENCTO").asDate(), kHoje);
}

TEST_F(Consignados, CriarDuasVezesInformaJaCadastrado)
{
    EXPECT_EQ(CriaParcelamentoConsignado(Conexao(), 2), QStringLiteral("Dados gravados com sucesso."));
    EXPECT_EQ(CriaParcelamentoConsignado(Conexao(), 2),
              QStringLiteral("Parcelamento padrão para consignado já cadastrado"));
    const auto planos = ParcelamentosConsignado(Conexao());
    ASSERT_EQ(planos.size(), 1u);
    EXPECT_EQ(planos[0].DESCRICAO, "A prazo 02 dias (Consignado)");
    EXPECT_EQ(LeConfigConsignado(Conexao()).parcelamentoPadrao, planos[0].ID_PARCELA);
}

TEST_F(Consignados, CaixasDeSenhaDesmarcadasAteGravar)
{
    TConfigConsignado c = LeConfigConsignado(Conexao());
    EXPECT_FALSE(c.senhaDevolucao);
    EXPECT_FALSE(c.senhaVencimento);
    c.senhaVencimento = true;
    GravaConfigConsignado(Conexao(), c);
    c = LeConfigConsignado(Conexao());
    EXPECT_FALSE(c.senhaDevolucao);
    EXPECT_TRUE(c.senhaVencimento);
}

TEST(SituacaoParcela, TextosECores)
{
    EXPECT_EQ(DescricaoSituacaoParcela("C", {}, {}, kHoje), "Parcela cancelada");
    EXPECT_EQ(DescricaoSituacaoParcela("T", kHoje, kHoje, kHoje), "Parcela recebida");
    EXPECT_EQ(DescricaoSituacaoParcela("", {}, kHoje.addDays(-1), kHoje), "Parcela em atraso");
    EXPECT_EQ(DescricaoSituacaoParcela("", {}, kHoje, kHoje), "Parcela aberta");
    EXPECT_EQ(DescricaoSituacaoParcela("P", kHoje, kHoje, kHoje), "Pagamento parcial");
    EXPECT_EQ(CorSituacaoParcela("Parcela em atraso"), QColor(Qt::red));
    EXPECT_EQ(CorSituacaoParcela("Parcela recebida -> R$ 10,00"), QColor(Qt::darkGreen));
    TConsignado t;
    t.STATUS_CONSIGNADO = "T";
    t.TIP_RECBTO = "P";
    t.REC_PARCIAL = 150;
    t.VLR_CTAREC = 150;
    t.DT_BAIXA = kHoje;
    EXPECT_EQ(SituacaoConsignado(t, kHoje).situacao,
              QStringLiteral("Todos os itens foram vendidos (parcela recebida)"));
}

} // namespace
