// The sale screen's closing with the program's own confirm, against the tax-authority stand-in: a sale rung
// up, F3, paid in cash and confirmed is recorded with its change, its NFC-e authorised, the drawer opened by
// command on a raw port, and the screen is free for the next sale.
#include "../../closing/partes_fechamento_teste.h"
#include "closing_screen_sefaz_fixture.h"
#include "platform/ini/ini_file.h"
#include "pos/payments/qr_libraries/ui/qr_mercado_pago.h"
#include "pos/sale/ui/entry/sale_entry_after_sale.h"
#include "pos/sale_data/le_venda.h"
#include "standins/https_standin.h"
#include "support/counting_sleeper.h"

#include <QFileInfo>
#include <QTemporaryDir>

using namespace fechamento_sefaz_teste;

namespace {

// The test leaves the fixture's defaults in place: the form "Dinheiro" and 50 typed as paid. With
// a sale of 25,00 that gives 50 - 25 = 25 of change, the figure expected from the database below.
TEST_F(FechamentoNaSefaz, CashSaleIsRecordedAuthorisedAndTheScreenStartsTheNext)
{
    // An ASSERT inside a helper only returns from that helper. Without this wrapper a screen that
    // failed to start would let the test run on against a null or half-built sale.
    ASSERT_NO_FATAL_FAILURE(vendaDe25());
    // The highest id is taken before the closing so that rows left by other tests can't pass for
    // this sale. The coalesce turns an empty table into 0.
    const int antes = valor(QStringLiteral("select coalesce(max(ID_NFVENDA), 0) from TB_NFVENDA")).toInt();
    tela->bReabrindo = true; // a reopened sale: its end ends the reopening

    // The whole closing happens inside this key press. The executaModal hook answers the customer
    // dialog, then picks the form, types the value and clicks OK in the hub, so the recorded state
    // can be read as soon as the call returns.
    QTest::keyClick(tela->EditComando, Qt::Key_F3);

    // The flag starts as true and is written only after OK has been clicked. A false here
    // therefore shows both that the hub was reached and that the confirm closed it.
    EXPECT_FALSE(hubVisivel);
    const int id = valor(QStringLiteral("select coalesce(max(ID_NFVENDA), 0) from TB_NFVENDA")).toInt();
    ASSERT_GT(id, antes) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    const QString venda = QString::number(id);
    // Status 100 is the tax authority's code for an authorised document. The messages are attached
    // to the failure because a refusal would normally have been told to the cashier.
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_NFE where ID_NFVENDA = ") + venda), QStringLiteral("100"))
        << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(valor(QStringLiteral("select VLR_TROCO from TB_NFVENDA where ID_NFVENDA = ") + venda),
              QStringLiteral("25"));
    EXPECT_EQ(valor(QStringLiteral("select M.ID_PDV from TB_PDV_VENDA V join TB_PDV_MOV M on M.ID_PDV_MOV = "
                                   "V.ID_PDV_MOV where V.ID_NFVENDA = ") +
                    venda),
              QStringLiteral("1"));
    // Three lines were typed, and "3*124" counts as one item with quantity 3, not as three items.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFV_ITEM where ID_NFVENDA = ") + venda),
              QStringLiteral("3"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA_FMAPAGTO_NFCE where ID_NFVENDA = ") + venda),
              QStringLiteral("1"));
    // The length is given explicitly because the sequence ends in a zero byte. Built from the
    // literal alone, the QByteArray would stop before it and the check would compare two bytes
    // only.
    EXPECT_TRUE(gaveta.received().contains(QByteArray("\x1B\x70\x00", 3)))
        << platform::posprinter::TFscPosPrinter::TraduzirControles(gaveta.received()).toStdString();
    // The hook clears the messages just before it clicks OK, so this covers whatever was said from
    // the confirm onwards and not the question asked when the sale was opened.
    EXPECT_TRUE(hook->texts().isEmpty()) << qPrintable(hook->texts().join(QLatin1Char('\n')));

    // The screen is free: the sale closed, and F2 opens the next one.
    EXPECT_FALSE(tela->bCupomAberto);
    EXPECT_FALSE(tela->bReabrindo);
    // The wait popup is reached through a global pointer. It has to be null again, or the popup
    // would still be alive over a screen that is meant to be free.
    EXPECT_EQ(shared::uFuncoesKv::FormAguarde.data(), nullptr);
    EXPECT_FALSE(registro->venda()->aberta());
    EXPECT_EQ(tela->LabelDisplay->text(), QStringLiteral("Caixa Livre"));
    // the cashier is told the document went through, on the screen's help line (no box to close)
    EXPECT_EQ(
        tela->LabelAjuda->text(),
        QStringLiteral("NFC-e nº %1 autorizada. Tecle F2 para abrir uma nova venda")
            .arg(valor(QStringLiteral("select NF_NUMERO from TB_NFVENDA where ID_NFVENDA = ") + venda)));
    EXPECT_TRUE(tela->LabelAjuda->isVisible());
    // The label must be at least as wide as its text asks for, otherwise the document number or
    // the F2 hint would be cut off on the screen.
    EXPECT_GE(tela->LabelAjuda->width(), tela->LabelAjuda->sizeHint().width());
    salvaTela(tela.get(), QStringLiteral("pos_venda_fechada_sefaz"));
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    ASSERT_TRUE(tela->bCupomAberto);
    // Product 124 costs 5,00. A subtotal of 30,00 or more than one grid row would mean that the
    // 25,00 or the lines of the closed sale had leaked into the new one.
    digita(QStringLiteral("124"));
    EXPECT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("5,00"));
    EXPECT_EQ(tela->GridCupom->model()->rowCount(), 1);
}

// The authority refuses the NFC-e's batch: the cashier is told the refusal in the authority's own words (no
// transport or library text), and nothing is recorded as authorised.
TEST_F(FechamentoNaSefaz, RefusedBatchIsSaidAndNothingIsAuthorised)
{
    ASSERT_NO_FATAL_FAILURE(vendaDe25());
    // This script takes the place of the one installed in SetUp. It is a fresh object, so the CSC
    // has to be given again and does not carry over from the earlier script.
    test::SefazAuthorisationScript recusa;
    recusa.nfceCsc = test::nfce::kCSCEnvio;
    // Code 225 rejects the batch as a whole, and its official text is the one looked for in the
    // messages below.
    recusa.batchCStat = 225;
    sefaz->authorisation(recusa);
    const int antes = valor(QStringLiteral("select coalesce(max(ID_NFVENDA), 0) from TB_NFVENDA")).toInt();
    // Drops what was said while the sale was opened and rung up. The modal hook clears once more
    // before OK, so this call matters if the hub is never reached.
    hook->clear();

    QTest::keyClick(tela->EditComando, Qt::Key_F3);

    const QString ditas = hook->texts().join(QLatin1Char('\n'));
    EXPECT_TRUE(ditas.contains(QStringLiteral("Rejeição: Falha no Schema XML do lote de NFe")))
        << qPrintable(ditas);
    // The search is case-sensitive, which is why "error" and "Error" are both listed. Any of these
    // words would show that a technical text had reached the cashier in place of the Portuguese
    // refusal.
    for (const char *ingles : {"Failed", "error", "Error", "refused", "HTTP", "SSL", "curl"})
        EXPECT_FALSE(ditas.contains(QLatin1String(ingles))) << ingles << ": " << qPrintable(ditas);
    // The query does not demand that no sale row exists. It demands that no sale newer than the
    // starting id has a document with status 100 or with a protocol number, since either would
    // mark it as authorised.
    EXPECT_EQ(valor(QStringLiteral(
                        "select count(*) from TB_NFE N join TB_NFVENDA V on V.ID_NFVENDA = N.ID_NFVENDA "
                        "where V.ID_NFVENDA > %1 and (N.STATUS = '100' or coalesce(N.PROTOCOLO, '') <> '')")
                        .arg(antes)),
              QStringLiteral("0"))
        << qPrintable(ditas);
    EXPECT_FALSE(tela->LabelAjuda->text().contains(QStringLiteral("autorizada")))
        << qPrintable(tela->LabelAjuda->text());
    // The failing path has to take the wait popup down as well, not just the successful one.
    EXPECT_EQ(shared::uFuncoesKv::FormAguarde.data(), nullptr);
}

// The sale paid by a change-to-wallet charge: the charge window takes the CPF, the service confirms at the
// third poll (two pauses), and the sale is recorded with its charge and authorised.
TEST_F(FechamentoNaSefaz, ChangeToWalletChargeConfirmedThenTheSaleIsIssued)
{
    test::TrocoSimplesStandIn troco;
    troco.configura(programa.path());
    // The same CNPJ is stored with punctuation here and listed with digits only by the service
    // below, so the two forms have to be recognised as one company.
    executa(QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, CNPJ) values (1, '11.222.333/0001-81')"));
    troco.empresas("[{\"id\":42,\"documentNumber\":\"11222333000181\"}]");
    troco::GravaLoginTrocoSimples(QStringLiteral("loja@exemplo.com"), QStringLiteral("s3nha&1"));
    // The login is done before the screen is started, so the sale finds the service already
    // active. The next line checks that state without an instance.
    ASSERT_TRUE(troco::TTrocoFacilApi(conexao()).doLogin());
    ASSERT_TRUE(troco::TTrocoFacilApi::isActive());
    // One state is handed out per status request: pending, pending, paid. That makes three
    // requests with a pause after each of the first two, the counts checked at the end. The paid
    // state comes in capitals and must still be recognised.
    troco.estados({QStringLiteral("pendente"), QStringLiteral("pendente"), QStringLiteral("PAGA")});
    ASSERT_TRUE(criaELiga());
    emitente();
    std::vector<std::chrono::milliseconds> pausas;
    auto relogio = std::make_shared<tavil::test::TRelogioTeste>();
    // The clock records each pause and returns at once, so the polling costs no real time. The
    // lambda refers to the local vector and is meant to be called only while the test body runs.
    relogio->aguarda = [&](std::chrono::milliseconds p) { pausas.push_back(p); };
    registro->relogioFechamento = relogio;
    QString valorMostrado;
    // The fixture passes on to this function the dialogs it does not handle itself. Windows other
    // than the charge are rejected, so an unexpected one cannot confirm anything by accident.
    dialogo = [&](QDialog &d) {
        auto *janela = dynamic_cast<troco::TfrmTrocoFacilCobranca *>(&d);
        if (!janela)
            return int(QDialog::Rejected);
        janela->show();
        valorMostrado = janela->lblValor->text();
        janela->edCPF->setFocus();
        janela->edCPF->setText(QStringLiteral("11144477735"));
        // F3 confirms the CPF and runs the charge. The window's result is read straight after it,
        // so the polling has to be over by the time the key press returns.
        QTest::keyClick(janela, Qt::Key_F3);
        return janela->result();
    };
    hook->answers = {platform::AnswerNo};
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    ASSERT_TRUE(tela->bCupomAberto);
    digita(QStringLiteral("78900000123"));
    digita(QStringLiteral("125"));
    // The text must equal the description of a payment form exactly, because the hub's list is
    // searched by exact match. This one is the row the fixture inserts with NFC-e code 99.
    forma = QStringLiteral("Troco Simples");
    // The two products cost 4,00 and 6,00, so 10 pays the sale in full and leaves no change. The
    // charge window has to show the same 10,00.
    pago = 10;

    QTest::keyClick(tela->EditComando, Qt::Key_F3);

    EXPECT_FALSE(hubVisivel) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_TRUE(valorMostrado.contains(QLatin1String("10,00"))) << qPrintable(valorMostrado);
    // The two pauses lie between the three polls. A third pause would mean that the loop waited
    // once more after the payment had been confirmed.
    EXPECT_EQ(pausas.size(), 2u);
    EXPECT_EQ(troco.requests("/api/v2/debtscollection/status/77").size(), 3u);
    const QString venda = valor(QStringLiteral("select max(ID_NFVENDA) from TB_NFVENDA"));
    // The operation type tells the rows of this table apart: a charge is stored as C, a deposit of
    // change as D. The amount comes back with the column's four decimals.
    EXPECT_EQ(valor(QStringLiteral("select VALOR || '/' || TIPO_OPERACAO from TB_NFVENDA_TROCO_SIMPLES where "
                                   "ID_NFVENDA = ") +
                    venda),
              QStringLiteral("10.0000/C"));
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_NFE where ID_NFVENDA = ") + venda), QStringLiteral("100"))
        << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_FALSE(tela->bCupomAberto);
    // The progress window is held by a global as well and must be gone once the sale has ended.
    EXPECT_EQ(troco::ProgressoTrocoSimples(), nullptr);
}

// Change kept in the customer's wallet: after the authorised sale the deposit goes to the service, its row
// is written and the result window shows the success.
TEST_F(FechamentoNaSefaz, ChangeDepositedInTheWalletAfterTheIssue)
{
    test::TrocoSimplesStandIn troco;
    troco.configura(programa.path());
    executa(QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, CNPJ) values (1, '11.222.333/0001-81')"));
    troco.empresas("[{\"id\":42,\"documentNumber\":\"11222333000181\"}]");
    troco::GravaLoginTrocoSimples(QStringLiteral("loja@exemplo.com"), QStringLiteral("s3nha&1"));
    ASSERT_TRUE(troco::TTrocoFacilApi(conexao()).doLogin());
    ASSERT_TRUE(criaELiga());
    emitente();
    QStringList resultados;
    // Dialogs are accepted here whatever they are, and the title is kept only for the delivery's
    // result window. The collected titles therefore count how many times that window opened.
    dialogo = [&](QDialog &d) {
        auto *janela = dynamic_cast<troco::TfrmTrocoFacilEntregaFinaliza *>(&d);
        if (janela)
            resultados << janela->lblTitulo->text();
        return int(QDialog::Accepted);
    };
    // The deposit is written straight into the header of the open sale, in place of the dialog
    // where the cashier would enter it. It has to be there before OK, because the confirm records
    // the sale from this data.
    antesDeConfirmar = [](TFormFechamentoPagamento &h) {
        auto &n = h.gravacao().Aberta.cabecalho;
        n.trocoCarteira.cpf = QStringLiteral("111.444.777-35");
        n.trocoCarteira.valor = platform::Currency(20);
    };
    hook->answers = {platform::AnswerNo};
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    digita(QStringLiteral("3*124"));
    // The sale is 3 × 5,00 = 15,00, so 35 in cash leaves 20,00 of change, exactly the amount put
    // down for the wallet. The value must be set before F3, which types it into the hub.
    pago = 35;
    QTest::keyClick(tela->EditComando, Qt::Key_F3);
    const QString venda = valor(QStringLiteral("select max(ID_NFVENDA) from TB_NFVENDA"));
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_NFE where ID_NFVENDA = ") + venda), QStringLiteral("100"))
        << qPrintable(hook->texts().join(QLatin1Char('\n')));
    // The 42 in the path is the id of the company listed above, so this also shows that the login
    // picked it by its CNPJ. Exactly one request means that the change was not deposited twice.
    EXPECT_EQ(troco.requests("/api/v2/enterprise/42/delivery").size(), 1u);
    EXPECT_EQ(valor(QStringLiteral("select CPF || '/' || VALOR from TB_NFVENDA_TROCO_SIMPLES where TIPO_OPERACAO = 'D' "
                                   "and ID_NFVENDA = ") +
                    venda),
              QStringLiteral("111.444.777-35/20.0000"));
    // the sale's value holds the deposit as written
    const auto lida = LeVenda(conexao(), venda.toInt());
    ASSERT_TRUE(lida.has_value());
    // The whole list is compared, so a second entry or a wrong operation type would fail as surely
    // as a wrong amount.
    EXPECT_EQ(lida->trocoCarteira,
              (std::vector<TTrocoCarteiraVendaPdv>{
                  {QStringLiteral("111.444.777-35"), platform::Currency(20), QStringLiteral("D")}}));
    EXPECT_EQ(resultados.size(), 1);
    EXPECT_EQ(troco::ProgressoTrocoSimples(), nullptr);
}

// The receipt printed after the sale reads the sale as recorded: the seller the header names, the change
// deposited in the customer's wallet and the change in cash.
TEST_F(FechamentoNaSefaz, TheReceiptShowsTheRecordedSellerWalletDepositAndChange)
{
    testes::danfe::GaranteAplicacao();
    // The test needs a real print server. On a machine without the CUPS programs it is skipped, so
    // their absence is not reported as a defect of the sale.
    if (!test::CupsTestServer::isInstalled())
        GTEST_SKIP() << "cupsd or lpadmin is not installed";
    test::CupsTestServer cups;
    ASSERT_TRUE(cups.start() && cups.addRawQueue(QStringLiteral("CUPOM"))) << cups.error().toStdString();
    // From here on the CUPS client library talks to the test's own server, so no job can reach a
    // printer installed on the machine.
    cupsSetServer(cups.address().toUtf8().constData());
    // A shared_ptr built from a null pointer and a deleter still runs that deleter, which makes it
    // a scope guard. It works even when an ASSERT leaves the test early. Being declared after the
    // server, it is destroyed first, so the client is turned away before the server stops.
    const std::shared_ptr<void> servidor(nullptr, [](void *) { cupsSetServer(nullptr); });
    QStringList impressos;
    fiscal::TSaidaDANFE saida;
    // Takes the place of the real printing: each prepared report is exported to a numbered PDF and
    // its text read back, so the test can check words and not only that something was printed.
    saida.imprimir = [&](const platform::report::PreparedReport &paginas, const QString &, int) {
        const QString pdf = QDir(pasta.path()).filePath(QStringLiteral("recibo%1.pdf").arg(impressos.size()));
        EXPECT_TRUE(platform::report::exportPdf(paginas, pdf));
        impressos << testes::danfe::Compacta(testes::danfe::TextoPdf(pdf));
    };
    fiscal::DefineSaidaDANFE(saida);
    // The output hook is global and refers to the local list. This guard is declared after the
    // list and so runs before the list is destroyed, leaving no hook that points at a dead object.
    const std::shared_ptr<void> restaura(nullptr, [](void *) { fiscal::DefineSaidaDANFE({}); });
    test::TrocoSimplesStandIn troco;
    troco.configura(programa.path());
    executa(QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, CNPJ) values (1, '11.222.333/0001-81')"));
    troco.empresas("[{\"id\":42,\"documentNumber\":\"11222333000181\"}]");
    troco::GravaLoginTrocoSimples(QStringLiteral("loja@exemplo.com"), QStringLiteral("s3nha&1"));
    ASSERT_TRUE(troco::TTrocoFacilApi(conexao()).doLogin());
    // The seller's name and nickname differ on purpose: the receipt is expected to show NOME,
    // "CARLA VENDEDORA", and not the nickname.
    executa(QStringLiteral("insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, APELIDO, STATUS) values "
                           "(33, 'CARLA VENDEDORA', 'CACA', 'A')"));
    // Overrides the N that the fixture sets, since the receipt is the very thing under test here.
    parametro(QStringLiteral("NFCE_IMPRIME_NFCE"), QStringLiteral("S"));
    ASSERT_TRUE(criaELiga());
    emitente();
    // The printer settings go into the file named by the screen itself, so this loop can only run
    // once criaELiga has created the screen.
    for (const auto &[k, v] : {std::pair{"IMPRESSORA", "CUPOM"}, std::pair{"MINIIMPRESSORA", "S"},
                               std::pair{"MINIIMPRESSORA58MM", "N"}})
        shared::GravaParametroIni(tela->Configuracoes.sArquivoIni, QStringLiteral("NFCE"),
                                  QString::fromLatin1(k), int(platform::FieldType::ftString),
                                  QString::fromLatin1(v));
    dialogo = [](QDialog &) { return int(QDialog::Accepted); };
    // Sets the seller and the deposit on the open sale just before OK. Everything the receipt
    // shows about them must then come through the recorded sale.
    antesDeConfirmar = [](TFormFechamentoPagamento &h) {
        auto &n = h.gravacao().Aberta.cabecalho;
        n.idVendedor = 33;
        n.trocoCarteira.cpf = QStringLiteral("111.444.777-35");
        n.trocoCarteira.valor = platform::Currency(20);
    };
    hook->answers = {platform::AnswerNo};
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    digita(QStringLiteral("3*124"));
    pago = 35;
    QTest::keyClick(tela->EditComando, Qt::Key_F3);
    const QString venda = valor(QStringLiteral("select max(ID_NFVENDA) from TB_NFVENDA"));
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_NFE where ID_NFVENDA = ") + venda),
              QStringLiteral("100"))
        << qPrintable(hook->texts().join(QLatin1Char('\n')));
    // The sale is read back before the paper is looked at. If the seller is missing here, the
    // fault lies in the recording and not in the receipt.
    const auto lida = LeVenda(conexao(), venda.toInt());
    ASSERT_TRUE(lida.has_value());
    ASSERT_TRUE(lida->vendedor.has_value());
    EXPECT_EQ(lida->vendedor->nome, QStringLiteral("CARLA VENDEDORA"));
    ASSERT_FALSE(impressos.isEmpty()) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    const QString &t = impressos.first();
    // The figures follow from the sale: 3 × 5,00 = 15,00, paid with 35,00, gives 20,00 of change,
    // and those same 20,00 are the deposit.
    for (const char *texto : {"Dinheiro 35,00 Troco 20,00", "Vendedor: CARLA VENDEDORA",
                              "Troco Simples - Depósito de R$ 20,00 para o CPF: 111.444.777-35"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(texto))) << texto << "\n" << t.toStdString();
}

// The gift receipt asked for in the hub and the station printing every receipt: after the authorised
// sale the receipt and then the gift receipt go to the station's queue, with no dialog.
TEST_F(FechamentoNaSefaz, ReceiptAndGiftReceiptGoToTheStationQueue)
{
    if (!test::CupsTestServer::isInstalled())
        GTEST_SKIP() << "cupsd or lpadmin is not installed";
    test::CupsTestServer cups;
    ASSERT_TRUE(cups.start() && cups.addRawQueue(QStringLiteral("CUPOM"))) << cups.error().toStdString();
    // No replacement output is installed in this test, so the reports travel the real way and are
    // counted as jobs on the test server.
    cupsSetServer(cups.address().toUtf8().constData());
    const std::shared_ptr<void> servidor(nullptr, [](void *) { cupsSetServer(nullptr); });
    parametro(QStringLiteral("NFCE_IMPRIME_NFCE"), QStringLiteral("S"));
    ASSERT_TRUE(criaELiga());
    emitente();
    for (const auto &[k, v] : {std::pair{"IMPRESSORA", "CUPOM"}, std::pair{"MINIIMPRESSORA", "S"},
                               std::pair{"MINIIMPRESSORA58MM", "N"}})
        shared::GravaParametroIni(tela->Configuracoes.sArquivoIni, QStringLiteral("NFCE"), QString::fromLatin1(k),
                                  int(platform::FieldType::ftString), QString::fromLatin1(v));
    // The gift receipt is chosen through the hub's own check box, as the cashier would do it,
    // after the payment has been typed and before OK.
    antesDeConfirmar = [](TFormFechamentoPagamento &h) { h.CheckBoxPresente->setChecked(true); };
    hook->answers = {platform::AnswerNo};
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    digita(QStringLiteral("78900000123"));
    QTest::keyClick(tela->EditComando, Qt::Key_F3);
    const QString venda = valor(QStringLiteral("select max(ID_NFVENDA) from TB_NFVENDA"));
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_NFE where ID_NFVENDA = ") + venda), QStringLiteral("100"))
        << qPrintable(hook->texts().join(QLatin1Char('\n')));
    const auto jobs = cups.jobs();
    // Two jobs are expected for one sale. The size must be asserted, not merely expected, because
    // the lines below index into the list.
    ASSERT_EQ(jobs.size(), 2u) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(jobs[0].queue, QStringLiteral("CUPOM"));
    EXPECT_EQ(jobs[1].queue, QStringLiteral("CUPOM"));
    // No message may appear either, so both prints have to work without asking the cashier for a
    // printer or a confirmation.
    EXPECT_TRUE(hook->texts().isEmpty()) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_FALSE(tela->bCupomAberto);
}

} // namespace

namespace {

// The exchange voucher ticked on the hub: after the authorised sale (no NFC-e receipt on this station) the
// voucher of every item goes to the station's queue and the sale is marked as having its voucher.
TEST_F(FechamentoNaSefaz, ExchangeVoucherTickedIsPrintedAfterTheIssue)
{
    if (!test::CupsTestServer::isInstalled())
        GTEST_SKIP() << "cupsd or lpadmin is not installed";
    test::CupsTestServer cups;
    ASSERT_TRUE(cups.start() && cups.addRawQueue(QStringLiteral("CUPOM"))) << cups.error().toStdString();
    cupsSetServer(cups.address().toUtf8().constData());
    const std::shared_ptr<void> servidor(nullptr, [](void *) { cupsSetServer(nullptr); });
    // With the receipt switched off, the only thing left to print is the voucher, so the job count
    // below speaks for the voucher alone.
    parametro(QStringLiteral("NFCE_IMPRIME_NFCE"), QStringLiteral("N"));
    parametro(QStringLiteral("NFCE_IMP_COMP_TROCA"), QStringLiteral("S"));
    parametro(QStringLiteral("NFCE_ITENS_COMP_TROCA"), QStringLiteral("N"));
    ASSERT_TRUE(criaELiga());
    emitente();
    for (const auto &[k, v] : {std::pair{"IMPRESSORA", "CUPOM"}, std::pair{"MINIIMPRESSORA", "S"},
                               std::pair{"MINIIMPRESSORA58MM", "N"}})
        shared::GravaParametroIni(tela->Configuracoes.sArquivoIni, QStringLiteral("NFCE"), QString::fromLatin1(k),
                                  int(platform::FieldType::ftString), QString::fromLatin1(v));
    bool visivel = false;
    antesDeConfirmar = [&](TFormFechamentoPagamento &h) {
        // The visibility has to be read while the hub is open, because a closed hub hides its
        // children too. The flag starts as false, so the test also fails if this step is never
        // reached.
        visivel = h.cbCompTroca->isVisible();
        h.cbCompTroca->setChecked(true);
    };
    hook->answers = {platform::AnswerNo};
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    digita(QStringLiteral("78900000123"));
    digita(QStringLiteral("124"));
    QTest::keyClick(tela->EditComando, Qt::Key_F3);
    EXPECT_TRUE(visivel);
    const QString venda = valor(QStringLiteral("select max(ID_NFVENDA) from TB_NFVENDA"));
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_NFE where ID_NFVENDA = ") + venda), QStringLiteral("100"))
        << qPrintable(hook->texts().join(QLatin1Char('\n')));
    const auto jobs = cups.jobs();
    // Two items were sold and one job is expected: a single print carries the vouchers, and the
    // receipt adds no second job.
    ASSERT_EQ(jobs.size(), 1u) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(jobs[0].queue, QStringLiteral("CUPOM"));
    // The mark on the sale is checked apart from the job, since a voucher could be printed and the
    // sale still be left without its mark.
    EXPECT_EQ(valor(QStringLiteral("select IMP_COMP_TROCA from TB_NFVENDA where ID_NFVENDA = ") + venda),
              QStringLiteral("S"));
    EXPECT_TRUE(hook->texts().isEmpty()) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_FALSE(tela->bCupomAberto);
}

// On a station that prints no NFC-e receipt, "Imprimir" of the customer dialog prints this sale's.
TEST_F(FechamentoNaSefaz, TheCustomerDialogsPrintChoicePrintsTheReceipt)
{
    if (!test::CupsTestServer::isInstalled())
        GTEST_SKIP() << "cupsd or lpadmin is not installed";
    test::CupsTestServer cups;
    ASSERT_TRUE(cups.start() && cups.addRawQueue(QStringLiteral("CUPOM"))) << cups.error().toStdString();
    cupsSetServer(cups.address().toUtf8().constData());
    const std::shared_ptr<void> servidor(nullptr, [](void *) { cupsSetServer(nullptr); });
    ASSERT_TRUE(criaELiga());
    emitente();
    for (const auto &[k, v] : {std::pair{"IMPRESSORA", "CUPOM"}, std::pair{"MINIIMPRESSORA", "S"},
                               std::pair{"MINIIMPRESSORA58MM", "N"}})
        shared::GravaParametroIni(tela->Configuracoes.sArquivoIni, QStringLiteral("NFCE"), QString::fromLatin1(k),
                                  int(platform::FieldType::ftString), QString::fromLatin1(v));
    // Sets the hub's sending data directly, as the customer dialog's choice would leave it. The
    // fixture keeps NFCE_IMPRIME_NFCE at N, so this flag alone can cause the single job counted
    // below.
    antesDeConfirmar = [](TFormFechamentoPagamento &h) { h.DadosEnvio.Imprimir = true; };
    hook->answers = {platform::AnswerNo};
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    digita(QStringLiteral("78900000123"));
    QTest::keyClick(tela->EditComando, Qt::Key_F3);
    const QString venda = valor(QStringLiteral("select max(ID_NFVENDA) from TB_NFVENDA"));
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_NFE where ID_NFVENDA = ") + venda), QStringLiteral("100"));
    EXPECT_EQ(cups.jobs().size(), 1u) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_TRUE(hook->texts().isEmpty()) << qPrintable(hook->texts().join(QLatin1Char('\n')));
}

// A station that prints no receipt and asks no customer reminds the cashier, at the confirm, to send the
// document by electronic means; the sale goes on.
TEST_F(FechamentoNaSefaz, TheNoPrintNoticeIsShownAtTheConfirm)
{
    // This setting works together with the fixture's NFCE_IMPRIME_NFCE = N: the notice is due when
    // the station neither prints the receipt nor asks for the customer.
    parametro(QStringLiteral("NFCE_NAO_INFORMA_CLIENTE"), QStringLiteral("S"));
    ASSERT_TRUE(criaELiga());
    emitente();
    hook->answers = {platform::AnswerNo};
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    digita(QStringLiteral("124"));
    QTest::keyClick(tela->EditComando, Qt::Key_F3);
    EXPECT_FALSE(hubVisivel);
    // The comparison is with a list of exactly one text, so the notice must appear once and
    // nothing else may be said. Because the hook is cleared right before the click, the notice
    // must come from the confirm itself.
    EXPECT_EQ(hook->texts(), QStringList{tavil::pos::TNFCe::MsgNaoImprimir()});
    const QString venda = valor(QStringLiteral("select max(ID_NFVENDA) from TB_NFVENDA"));
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_NFE where ID_NFVENDA = ") + venda), QStringLiteral("100"));
}

// Exercises the bare decision, without screen or database. A station that prints every receipt, or
// a customer who asks for paper, always leads to a print. Otherwise nothing is printed, except in
// Santa Catarina, where the receipt is printed unless it goes by e-mail or WhatsApp.
TEST(ImpressaoDoCupom, StationCustomerDialogAndSantaCatarina)
{
    struct Caso
    {
        // The station's own setting to print every receipt, whatever the customer chose.
        bool sempre;
        TDadosEnvio envio;
        const char *uf;
        bool imprime;
    };
    // The first value is left untouched and stands for a customer who chose nothing, so the table
    // relies on these flags being off by default.
    TDadosEnvio nada, imprimir, email, whats;
    imprimir.Imprimir = true;
    email.EnviaEmail = true;
    whats.EnviaWhats = true;
    // The pairs differ in one thing at a time. With nothing chosen SP gives false and SC gives
    // true; adding e-mail turns SC back to false; asking for paper gives true in both states.
    const Caso casos[] = {{true, nada, "SP", true},   {false, nada, "SP", false}, {false, imprimir, "SP", true},
                          {false, nada, "SC", true},  {false, email, "SC", false}, {false, whats, "sc", false},
                          {false, imprimir, "SC", true}};
    for (const Caso &c : casos)
        EXPECT_EQ(tavil::pos::ImprimeCupomNFCe(c.sempre, c.envio, QLatin1String(c.uf)), c.imprime)
            << c.sempre << c.uf << c.envio.Imprimir << c.envio.EnviaEmail << c.envio.EnviaWhats;
}

// The receipt goes to the card terminal that took the payment only when the station prints there: the
// acquirer's terminal for an NFC-e paid by card in mode "STONE", the POS terminal in mode "DAXO".
TEST(ImpressaoNoTerminal, ByTheCardModeTheDocumentAndTheStationsSetting)
{
    // One row holds the inputs of the decision and the two answers expected from it, one for each
    // kind of terminal.
    struct Caso
    {
        const char *modo, *tipo;
        bool cartao, stone;
        // The POS terminal's setting is a text and not a bool, because it is compared as it was
        // stored, stray blanks included.
        const char *daxo;
        bool esperaStone, esperaDaxo;
    };
    // Rows two to four each break one condition of the first: not paid by card, not an NFC-e,
    // terminal printing off. The fourth also shows that the S of the other terminal does not help.
    // "Daxo" with "S " must still print, so letter case and trailing blanks are ignored, and that
    // mode accepts a SAT document too.
    for (const Caso &c : {Caso{"STONE", "NFCE", true, true, "", true, false},
                          Caso{"STONE", "NFCE", false, true, "", false, false},
                          Caso{"STONE", "SAT", true, true, "", false, false},
                          Caso{"STONE", "NFCE", true, false, "S", false, false},
                          Caso{"TEF", "NFCE", true, true, "S", false, false},
                          Caso{"DAXO", "NFCE", true, true, "S", false, true},
                          Caso{"Daxo", "SAT", true, false, "S ", false, true},
                          Caso{"DAXO", "NFCE", true, true, "N", false, false}}) {
        const auto r = tavil::pos::ImpressaoNoTerminal(QLatin1String(c.modo), QLatin1String(c.tipo), c.cartao,
                                                       c.stone, QLatin1String(c.daxo));
        EXPECT_EQ(r.stone, c.esperaStone) << c.modo << ' ' << c.tipo << ' ' << c.cartao << c.stone << c.daxo;
        EXPECT_EQ(r.daxo, c.esperaDaxo) << c.modo << ' ' << c.tipo << ' ' << c.daxo;
    }
}

// A term sale on a station that prints no NFC-e receipt, the instalment dialog asking for the promissory
// note: after the authorised sale only the note is printed, with the last due date and the total.
TEST_F(FechamentoNaSefaz, TermSaleWithReceiptPrintingOffPrintsOnlyThePromissoryNote)
{
    testes::danfe::GaranteAplicacao();
    executa(QStringLiteral("insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO, SEQUENCIA) "
                           "values (5, '05', 'Prazo', 3)"));
    // Plans and system forms are emptied so that the two-instalment plan inserted below is the
    // only one there is. The cash plan set up by the fixture would otherwise be on offer as well.
    test::TestDatabase::instance().emptyTables({"TB_PARCELAMENTO", "TB_FORMA_PAGTO_SIS"});
    executa(QStringLiteral("insert into TB_FORMA_PAGTO_SIS (ID_FMAPGTO, DESCRICAO) values ('3', 'A Prazo')"));
    // Two instalments without a down payment, at intervals of 30 and 30 days, fall due 30 and 60
    // days after the sale. The second is the date the note must show.
    executa(QStringLiteral("insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, ID_FMAPGTO, N_PARCELAS, ENTRADA, "
                           "STATUS, INTERVALO_VAR, PERCENT_JUROS, INTERVALO) values (1, '2x', 3, 2, 'N', 'A', "
                           "'030 030', 0, 30)"));
    executa(QStringLiteral("update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (3550308, "
                           "'SAO PAULO', 'SP') matching (ID_CIDADE)"));
    // The customer gets a full address for the document and a credit limit of 1000, far above the
    // 15,00 sold on term. "Update or insert" lets the test run again over rows that already exist.
    executa(QStringLiteral("update or insert into TB_CLIENTE (ID_CLIENTE, NOME, LIMITE, END_TIPO, END_LOGRAD, "
                           "END_NUMERO, END_BAIRRO, END_CEP, ID_CIDADE, ID_PAIS) values (801, 'ANA', 1000, 'RUA', "
                           "'DAS PALMEIRAS', '7', 'CENTRO', '01001-000', 3550308, 1058) matching (ID_CLIENTE)"));
    executa(QStringLiteral("update or insert into TB_CLI_PF (ID_CLIENTE, CPF) values (801, '111.444.777-35') "
                           "matching (ID_CLIENTE)"));
    parametro(QStringLiteral("NFCE_IMPRIME_NFCE"), QStringLiteral("N"));
    // With the station's setting for the note at N as well as the one for the receipt, the only
    // possible source of a print is the box ticked in the instalment dialog.
    parametro(QStringLiteral("NFCE_IMPRIME_PROMISSORIA"), QStringLiteral("N"));
    // These two settings keep the due dates at plain steps of 30 days. If dates were shifted by a
    // calendar rule, the fixed 60 days expected below would hold only on some days.
    parametro(QStringLiteral("VCTO_DIA_UTIL"), QStringLiteral("F"));
    parametro(QStringLiteral("VCTO_MESMO_DIA"), QStringLiteral("N"));
    QStringList impressos;
    fiscal::TSaidaDANFE saida;
    saida.imprimir = [&](const platform::report::PreparedReport &paginas, const QString &, int) {
        const QString pdf = QDir(pasta.path()).filePath(QStringLiteral("impresso%1.pdf").arg(impressos.size()));
        EXPECT_TRUE(platform::report::exportPdf(paginas, pdf));
        impressos << testes::danfe::Compacta(testes::danfe::TextoPdf(pdf));
    };
    fiscal::DefineSaidaDANFE(saida);
    // The guard is already in place when the skip below is reached, so the global output is put
    // back even if the test ends there.
    const std::shared_ptr<void> restaura(nullptr, [](void *) { fiscal::DefineSaidaDANFE({}); });
    if (!test::CupsTestServer::isInstalled())
        GTEST_SKIP() << "cupsd or lpadmin is not installed";
    test::CupsTestServer cups;
    ASSERT_TRUE(cups.start() && cups.addRawQueue(QStringLiteral("CUPOM"))) << cups.error().toStdString();
    cupsSetServer(cups.address().toUtf8().constData());
    const std::shared_ptr<void> servidor(nullptr, [](void *) { cupsSetServer(nullptr); });
    ASSERT_TRUE(criaELiga());
    emitente();
    for (const auto &[k, v] : {std::pair{"IMPRESSORA", "CUPOM"}, std::pair{"MINIIMPRESSORA", "S"},
                               std::pair{"MINIIMPRESSORA58MM", "N"}})
        shared::GravaParametroIni(tela->Configuracoes.sArquivoIni, QStringLiteral("NFCE"), QString::fromLatin1(k),
                                  int(platform::FieldType::ftString), QString::fromLatin1(v));
    // Both flags start with the value that fails the test. They change only if the instalment
    // dialog really opens and, for the second, only if the hub is its parent.
    bool pediuNota = false, okDoHubLivre = true;
    dialogo = [&](QDialog &d) {
        auto *janela = dynamic_cast<TFormFechamentoParcelamento *>(&d);
        if (!janela)
            return int(QDialog::Rejected);
        janela->show();
        // The choice has to be offered even though the station's own setting for the note is N.
        pediuNota = janela->cbPromissoria->isVisible();
        // The hub's own instalment step: its confirm key is off while the dialog is open.
        if (auto *hub = dynamic_cast<TFormFechamentoPagamento *>(janela->parentWidget()))
            okDoHubLivre = hub->botaoOk()->isEnabled();
        janela->cbPromissoria->setChecked(true);
        QTest::keyClick(janela, Qt::Key_F3);
        return janela->result();
    };
    antesDeConfirmar = [](TFormFechamentoPagamento &h) {
        // Customer 801 is put on the open sale before OK, since the note has to name who owes the
        // money. The name is given here too, because the open sale carries it beside the id.
        tavil::pos::TClienteAberto &c = h.gravacao().Aberta.cliente;
        c.idCliente = 801;
        c.nome = QStringLiteral("ANA");
    };
    hook->answers = {platform::AnswerNo};
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    digita(QStringLiteral("3*124"));
    forma = QStringLiteral("Prazo");
    // 3 × 5,00 = 15,00, so the whole sale goes on term and the note's total equals the sale's
    // total.
    pago = 15;

    QTest::keyClick(tela->EditComando, Qt::Key_F3);

    EXPECT_FALSE(hubVisivel) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_TRUE(pediuNota);
    EXPECT_FALSE(okDoHubLivre);
    const QString venda = valor(QStringLiteral("select max(ID_NFVENDA) from TB_NFVENDA"));
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_NFE where ID_NFVENDA = ") + venda), QStringLiteral("100"))
        << qPrintable(hook->texts().join(QLatin1Char('\n')));
    // One print and no more: a second entry would mean that the receipt had been printed despite
    // its setting. Asserting the size also protects the read of the first entry.
    ASSERT_EQ(impressos.size(), 1) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    const QString &t = impressos.first();
    // The last due date is worked out as 2 instalments × 30 days = 60 days from today, in the
    // format used on paper.
    const QString ultima = QDate::currentDate().addDays(60).toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_TRUE(t.contains(QStringLiteral("***** Nota Promissória*****"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Em ") + ultima + QStringLiteral(" pagarei por esta Nota Promissória")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Valor total: 15,00"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Emitente: 801 - ANA"))) << t.toStdString();
    EXPECT_FALSE(tela->bCupomAberto);
}

} // namespace

namespace {

// The bank connection's PIX through the sale screen against the connection's stand-in: the order placed,
// its window with the value; paid -> the sale authorised with the order linked and its receivable settled;
// Esc -> the order cancelled at the service, the hub open and no sale.
class PixBancoNaTela : public FechamentoNaSefaz
{
protected:
    void SetUp() override
    {
        // The base must come first, because it builds the database rows, the authority and the
        // modal hook that this class adds to. Its ASSERTs only return from the base method, hence
        // the check that follows.
        FechamentoNaSefaz::SetUp();
        if (HasFatalFailure())
            return;
        itau.configura(programa.path());
        shared::pix::DefineEnderecoConexaoItau(QString());
        // Starts with no orders and no bank settings, so the single configuration row inserted
        // next is the one in force.
        test::TestDatabase::instance().emptyTables({"TB_PEDIDO_CONEXAO_ITAU", "TB_CONFIG_CONEXAOITAU"});
        executa(QStringLiteral("insert into TB_CONFIG_CONEXAOITAU (ATIVO, USUARIO, SENHA, CLIENTID) values ('S', "
                               "'chave-acesso', 'segredo-1', 'cliente-1')"));
        // The description has to match `forma` letter for letter, because the hub's list is
        // searched by exact text. The plan inserted below is spelled without the blank before the
        // bracket, so the two cannot be swapped.
        executa(QStringLiteral("insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO, SEQUENCIA) values "
                               "(15, '17', 'Conexão Itaú (PIX)', 4)"));
        // The account has to exist before the plan below refers to it by its id, 61.
        executa(QStringLiteral("update or insert into TB_BANCO_CTA (ID_CONTA, STATUS) values (61, 'A') matching "
                               "(ID_CONTA)"));
        executa(QStringLiteral("update or insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, N_PARCELAS, INTERVALO, "
                               "ENTRADA, STATUS, ID_CONTA, ID_PORTADOR) values (71, 'Conexão Itaú(PIX)', 1, 0, 'N', "
                               "'A', 61, 1) matching (ID_PARCELA)"));
        parametro(QStringLiteral("CTA_CAIXA"), QStringLiteral("11"));
        forma = QStringLiteral("Conexão Itaú (PIX)");
    }
    // The sale of 5,00 rung up and confirmed; `paga` answers the PIX window.
    void vende(const std::function<void(tavil::pos::pix::TfrmPagamentoPIX &)> &paga)
    {
        ASSERT_TRUE(criaELiga());
        emitente();
        // The function stays stored in the fixture after this method has returned. The answer is
        // therefore copied into it, while the remaining names used are members reached through the
        // object.
        dialogo = [&, paga](QDialog &d) {
            auto *janela = dynamic_cast<tavil::pos::pix::TfrmPagamentoPIX *>(&d);
            if (!janela)
                return int(QDialog::Rejected);
            janela->show();
            valorMostrado = janela->lblValor->text();
            // The order id is already known once the window is shown. It is kept because the
            // window is gone by the time the tests check the database.
            pedido = janela->id_order_envio;
            paga(*janela);
            return janela->result();
        };
        hook->answers = {platform::AnswerNo};
        QTest::keyClick(tela->EditComando, Qt::Key_F2);
        digita(QStringLiteral("124"));
        // The sale is one item of 5,00, so the PIX covers it exactly.
        pago = 5;
        QTest::keyClick(tela->EditComando, Qt::Key_F3);
    }
    int apagados() const
    {
        int n = 0;
        for (const auto &r : itau.requests())
            n += r.method == "DELETE" ? 1 : 0;
        return n;
    }

    test::ItauPixStandIn itau;
    QString valorMostrado, pedido;
};

// The timers' handlers are called by hand, so the polling and the closing of the window happen in
// a fixed order and without waiting.
TEST_F(PixBancoNaTela, PaidOrderIssuesTheSaleAndSettlesItsReceivable)
{
    vende([this](tavil::pos::pix::TfrmPagamentoPIX &janela) {
        // Gives the order created by the window a new state at the service: approved at its first
        // reading, with a total equal to the sale's 5,00.
        test::ItauPixStandIn::Pedido aprovado;
        aprovado.aprovaNaLeitura = 1;
        aprovado.total = 5;
        itau.cria(janela.id_order_envio, aprovado);
        // One poll finds the approval and shows the confirmation panel. The second handler is what
        // ends the window with its result, so calling it before the poll would skip the payment.
        janela.TimerConsultaTimer();
        EXPECT_TRUE(janela.pnlOk->isVisible());
        janela.TimerOkTimer();
    });
    EXPECT_FALSE(hubVisivel) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(valorMostrado, QStringLiteral("R$ 5,00"));
    EXPECT_EQ(pedido, QStringLiteral("ord-1"));
    const QString venda = valor(QStringLiteral("select max(ID_NFVENDA) from TB_NFVENDA"));
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_NFE where ID_NFVENDA = ") + venda), QStringLiteral("100"))
        << qPrintable(hook->texts().join(QLatin1Char('\n')));
    // The order must hold this sale's own id and the approved status. Without that link the
    // payment could not be traced to its sale.
    EXPECT_EQ(valor(QStringLiteral("select ID_NFCE || '/' || STATUS from TB_PEDIDO_CONEXAO_ITAU where ORDER_ID = "
                                   "'ord-1'")),
              venda + QStringLiteral("/approved"));
    // Count and sum are checked together: one settlement entry of 5.0000. Two entries, or one with
    // another amount, would fail.
    EXPECT_EQ(valor(QStringLiteral("select count(*) || '/' || sum(B.VLR_RECEB) from TB_CTAREC_BAIXA B join "
                                   "TB_NFV_CTAREC N on N.ID_CTAREC = B.ID_CTAREC where N.ID_NFVENDA = ") +
                    venda),
              QStringLiteral("1/5.0000"));
    // A paid order must not be cancelled while its window is being closed.
    EXPECT_EQ(apagados(), 0);
    EXPECT_FALSE(tela->bCupomAberto);
}

// The counterpart of the paid order: the window ends without a payment, and neither the order nor
// the sale may be left half done.
TEST_F(PixBancoNaTela, EscCancelsTheOrderAndKeepsTheHubOpen)
{
    const QString vendas = valor(QStringLiteral("select count(*) from TB_NFVENDA"));
    vende([](tavil::pos::pix::TfrmPagamentoPIX &janela) {
        // Escape asks for the cancellation, and the handler called next ends the window, as in the
        // paid case.
        QTest::keyClick(&janela, Qt::Key_Escape);
        janela.TimerOkTimer();
    });
    // True is also the flag's starting value, so it proves little alone. The order id checked next
    // shows that the PIX window was really opened from the hub.
    EXPECT_TRUE(hubVisivel);
    EXPECT_EQ(pedido, QStringLiteral("ord-1"));
    EXPECT_EQ(apagados(), 1);
    // A null sale id is read as 0, so the expected text says two things: the order is cancelled
    // and it belongs to no sale.
    EXPECT_EQ(valor(QStringLiteral("select STATUS || '/' || coalesce(ID_NFCE, 0) from TB_PEDIDO_CONEXAO_ITAU where "
                                   "ORDER_ID = 'ord-1'")),
              QStringLiteral("cancelled/0"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA")), vendas);
    // The sale itself survives the cancelled payment and is still open on the screen.
    EXPECT_TRUE(tela->bCupomAberto);
}

} // namespace

namespace {

// The QR payments through the sale screen on a station with no vendor library installed: Mercado Pago's
// QR-code integration shows the library's failure and the confirmation stops; Bancryp's window opens,
// shows the failure and only "CANCELAR" is left. The hub stays open and no sale is recorded.
class QrNaTela : public FechamentoNaSefaz
{
protected:
    void SetUp() override
    {
        FechamentoNaSefaz::SetUp();
        if (HasFatalFailure())
            return;
        // The path of the local settings file is a global shared by all tests. It is remembered
        // here and put back in TearDown, since `vende` points it at a folder that is deleted with
        // the fixture.
        iniAnterior = shared::ArquivoIniLocal;
        executa(QStringLiteral("insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO, SEQUENCIA, STATUS) "
                               "values (12, '99', 'Mercado Pago', 5, 'A')"));
        executa(QStringLiteral("insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO, SEQUENCIA, STATUS) "
                               "values (13, '99', 'Bancryp', 6, 'A')"));
    }
    void TearDown() override
    {
        // Put back before the base tears down, in the reverse order of the set-up.
        shared::ArquivoIniLocal = iniAnterior;
        FechamentoNaSefaz::TearDown();
    }
    void vende(const QString &qual)
    {
        ASSERT_TRUE(criaELiga());
        emitente();
        // Sends the local settings to the temporary folder, so the integration type written next
        // does not touch the file used by other tests.
        shared::ArquivoIniLocal = programa.filePath(QStringLiteral("tavil_local.ini"));
        shared::GravaParametroIni(shared::ArquivoIniLocal, QStringLiteral("MERCADO_PAGO"), QStringLiteral("Tipo"),
                                  int(platform::FieldType::ftInteger), 2);
        hook->answers = {platform::AnswerNo};
        QTest::keyClick(tela->EditComando, Qt::Key_F2);
        digita(QStringLiteral("124"));
        forma = qual;
        pago = 5;
        // The count is taken after the item is rung up and right before F3, so any difference
        // found later comes from the closing alone.
        vendas = valor(QStringLiteral("select count(*) from TB_NFVENDA"));
        QTest::keyClick(tela->EditComando, Qt::Key_F3);
    }
    QString iniAnterior, vendas;
};

// No dialog handler is set, so any window other than the hub and the customer's would simply be
// rejected. The failure has to be told by a message.
TEST_F(QrNaTela, MercadoPagoWithoutItsLibraryStopsWithTheFailure)
{
    vende(QStringLiteral("Mercado Pago"));
    EXPECT_TRUE(hubVisivel);
    ASSERT_EQ(hook->texts().size(), 1);
    // Only the beginning is compared, because the text goes on after it with details that depend
    // on the station.
    EXPECT_TRUE(hook->texts().first().startsWith(QStringLiteral("Não foi possível carregar a biblioteca ")))
        << qPrintable(hook->texts().first());
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA")), vendas);
    // Besides the sale, the payment's own table must stay empty, so no payment is left without a
    // sale.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA_MERCADOPAGO")), QStringLiteral("0"));
    EXPECT_TRUE(tela->bCupomAberto);
}

// In contrast to the previous test, the failure appears inside the payment window, so the handler
// has to wait for it there and then leave by the button.
TEST_F(QrNaTela, BancrypWithoutItsLibraryShowsTheFailureAndCancels)
{
    QString status;
    // The handler is set before `vende` is called, which leaves it alone and only starts the
    // closing that will use it.
    dialogo = [&](QDialog &d) {
        auto *janela = dynamic_cast<tavil::pos::qr::TfrmQrBancryp *>(&d);
        if (!janela)
            return int(QDialog::Rejected);
        // The timer is found by its object name and set to 0, so the QR is requested at the next
        // turn of the event loop and not after the normal delay.
        auto *gera = janela->findChild<QTimer *>(QStringLiteral("tmGeraQr"));
        if (gera)
            gera->setInterval(0);
        janela->show();
        // Until the window says so (the bound only guards against a hang, not a speed check).
        QTest::qWaitFor(
            [&] {
                // The wait keeps the event loop turning, which lets the window's timer fire
                // between two looks at the label. Only a text with the expected beginning ends the
                // wait, so a passing progress text does not count.
                if (auto *msg = janela->findChild<QLabel *>(QStringLiteral("lbMSG")))
                    if (msg->text().startsWith(QStringLiteral("Não foi possível carregar")))
                        status = msg->text();
                return !status.isEmpty();
            },
            120000);
        auto *cancelar = janela->findChild<QPushButton *>(QStringLiteral("btnCancelar"));
        // The click has to end the window, because its result is read in the next statement and
        // handed to the hub.
        if (cancelar)
            QTest::mouseClick(cancelar, Qt::LeftButton);
        return janela->result();
    };
    vende(QStringLiteral("Bancryp"));
    EXPECT_TRUE(hubVisivel);
    // An empty text means that the failure never showed up in the window within the time allowed.
    EXPECT_FALSE(status.isEmpty());
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA")), vendas);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA_BANCRYP")), QStringLiteral("0"));
    EXPECT_TRUE(tela->bCupomAberto);
}

// Mercado Pago's QR window through the sale screen with the library's stand-in: the order of the register
// (the emitter's CNPJ digits, "CX" and the register), the QR shown, the payment found at the second poll;
// the sale is recorded and authorised with the payment's operation id linked to it.
TEST_F(QrNaTela, MercadoPagoPaidThroughItsWindowIsRecordedWithTheSale)
{
    QTemporaryDir roteiro;
    const QString script = roteiro.filePath(QStringLiteral("roteiro.txt")),
                  diario = roteiro.filePath(QStringLiteral("diario.txt"));
    qputenv("TAVIL_QR_ROTEIRO", QFile::encodeName(script));
    qputenv("TAVIL_QR_DIARIO", QFile::encodeName(diario));
    // Environment variables belong to the whole process, so the guard removes both even if an
    // ASSERT ends the test early. Later tests would otherwise find the names of deleted files.
    const std::shared_ptr<void> ambiente(nullptr, [](void *) {
        qunsetenv("TAVIL_QR_ROTEIRO");
        qunsetenv("TAVIL_QR_DIARIO");
    });
    test::HttpsStandIn imagens;
    // Every request gets the same short image, whatever its path, because only the window's
    // download of the QR matters here.
    imagens.setHandler([](const test::ReceivedRequest &) {
        return test::HttpsStandIn::Answer{200, QByteArray::fromHex("89504e470d0a1a0a0000000d49484452"), "image/png"};
    });
    {
        // The inner block closes the file, and so writes out its contents, before the library
        // reads it.
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each line holds a function's name and the answer it gives. The two payment queries are
        // answered in turn: the first finds none, the second finds one. The id 12345678901 is
        // larger than 32 bits can hold, so it also shows that the number is not cut on its way to
        // the database.
        f.write(QStringLiteral("ImagemQR|{\"id\":\"P1\",\"user_id\":55,\"qr\":{\"image\":\"%1/qr.png\"}}\n"
                               "EnviaProdutos|{\"collector_id\":9}\n"
                               "ConsultaPagamento|{\"paging\":{\"total\":0},\"results\":[]}\n"
                               "ConsultaPagamento|{\"paging\":{\"total\":1},\"results\":[{\"date_of_expiration\""
                               ":null,\"id\":12345678901,\"payment_type_id\":\"account_money\"}]}\n")
                    .arg(imagens.baseUrl())
                    .toUtf8());
    }
    platform::IniFile instalacao(programa.filePath(QStringLiteral("tavil.ini")));
    // The path is made absolute from the folder the tests run in, so the library is found
    // whichever folder the program treats as its own.
    ASSERT_TRUE(instalacao.WriteString(
        QStringLiteral("MERCADO_PAGO"), QStringLiteral("BIBLIOTECA"),
        QFileInfo(QStringLiteral("tests/qr_libraries/libmercadopagoqr.so")).absoluteFilePath()));
    // The image server's certificate comes from the test, so its authority has to be named here or
    // the HTTPS download would be refused.
    ASSERT_TRUE(instalacao.WriteString(QStringLiteral("MERCADO_PAGO"), QStringLiteral("CA_BUNDLE"), imagens.caBundle()));
    // The entries must be on disk before the payment window looks for its library.
    ASSERT_TRUE(instalacao.UpdateFile());
    test::CountingSleeper pausas;
    QString externo;
    dialogo = [&](QDialog &d) {
        auto *janela = dynamic_cast<tavil::pos::qr::TfrmQrMercadoPag *>(&d);
        if (!janela)
            return int(QDialog::Rejected);
        externo = janela->CAIXA_EXTERNAL_ID;
        janela->show();
        // With the interval at 0 the two polls follow each other at once. The window is expected
        // to close by itself when the second one finds the payment.
        if (auto *busca = janela->findChild<QTimer *>(QStringLiteral("tmBuscaPagamento")))
            busca->setInterval(0);
        QTest::qWaitFor([&] { return !janela->isVisible(); }, 120000); // a guard against a hang
        return janela->result();
    };
    // The token goes into the settings file named by the screen, which does not exist until
    // `vende` has started it. That is why the writing is packed into a function and run from the
    // hub, just before OK.
    const auto tokens = [this] {
        shared::GravaParametroIni(tela->Configuracoes.sArquivoIni, QStringLiteral("MERCADO_PAGO"),
                                  QStringLiteral("Token_producao"), int(platform::FieldType::ftString),
                                  QStringLiteral("TOKEN-PRODUCAO"));
    };
    antesDeConfirmar = [&](TFormFechamentoPagamento &) { tokens(); };
    vende(QStringLiteral("Mercado Pago"));

    EXPECT_FALSE(hubVisivel) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    // The emitter's 14 digits, then "CX", then register 1. The id has to be the register's own, so
    // that two registers of one shop do not share an order.
    EXPECT_EQ(externo, QStringLiteral("11222333000181CX1"));
    const QString venda = valor(QStringLiteral("select max(ID_NFVENDA) from TB_NFVENDA"));
    // Exactly one more sale than before F3, so the payment was neither lost nor recorded twice.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA")).toInt(), vendas.toInt() + 1);
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_NFE where ID_NFVENDA = ") + venda), QStringLiteral("100"));
    EXPECT_EQ(valor(QStringLiteral("select ID_NFVENDA from TB_NFVENDA_MERCADOPAGO where ID_OPERACAO = 12345678901")),
              venda);
    // The window must also be destroyed and not merely hidden, or each payment would leave one
    // more behind under the sale screen.
    EXPECT_TRUE(tela->findChildren<tavil::pos::qr::TfrmQrMercadoPag *>().isEmpty());
    EXPECT_FALSE(tela->bCupomAberto);
}

} // namespace

namespace {

// The receipt printed after the sale shows its items in the sale screen's quantity decimals (two on this
// station), as the screen shows them.
TEST_F(FechamentoNaSefaz, ReceiptItemsUseTheScreensQuantityDecimals)
{
    testes::danfe::GaranteAplicacao();
    // The earlier value is read before it is changed, because this setting is not among those the
    // fixture writes for each test.
    const QString itensAntes =
        valor(QStringLiteral("select CONTEUDO from TB_PARAMETRO where "
                             "INFORMACAO = 'NFCE_IMPRIME_ITENS' and ID_FUNCIONARIO = 0"));
    parametro(QStringLiteral("NFCE_IMPRIME_NFCE"), QStringLiteral("S"));
    parametro(QStringLiteral("NFCE_IMPRIME_ITENS"), QStringLiteral("S"));
    // Puts the setting back at the end, even after a failed ASSERT. If there was no value before,
    // N is written.
    const std::shared_ptr<void> restauraItens(nullptr, [itensAntes](void *) {
        parametro(QStringLiteral("NFCE_IMPRIME_ITENS"),
                  itensAntes.isEmpty() ? QStringLiteral("N") : itensAntes);
    });
    QStringList impressos;
    fiscal::TSaidaDANFE saida;
    saida.imprimir = [&](const platform::report::PreparedReport &paginas, const QString &, int) {
        const QString pdf = QDir(pasta.path()).filePath(QStringLiteral("cupom%1.pdf").arg(impressos.size()));
        EXPECT_TRUE(platform::report::exportPdf(paginas, pdf));
        impressos << testes::danfe::Compacta(testes::danfe::TextoPdf(pdf));
    };
    fiscal::DefineSaidaDANFE(saida);
    const std::shared_ptr<void> restaura(nullptr, [](void *) { fiscal::DefineSaidaDANFE({}); });
    if (!test::CupsTestServer::isInstalled())
        GTEST_SKIP() << "cupsd or lpadmin is not installed";
    test::CupsTestServer cups;
    ASSERT_TRUE(cups.start() && cups.addRawQueue(QStringLiteral("CUPOM"))) << cups.error().toStdString();
    cupsSetServer(cups.address().toUtf8().constData());
    const std::shared_ptr<void> servidor(nullptr, [](void *) { cupsSetServer(nullptr); });
    ASSERT_TRUE(criaELiga());
    emitente();
    // A precondition of the test: with three decimals on the screen, the text expected at the end
    // would be wrong although the receipt was right.
    ASSERT_EQ(tela->Configuracoes.iCasasDecQtde, 2);
    for (const auto &[k, v] : {std::pair{"IMPRESSORA", "CUPOM"}, std::pair{"MINIIMPRESSORA", "S"},
                               std::pair{"MINIIMPRESSORA58MM", "N"}})
        shared::GravaParametroIni(tela->Configuracoes.sArquivoIni, QStringLiteral("NFCE"),
                                  QString::fromLatin1(k), int(platform::FieldType::ftString),
                                  QString::fromLatin1(v));
    hook->answers = {platform::AnswerNo};
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    digita(QStringLiteral("78900000123"));
    QTest::keyClick(tela->EditComando, Qt::Key_F3);
    const QString venda = valor(QStringLiteral("select max(ID_NFVENDA) from TB_NFVENDA"));
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_NFE where ID_NFVENDA = ") + venda),
              QStringLiteral("100"))
        << qPrintable(hook->texts().join(QLatin1Char('\n')));
    ASSERT_EQ(impressos.size(), 1) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    const QString &t = impressos.first();
    // One unit must read "1,00 UN". The second check is not redundant: it catches a receipt that
    // prints the quantity correctly in one place and with three decimals in another.
    EXPECT_TRUE(t.contains(QStringLiteral("1,00 UN"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("1,000 UN"))) << t.toStdString();
}

} // namespace
