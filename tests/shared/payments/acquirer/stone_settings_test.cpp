/*
 * Checks how the acquirer's private key is kept in the parameter table, how terminals are linked
 * to a computer, and which texts are shown or recognised around a payment. The two database tests
 * share a fixture that uses the common test connection and a temporary program folder; the last
 * test needs neither. The key is written and read through the production functions while the raw
 * column is read with direct SQL, so its stored form and its returned form are checked apart.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "shared/payments/acquirer/stone_settings.h"
#include "shared/payments/acquirer/stone_vinculos.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/system/system_info.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::shared::acquirer;
using platform::Currency;

namespace {

// SetUp asks for the link table alone to be emptied. Rows of TB_PARAMETRO are not reset here, so a
// test must write the key before it reads it.
class StoneBanco : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        platform::setProgramFolder(pasta.path());
        test::TestDatabase::instance().emptyTables({QStringLiteral("TB_STONE_VINCULO")});
    }
    // The folder is set through a free function and would outlive the fixture, while the temporary
    // directory is deleted with it. Resetting it keeps a later test from working in a removed
    // directory.
    void TearDown() override { platform::setProgramFolder(QString()); }
    platform::db::Connection &conexao() { return test::TestDatabase::instance().connection(); }
    // Bypasses LeChavePrivadaStone so that the text really held in the column can be seen. With no
    // row it returns a null string, which would also satisfy the negative checks; the check on the
    // prefix is what proves that a value was written.
    QString guardado()
    {
        platform::db::Query q(conexao(),
                              QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = "
                                             "'STONE_PRIVATEKEY_2_0' and ID_FUNCIONARIO = 0"));
        q.open();
        return q.eof() ? QString() : q.field(QStringLiteral("CONTEUDO")).asString();
    }
    QTemporaryDir pasta;
    std::shared_ptr<test::RecordingMessageHook> mensagens = test::RecordingMessageHook::install();
};

TEST_F(StoneBanco, ThePrivateKeyIsStoredEncipheredAndAClearOneStillReads)
{
    const QString chave = QStringLiteral("sk_4f1e2d3c4b5a69788796a5b4c3d2e1f0");
    ASSERT_TRUE(GravaChavePrivadaStone(conexao(), chave));
    EXPECT_FALSE(guardado().contains(chave));
    // The first seven characters are searched for as well, so a value that leaves part of the key
    // readable fails too.
    EXPECT_FALSE(guardado().contains(QLatin1String("sk_4f1e")));
    // The prefix separates the two stored forms: a value that carries it is deciphered on reading,
    // while the bare key written next has to come back unchanged.
    EXPECT_TRUE(guardado().startsWith(QLatin1String("GCM:")));
    EXPECT_EQ(LeChavePrivadaStone(conexao()), chave);
    // as an earlier installation stored it
    ASSERT_TRUE(
        shared::GravaParametroFuncionario(conexao(), QStringLiteral("STONE_PRIVATEKEY_2_0"), chave, {}, 0));
    EXPECT_EQ(LeChavePrivadaStone(conexao()), chave);
    // emptied: the integration is off
    ASSERT_TRUE(GravaChavePrivadaStone(conexao(), QString()));
    EXPECT_TRUE(LeChavePrivadaStone(conexao()).isEmpty());
    // a value that does not decipher reads empty
    ASSERT_TRUE(shared::GravaParametroFuncionario(
        conexao(), QStringLiteral("STONE_PRIVATEKEY_2_0"),
        QStringLiteral("GCM:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"), {}, 0));
    // The damaged value must not come back as it stands, or its text would be taken for a key.
    EXPECT_TRUE(LeChavePrivadaStone(conexao()).isEmpty());
}

TEST_F(StoneBanco, LinksOfThisComputer)
{
    const QString maquina = shared::NomeComputador();
    ASSERT_FALSE(maquina.isEmpty());
    // Four links are stored and two belong to this computer. The name with an added X catches a
    // match on the beginning of the name, and the one with a quote and a semicolon would break SQL
    // put together from strings.
    InsereVinculoStone(conexao(), maquina, QStringLiteral("Caixa 1"), QStringLiteral("SERIAL0001"));
    InsereVinculoStone(conexao(), maquina, QString(), QStringLiteral("12345678"));
    InsereVinculoStone(conexao(), maquina + QStringLiteral("X"), QStringLiteral("Outro"),
                       QStringLiteral("99999999"));
    InsereVinculoStone(conexao(), QStringLiteral("o'reilly; drop table x"), QStringLiteral("d'água"),
                       QStringLiteral("88888888"));
    const auto meus = Select_Vinculos(conexao());
    ASSERT_TRUE(meus);
    ASSERT_EQ(meus->size(), 2u);
    // The list follows the order of insertion, and the lines below rely on it: index 0 is "Caixa
    // 1" and index 1 is the link without a name.
    EXPECT_LT((*meus)[0].id, (*meus)[1].id);
    // The second link has no name, so its serial number takes the name's place in the sentence.
    EXPECT_EQ(TextoPOSEnviados(*meus), QStringLiteral("A transação foi enviada aos POS Caixa 1 e 12345678"));
    EXPECT_EQ(TextoPOSEnviados({(*meus)[0]}), QStringLiteral("A transação foi enviada ao POS Caixa 1"));
    auto tres = *meus;
    // This third link exists in memory alone, which is why the table still counts four rows
    // further down.
    tres.push_back({0, maquina, QStringLiteral("Balcão"), QStringLiteral("77777777")});
    EXPECT_EQ(TextoPOSEnviados(tres),
              QStringLiteral("A transação foi enviada aos POS Caixa 1, 12345678 e Balcão"));
    // An empty list is a valid case and reads as an order offered to every terminal.
    EXPECT_EQ(TextoPOSEnviados({}),
              QStringLiteral("A transação foi enviada a todos os POS do estabelecimento"));
    EXPECT_TRUE(
        VinculoStoneExiste(conexao(), QStringLiteral("o'reilly; drop table x"), QStringLiteral("88888888")));
    // Machine names are compared with regard to case. The expression picks a casing that differs
    // from the real name: lower case, or upper case when the name is already lower.
    EXPECT_FALSE(VinculoStoneExiste(conexao(),
                                    maquina.toLower() == maquina ? maquina.toUpper() : maquina.toLower(),
                                    QStringLiteral("12345678")));
    EXPECT_EQ(TodosVinculosStone(conexao()).size(), 4u);
    ExcluiVinculoStone(conexao(), (*meus)[0].id);
    EXPECT_EQ(Select_Vinculos(conexao())->size(), 1u);
}

TEST(StoneTextos, ParameterKeysAndMessages)
{
    EXPECT_EQ(TConst_Stone::PARAM_StoneCode(), QStringLiteral("STONE_CODE"));
    EXPECT_EQ(TConst_Stone::Desc_PARAM_TipoIntegracao_API2_0(),
              QStringLiteral("Tipo da integração Stone:  0 - Listagem de Pedidos; 1 - Pagamento Direto"));
    EXPECT_EQ(TConst_Stone::Msg_SemInternet(true),
              QStringLiteral("Provavelmente sua máquina está sem internet ou o servidor da Stone está "
                             "indisponível no momento."));
    EXPECT_EQ(TConst_Stone::Msg_SemInternet(false),
              QStringLiteral(
                  "Provavelmente sua máquina está sem internet ou o servidor está indisponível no momento."));
    // The phrase is found inside a longer answer and whatever its casing, but "order closed"
    // without the rest of the phrase is not enough.
    EXPECT_TRUE(
        TConst_Stone::Pedido_JaCancelado(QStringLiteral("400 - {\"message\":\"THIS Order IS closed\"}")));
    EXPECT_FALSE(TConst_Stone::Pedido_JaCancelado(QStringLiteral("order closed")));
    EXPECT_TRUE(TConst_Stone::Provavel_SemInternet(QStringLiteral("Falha (Host not found)")));
    // Currency(100) counts whole units and fromRaw counts ten-thousandths, so 11055000 is 1.105,50
    // and the difference is 1.005,50.
    EXPECT_EQ(TConst_Stone::TextoValorDiferente(Currency(100), Currency::fromRaw(11055000), true),
              QStringLiteral(
                  "O valor pago no POS foi maior que o informado no Tavil.\r\nO valor no Tavil (100,00) será "
                  "ajustado para o valor pago no POS (1.105,50).\r\nA diferença (1.005,50) será considerada "
                  "como Troco."));
    EXPECT_TRUE(TConst_Stone::TextoValorDiferente(Currency(100), Currency(100), true).isEmpty());
    EXPECT_EQ(TConst_Stone::TextoValorDesmembrado(3),
              QStringLiteral("Esse pagamento foi desmembrado em 3 no POS Stone.\r\nSerá desmembrado da mesma "
                             "forma no Tavil."));
    EXPECT_TRUE(TConst_Stone::TextoValorDesmembrado(1).isEmpty());
    auto mensagens = test::RecordingMessageHook::install();
    // A count of one means that nothing was split and shows no message, so the single recorded
    // text comes from the call with 2.
    TConst_Stone::Msg_Valor_Desmembrado_POS(1);
    TConst_Stone::Msg_Valor_Desmembrado_POS(2);
    EXPECT_EQ(mensagens->texts().size(), 1);
}

} // namespace
