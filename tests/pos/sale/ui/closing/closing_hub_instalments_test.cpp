// The closing hub's instalments through the hub opened from the sale screen: the instalment dialog over an
// amount and its rows copied into the sale's recording, the promissory note, and the PIX QR code of a PIX
// instalment asked of the PIX service's stand-in.
#include "closing_hub_fixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "pos/payments/pix/ui/qrcode_pix.h"
#include "pos/sale/ui/closing/instalment_dialog.h"
#include "pos/sale_data/le_venda.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/finance/ui/chave_pix_form.h"
#include "standins/bank_standins.h"
#include "standins/test_pki.h"

using namespace hub_teste;

namespace {

// Inside the open hub, most tests call `LancaParcelamento` directly with an amount and one of the
// recording's instalment lists, and the last one goes through a payment and its confirmation.
// `parcelamento` has to be called first, as it installs the handler that answers the dialogs in
// the cashier's place and notes what the QR code dialog was given. The charges go to a local
// server, whose received requests are read afterwards. The plans, the bank account and its key are
// written in `SetUp`, and the expected rows, dates and ids all come from them.
class ParcelasNoHub : public FechamentoNaTela
{
protected:
    void SetUp() override
    {
        FechamentoNaTela::SetUp();
        // Only the plans inserted below may be listed: several tests confirm the dialog with the
        // plan it opens on, and another plan would change the rows they expect.
        test::TestDatabase::instance().emptyTables({"TB_PARCELAMENTO", "TB_FORMA_PAGTO_SIS", "TB_PIX_BANCO"});
        executa(QStringLiteral("insert into TB_FORMA_PAGTO_SIS (ID_FMAPGTO, DESCRICAO) values ('3', 'A Prazo')"));
        executa(QStringLiteral("insert into TB_FORMA_PAGTO_SIS (ID_FMAPGTO, DESCRICAO) values ('17', "
                               "'Pagamento Instantâneo (PIX)')"));
        executa(QStringLiteral("update or insert into TB_BANCO_CTA (ID_CONTA, STATUS) values (61, 'A') matching "
                               "(ID_CONTA)"));
        // The values follow the column list of the insert below. The variable intervals add up
        // from one instalment to the next: '030 030' falls due in 30 and 60 days, and '000' today.
        // The last value is the bank account, without which a plan has no key to charge with.
        const char *planos[] = {
            "(1, '2x', 3, 2, 'N', 'A', '030 030', 0, 30, null)",
            "(4, 'PIX hoje', 17, 1, 'N', 'A', '000', 0, 0, 61)",
            "(5, 'PIX 2x', 17, 2, 'N', 'A', '000 030', 0, 30, 61)",
        };
        for (const char *p : planos)
            executa(QStringLiteral("insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, ID_FMAPGTO, N_PARCELAS, "
                                   "ENTRADA, STATUS, INTERVALO_VAR, PERCENT_JUROS, INTERVALO, ID_CONTA) values ") +
                    QString::fromUtf8(p));
        // A single key on account 61 lets the charge be asked with no question to the cashier; a
        // second one brings up the choice of key.
        chavePix(1, QStringLiteral("41"));
        // Number 123 and series 1 are what the charge's reference N00012301 is made of: 000123,
        // then 01.
        executa(QStringLiteral("update or insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, "
                               "DT_EMISSAO, STATUS) values (9123, 123, '1', '65', current_date, 'E') matching "
                               "(ID_NFVENDA)"));
        executa(QStringLiteral("update or insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, TIPO) values (9123, 9123, "
                               "'1') matching (ID_REGISTRO)"));
        // The tests expect due dates exactly 30, 60 and 90 days from today, so these two
        // parameters must not move a date.
        estacao_teste::parametro(QStringLiteral("VCTO_DIA_UTIL"), QStringLiteral("F"));
        estacao_teste::parametro(QStringLiteral("VCTO_MESMO_DIA"), QStringLiteral("N"));
        // Starts at 'N' so that the promissory note box opens unchecked and the 'S' found later
        // can only come from ticking it.
        estacao_teste::parametro(QStringLiteral("NFCE_IMPRIME_PROMISSORIA"), QStringLiteral("N"));
        // Set after the base `SetUp`, on the register it leaves ready. The address and the
        // certificate bundle are the local server's, so the program's own HTTPS request reaches it
        // and accepts its certificate.
        registro->ganchosFechamento.configuracaoPix = [this] {
            shared::ConfiguracaoPix c;
            c.endereco = servidor.baseUrl();
            c.identificadorInstalacao = [] { return QStringLiteral("NSE-0042"); };
            c.opcoesHttp.caBundle = servidor.caBundle();
            return c;
        };
    }
    // Each call adds an integrated key to account 61. The id also makes the key's text and name,
    // so it must differ between calls; `conta` is the bank account id expected back in the
    // instalment.
    static void chavePix(int id, const QString &conta)
    {
        executa(QStringLiteral("insert into TB_PIX_BANCO (ID_BANCO_PIX, ID_CONTA, ID_BANK_ACCOUNT, CHAVE_PIX, "
                               "DESC_BANCO_PIX, INTEGRADO, USA_NFCE) values (%1, 61, '%2', 'chave%1', 'BANCO %1', "
                               "'S', 'S')")
                    .arg(id)
                    .arg(conta));
    }
    // The sale's customer and its number as the closing sequence has them.
    static void cliente(TFormFechamentoPagamento &h, const QString &nome, const QString &cpf)
    {
        tavil::pos::TClienteAberto &c = h.gravacao().Aberta.cliente;
        c.nome = nome;
        c.cpfCnpj = cpf;
        auto &n = h.gravacao().Aberta.cabecalho;
        // Points to the invoice row written in `SetUp`, from which the charge's reference is
        // taken.
        n.idNFVenda = 9123;
    }
    // The instalment dialog on screen, handed to `passo`; OK (F3) unless `passo` returns false.
    void parcelamento(std::function<bool(TFormFechamentoParcelamento &)> passo)
    {
        // Replaces the whole handler, so the latest call is the one in force. `passo` is captured
        // by copy because the dialog opens after this method has returned.
        dialogo = [this, passo](QDialog &d) {
            if (auto *p = dynamic_cast<TFormFechamentoParcelamento *>(&d)) {
                ++dialogos;
                p->show();
                QApplication::processEvents();
                // The step runs with the dialog visible and before F3, so what it types or chooses
                // is what gets confirmed.
                if (passo(*p))
                    QTest::keyClick(p, Qt::Key_F3);
                else
                    p->reject();
                return p->result();
            }
            // The QR code dialog is not shown: its fields are noted and the answer is the one the
            // test left in `qrResposta`.
            if (auto *q = dynamic_cast<pix::TFapresentaQRCodePix *>(&d)) {
                qrTexto = q->qrcodeTxt;
                qrTxId = q->txId;
                qrCliente = q->Cliente;
                return qrResposta;
            }
            if (dynamic_cast<shared::TFApresentaChavePIX *>(&d)) {
                // The choice of key is only counted and then cancelled, so a test that reaches it
                // sees the instalment removed.
                ++escolhasDeChave;
                return int(QDialog::Rejected);
            }
            return int(QDialog::Rejected);
        };
    }
    // One text per row, with number, value, ISO due date and plan id, so that a whole list is
    // compared at once and a failure prints it readably.
    static QStringList parcelas(const pos::TParcelasAbertas &lista)
    {
        QStringList v;
        for (const pos::TParcelaAberta &p : lista)
            v << p.numero + QLatin1Char(' ') + platform::FormatFloat(QStringLiteral("0.00"), p.valor) +
                     QLatin1Char(' ') + p.vencimento.toString(Qt::ISODate) + QLatin1Char(' ') +
                     QString::number(p.idParcela);
        return v;
    }
    static QString dia(int d) { return QDate::currentDate().addDays(d).toString(Qt::ISODate); }
    // The description of the latest charge asked, or an empty string when there was none, so a
    // missing request fails the comparison and does not read past an empty list.
    QString descricaoPedida() const
    {
        const auto r = servidor.requests("/api/pix/generate");
        if (r.empty())
            return {};
        return QJsonDocument::fromJson(r.back().body).object().value(QStringLiteral("description")).toString();
    }

    // Declared before the server, which is built from it: members are initialised in the order of
    // their declaration.
    test::TestPki pki;
    test::PixStandIn servidor{pki};
    int dialogos = 0, escolhasDeChave = 0;
    // Accepted unless a test says otherwise; Rejected plays the cashier closing the QR code.
    int qrResposta = QDialog::Accepted;
    QString qrTexto, qrTxId, qrCliente;
};

TEST_F(ParcelasNoHub, TheTermPlanIsCopiedWithThePromissoryNoteAndTheButtonBack)
{
    vendaDe19();
    bool feito = false;
    acao = [&](TFormFechamentoPagamento &h) {
        parcelamento([&](TFormFechamentoParcelamento &d) {
            EXPECT_FALSE(h.botaoOk()->isEnabled()); // disabled while the dialog is open
            EXPECT_TRUE(d.cbPromissoria->isVisible());
            EXPECT_FALSE(d.cbPromissoria->isChecked());
            // A value typed with thousands separators is read without them.
            d.GridParcelas->item(0, 1)->setText(QStringLiteral("1.234,56"));
            d.GridParcelas->item(1, 1)->setText(QStringLiteral("1.234,56"));
            d.cbPromissoria->setChecked(true);
            return true;
        });
        pos::TParcelasAbertas &prazo = h.gravacao().Aberta.parcelas.prazo;
        // The amount is the two typed values together, 2 × 1.234,56 = 2.469,12, and has nothing to
        // do with the sale's 19,00. The sixth argument, true here, empties the list before the new
        // rows go in.
        EXPECT_TRUE(h.LancaParcelamento(QStringLiteral("3"), prazo, C(2469.12), false, QString(), true, 7, false));
        EXPECT_EQ(parcelas(prazo), (QStringList{"1 1234,56 " + dia(30) + " 1", "2 1234,56 " + dia(60) + " 1"}));
        EXPECT_TRUE(h.bPromissoria);
        EXPECT_TRUE(h.botaoOk()->isEnabled());
        // Ticking the box does more than mark this sale: the parameter itself is now 'S'.
        EXPECT_EQ(shared::LeParametro(conexao(), QStringLiteral("NFCE_IMPRIME_PROMISSORIA")), QStringLiteral("S"));
        // Cancelled: nothing copied, the rows kept when not emptied first, the button back.
        parcelamento([](TFormFechamentoParcelamento &) { return false; });
        // With the sixth argument false, the cancelled dialog leaves the two rows of the first
        // call in place.
        EXPECT_FALSE(h.LancaParcelamento(QStringLiteral("3"), prazo, C(10), false, QString(), false, 8, false));
        EXPECT_EQ(prazo.size(), 2u);
        EXPECT_TRUE(h.botaoOk()->isEnabled());
        feito = true;
    };
    f3();
    // The checks above live in a callback; without this flag a hub that never opened would let
    // them pass unrun.
    EXPECT_TRUE(feito);
    EXPECT_EQ(dialogos, 2);
}

TEST_F(ParcelasNoHub, APlanConfirmedByItselfWithoutTheCashier)
{
    vendaDe19();
    acao = [&](TFormFechamentoPagamento &h) {
        // This handler presses nothing. It shows the dialog and waits up to five times 5 ms for it
        // to close, so an accepted result can only come from the dialog confirming itself.
        dialogo = [&](QDialog &d) {
            ++dialogos;
            d.show();
            for (int i = 0; i < 5 && d.isVisible(); ++i)
                QTest::qWait(5);
            return d.result();
        };
        pos::TParcelasAbertas &prazo = h.gravacao().Aberta.parcelas.prazo;
        // The fourth argument asks for the confirmation without the cashier, and the plan is named
        // because nobody is there to choose it.
        EXPECT_TRUE(h.LancaParcelamento(QStringLiteral("3"), prazo, C(19), true, QStringLiteral("2x"), true, 1, false));
        EXPECT_EQ(parcelas(prazo), (QStringList{"1 9,50 " + dia(30) + " 1", "2 9,50 " + dia(60) + " 1"}));
    };
    f3();
    EXPECT_EQ(dialogos, 1);
}

// The plan of an imported order (the document's ID_PARCELA_PRAZO) reaches the dialog chosen.
TEST_F(ParcelasNoHub, TheImportedOrdersPlanComesChosen)
{
    executa(QStringLiteral("insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, ID_FMAPGTO, N_PARCELAS, ENTRADA, "
                           "STATUS, INTERVALO_VAR, PERCENT_JUROS, INTERVALO) values (2, '3x', 3, 3, 'N', 'A', "
                           "'030 030 030', 0, 30)"));
    vendaDe19();
    acao = [&](TFormFechamentoPagamento &h) {
        auto &n = h.gravacao().Aberta.cabecalho;
        // The header has to carry the plan before the dialog opens. Plan 2 is not the first of
        // this form, so finding it chosen shows that it came from the header.
        n.idParcelaPrazo = 2;
        parcelamento([&](TFormFechamentoParcelamento &d) {
            EXPECT_EQ(d.ComboBoxParcelamento->currentText(), QStringLiteral("3x"));
            // The plan is proposed and not imposed: the cashier can still change it.
            EXPECT_TRUE(d.ComboBoxParcelamento->isEnabled());
            return true;
        });
        pos::TParcelasAbertas &prazo = h.gravacao().Aberta.parcelas.prazo;
        EXPECT_TRUE(h.LancaParcelamento(QStringLiteral("3"), prazo, C(19), false, QString(), true, 1, false));
        // 19,00 in three is 6,33 each, which adds up to 18,99; the missing cent goes to the first
        // instalment, 6,34.
        EXPECT_EQ(parcelas(prazo), (QStringList{"1 6,34 " + dia(30) + " 2", "2 6,33 " + dia(60) + " 2",
                                                "3 6,33 " + dia(90) + " 2"}));
    };
    f3();
    EXPECT_EQ(dialogos, 1);
}

TEST_F(ParcelasNoHub, APixInstalmentOfAnIntegratedAccountGetsItsQrCode)
{
    vendaDe19();
    acao = [&](TFormFechamentoPagamento &h) {
        // Filled in before the instalment is asked: the charge takes its description and its
        // debtor from the open sale's customer.
        cliente(h, QStringLiteral("ANA SOUZA"), QStringLiteral("123.456.789-09"));
        parcelamento([](TFormFechamentoParcelamento &) { return true; });
        pos::TParcelasAbertas &pix = h.gravacao().Aberta.parcelas.pix;
        EXPECT_TRUE(h.LancaParcelamento(QStringLiteral("Pagamento Instantâneo (PIX)"), pix, C(19), false,
                                        QStringLiteral("PIX hoje"), true, 3, true));
        ASSERT_EQ(pix.size(), 1u);
        EXPECT_EQ(pix.front().txid, QStringLiteral("tx-90"));
        // The id of the bank's account, given to the key in `SetUp`, and not the program's own
        // account 61.
        EXPECT_EQ(pix.front().idBankAccount, 41);
        EXPECT_EQ(pix.front().qrCode, QStringLiteral("00020101021226...6304ABCD"));
        // The seventh argument comes back on the row and ties the instalment to its payment.
        EXPECT_EQ(pix.front().idControle, 3);
    };
    f3();
    // The customer's name and the reference run together, with no space between them.
    EXPECT_EQ(descricaoPedida(), QStringLiteral("ANA SOUZAN00012301"));
    const auto pedido = QJsonDocument::fromJson(servidor.requests("/api/pix/generate").back().body).object();
    // The document is sent with its digits alone, without the dots and the dash.
    EXPECT_EQ(pedido.value(QStringLiteral("debtorIdentifier")).toString(), QStringLiteral("12345678909"));
    // An instalment due today is still given one day to be paid.
    EXPECT_EQ(pedido.value(QStringLiteral("daysToExpire")).toInt(), 1);
    EXPECT_EQ(qrTexto, QStringLiteral("00020101021226...6304ABCD"));
    EXPECT_EQ(qrTxId, QStringLiteral("tx-90"));
    EXPECT_EQ(qrCliente, QStringLiteral("ANA SOUZA"));
}

TEST_F(ParcelasNoHub, TheBanksRefusalOrACancelledQrDialogRemovesTheInstalment)
{
    // The refusal arrives as a 200 with its status true: only the empty payload and the bank's
    // message tell it from a charge that was made.
    servidor.roteiro("/api/pix/generate",
                     {200, "{\"payloadQrCode\":\"\",\"status\":true,\"message\":\"\",\"data\":{\"mensagem\":"
                           "\"Conta bloqueada\",\"nome\":\"\"}}"});
    vendaDe19();
    acao = [&](TFormFechamentoPagamento &h) {
        parcelamento([](TFormFechamentoParcelamento &) { return true; });
        pos::TParcelasAbertas &pix = h.gravacao().Aberta.parcelas.pix;
        // The customer is blank but the invoice is still set, so the description is left with the
        // reference.
        cliente(h, QString(), QString());
        EXPECT_FALSE(h.LancaParcelamento(QStringLiteral("Pagamento Instantâneo (PIX)"), pix, C(19), false,
                                         QString(), true, 3, true));
        EXPECT_TRUE(pix.empty());
        EXPECT_TRUE(hook->texts().contains(
            QStringLiteral("Entre em contato com o gerente da sua conta bancária. Retorno banco: \rConta bloqueada")));
        // Without a name the reference alone describes the charge.
        EXPECT_EQ(descricaoPedida(), QStringLiteral("N00012301"));
        // The scripted refusal served the first call only. This one gets a normal charge and
        // reaches the QR code dialog, as the txid checked below shows, and the cashier's refusal
        // there removes the instalment.
        qrResposta = QDialog::Rejected;
        EXPECT_FALSE(h.LancaParcelamento(QStringLiteral("Pagamento Instantâneo (PIX)"), pix, C(19), false,
                                         QString(), true, 3, true));
        EXPECT_TRUE(pix.empty());
        EXPECT_EQ(qrTxId, QStringLiteral("tx-90"));
    };
    f3();
}

TEST_F(ParcelasNoHub, SeveralInstalmentsTwoKeysAndOtherFormsAskNoQrCode)
{
    vendaDe19();
    acao = [&](TFormFechamentoPagamento &h) {
        cliente(h, QStringLiteral("ANA"), QString());
        pos::TParcelasAbertas &pix = h.gravacao().Aberta.parcelas.pix;
        parcelamento([](TFormFechamentoParcelamento &d) {
            // The handler runs when the dialog opens, after the customer has been registered
            // below; before that the plan would not be in the list to be found.
            d.ComboBoxParcelamento->setCurrentIndex(
                d.ComboBoxParcelamento->findText(QStringLiteral("PIX 2x")));
            return true;
        });
        // The two-instalment plan is listed for a registered customer.
        executa(QStringLiteral("update or insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS, LIMITE) values (7301, "
                               "'ANA', 'A', 1000) matching (ID_CLIENTE)"));
        h.gravacao().Aberta.cliente.idCliente = 7301;
        // Two PIX instalments are accepted without a QR code: the call returns true, both rows
        // stay and the cashier gets a message on where to issue the charges.
        EXPECT_TRUE(h.LancaParcelamento(QStringLiteral("Pagamento Instantâneo (PIX)"), pix, C(19), false,
                                        QString(), true, 3, true));
        EXPECT_EQ(pix.size(), 2u);
        EXPECT_TRUE(hook->texts().contains(QStringLiteral("Para gerar o QRCode PIX com mais parcelamentos ir no "
                                                          "TavilStore / Contas a Receber / e gerar o Carnê com "
                                                          "todas as parcelas.")));
        // Two keys on the account: the key choice, cancelled, removes the instalment.
        chavePix(2, QStringLiteral("42"));
        // The earlier step would choose the two-instalment plan again, so it is replaced by one
        // that confirms the dialog as it is.
        parcelamento([](TFormFechamentoParcelamento &) { return true; });
        EXPECT_FALSE(h.LancaParcelamento(QStringLiteral("Pagamento Instantâneo (PIX)"), pix, C(19), false,
                                         QStringLiteral("PIX hoje"), true, 3, true));
        EXPECT_EQ(escolhasDeChave, 1);
        // The two rows of the earlier call are gone as well, since the list was emptied before the
        // new instalment went in.
        EXPECT_TRUE(pix.empty());
        // Transfer instalments never carry a QR code.
        pos::TParcelasAbertas &transf = h.gravacao().Aberta.parcelas.transferenciaCarteira;
        // The same form, plan and flags as the call above; only the list differs, and that is what
        // keeps the charge and the choice of key away.
        EXPECT_TRUE(h.LancaParcelamento(QStringLiteral("Pagamento Instantâneo (PIX)"), transf, C(19), false,
                                        QStringLiteral("PIX hoje"), true, 3, true));
        EXPECT_EQ(transf.size(), 1u);
    };
    f3();
    // Covers the whole test: not even the account with two keys got as far as asking for a charge.
    EXPECT_TRUE(servidor.requests("/api/pix/generate").empty());
}

// A PIX payment taken in the hub, confirmed by the program's own confirm: its instalment comes from the
// instalment dialog with the QR charge of the integrated account; when the recording starts the open sale's
// PIX list is that one instalment of the payment row (its control number), and the sale recorded holds it as
// a receivable of the bank account, settled at once (due today), with the charge's txid and payload on it.
TEST_F(ParcelasNoHub, ThePixInstalmentTakenInTheHubIsTheOpenSalesValueAndIsRecorded)
{
    // The confirmation runs the program's own steps through to the recording, which is what the
    // rest of the test reads.
    registro->ganchosFechamento.confirma = [this](TFormFechamentoPagamento &hub) {
        registro->ConfirmaFechamento(hub);
    };
    QStringList enviadas;
    // Takes the place of the issuing: it notes the id of the sale recorded, used below to read it
    // back, and reports success.
    registro->emissor = tavil::test::EmissorTeste([&](int id, Currency, bool) {
        enviadas << QString::number(id);
        return true;
    });
    struct NaGravacao : IObservadorFechamento
    {
        std::function<void()> aoGravar;
        void Etapa(TEtapaFechamento etapa, int) override
        {
            // The moment matters: the lists are copied as the recording starts, so the comparison
            // does not depend on what happens to the open sale afterwards.
            if (etapa == TEtapaFechamento::Gravacao)
                aoGravar();
        }
    } observador;
    pos::TParcelasVendaAberta naGravacao;
    // Stays at -1 if the recording never started and becomes 0 if it started without payments; the
    // later check for a positive number catches both.
    int controle = -1;
    observador.aoGravar = [&] {
        naGravacao = gravacao().Aberta.parcelas;
        const std::vector<pos::TPagamentoAberto> &p = gravacao().Aberta.pagamentos;
        controle = p.empty() ? 0 : p.front().idControle;
    };
    registro->observadorFechamento = &observador;
    // Held in a named variable until the test ends: a discarded result would be released at once,
    // before the issuer is changed below.
    const std::shared_ptr<void> devolve = guardaEmitente();
    vendaDe19();
    emitenteDeSaoPaulo();
    QDate vencimento;
    parcelamento([&](TFormFechamentoParcelamento &d) {
        d.ComboBoxParcelamento->setCurrentIndex(d.ComboBoxParcelamento->findText(QStringLiteral("PIX hoje")));
        // The due date is taken from the dialog's grid, so the rows recorded later are compared
        // with what the cashier saw.
        vencimento = QDate::fromString(d.GridParcelas->item(0, 2)->text(), QStringLiteral("dd/MM/yyyy"));
        return true;
    });
    acao = [&](TFormFechamentoPagamento &h) {
        // Paying with this form opens the instalment dialog, answered by the handler set above;
        // the whole 19,00 goes to it, so OK can confirm the sale next.
        paga(h, QStringLiteral("Pagamento Instantâneo (PIX)"), 19);
        // Messages up to here are dropped, so those printed on a failure belong to the
        // confirmation.
        hook->clear();
        QTest::mouseClick(h.botaoOk(), Qt::LeftButton);
    };
    f3();
    EXPECT_EQ(dialogos, 1) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    ASSERT_EQ(enviadas.size(), 1) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    ASSERT_GT(controle, 0);
    ASSERT_TRUE(vencimento.isValid());

    // The expected row gathers its values from three places: plan 4 and account 61 from the plan,
    // the control number from the payment line, and the txid, bank account id and payload from the
    // charge and its key.
    pos::TParcelaAberta pix;
    pix.numero = QStringLiteral("1");
    pix.vencimento = vencimento;
    pix.valor = C(19);
    pix.idParcela = 4;
    pix.idConta = 61;
    pix.idControle = controle;
    pix.txid = QStringLiteral("tx-90");
    pix.idBankAccount = 41;
    pix.qrCode = QStringLiteral("00020101021226...6304ABCD");
    pos::TParcelasVendaAberta esperadas;
    esperadas.pix.push_back(pix);
    // The whole set of lists is compared, so an instalment that also landed in the term or
    // transfer list would fail here.
    EXPECT_EQ(naGravacao, esperadas);

    const std::optional<pos::TDadosVendaPdv> lida = pos::LeVenda(conexao(), enviadas.first().toInt());
    ASSERT_TRUE(lida.has_value());
    ASSERT_EQ(lida->pagamentos.size(), 1u);
    EXPECT_EQ(lida->pagamentos.front().idParcelamento, 4);
    ASSERT_EQ(lida->parcelas.size(), 1u);
    const pos::TParcelaVendaPdv &recebida = lida->parcelas.front();
    // The receivable refers to its payment by the recorded payment's id, written as text, and no
    // longer by the control number used while the sale was open.
    EXPECT_EQ(recebida.numeroPagamento, QString::number(lida->pagamentos.front().id));
    EXPECT_EQ(recebida.vencimento, pix.vencimento);
    EXPECT_EQ(recebida.valor, pix.valor);
    EXPECT_EQ(recebida.idContaBancaria, 61);
    EXPECT_TRUE(recebida.recebida);
    // The three fields are joined in one text, and in SQL a null in any of them makes the whole
    // result null, so a single missing field fails the comparison.
    EXPECT_EQ(
        rotinas_teste::valor(QStringLiteral("select TXID_QRCODE_PIX || '|' || ID_BANK_ACCOUNT || '|' || "
                                            "cast(QRCODE as varchar(100)) from TB_CONTA_RECEBER where "
                                            "ID_CTAREC = %1")
                                 .arg(recebida.id)),
        QStringLiteral("tx-90|41|00020101021226...6304ABCD"));
}

} // namespace
