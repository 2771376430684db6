/*
 * Plays the user through the card payment step of a sale invoice. The fixture replaces the step's
 * dialog runner, so a dialog opened through it is counted, shown and handed to a callback that
 * presses the keys and returns the dialog's result. A test sets the callbacks, calls
 * ProcessaPagamentoCartao for one card and reads the outcome from the return value, where false
 * stops the save, and from the records in FDadosTEF. Rows in the database, the station's ini file
 * and the recorded messages are checked as well.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "backoffice/documents/sale/ui/card/pagamento_cartao_nfvenda.h"
#include "forms_test_support.h"
#include "platform/core/field_type.h"
#include "platform/db/query.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/payments/pos_terminals/ui/form_pagamento_cartao.h"
#include "shared/payments/pos_terminals/ui/form_pagamento_cartao_pos.h"
#include "support/test_database.h"
#include "tef_ambiente.h"

using namespace tavil;
using backoffice::sale_card::TPagamentoCartaoNFVenda;
using platform::Currency;
using S = shared::pos::TSolucaoCartao;
using test::AmbienteTEF;
using test::TEFClientStandin;

namespace {

// Gives the first column of the first row as text. No row and a NULL both give a null string,
// which equals no number, so a comparison with an id fails when the row is missing.
QString valor(const QString &sql)
{
    platform::db::Query q(test::TestDatabase::instance().connection(), sql);
    q.open();
    return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString();
}

// A store with card plans, bearers and one brand; the station's TEF folders in the surroundings of the TEF
// tests (its client stand-in stepped by every pause).
class PagamentoCartaoNFVenda : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::formsApp();
        test::useTestDatabaseAsMain();
        auto &tdb = test::TestDatabase::instance();
        conn = &tdb.connection();
        tdb.emptyTables({QStringLiteral("TB_PARCELAMENTO"), QStringLiteral("TB_CONTA_PORTADOR"),
                         QStringLiteral("TB_CARTAO_BANDEIRA"), QStringLiteral("TB_CARTAO_ADMINISTRADORA"),
                         QStringLiteral("TB_CONFIG_GERENC_TEF")});
        conn->executeImmediate(QStringLiteral(
            "insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, ID_FMAPGTO, N_PARCELAS, CRD_PARCELADO_COM, "
            "STATUS, ENTRADA) values (1, 'Crédito à vista', 4, 1, 0, 'A', 'N')"));
        conn->executeImmediate(QStringLiteral(
            "insert into TB_CONTA_PORTADOR (ID_PORTADOR, DESCRICAO) values (1, 'CARTEIRA')"));
    }
    // Builds a payment object on the fixture's connection for invoice 57. Its dialog callback
    // holds this fixture and looks up aoEscolher and aoPOS when a dialog opens, so a test may set
    // or swap them after this call, but the object must not outlive the fixture.
    std::unique_ptr<TPagamentoCartaoNFVenda> pagamento(bool presencial = true)
    {
        auto p = std::make_unique<TPagamentoCartaoNFVenda>(*conn, nullptr);
        p->sArqIni = amb.ini;
        p->presencial = presencial;
        p->idNFVenda = 57;
        p->executa = [this](QDialog &d) {
            ++dialogos;
            if (!test::showActive(&d))
                return int(QDialog::Rejected);
            // The dialog's real type picks the handler; a dialog with no handler set, or of
            // another type, is answered as cancelled.
            if (auto *escolha = dynamic_cast<shared::pos::TFormPagamentoCartao *>(&d))
                return aoEscolher ? aoEscolher(*escolha) : int(QDialog::Rejected);
            if (auto *pos = dynamic_cast<shared::pos::TFormPagamentoCartaoPOS *>(&d))
                return aoPOS ? aoPOS(*pos) : int(QDialog::Rejected);
            return int(QDialog::Rejected);
        };
        return p;
    }
    void pastaTEFDial() { ASSERT_TRUE(QDir().mkpath(amb.req)); }

    AmbienteTEF amb;
    platform::db::Connection *conn = nullptr;
    int dialogos = 0;
    std::function<int(shared::pos::TFormPagamentoCartao &)> aoEscolher;
    std::function<int(shared::pos::TFormPagamentoCartaoPOS &)> aoPOS;
};

TEST_F(PagamentoCartaoNFVenda, NotInPersonAsksNothingAndNoSolutionStopsTheSave)
{
    auto p = pagamento(false);
    EXPECT_TRUE(p->ProcessaPagamentoCartao(1, 1, Currency(10)));
    EXPECT_EQ(dialogos, 0);
    EXPECT_TRUE(p->FDadosTEF.empty());

    // A station without TEF folders, Daxo terminals or the typed POS option.
    auto q = pagamento();
    // The ini names request folders under "nenhum", which this test does not create, and
    // mostraPOSManual keeps its default, so the station has no way left to take a card.
    q->sArqIni = amb.pasta + QStringLiteral("/sem_tef.ini");
    QFile ini(q->sArqIni);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[TEF]\nPASTA_REQ_TEFDIAL=%1/nenhum/req/\nPASTA_REQ_SITEF=%1/nenhum/Req/\n")
                  .arg(amb.pasta)
                  .toUtf8());
    ini.close();
    // Earlier messages are dropped so that the comparison below proves exactly one message, the
    // one for a missing solution.
    amb.mensagens->clear();
    EXPECT_FALSE(q->ProcessaPagamentoCartao(1, 1, Currency(10)));
    EXPECT_EQ(dialogos, 0);
    EXPECT_EQ(amb.mensagens->texts(), QStringList{TPagamentoCartaoNFVenda::MensagemSemSolucao()});
    EXPECT_TRUE(q->FDadosTEF.empty());
}

TEST_F(PagamentoCartaoNFVenda, TypedPOSWithANewBrandGetsItsRow)
{
    auto p = pagamento();
    p->mostraPOSManual = true;
    aoEscolher = [](shared::pos::TFormPagamentoCartao &f) {
        QDir().mkpath(QStringLiteral("screenshots"));
        EXPECT_FALSE(test::saveScreenshot(&f, QStringLiteral("nfvenda_escolha_cartao")).isEmpty());
        // Return on the panel chooses that solution; f.result() then stands for the value the
        // dialog's own loop would have returned.
        QTest::keyClick(f.Painel(S::POS), Qt::Key_Return);
        return f.result();
    };
    aoPOS = [](shared::pos::TFormPagamentoCartaoPOS &f) {
        EXPECT_TRUE(f.bObrigaNumAut);
        EXPECT_TRUE(f.bRetaguarda);
        EXPECT_EQ(f.iIdVenda, 57);
        // The card's place among the sale's cards and its amount, above the fields.
        EXPECT_EQ(f.lbCartaoNum->text(), QStringLiteral("Cartão 2/2"));
        EXPECT_EQ(f.lbCartaoValor->text(), QStringLiteral("30,00"));
        EXPECT_TRUE(f.lbCartaoNum->isVisible());
        EXPECT_LT(f.lbCartaoValor->geometry().bottom(), f.cbOperacao->y());
        f.cbOperacao->setCurrentIndex(f.cbOperacao->findText(QStringLiteral("Débito")));
        // The brand table was emptied in SetUp, so this typed name matches no row and the payment
        // has to create one to get an id.
        f.cbBandeira->setEditText(QStringLiteral("HIPERCARD NOVA"));
        f.cbAdministradora->setEditText(QStringLiteral("REDE"));
        f.edtNumAut->setText(QStringLiteral("778899"));
        f.edt_POSSerial->setText(QStringLiteral("SN-1"));
        f.btnOkClick();
        return f.result();
    };
    // The arguments are the card's place, the number of cards and the amount: 2, 2 and 30 become
    // "Cartão 2/2" and "30,00" in the dialog.
    ASSERT_TRUE(p->ProcessaPagamentoCartao(2, 2, Currency(30)));
    // Card 2 is stored at index 1, its place less one. Card 1 was not processed here, so the list
    // has grown to two records to make room.
    ASSERT_EQ(p->FDadosTEF.size(), 2u);
    const auto &d = p->FDadosTEF[1];
    EXPECT_EQ(d.Operacao, QStringLiteral("Débito"));
    EXPECT_EQ(d.Forma_Envio, 0);
    // A typed POS payment counts as confirmed at once, "S", while the TEF Dial payment in the next
    // test waits as "P".
    EXPECT_EQ(d.TEF_Confirmado, QStringLiteral("S"));
    EXPECT_EQ(d.Num_Aut, QStringLiteral("778899"));
    EXPECT_EQ(d.TipoTEF, QStringLiteral("POS"));
    EXPECT_EQ(QString::number(d.ID_Bandeira),
              valor(QStringLiteral("select ID_BANDEIRA from TB_CARTAO_BANDEIRA where DESCRICAO = 'HIPERCARD NOVA'")));
    EXPECT_GT(d.ID_Bandeira, 0);
    EXPECT_GT(d.ID_Administradora, 0);

    // Leaving the chooser stops the save with nothing stored.
    auto q = pagamento();
    q->mostraPOSManual = true;
    aoEscolher = [](shared::pos::TFormPagamentoCartao &f) {
        QTest::keyClick(&f, Qt::Key_Escape);
        return f.result();
    };
    EXPECT_FALSE(q->ProcessaPagamentoCartao(1, 1, Currency(30)));
    EXPECT_TRUE(q->FDadosTEF.empty());
}

TEST_F(PagamentoCartaoNFVenda, TEFDialPaymentIsPendingAndRemembersTheClient)
{
    pastaTEFDial();
    amb.cliente->roteiro.push_back(TEFClientStandin::Aprova(2500, QStringLiteral("424242")));
    auto p = pagamento();
    aoEscolher = [](shared::pos::TFormPagamentoCartao &f) {
        QTest::keyClick(f.Painel(S::TefDial), Qt::Key_Return);
        return f.result();
    };
    ASSERT_TRUE(p->ProcessaPagamentoCartao(1, 3, Currency(25)));
    ASSERT_EQ(p->FDadosTEF.size(), 1u);
    const auto &d = p->FDadosTEF[0];
    EXPECT_EQ(d.Forma_Envio, 1);
    EXPECT_EQ(d.TEF_Confirmado, QStringLiteral("P"));
    EXPECT_EQ(d.Num_Aut, QStringLiteral("424242"));
    EXPECT_EQ(d.TipoTEF, QStringLiteral("tefdial"));
    EXPECT_FALSE(d.UltimoCartao); // first of three through TEF Dial
    EXPECT_GT(d.ID_Portador, 0);
    // The chosen solution is written to the station's ini, so it outlives this payment object.
    EXPECT_EQ(shared::LeParametroIni(amb.ini, QStringLiteral("FECHAMENTO"), QStringLiteral("TIPOCARTAO"),
                                     platform::ftString, QString())
                  .toString(),
              QStringLiteral("tefdial"));
    // A refused transaction stops the save.
    amb.cliente->roteiro.push_back(TEFClientStandin::Recusa(QStringLiteral("CARTAO BLOQUEADO")));
    // Same object and same chooser callback. An approved card 2 would have taken the list to two
    // records; the refusal leaves just the record of card 1.
    EXPECT_FALSE(p->ProcessaPagamentoCartao(2, 3, Currency(25)));
    EXPECT_EQ(p->FDadosTEF.size(), 1u);
}

} // namespace
