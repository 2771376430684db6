/*
 * Checks which card payment solutions a station offers, in what order and with which one focused,
 * and the texts, folders and database rows behind that choice. Configurar_Solucoes gets a plain
 * environment record, so its cases need no installed software. The remembered choice in that
 * record uses the same words that TipoTEF and TipoTransacao return, which ties the first two tests
 * together. Only the last test uses the shared test database, and it empties its table first.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/db/connection.h"
#include "shared/payments/pos_terminals/solucoes_cartao.h"
#include "support/test_database.h"

using namespace tavil::shared::pos;
using S = TSolucaoCartao;

namespace {

// One station setup with its expected result. An empty foco means that nothing gets the focus,
// which differs from focusing the POS default.
struct Caso
{
    const char *nome;
    TAmbienteSolucoes ambiente;
    std::vector<S> opcoes;
    std::optional<S> foco;
};

// A station where everything is present, with no manager order and no remembered choice. The cases
// below change a copy of it, so each shows the effect of just the fields it sets.
TAmbienteSolucoes tudo()
{
    TAmbienteSolucoes a;
    a.existePastaTefDial = a.existePastaClienteSitef = a.zoopConfigurado = a.chaveStone = a.temTerminaisDaxo =
        true;
    return a;
}

TEST(SolucoesCartao, OffersWhatTheStationHasInOrder)
{
    // Plain POS needs nothing installed, and it takes the focus when no choice is remembered.
    std::vector<Caso> casos;
    casos.push_back({"nothing installed", {}, {S::POS}, S::POS});
    casos.push_back(
        {"everything", tudo(), {S::TefDial, S::ClienteSitef, S::Zoop, S::POS, S::Stone, S::Daxo}, S::POS});
    {
        // The lower sequence goes first: SiTef with 1 comes ahead of TEF Dial with 2. The order
        // does not move the focus, which follows the remembered "tefdial".
        auto a = tudo();
        a.gerenciadores.sequenciaSitef = 1;
        a.gerenciadores.sequenciaTefDial = 2;
        a.ultimaEscolha = QStringLiteral("tefdial");
        casos.push_back({"SiTef first by order",
                         a,
                         {S::ClienteSitef, S::TefDial, S::Zoop, S::POS, S::Stone, S::Daxo},
                         S::TefDial});
    }
    {
        // A manager without a sequence ranks after one that has it, so a missing number must not
        // be sorted as a plain 0.
        auto a = tudo();
        a.gerenciadores.sequenciaSitef = 1;
        casos.push_back({"TEF Dial without order",
                         a,
                         {S::ClienteSitef, S::TefDial, S::Zoop, S::POS, S::Stone, S::Daxo},
                         S::POS});
    }
    {
        auto a = tudo();
        a.gerenciadores.sequenciaSitef = 3;
        a.gerenciadores.sequenciaTefDial = 2;
        casos.push_back({"TEF Dial first by order",
                         a,
                         {S::TefDial, S::ClienteSitef, S::Zoop, S::POS, S::Stone, S::Daxo},
                         S::POS});
    }
    {
        // A BIN promotion leaves TEF Dial alone. The remembered SiTef is not on offer and neither
        // is the POS default, so there is no focus at all.
        auto a = tudo();
        a.existePromoBin = true;
        a.ultimaEscolha = QStringLiteral("sitef");
        casos.push_back({"BIN promotion", a, {S::TefDial}, std::nullopt});
    }
    {
        // Administrative use drops the three POS solutions, including plain POS.
        auto a = tudo();
        a.bFuncoesAdm = true;
        a.ultimaEscolha = QStringLiteral("ZOOP");
        casos.push_back({"administrative use", a, {S::TefDial, S::ClienteSitef, S::Zoop}, S::Zoop});
    }
    {
        auto a = tudo();
        a.TEF_POS = TTEF_POS::tPOS_ApenasPOS;
        a.ultimaEscolha = QStringLiteral("Daxo");
        casos.push_back({"only POS", a, {S::POS, S::Stone, S::Daxo}, S::Daxo});
    }
    {
        // Hiding POS removes only the plain one; Stone and Daxo stay, and the remembered Stone can
        // still take the focus.
        auto a = tudo();
        a.TEF_POS = TTEF_POS::tPOS_NaoMostrar;
        a.TEF_Zoop = TTEF_Zoop::tzoop_NaoMostrar;
        a.ultimaEscolha = QStringLiteral("STONE");
        casos.push_back({"no POS, no Zoop", a, {S::TefDial, S::ClienteSitef, S::Stone, S::Daxo}, S::Stone});
    }
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const TSolucoesOferecidas r = Configurar_Solucoes(c.ambiente);
        EXPECT_EQ(r.opcoes, c.opcoes);
        EXPECT_EQ(r.foco, c.foco);
    }
}

TEST(SolucoesCartao, ResultsAndCaptions)
{
    struct R
    {
        S s;
        const char *transacao, *tef, *caption, *painel;
    };
    // Both TEF solutions share the transaction type "TEF", so the second text is what tells them
    // apart; it is empty for the others. The captions are the defaults, used when the manager has
    // no description.
    const R casos[] = {
        {S::TefDial, "TEF", "tefdial", "TEF Dial", "pnTefDial"},
        {S::ClienteSitef, "TEF", "sitef", "Client Sitef", "pnClienteSitef"},
        {S::Zoop, "ZOOP", "", "Maq. Pravelo", "pnZoop"},
        {S::POS, "POS", "", "Venda POS", "pnPOS"},
        {S::Stone, "STONE", "", "Venda POS (integrada Stone)", "pnPOS_IntegStone"},
        {S::Daxo, "Daxo", "", "Venda POS (integrada Daxo)", "pnPOS_IntegDaxo"},
    };
    for (const R &c : casos) {
        EXPECT_EQ(TipoTransacao(c.s), QString::fromUtf8(c.transacao));
        EXPECT_EQ(TipoTEF(c.s), QString::fromUtf8(c.tef));
        EXPECT_EQ(CaptionSolucao(c.s, {}), QString::fromUtf8(c.caption));
        EXPECT_EQ(NomePainel(c.s), QString::fromUtf8(c.painel));
    }
    // Descriptions registered for the managers replace the default captions.
    TGerenciadoresAtivos g{QStringLiteral("Dial da loja"), QStringLiteral("SiTef da loja"), 2, 1};
    EXPECT_EQ(CaptionSolucao(S::TefDial, g), QStringLiteral("Dial da loja"));
    EXPECT_EQ(CaptionSolucao(S::ClienteSitef, g), QStringLiteral("SiTef da loja"));
}

TEST(SolucoesCartao, TefFoldersFollowTheStationFile)
{
    // Without a station file the default folders apply.
    EXPECT_EQ(PastaTefDial(QString()), QStringLiteral("/tef_dial"));
    EXPECT_EQ(PastaClienteSitef(QString()), QStringLiteral("/Client"));
    QTemporaryDir d;
    const QString ini = d.filePath(QStringLiteral("tavilcfe.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file names the request folder, while the functions return its parent. One path ends in a
    // slash and the other does not, so both forms have to lose exactly one level: /srv/dial/req/
    // gives /srv/dial.
    f.write("[TEF]\nPASTA_REQ_TEFDIAL=/srv/dial/req/\nPASTA_REQ_SITEF=/srv/sitef/Req\n");
    // Closing writes out the buffered text; the functions open the file again by its path.
    f.close();
    EXPECT_EQ(PastaTefDial(ini), QStringLiteral("/srv/dial"));
    EXPECT_EQ(PastaClienteSitef(ini), QStringLiteral("/srv/sitef"));
}

TEST(SolucoesCartao, ActiveManagersOnly)
{
    auto &conn = tavil::test::TestDatabase::instance().connection();
    tavil::test::TestDatabase::instance().emptyTables({QStringLiteral("TB_CONFIG_GERENC_TEF")});
    // The inactive row has the lowest sequence, so it would win if STATUS were ignored.
    // GERENCIADOR 0 is TEF Dial and 1 is SiTef.
    conn.executeImmediate(QStringLiteral("insert into TB_CONFIG_GERENC_TEF (DESCRICAO, GERENCIADOR, STATUS, "
                                         "SEQUENCIA) values ('Dial antigo', 0, 'I', 1)"));
    conn.executeImmediate(QStringLiteral("insert into TB_CONFIG_GERENC_TEF (DESCRICAO, GERENCIADOR, STATUS, "
                                         "SEQUENCIA) values ('Dial', 0, 'A', 2)"));
    conn.executeImmediate(QStringLiteral("insert into TB_CONFIG_GERENC_TEF (DESCRICAO, GERENCIADOR, STATUS, "
                                         "SEQUENCIA) values ('SiTef', 1, 'A', 3)"));
    const TGerenciadoresAtivos g = LeGerenciadoresAtivos(conn);
    EXPECT_EQ(g.descricaoTefDial, QStringLiteral("Dial"));
    EXPECT_EQ(g.sequenciaTefDial, 2);
    EXPECT_EQ(g.descricaoSitef, QStringLiteral("SiTef"));
    EXPECT_EQ(g.sequenciaSitef, 3);
}

} // namespace
