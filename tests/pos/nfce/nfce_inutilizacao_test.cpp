// The voiding of one NFC-e number at the stand-in: refused for a number in use or above the next one, on a
// recorded sale never sent, on a placeholder sale for a number no sale carries, and refused by the
// authority for a number it authorised.
#include <gtest/gtest.h>

#include "gravacao_apoio.h"
#include "nfce_envio_apoio.h"
#include "pos/nfce/nfce.h"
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
    QString inutiliza(int n, int &id)
    {
        return nfce()->InutilizarNFCe(n, n, 1, 65, kJustificativa, QStringLiteral("1"), id, false);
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
    try {
        inutiliza(proxima + 1, venda);
        ADD_FAILURE() << "sem recusa";
    } catch (const pos::EGeracaoNFCe &e) {
        EXPECT_EQ(e.mensagem(),
                  QStringLiteral("Não é possível inutilizar uma nota fiscal superior a próxima."));
    }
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
