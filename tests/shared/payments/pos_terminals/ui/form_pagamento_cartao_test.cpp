#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "forms_test_support.h"
#include "shared/payments/acquirer/stone_settings.h"
#include "shared/payments/pos_terminals/ui/form_pagamento_cartao.h"
#include "shared/payments/tef/ui/tef_fsc.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using shared::pos::TFormPagamentoCartao;
using S = shared::pos::TSolucaoCartao;

namespace {

// A station whose TEF folders live in a temporary folder (named by its file, section TEF).
class FormPagamentoCartao : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::formsApp();
        ASSERT_TRUE(pasta.isValid());
        auto &tdb = test::TestDatabase::instance();
        conn = &tdb.connection();
        tdb.emptyTables({QStringLiteral("TB_CONFIG_GERENC_TEF")});
        ini = pasta.filePath(QStringLiteral("tavilcfe.ini"));
        escreveIni(QString());
        shared::acquirer::SessaoStone() = {};
    }
    void TearDown() override { shared::acquirer::SessaoStone() = {}; }
    void escreveIni(const QString &ultima)
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("[TEF]\nPASTA_REQ_TEFDIAL=%1/tef_dial/req/\nPASTA_REQ_SITEF=%1/Client/Req/\n"
                               "[FECHAMENTO]\nTIPOCARTAO=%2\n")
                    .arg(pasta.path(), ultima)
                    .toUtf8());
    }
    void pastasTEF()
    {
        ASSERT_TRUE(QDir(pasta.path()).mkpath(QStringLiteral("tef_dial/req")) &&
                    QDir(pasta.path()).mkpath(QStringLiteral("Client/Req")));
    }
    void gerenciador(const QString &descricao, int tipo, int sequencia)
    {
        conn->executeImmediate(QStringLiteral("insert into TB_CONFIG_GERENC_TEF (DESCRICAO, GERENCIADOR, "
                                              "STATUS, SEQUENCIA) values ('%1', %2, 'A', %3)")
                                   .arg(descricao)
                                   .arg(tipo)
                                   .arg(sequencia));
    }
    std::unique_ptr<TFormPagamentoCartao> form()
    {
        auto f = std::make_unique<TFormPagamentoCartao>(*conn);
        f->FsArqIni = ini;
        f->InicializaSiTef = [this] { ++inicializacoes; };
        return f;
    }
    // The visible panels from top to bottom.
    static QStringList visiveis(TFormPagamentoCartao &f)
    {
        std::vector<std::pair<int, QString>> v;
        for (S s : {S::TefDial, S::ClienteSitef, S::Zoop, S::POS, S::Stone, S::Daxo})
            if (f.Painel(s)->isVisible())
                v.emplace_back(f.Painel(s)->y(), f.Painel(s)->findChild<QLabel *>()->text());
        std::sort(v.begin(), v.end());
        QStringList r;
        for (auto &[y, t] : v)
            r << t;
        return r;
    }
    void tudoConfigurado(TFormPagamentoCartao &f)
    {
        pastasTEF();
        shared::acquirer::SessaoStone().chavePrivada = QStringLiteral("sk_teste");
        f.bZoopConfigurado = true;
        daxo = {shared::pos::TConfigDaxoPOS{}};
        f.FqryDaxo = &daxo;
    }

    QTemporaryDir pasta;
    QString ini;
    platform::db::Connection *conn = nullptr;
    shared::pos::TListaConfigDaxo daxo;
    int inicializacoes = 0;
};

TEST_F(FormPagamentoCartao, ABareStationShowsOnlyTheManualPOS)
{
    auto f = form();
    ASSERT_TRUE(test::showActive(f.get()));
    EXPECT_EQ(visiveis(*f), QStringList{QStringLiteral("Venda POS")});
    EXPECT_TRUE(f->Painel(S::POS)->hasFocus());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Pagamento com cartão"));
    EXPECT_EQ(f->height(), 87 + f->shSelecao->height() + 30);
    EXPECT_EQ(inicializacoes, 1);
    QTest::keyClick(f->Painel(S::POS), Qt::Key_Return);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(f->sTipoTransacao, QStringLiteral("POS"));
    EXPECT_EQ(f->sTipoTEF, QString());
}

TEST_F(FormPagamentoCartao, SixOptionsSiTefFirstByTheManagersOrderAndTheLastChoiceFocused)
{
    gerenciador(QStringLiteral("TEF Dial Loja"), 0, 2);
    gerenciador(QStringLiteral("SiTef Loja"), 1, 1);
    escreveIni(QStringLiteral("tefdial"));
    auto f = form();
    tudoConfigurado(*f);
    ASSERT_TRUE(test::showActive(f.get()));
    EXPECT_EQ(visiveis(*f), (QStringList{QStringLiteral("SiTef Loja"), QStringLiteral("TEF Dial Loja"),
                                         QStringLiteral("Maq. Pravelo"), QStringLiteral("Venda POS"),
                                         QStringLiteral("Venda POS (integrada Stone)"),
                                         QStringLiteral("Venda POS (integrada Daxo)")}));
    EXPECT_EQ(f->Painel(S::ClienteSitef)->y(), 87);
    EXPECT_TRUE(f->Painel(S::TefDial)->hasFocus());
    EXPECT_EQ(f->shSelecao->y(), f->Painel(S::TefDial)->y() - 2);
    QDir().mkpath(QStringLiteral("screenshots"));
    EXPECT_FALSE(test::saveScreenshot(f.get(), QStringLiteral("form_pagamento_cartao")).isEmpty());
    // Tab moves the selection; Enter chooses.
    QTest::keyClick(f->Painel(S::TefDial), Qt::Key_Tab);
    EXPECT_TRUE(f->Painel(S::Zoop)->hasFocus());
    EXPECT_EQ(f->shSelecao->y(), f->Painel(S::Zoop)->y() - 2);
    QTest::keyClick(f->Painel(S::Zoop), Qt::Key_Return);
    EXPECT_EQ(f->sTipoTransacao, QStringLiteral("ZOOP"));
}

TEST_F(FormPagamentoCartao, AClickChoosesEachOption)
{
    struct C
    {
        S s;
        const char *transacao, *tef;
    };
    const C casos[] = {{S::TefDial, "TEF", "tefdial"}, {S::ClienteSitef, "TEF", "sitef"},
                       {S::Zoop, "ZOOP", ""},          {S::POS, "POS", ""},
                       {S::Stone, "STONE", ""},        {S::Daxo, "Daxo", ""}};
    for (const C &c : casos) {
        auto f = form();
        tudoConfigurado(*f);
        ASSERT_TRUE(test::showActive(f.get()));
        QTest::mouseClick(f->Painel(c.s), Qt::LeftButton);
        EXPECT_EQ(f->result(), QDialog::Accepted);
        EXPECT_EQ(f->sTipoTransacao, QString::fromUtf8(c.transacao));
        EXPECT_EQ(f->sTipoTEF, QString::fromUtf8(c.tef));
    }
}

TEST_F(FormPagamentoCartao, BinPromotionAndAdministrativeUse)
{
    {
        auto f = form();
        tudoConfigurado(*f);
        f->FExistePromoBin = true;
        ASSERT_TRUE(test::showActive(f.get()));
        EXPECT_EQ(visiveis(*f), QStringList{QStringLiteral("TEF Dial")});
    }
    {
        auto f = form();
        tudoConfigurado(*f);
        f->bFuncoesAdm = true;
        ASSERT_TRUE(test::showActive(f.get()));
        EXPECT_EQ(visiveis(*f), (QStringList{QStringLiteral("TEF Dial"), QStringLiteral("Client Sitef"),
                                             QStringLiteral("Maq. Pravelo")}));
    }
}

TEST_F(FormPagamentoCartao, EscCancelsWithEmptyResultsAndAFailingSiTefChangesNothing)
{
    auto f = form();
    pastasTEF();
    f->InicializaSiTef = [] { throw std::runtime_error("CliSiTef não carregou"); };
    ASSERT_TRUE(test::showActive(f.get()));
    EXPECT_EQ(visiveis(*f), (QStringList{QStringLiteral("TEF Dial"), QStringLiteral("Client Sitef"),
                                         QStringLiteral("Venda POS")}));
    QTest::keyClick(f->focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(f->result(), QDialog::Rejected);
    EXPECT_TRUE(f->sTipoTransacao.isEmpty());
    EXPECT_TRUE(f->sTipoTEF.isEmpty());
}

TEST_F(FormPagamentoCartao, TheTefWrapperWithoutAClientLibraryLeavesTheOptionsAsTheyAre)
{
    // The program folder has no SiTef client library: the wrapper's start fails and the chooser opens.
    auto mensagens = test::RecordingMessageHook::install();
    pastasTEF();
    TFormPagamentoCartao f(*conn);
    f.FsArqIni = ini;
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(visiveis(f), (QStringList{QStringLiteral("TEF Dial"), QStringLiteral("Client Sitef"),
                                        QStringLiteral("Venda POS")}));
    EXPECT_TRUE(f.Painel(S::POS)->hasFocus());
    // The start did fail.
    EXPECT_ANY_THROW({
        shared::tef::TFscTEF wrapper(static_cast<int>(shared::tef::gpCliSiTef));
        wrapper.Inicializa();
        wrapper.FscTEF->Inicializar(shared::tef::gpCliSiTef);
    });
}

} // namespace
