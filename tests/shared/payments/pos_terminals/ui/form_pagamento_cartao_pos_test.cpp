#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "daxo_test_apoio.h"
#include "forms_test_support.h"
#include "platform/dataset/client_dataset.h"
#include "shared/payments/acquirer/stone_settings.h"
#include "shared/payments/pos_terminals/ui/form_pagamento_cartao_pos.h"
#include "shared/routines/db/generator_keys.h"
#include "support/lista_descricoes.h"
#include "support/test_database.h"

using namespace tavil;
using shared::pos::TFormPagamentoCartaoPOS;

namespace {

// The card plans, bearers and brand lists of a store, the Daxo stand-in on 127.0.0.1 and the station file.
class FormPagamentoCartaoPOS : public test::DaxoTest
{
protected:
    // Rebuilds the data each test counts on. The Daxo send request is answered as connected by
    // default; the payment reply itself is left to each test, since that is what decides between
    // approval and refusal.
    void SetUp() override
    {
        test::formsApp();
        DaxoTest::SetUp();
        auto &tdb = test::TestDatabase::instance();
        conn = &tdb.connection();
        tdb.emptyTables({QStringLiteral("TB_PARCELAMENTO"), QStringLiteral("TB_CONTA_PORTADOR")});
        // The PIX payment form exists but gets no plan, which is what later makes a PIX payment
        // stop for lack of an installment plan.
        conn->executeImmediate(
            QStringLiteral("update or insert into TB_FORMA_PAGTO_SIS (ID_FMAPGTO, DESCRICAO) "
                           "values ('17', 'Pagamento Instantâneo (PIX)')"));
        // The arguments are id, description, payment form, installments, financing code and down
        // payment flag. Plans 3 and 4 both have four installments and differ in the down payment,
        // so a test can tell whether the flag was taken into account.
        plano(1, "Crédito à vista", 4, 1, 0, "N");
        plano(2, "Crédito 3x", 4, 3, 1, "N");
        plano(3, "Crédito 4x", 4, 4, 1, "N");
        plano(4, "Crédito 4x com entrada", 4, 4, 0, "S");
        plano(5, "Débito", 4, 1, 0, "N");
        conn->executeImmediate(
            QStringLiteral("insert into TB_CONTA_PORTADOR (ID_PORTADOR, DESCRICAO) values (1, 'CARTEIRA')"));
        conn->executeImmediate(
            QStringLiteral("insert into TB_CONTA_PORTADOR (ID_PORTADOR, DESCRICAO) values (2, 'BANCO')"));
        bandeiras = test::ListaDescricoes(
            QStringLiteral("ID_BANDEIRA"),
            {QStringLiteral("ELO"), QStringLiteral("MASTERCARD"), QStringLiteral("VISA")});
        administradoras = test::ListaDescricoes(QStringLiteral("ID_ADMINISTRADORA"),
                                                {QStringLiteral("CIELO"), QStringLiteral("REDE")});
        // The first terminal is integrator 0, the one offering BanriCompras; the second is there
        // to show the operation list changing.
        terminais = {terminal(0, "Vero - Banrisul"), terminal(3, "Cielo (Balcão)")};
        // The Stone session is global, so it is cleared on both sides of a test; a key or mode
        // left by one would otherwise change how the next dialog behaves.
        shared::acquirer::SessaoStone() = {};
        responde(kEnvia, {R"({"connected":true})"});
    }
    void TearDown() override
    {
        shared::acquirer::SessaoStone() = {};
        DaxoTest::TearDown();
    }
    // Inserts an active plan by building the SQL text. Descriptions must contain no apostrophe,
    // which would end the literal, and no marker such as %3, which a later arg() would replace.
    void plano(int id, const char *descricao, int forma, int n, int com, const char *entrada)
    {
        conn->executeImmediate(
            QStringLiteral("insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, ID_FMAPGTO, "
                           "N_PARCELAS, CRD_PARCELADO_COM, STATUS, ENTRADA) values (%1, '%2', "
                           "%3, %4, %5, 'A', '%6')")
                .arg(id)
                .arg(QString::fromUtf8(descricao))
                .arg(forma)
                .arg(n)
                .arg(com)
                .arg(QString::fromLatin1(entrada)));
    }
    shared::pos::TConfigDaxoPOS terminal(int integradora, const char *apelido)
    {
        shared::pos::TConfigDaxoPOS t;
        t.INTEGRADORA = integradora;
        t.SERIAL_POS = QStringLiteral("SN%1").arg(integradora);
        t.IMP_VIA_ESTAB = QStringLiteral("N");
        t.IP_DAXO = QStringLiteral("127.0.0.1");
        t.Porta_DAXO = porta();
        t.TimeOutDAXO = 2;
        t.str_integradora = shared::pos::NomeIntegradora(integradora);
        t.str_integr_apelido = QString::fromUtf8(apelido);
        return t;
    }
    // Returns the dialog before it is shown, since options such as bEntrada or bAceitarPIX are set
    // between this call and showing it. The dialog keeps raw pointers to lists of the fixture, so
    // it must not outlive the test.
    std::unique_ptr<TFormPagamentoCartaoPOS> form(const QString &modo)
    {
        auto f = std::make_unique<TFormPagamentoCartaoPOS>(*conn);
        f->sTipoTransacaoCartao = modo;
        f->cdsBandeiras = bandeiras.get();
        f->cdsAdministradoras = administradoras.get();
        f->qryDaxo = &terminais;
        f->cValor = platform::Currency::fromDouble(50);
        // The station file lies in the test's temporary folder, so dialogs of the same test share
        // it and the machine's real settings are not involved.
        f->sArqIni = pasta.filePath(QStringLiteral("tavilcfe.ini"));
        // A fixed clock makes date limits and the time inside an order description exact values
        // that can be compared.
        f->Hoje = [] { return QDate(2026, 12, 31); };
        f->Agora = [] { return QDateTime(QDate(2026, 12, 31), QTime(10, 20, 30)); };
        return f;
    }
    static QStringList itens(QComboBox *c)
    {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    }
    // Sends F3 to the focused field, as a user would, and falls back to the dialog when nothing
    // has focus. The key therefore has to work from whatever field the test ended on.
    static void ok(TFormPagamentoCartaoPOS &f)
    {
        QTest::keyClick(f.focusWidget() ? f.focusWidget() : &f, Qt::Key_F3);
    }
    // Parses the latest order received. With no order it returns an empty object, whose values
    // read as 0 or an empty string, so comparisons fail without a crash.
    QJsonObject ultimoPedido()
    {
        const auto enviados = pedidos(kEnvia);
        return enviados.empty() ? QJsonObject() : QJsonDocument::fromJson(enviados.back().body).object();
    }

    // Borrowed from the TestDatabase singleton and set in SetUp.
    platform::db::Connection *conn = nullptr;
    std::unique_ptr<platform::dataset::ClientDataSet> bandeiras, administradoras;
    // The dialog receives the address of this list and not a copy, so the list has to stay in
    // place while a dialog exists.
    shared::pos::TListaConfigDaxo terminais;
};

TEST_F(FormPagamentoCartaoPOS, TypedPaymentRecordsTheChosenValues)
{
    auto f = form(QStringLiteral("POS"));
    ASSERT_TRUE(test::showActive(f.get()));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Venda - POS"));
    // PIX is absent because bAceitarPIX was left at its default.
    EXPECT_EQ(itens(f->cbOperacao), (QStringList{QStringLiteral("Crédito"), QStringLiteral("Débito")}));
    EXPECT_TRUE(f->cbOperacao->hasFocus());
    EXPECT_FALSE(f->edt_POSSerial->isVisible());
    QDir().mkpath(QStringLiteral("screenshots"));
    EXPECT_FALSE(test::saveScreenshot(f.get(), QStringLiteral("form_pagamento_cartao_pos")).isEmpty());
    // Keyboard: Enter walks the fields.
    QTest::keyClick(f->cbOperacao, Qt::Key_Return);
    EXPECT_TRUE(f->cbParcelas->hasFocus());
    f->cbParcelas->setCurrentIndex(f->cbParcelas->findText(QStringLiteral("Crédito 3x")));
    f->cbBandeira->setCurrentIndex(f->cbBandeira->findText(QStringLiteral("VISA")));
    f->cbAdministradora->setCurrentIndex(f->cbAdministradora->findText(QStringLiteral("REDE")));
    f->edtNumAut->setText(QStringLiteral("123456"));
    f->cbPortador->setCurrentIndex(f->cbPortador->findText(QStringLiteral("BANCO")));
    ok(*f);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    // Ids follow the position in the lists, starting at 1: VISA is the third brand and REDE the
    // second administrator.
    EXPECT_EQ(f->ID_Bandeira, 3);
    EXPECT_EQ(f->ID_Administradora, 2);
    EXPECT_EQ(f->ID_Parcela, 2);
    EXPECT_EQ(f->ID_Portador, 2);
    EXPECT_EQ(f->NumeroParcelas(), 3);
    EXPECT_TRUE(mensagens->texts().isEmpty());

    // The next dialog proposes the remembered brand, administrator and bearer.
    auto g = form(QStringLiteral("POS"));
    ASSERT_TRUE(test::showActive(g.get()));
    EXPECT_EQ(g->cbBandeira->currentText(), QStringLiteral("VISA"));
    EXPECT_EQ(g->cbAdministradora->currentText(), QStringLiteral("REDE"));
    EXPECT_EQ(g->cbPortador->currentText(), QStringLiteral("BANCO"));
}

TEST_F(FormPagamentoCartaoPOS, OneOperationDownPaymentAndRefusals)
{
    {
        auto f = form(QStringLiteral("POS"));
        // Naming an operation reduces the list to it and locks the box; the plans are narrowed as
        // well, leaving only the debit one.
        f->sOperacao = QStringLiteral("Débito");
        ASSERT_TRUE(test::showActive(f.get()));
        EXPECT_EQ(itens(f->cbOperacao), QStringList{QStringLiteral("Débito")});
        EXPECT_FALSE(f->cbOperacao->isEnabled());
        EXPECT_EQ(itens(f->cbParcelas), QStringList{QStringLiteral("Débito")});
        // Esc in a field cancels the dialog.
        QTest::keyClick(f->cbBandeira, Qt::Key_Escape);
        EXPECT_EQ(f->result(), QDialog::Rejected);
        EXPECT_FALSE(f->isVisible());
    }
    {
        auto f = form(QStringLiteral("POS"));
        // With a down payment only plans marked 'S' are offered, so the other four-installment
        // plan stays out.
        f->bEntrada = true;
        ASSERT_TRUE(test::showActive(f.get()));
        EXPECT_EQ(itens(f->cbParcelas), QStringList{QStringLiteral("Crédito 4x com entrada")});
        // The plan has four installments, one of them being the down payment, so 4 - 1 = 3 remain.
        EXPECT_EQ(f->NumeroParcelas(), 3);
    }
    // One refusal: a change that makes a single field invalid, the message expected for it and the
    // field that must receive the focus.
    struct C
    {
        std::function<void(TFormPagamentoCartaoPOS &)> prepara;
        const char *mensagem;
        const char *foco;
    };
    // The remaining fields keep the values the dialog proposes, so each case fails for its own
    // reason. The administrator case uses blanks to show that they count as empty, and the
    // transaction number is required only because bObrigaNumAut is switched on.
    const C casos[] = {
        {[](TFormPagamentoCartaoPOS &f) {
             f.cbBandeira->setCurrentIndex(-1);
             f.cbBandeira->setEditText({});
         },
         "Informe a bandeira do cartão para prosseguir.", "cbBandeira"},
        {[](TFormPagamentoCartaoPOS &f) { f.cbAdministradora->setEditText(QStringLiteral("  ")); },
         "Informe a administradora do cartão para prosseguir.", "cbAdministradora"},
        {[](TFormPagamentoCartaoPOS &f) { f.bObrigaNumAut = true; },
         "Informe o número da transação para prosseguir.", "edtNumAut"},
        {[](TFormPagamentoCartaoPOS &f) { f.cbPortador->setEditText({}); },
         "Informe um portador para prosseguir.", "cbPortador"},
    };
    for (const C &c : casos) {
        // A new dialog for each case keeps one invalid field from carrying over into the next.
        auto f = form(QStringLiteral("POS"));
        ASSERT_TRUE(test::showActive(f.get()));
        c.prepara(*f);
        mensagens->clear();
        ok(*f);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(mensagens->texts(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.foco));
        // The button has to be usable again after a refusal, or the user could not retry once the
        // field is corrected.
        EXPECT_TRUE(f->findChild<QPushButton *>(QStringLiteral("btnOk"))->isEnabled());
    }
}

TEST_F(FormPagamentoCartaoPOS, DaxoOperationsFollowTheIntegrator)
{
    auto f = form(QStringLiteral("Daxo"));
    f->bAceitarPIX = true;
    ASSERT_TRUE(test::showActive(f.get()));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Venda - POS (integrada Daxo)"));
    EXPECT_EQ(itens(f->cbAdministradora),
              (QStringList{QStringLiteral("Vero - Banrisul"), QStringLiteral("Cielo (Balcão)")}));
    // BanriCompras is listed because the first terminal, Vero - Banrisul, is selected when the
    // dialog opens.
    EXPECT_EQ(itens(f->cbOperacao),
              (QStringList{QStringLiteral("Crédito"), QStringLiteral("Débito"),
                           QStringLiteral("Débito BanriCompras"), QStringLiteral("PIX")}));
    EXPECT_FALSE(f->cbBandeira->isEnabled());
    EXPECT_EQ(f->lbBandeira->text(), QStringLiteral("Bandeira (retornado pelo Daxo)"));
    // Credit on an issuer-financed plan.
    f->cbParcelas->setCurrentIndex(f->cbParcelas->findText(QStringLiteral("Crédito 3x")));
    EXPECT_TRUE(f->lbParceladoCom->isVisible());
    EXPECT_EQ(f->lbParceladoCom->text(), QStringLiteral("Parcelado com o Emissor/Adm"));
    // BanriCompras offers the pre-dated box.
    f->cbOperacao->setCurrentIndex(2);
    EXPECT_TRUE(f->chkDebito_PreDat->isVisible());
    EXPECT_FALSE(test::saveScreenshot(f.get(), QStringLiteral("form_pagamento_cartao_pos_daxo")).isEmpty());
    // Another integrator never takes BanriCompras.
    f->cbAdministradora->setCurrentIndex(1);
    EXPECT_EQ(itens(f->cbOperacao),
              (QStringList{QStringLiteral("Crédito"), QStringLiteral("Débito"), QStringLiteral("PIX")}));
    EXPECT_EQ(f->cbOperacao->currentText(), QStringLiteral("Crédito"));
    EXPECT_FALSE(f->chkDebito_PreDat->isVisible());
}

TEST_F(FormPagamentoCartaoPOS, DaxoOrderCarriesTheReservedSaleIdAndTheAnswer)
{
    responde(
        kResposta,
        {R"({"error":null,"approved":true,"flag":"visa","cardAuthorizationCode":"A1B2","machineSerial":"SN0"})"});
    int id = 101;
    // Both rounds have bEmiteSAT set, so the difference comes from bRetaguarda alone: it takes
    // precedence and gives document model 55, while without it the model is 59.
    for (bool retaguarda : {false, true}) {
        auto f = form(QStringLiteral("Daxo"));
        f->iIdVenda = id;
        f->bRetaguarda = retaguarda;
        f->bEmiteSAT = true;
        f->sSerialInstalacao = QStringLiteral("SIS9");
        ASSERT_TRUE(test::showActive(f.get()));
        f->cbParcelas->setCurrentIndex(f->cbParcelas->findText(QStringLiteral("Crédito 3x")));
        ok(*f);
        EXPECT_EQ(f->result(), QDialog::Accepted);
        const QJsonObject p = ultimoPedido();
        EXPECT_EQ(p.value(QStringLiteral("saleNumber")).toInt(), id);
        EXPECT_EQ(p.value(QStringLiteral("docId")).toInt(), id);
        EXPECT_EQ(p.value(QStringLiteral("docModel")).toInt(), retaguarda ? 55 : 59);
        EXPECT_EQ(p.value(QStringLiteral("type")).toString(), QStringLiteral("CREDIT"));
        // Both values come from the selected plan: three installments and financing code 1.
        EXPECT_EQ(p.value(QStringLiteral("installments")).toInt(), 3);
        EXPECT_EQ(p.value(QStringLiteral("responsibleForInstallment")).toInt(), 1);
        EXPECT_EQ(p.value(QStringLiteral("cardAdministrator")).toString(), QStringLiteral("VEROUP"));
        // The reply says "visa" in lower case and is matched to the list entry VISA, whose id is
        // 3.
        EXPECT_EQ(f->cbBandeira->currentText(), QStringLiteral("VISA"));
        EXPECT_EQ(f->ID_Bandeira, 3);
        EXPECT_EQ(f->edtNumAut->text(), QStringLiteral("A1B2"));
        EXPECT_EQ(f->edt_POSSerial->text(), QStringLiteral("SN0"));
        EXPECT_EQ(f->sAdministradora, QStringLiteral("Vero - Banrisul"));
        // A different id in the second round (102 after 101) ensures that the last order read
        // belongs to that round and is not left from the one before.
        ++id;
    }
}

// Without a sale id given by its caller (the till's closing), the Daxo order carries the id the sale being
// closed will take: the sale key generator's value plus one.
TEST_F(FormPagamentoCartaoPOS, DaxoOrderWithoutAReservedIdCarriesTheNextSaleId)
{
    responde(
        kResposta,
        {R"({"error":null,"approved":true,"flag":"visa","cardAuthorizationCode":"A1B2","machineSerial":"SN0"})"});
    // An increment of 0 reads the generator without advancing it, so adding one gives the id the
    // next sale would take.
    const int proximo = shared::GeraNovoCodigo(*conn, QStringLiteral("GEN_TB_NFVENDA_ID"), 0) + 1;
    auto f = form(QStringLiteral("Daxo"));
    f->sSerialInstalacao = QStringLiteral("SIS9");
    ASSERT_TRUE(test::showActive(f.get()));
    ok(*f);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    const QJsonObject p = ultimoPedido();
    EXPECT_EQ(p.value(QStringLiteral("saleNumber")).toInt(), proximo);
    EXPECT_EQ(p.value(QStringLiteral("docId")).toInt(), proximo);
    EXPECT_EQ(p.value(QStringLiteral("systemSerial")).toString(), QStringLiteral("SIS9"));
    // The generator still gives the same next id, so sending the order did not use up a number;
    // otherwise the order and the sale would end up with different ids.
    EXPECT_EQ(shared::GeraNovoCodigo(*conn, QStringLiteral("GEN_TB_NFVENDA_ID"), 0) + 1, proximo);
}

TEST_F(FormPagamentoCartaoPOS, DaxoRefusalsKeepTheDialogOpen)
{
    {
        // The reply has no error but is not approved, so the dialog has to look at both fields and
        // not take a missing error for a payment.
        responde(kResposta, {R"({"error":null,"approved":false})"});
        auto f = form(QStringLiteral("Daxo"));
        ASSERT_TRUE(test::showActive(f.get()));
        ok(*f);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(mensagens->texts().value(0),
                  QStringLiteral("Pagamento não realizado no POS.\r\nPedido cancelado pelo usuário no POS ou "
                                 "problema com o cartão."));
        EXPECT_TRUE(f->findChild<QPushButton *>(QStringLiteral("btnOk"))->isEnabled());
    }
    {
        mensagens->clear();
        auto f = form(QStringLiteral("Daxo"));
        f->bAceitarPIX = true;
        ASSERT_TRUE(test::showActive(f.get()));
        // The first block already sent an order, so the request count is compared with this
        // starting point.
        const auto antes = pedidos(kEnvia).size();
        f->cbOperacao->setCurrentIndex(f->cbOperacao->findText(QStringLiteral("PIX")));
        ok(*f);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(mensagens->texts(),
                  QStringList{QStringLiteral("Nenhum parcelamento cadastrado/ativo para PIX.")});
        // The missing plan is noticed before anything is sent, so the terminal is not asked for a
        // payment that could not be recorded.
        EXPECT_EQ(pedidos(kEnvia).size(), antes);
    }
}

TEST_F(FormPagamentoCartaoPOS, PreDatedDateOutsideTheRangeStops)
{
    responde(
        kResposta,
        {R"({"error":null,"approved":true,"flag":"BANRICOMPRAS","cardAuthorizationCode":"9","machineSerial":"SN0"})"});
    // The same day that form() gives the dialog as today; the offsets below depend on the two
    // agreeing.
    const QDate hoje(2026, 12, 31);
    struct C
    {
        QDate data;
        bool aceita;
    };
    // Counting from 31 December, 4 days (4 January) is too soon and 101 days (11 April) too late,
    // while 30 days (30 January) is accepted.
    for (const C &c : {C{hoje.addDays(4), false}, C{hoje.addDays(101), false}, C{hoje.addDays(30), true}}) {
        auto f = form(QStringLiteral("Daxo"));
        ASSERT_TRUE(test::showActive(f.get()));
        f->cbOperacao->setCurrentIndex(f->cbOperacao->findText(QStringLiteral("Débito BanriCompras")));
        f->chkDebito_PreDat->setChecked(true);
        QDate proposta;
        // Replaces the date prompt. The parameter works both ways: it arrives with the dialog's
        // proposal, 30 days ahead, and leaves with the user's choice; returning true means the
        // prompt was confirmed, so a refusal comes from the range check.
        f->InformaDataPreDatado = [&](QDate &d) {
            proposta = d;
            d = c.data;
            return true;
        };
        ok(*f);
        EXPECT_EQ(proposta, hoje.addDays(30));
        EXPECT_EQ(f->result() == QDialog::Accepted, c.aceita);
        // Only the accepted date reaches the order, so the stored date and the sent flag are
        // checked in that case alone.
        if (c.aceita) {
            EXPECT_EQ(f->Daxo_Dt_Debito_PreDatado, c.data);
            EXPECT_EQ(ultimoPedido().value(QStringLiteral("flag")).toString(),
                      QStringLiteral("BANRICOMPRAS"));
        }
    }
}

TEST_F(FormPagamentoCartaoPOS, StoneOrderDescriptionAndReturnedTransactions)
{
    // The key and the direct payment mode have to be in the session before the dialog is shown,
    // because they decide which fields it leaves open.
    shared::acquirer::SessaoStone() = {QStringLiteral("sk_teste"), shared::acquirer::ts2tp_PgtoDireto};
    auto f = form(QStringLiteral("STONE"));
    f->iCaixa = 7;
    f->sNome_Doc = QStringLiteral("NFC-e");
    f->bEntrada = false;
    shared::acquirer::TPreTransacao_Pag enviado;
    // Stands in for the whole Stone sale: it keeps a copy of the order for the checks below and
    // returns one transaction as if the terminal had been used.
    f->RealizaVendaStone = [&](const shared::acquirer::TPreTransacao_Pag &p,
                               shared::acquirer::TStone2_0_TipoIntegracao, bool) {
        enviado = p;
        shared::pos::TResultadoVendaStone r;
        r.ok = true;
        r.dados = std::make_unique<shared::acquirer::TLstDados_Stone2_0>();
        shared::acquirer::TDados_Stone2_0 d;
        d.AccountFundingSource = QStringLiteral("Credit");
        d.SchemeName = QStringLiteral("Mastercard");
        d.AuthorizationCode = QStringLiteral("AUT77");
        d.TerminalSerialNumber = QStringLiteral("TS1");
        d.Stone_ID = QStringLiteral("1.2.3");
        // Four installments are returned although three are requested below, so the test can see
        // which of the two the dialog records.
        d.InstallmentQuantity = 4;
        r.dados->Add(d);
        return r;
    };
    ASSERT_TRUE(test::showActive(f.get()));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Venda - POS (integrada Stone)"));
    EXPECT_TRUE(f->edt_POSSerial->isVisible());
    EXPECT_EQ(f->cbAdministradora->currentText(), QStringLiteral("STONE"));
    EXPECT_EQ(f->lbBandeira->text(), QStringLiteral("Bandeira (retornado pela Stone)"));
    EXPECT_FALSE(test::saveScreenshot(f.get(), QStringLiteral("form_pagamento_cartao_pos_stone")).isEmpty());
    f->cbParcelas->setCurrentIndex(f->cbParcelas->findText(QStringLiteral("Crédito 3x")));
    ok(*f);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    // Document name, till number padded to three digits, and the fixed clock's day and time make
    // up the description.
    EXPECT_EQ(enviado.descricao, QStringLiteral("NFC-e caixa 007 (31/12 10:20:30)"));
    EXPECT_EQ(enviado.tipo, 2);
    EXPECT_EQ(enviado.parcelamento, 3);
    // The plan's financing code 1 is sent to Stone as installment type 2, so the two numberings
    // must not be mixed.
    EXPECT_EQ(enviado.tipo_parcelamento, 2);
    EXPECT_EQ(f->cbBandeira->currentText(), QStringLiteral("MASTERCARD"));
    EXPECT_EQ(f->edtNumAut->text(), QStringLiteral("AUT77"));
    // The terminal has the last word: the selection moves from the three-installment plan to the
    // one of four that matches the returned transaction.
    EXPECT_EQ(f->cbParcelas->currentText(), QStringLiteral("Crédito 4x"));
    EXPECT_EQ(f->Qtde_Transacoes, 1);
}

TEST_F(FormPagamentoCartaoPOS, StoneCreditInThreeWithDownPaymentSelectsThePlanOfFour)
{
    // A second down payment plan gives the dialog another entry to start on, so ending on plan 4
    // shows a real selection and not the only choice.
    plano(6, "Crédito 2x com entrada", 4, 2, 0, "S");
    shared::acquirer::SessaoStone() = {QStringLiteral("sk_teste"), shared::acquirer::ts2tp_PgtoDireto};
    auto f = form(QStringLiteral("STONE"));
    f->bEntrada = true;
    f->RealizaVendaStone = [](const shared::acquirer::TPreTransacao_Pag &,
                              shared::acquirer::TStone2_0_TipoIntegracao, bool) {
        shared::pos::TResultadoVendaStone r;
        r.ok = true;
        r.dados = std::make_unique<shared::acquirer::TLstDados_Stone2_0>();
        shared::acquirer::TDados_Stone2_0 d;
        d.AccountFundingSource = QStringLiteral("credit");
        // The transaction counts only what was charged in installments. With the down payment
        // added, 3 + 1 = 4, which selects plan 4 and not a plan of three.
        d.InstallmentQuantity = 3;
        r.dados->Add(d);
        return r;
    };
    ASSERT_TRUE(test::showActive(f.get()));
    EXPECT_EQ(f->cbParcelas->currentText(), QStringLiteral("Crédito 2x com entrada"));
    ok(*f);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(f->cbParcelas->currentText(), QStringLiteral("Crédito 4x com entrada"));
    EXPECT_EQ(f->ID_Parcela, 4);
}

TEST_F(FormPagamentoCartaoPOS, StoneWithoutDataEnablesTheFourFieldsForTyping)
{
    // In order listing mode the operation is chosen at the terminal, so the dialog locks its box
    // and sends type 0 in the order.
    shared::acquirer::SessaoStone() = {QStringLiteral("sk_teste"), shared::acquirer::ts2tp_ListagemPedido};
    auto f = form(QStringLiteral("STONE"));
    // Counts the calls to the sale, since confirming again after a payment must not start another
    // one.
    int ordens = 0;
    shared::acquirer::TPreTransacao_Pag enviado;
    f->RealizaVendaStone = [&](const shared::acquirer::TPreTransacao_Pag &p,
                               shared::acquirer::TStone2_0_TipoIntegracao, bool) {
        ++ordens;
        enviado = p;
        shared::pos::TResultadoVendaStone r;
        // The sale succeeded but dados stays null: the payment was made and its details are
        // unknown, so the dialog has to stay open and ask for them.
        r.ok = true;
        return r;
    };
    ASSERT_TRUE(test::showActive(f.get()));
    EXPECT_FALSE(f->cbOperacao->isEnabled());
    EXPECT_EQ(f->lbOperacao->text(), QStringLiteral("Operação (definido no POS)"));
    ok(*f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(enviado.tipo, 0);
    for (QWidget *w : {static_cast<QWidget *>(f->cbBandeira), static_cast<QWidget *>(f->edtNumAut),
                       static_cast<QWidget *>(f->edt_POSSerial), static_cast<QWidget *>(f->edtStoneID)})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(f->lbBandeira->text(), QStringLiteral("Bandeira (Stone não retornou)"));
    EXPECT_EQ(f->lbStoneID->text(), QStringLiteral("Stone ID (Stone não retornou)"));
    EXPECT_TRUE(f->cbBandeira->hasFocus());
    // The Stone ID takes digits and dots only; the second press records the typed data.
    QTest::keyClicks(f->edtStoneID, QStringLiteral("12a.3"));
    EXPECT_EQ(f->edtStoneID->text(), QStringLiteral("12.3"));
    // This press validates the typed fields and stops at the missing transaction number.
    ok(*f);
    EXPECT_EQ(mensagens->texts(),
              QStringList{QStringLiteral("Informe o número da transação para prosseguir.")});
    f->edtNumAut->setText(QStringLiteral("999"));
    f->cbBandeira->setEditText(QStringLiteral("ELO"));
    ok(*f);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    // After three presses there is still a single order, so the customer is not charged again
    // while the details are being completed.
    EXPECT_EQ(ordens, 1);
    // The dialog builds the transaction record itself from the typed number and Stone ID, and the
    // flag below marks it as entered by hand.
    ASSERT_TRUE(f->Dados_Stone2_0);
    EXPECT_EQ(f->Dados_Stone2_0->getDados_Stone2_0(0).AuthorizationCode, QStringLiteral("999"));
    EXPECT_EQ(f->Dados_Stone2_0->getDados_Stone2_0(0).Stone_ID, QStringLiteral("12.3"));
    EXPECT_TRUE(f->POS_Stone_InfManual);
}

TEST_F(FormPagamentoCartaoPOS, TouchKeypadTypesIntoTheFocusedField)
{
    auto f = form(QStringLiteral("POS"));
    f->bHabilitaTouch = true;
    ASSERT_TRUE(test::showActive(f.get()));
    ASSERT_TRUE(f->pnlTeclado->isVisible());
    // The keypad enlarges the dialog, which still has to fit a 1366 x 768 screen.
    EXPECT_LE(f->width(), 1366);
    EXPECT_LE(f->height(), 768);
    // The keypad writes to the field that has the focus, so the focus is set before the first key.
    f->edtNumAut->setFocus();
    // Keys are found by object name, with an index that is not the character typed: btnTecla6
    // types 1.
    auto tecla = [&](int i) {
        QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("btnTecla") + QString::number(i)),
                          Qt::LeftButton);
    };
    tecla(6);  // 1
    tecla(7);  // 2
    tecla(11); // <
    tecla(8);  // 3
    // The text goes 1, 12, back to 1 after the erase key, then 13.
    EXPECT_EQ(f->edtNumAut->text(), QStringLiteral("13"));
    // Clicking a keypad button must leave the focus in the field, or the next key would have
    // nowhere to type.
    EXPECT_TRUE(f->edtNumAut->hasFocus());
    EXPECT_FALSE(test::saveScreenshot(f.get(), QStringLiteral("form_pagamento_cartao_pos_touch")).isEmpty());
}

} // namespace
