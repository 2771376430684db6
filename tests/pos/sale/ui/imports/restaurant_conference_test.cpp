// The conference printout of seeded tables, tabs and orders, in both widths, read back with pdftotext: equal
// items grouped, cancelled ones struck, the value per occupant, an iFood order paid on line and one paid in
// cash with change, the SC title; and "Imprimir Conferência" in the restaurant window sending one job, by
// its name, to the station's queue on a private CUPS scheduler.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cups/cups.h>

#include "../../../../fiscal/danfe/pdf_ferramentas.h"
#include "../tela_venda_fixture.h"
#include "fiscal/danfe/nfe_danfe_fr.h"
#include "platform/db/query.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_output.h"
#include "pos/sale/imports/restaurant_conference.h"
#include "pos/sale/ui/imports/restaurant_import_form.h"
#include "shared/routines/settings/ini_access.h"
#include "standins/cups_server.h"

using namespace tela_venda_teste;

namespace {

// Seeds the pre-sales for an emitter in the given state. The state decides the wording tested, so
// a test may call this again with another one; it starts from emptied tables each time, and the
// fixed keys do not collide.
void SemeiaConferencia(const char *uf)
{
    // Additions, pizza parts, payments and customer links are named ahead of the items and
    // pre-sales they point to. A new detail table belongs before its parent.
    test::TestDatabase::instance().emptyTables({"TB_PREVENDA_ITEM_ADICIONAL", "TB_PREVENDA_ITEM_PIZZA", "TB_PAGAMENTOS_IFOOD", "TB_PREVENDA_CLIENTE", "TB_PREVENDA_CADASTRO", "TB_PREVENDA_ITEM", "TB_PREVENDA_CARTAO",
                                                "TB_PREVENDA", "TB_EMITENTE"});
    // The city table is not among those emptied, so the row is updated if it is already there.
    // Matching on the key alone lets a second call change the state of city 9001.
    executa(QStringLiteral("update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (9001, "
                           "'CIDADE TESTE', '%1') matching (ID_CIDADE)")
                .arg(QString::fromLatin1(uf)));
    // Parents are inserted before their details. Table 5 adds up to 2 x 40,00 + 2 x 5,00 = 90,00,
    // with the cancelled dessert of 12,00 left out, and 90,00 among three occupants gives 30,00
    // each. Order 91 is 42,00 with 50,00 handed over, so 8,00 in change.
    for (const char *sql : {
             "insert into TB_EMITENTE (ID_EMITENTE, CNPJ, NOME, INSC_ESTAD, END_LOGRAD, END_NUMERO, END_BAIRRO, "
             "ID_CIDADE) values (1, '11222333000181', 'RESTAURANTE TESTE LTDA', '110042490114', 'RUA DAS FLORES', "
             "'10', 'CENTRO', 9001)",
             // Table 5: 3 occupants, 90,00 to pay; two equal lines and a cancelled one.
             "insert into TB_PREVENDA (ID_PREVENDA, TIPO, DESCRICAO, STATUS, NUM_PESSOAS, SENHA) values "
             "(70, 'M', 'MESA 5', 'U', 3, '0')",
             "insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, DESCRICAO, QTD_ITEM, VLR_TOTAL, VLR_DESC, "
             "VLR_ACRE, ITEM_CANCEL) values (1, 70, 'PICANHA [GRANDE]', 1, 40, 0, 0, 'N')",
             "insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, DESCRICAO, QTD_ITEM, VLR_TOTAL, VLR_DESC, "
             "VLR_ACRE, ITEM_CANCEL) values (2, 70, 'PICANHA [GRANDE]', 1, 40, 0, 0, 'N')",
             "insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, DESCRICAO, QTD_ITEM, VLR_TOTAL, VLR_DESC, "
             "VLR_ACRE, ITEM_CANCEL) values (3, 70, 'REFRIGERANTE', 2, 5, 0, 0, 'N')",
             "insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, DESCRICAO, QTD_ITEM, VLR_TOTAL, VLR_DESC, "
             "VLR_ACRE, ITEM_CANCEL) values (4, 70, 'SOBREMESA', 1, 12, 0, 0, 'S')",
             "insert into TB_PREVENDA_CARTAO (ID_CARTAO, DESCRICAO, TIPO, STATUS, ID_PREVENDA) values (5, '5', 'M', 'U', 70)",
             // Tab 21.
             "insert into TB_PREVENDA (ID_PREVENDA, TIPO, DESCRICAO, STATUS) values (80, 'C', 'COMANDA 21', 'U')",
             "insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, DESCRICAO, QTD_ITEM, VLR_TOTAL, VLR_DESC, "
             "VLR_ACRE, ITEM_CANCEL) values (5, 80, 'CERVEJA', 2, 10, 0, 0, 'N')",
             // iFood orders: 90 paid on line, 91 in cash, 50,00 for 42,00.
             "insert into TB_PREVENDA (ID_PREVENDA, TIPO, STATUS, STATUS_IFOOD) values (90, 'P', 'A', 'CONFIRMADO')",
             "insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, DESCRICAO, QTD_ITEM, VLR_TOTAL, VLR_DESC, "
             "VLR_ACRE, ITEM_CANCEL) values (6, 90, 'PIZZA', 1, 42, 0, 0, 'N')",
             "insert into TB_PAGAMENTOS_IFOOD (ID_PAGAMENTO_IFOOD, ID_PREVENDA, DESCRICAO, VALOR, VALOR_PAGO, PEDIDO_PAGO) "
             "values (1, 90, 'CREDITO', 42, 0, 'S')",
             "insert into TB_PREVENDA (ID_PREVENDA, TIPO, STATUS, STATUS_IFOOD) values (91, 'P', 'A', 'CONFIRMADO')",
             "insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, DESCRICAO, QTD_ITEM, VLR_TOTAL, VLR_DESC, "
             "VLR_ACRE, ITEM_CANCEL) values (7, 91, 'PIZZA', 1, 42, 0, 0, 'N')",
             "insert into TB_PAGAMENTOS_IFOOD (ID_PAGAMENTO_IFOOD, ID_PREVENDA, DESCRICAO, VALOR, VALOR_PAGO, PEDIDO_PAGO) "
             "values (2, 91, 'DINHEIRO', 42, 50, 'N')",
             "update TB_PREVENDA set OBSERVACAO = 'SEM CEBOLA', HR_ENTREGA = '19:30:00' where ID_PREVENDA = 91",
             "insert into TB_PREVENDA_CADASTRO (ID_CLIPREV, NOME, END_LOGRAD, END_NUMERO, END_BAIRRO, ID_CIDADE) "
             "values (7, 'JOSE SOUZA', 'RUA B', '20', 'JARDIM', 9001)",
             "insert into TB_PREVENDA_CLIENTE (ID_CLIPREV, ID_PREVENDA) values (7, 91)"})
        executa(QString::fromUtf8(sql));
}

// Lays the conference out, writes it as a PDF to the given path and gives back its text in
// compacted form. Expected strings can therefore run over several printed fields, as the delivery
// data do.
QString Pdf(const TConferencia &c, bool estreito, const QString &arquivo)
{
    // A new report for each call, so nothing laid out for one width is carried into the next.
    platform::report::Report r;
    MontaConferencia(r, c, estreito, 8, 0);
    r.prepare();
    // An ASSERT cannot be used in a function that returns a value; after a failure the text read
    // back simply fails the caller's checks too.
    EXPECT_TRUE(platform::report::exportPdf(r.prepared(), arquivo));
    return testes::danfe::Compacta(testes::danfe::TextoPdf(arquivo));
}

// Seeds an emitter in SP before each test and gives it a folder for PDFs and station files.
class Conferencia : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app();
        hook = test::RecordingMessageHook::install();
        SemeiaConferencia("SP");
    }
    std::shared_ptr<test::RecordingMessageHook> hook;
    // Deleted with its contents when the test ends; anything to be looked at later has to be
    // written elsewhere.
    QTemporaryDir pasta;
};

TEST_F(Conferencia, TableInBothWidthsGroupedStruckAndPerOccupant)
{
    // The last argument asks for the cancelled items too; the end of this test loads the same
    // table without them. The one before it is true for tables and false for the tab and the
    // orders.
    const TConferencia c = CarregaConferencia(conexao(), 70, QStringLiteral("5"), true, true);
    // Four rows were seeded: the two PICANHA rows become one, followed by the soft drink and the
    // cancelled dessert.
    ASSERT_EQ(c.linhas.size(), 3u); // the two equal lines as one
    EXPECT_EQ(c.linhas[0].qtd, platform::Currency(2));
    // The group carries the summed quantity and the summed total, 40,00 + 40,00.
    EXPECT_EQ(c.linhas[0].total, platform::Currency(80));
    EXPECT_TRUE(c.linhas[2].cancelado);
    // The cancelled line is listed but not charged: 80,00 + 10,00, and not 102,00.
    EXPECT_EQ(c.resumo.totalPagar, platform::Currency(90));
    EXPECT_EQ(c.resumo.ocupantes, 3);
    EXPECT_EQ(c.resumo.valorOcupantes, platform::Currency(30));
    // Both widths print the same loaded data, so a difference between the two passes can only come
    // from the layout.
    for (const bool estreito : {false, true}) {
        // Relative to the working directory and not to the temporary folder, so the PDFs are still
        // there after the run.
        QDir().mkpath(QStringLiteral("screenshots")); // kept beside the screenshots
        const QString t = Pdf(c, estreito, estreito ? QStringLiteral("screenshots/conferencia_mesa_58mm.pdf")
                                                    : QStringLiteral("screenshots/conferencia_mesa_80mm.pdf"));
        EXPECT_TRUE(t.contains(QStringLiteral("Conferência de Mesa - 5"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("PICANHA [GRANDE]"))) << t.toStdString(); // brackets as they stand
        EXPECT_TRUE(t.contains(QStringLiteral("SOBREMESA"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Total a Pagar: 90,00"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Ocupantes: 3 R$: 30,00"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("**AGUARDE A EMISSÃO DO DOCUMENTO FISCAL**"))) << t.toStdString();
        // The seeded SENHA of this table is '0', and a zero must not be printed as a password.
        EXPECT_FALSE(t.contains(QStringLiteral("SENHA:")));
    }
    // The cancelled line struck through and in red.
    platform::report::Report r;
    // Text read back from a PDF says nothing of strike-out or colour, so the conference is
    // prepared once more and its objects are inspected directly.
    MontaConferencia(r, c, false, 8, 0);
    r.prepare();
    int riscados = 0;
    // Goes through each object of each page and band, so a strike-out on a line that is not
    // cancelled would raise the count too.
    for (const auto &pagina : r.prepared().pages)
        for (const auto &banda : pagina.bands)
            for (const auto &o : banda.objects)
                if (o.style.strikeOut) {
                    ++riscados;
                    EXPECT_EQ(o.style.color, QColor(Qt::red));
                }
    EXPECT_EQ(riscados, 6); // the description and its five values
    // Without the cancelled items.
    EXPECT_EQ(CarregaConferencia(conexao(), 70, QStringLiteral("5"), true, false).linhas.size(), 2u);
}

// Three cases in one: an order already paid, one to be charged in cash with and without the
// delivery data, and a tab printed for an emitter in SC.
TEST_F(Conferencia, IfoodOrdersAndTheScTitle)
{
    // Order 90 has PEDIDO_PAGO 'S', so the courier is told not to charge and the payment type is
    // left out.
    QString t = Pdf(CarregaConferencia(conexao(), 90, QString(), false, false), false, pasta.filePath(QStringLiteral("p90.pdf")));
    EXPECT_TRUE(t.contains(QStringLiteral("Pago on-line - NÃO COBRAR"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Tipo pagamento")));
    // Kept in a variable because it is printed twice, the second time with one field changed.
    TConferencia dinheiro = CarregaConferencia(conexao(), 91, QString(), false, false);
    t = Pdf(dinheiro, true, pasta.filePath(QStringLiteral("p91sem.pdf")));
    // The order does have a registered customer, but the address block depends on the flag, which
    // is still off here.
    EXPECT_FALSE(t.contains(QStringLiteral("Dados para entrega:"))) << t.toStdString();
    dinheiro.imprimeEndereco = true; // BRASK_ENDERECO_CONFERENCIA "S"
    t = Pdf(dinheiro, true, pasta.filePath(QStringLiteral("p91.pdf")));
    EXPECT_TRUE(t.contains(QStringLiteral("Dados para entrega:"))) << t.toStdString();
    // The seeded registration has no phone, so the label Fone stands with nothing after it.
    EXPECT_TRUE(t.contains(QStringLiteral("Cliente: JOSE SOUZA Fone: Endereço: RUA B - 20 Bairro: JARDIM"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Hora entrega: 19:30 Observações: SEM CEBOLA"))) << t.toStdString();
    // Either decimal separator is accepted for this amount, while the two amounts below are
    // expected with a comma.
    EXPECT_TRUE(t.contains(QStringLiteral("Cobrar na entrega R$: 42.00")) || t.contains(QStringLiteral("Cobrar na entrega R$: 42,00")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Cliente vai pagar 50,00"))) << t.toStdString();
    // 50,00 handed over less the 42,00 due.
    EXPECT_TRUE(t.contains(QStringLiteral("Troco 8,00"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Bandeira"))) << t.toStdString(); // cash
    // Seeds everything again with the city in SC. The conference has to be loaded after this,
    // since the one already in memory was read for SP.
    SemeiaConferencia("SC");
    t = Pdf(CarregaConferencia(conexao(), 80, QStringLiteral("21"), false, false), false, pasta.filePath(QStringLiteral("c.pdf")));
    EXPECT_TRUE(t.contains(QStringLiteral("Conferência de Conta Cliente (Comanda) - 21"))) << t.toStdString();
    // For SP the same notice speaks of DOCUMENTO FISCAL, as the table test checks.
    EXPECT_TRUE(t.contains(QStringLiteral("**AGUARDE A EMISSÃO DO CUPOM FISCAL**"))) << t.toStdString();
    // The tab was seeded without a number of people, so there is no line to share the bill.
    EXPECT_FALSE(t.contains(QStringLiteral("Ocupantes")));
}

// Follows one job from the button to the queue and reads back the document the scheduler received,
// so both the choice of queue and the printed content are covered.
TEST_F(Conferencia, PrintedFromTheWindowOnTheStationQueue)
{
    // The scheduler's programs may be absent from a machine; the test is then skipped instead of
    // failing.
    if (!test::CupsTestServer::isInstalled())
        GTEST_SKIP() << "cupsd or lpadmin is not installed";
    // Has to live until the job's document has been fetched below.
    test::CupsTestServer cups;
    ASSERT_TRUE(cups.start() && cups.addRawQueue(QStringLiteral("CONFERENCIA"))) << cups.error().toStdString();
    // Points the CUPS client library at the private scheduler. It must come before the click, or
    // the job would be looked for on the machine's own one.
    cupsSetServer(cups.address().toUtf8().constData());
    const QString estacao = pasta.filePath(QStringLiteral("estacao.ini"));
    // The queue is named in the station's NFCE section. With the 58 mm setting at "N", the wider
    // layout is the one asked for.
    for (const auto &[k, v] : {std::pair{"IMPRESSORA", "CONFERENCIA"}, {"MINIIMPRESSORA", "S"}, {"MINIIMPRESSORA58MM", "N"}})
        shared::GravaParametroIni(estacao, QStringLiteral("NFCE"), QString::fromLatin1(k), int(platform::FieldType::ftString),
                                  QString::fromLatin1(v));
    TFormImportaBrask j(conexao(), true, {});
    // Replaces the station file for this window and is set before anything is searched or printed,
    // so the settings come from the file written above.
    j.arquivoEstacao = estacao;
    j.show();
    QApplication::setActiveWindow(&j);
    // The number of the table's card as seeded in TB_PREVENDA_CARTAO, not the pre-sale key, which
    // is 70.
    j.edtNumero->setText(QStringLiteral("5"));
    QTest::keyClick(j.edtNumero, Qt::Key_Return);
    // Fatal, because a click on a button that is not showing would prove nothing about the
    // printing.
    ASSERT_TRUE(j.btnImprimirConferencia->isVisible());
    QTest::mouseClick(j.btnImprimirConferencia, Qt::LeftButton);
    const auto jobs = cups.jobs();
    // Exactly one job: neither a lost print nor a second copy passes. If the count differs, the
    // messages the window raised are shown, since they usually hold the reason.
    ASSERT_EQ(jobs.size(), 1u) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(jobs[0].queue, QStringLiteral("CONFERENCIA"));
    // The text tool reads a file, so the job's bytes are saved first, and the file is closed to
    // have them flushed before it is read.
    QFile pdf(pasta.filePath(QStringLiteral("job.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write(cups.document(jobs[0].id));
    pdf.close();
    const QString t = testes::danfe::Compacta(testes::danfe::TextoPdf(pdf.fileName()));
    EXPECT_TRUE(t.contains(QStringLiteral("Conferência de Mesa - 5"))) << t.toStdString();
    EXPECT_TRUE(j.isVisible()); // the window stays
}

// Without the station's printer, or with one the system does not know, the button says so as the till's
// receipts do and prints nothing; the window stays.
TEST_F(Conferencia, PrinterMissingFromTheStationOrFromTheSystem)
{
    const QString estacao = pasta.filePath(QStringLiteral("estacao_sem_fila.ini"));
    // One printer setting and the exact message it must raise, line breaks included.
    struct Caso
    {
        const char *impressora, *mensagem;
    };
    for (const Caso &c :
         {Caso{"", "Impressora não configurada.\nFavor configurar uma impressora para imprimir a NFCe."},
          Caso{"FILA_QUE_NAO_EXISTE_NO_SISTEMA",
               "Impressora configurada não foi localizada.\nConfigure uma nova impressora para imprimir a "
               "NFCe."}}) {
        // Both cases write the same key of the same file. The window is built anew after each
        // write, so nothing from the previous case remains in it.
        shared::GravaParametroIni(estacao, QStringLiteral("NFCE"), QStringLiteral("IMPRESSORA"),
                                  int(platform::FieldType::ftString), QString::fromLatin1(c.impressora));
        TFormImportaBrask j(conexao(), true, {});
        j.arquivoEstacao = estacao;
        j.show();
        QApplication::setActiveWindow(&j);
        j.edtNumero->setText(QStringLiteral("5"));
        QTest::keyClick(j.edtNumero, Qt::Key_Return);
        ASSERT_TRUE(j.btnImprimirConferencia->isVisible());
        // Drops whatever the search may have raised, leaving only the texts of the click. The
        // comparison below is on the whole joined text, so an extra message fails it as well.
        hook->clear();
        QTest::mouseClick(j.btnImprimirConferencia, Qt::LeftButton);
        EXPECT_EQ(hook->texts().join(QLatin1Char('|')).toStdString(), std::string(c.mensagem))
            << c.impressora;
        // A refused print must not close the window; the user can go on with the table found.
        EXPECT_TRUE(j.isVisible());
    }
}

// Table 6 of a registered customer: a half-and-half pizza with an addition on the whole pizza and two of an
// add-on on one half, and a soda; the emitter has a logo. With the station's diagnostic setting the window's
// button previews the conference instead of printing it.
TEST_F(Conferencia, DiagnosticPreviewWithPizzaPartsAdditionsLogoAndTheCustomer)
{
    // Products, the add-on and the customer are in tables the seed does not empty, hence update or
    // insert; the pre-sale rows are plain inserts. Addition 21 names no pizza part and belongs to
    // the whole pizza, while addition 22 names part 2, the MUSSARELA half.
    for (const char *sql : {
             "update or insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, UNI_MEDIDA) values (551, "
             "'CALABRESA', 'A', 'UN') matching (ID_ESTOQUE)",
             "update or insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (551, 551) "
             "matching (ID_IDENTIFICADOR)",
             "update or insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, UNI_MEDIDA) values (552, "
             "'MUSSARELA', 'A', 'UN') matching (ID_ESTOQUE)",
             "update or insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (552, 552) "
             "matching (ID_IDENTIFICADOR)",
             "update or insert into TB_PREVENDA_ADICIONAL (ID_ADICIONAL, ADICIONAL, VALOR) values (3, 'BACON', 2) "
             "matching (ID_ADICIONAL)",
             "update or insert into TB_CLIENTE (ID_CLIENTE, NOME, END_LOGRAD, END_NUMERO, END_BAIRRO, END_COMPLE, "
             "ID_CIDADE, DDD_CELUL, FONE_CELUL) values (12, 'MARIA LIMA', 'RUA C', '30', 'VILA NOVA', 'APTO 2', "
             "9001, '11', '988887777') matching (ID_CLIENTE)",
             "insert into TB_PREVENDA (ID_PREVENDA, TIPO, DESCRICAO, STATUS, NUM_PESSOAS, SENHA, ID_CLIENTE) values "
             "(75, 'M', 'MESA 6', 'U', 1, '0', 12)",
             "insert into TB_PREVENDA_CARTAO (ID_CARTAO, DESCRICAO, TIPO, STATUS, ID_PREVENDA) values (6, '6', 'M', "
             "'U', 75)",
             "insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, DESCRICAO, QTD_ITEM, VLR_TOTAL, VLR_DESC, "
             "VLR_ACRE, ITEM_CANCEL) values (10, 75, 'PIZZA GRANDE', 1, 50, 0, 0, 'N')",
             "insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, DESCRICAO, QTD_ITEM, VLR_TOTAL, VLR_DESC, "
             "VLR_ACRE, ITEM_CANCEL) values (11, 75, 'SUCO', 1, 5, 0, 0, 'N')",
             "insert into TB_PREVENDA_ITEM_PIZZA (ID_ITEM_PIZZA, ID_ITEMPREV, ID_IDENTIFICADOR, QTD) values "
             "(1, 10, 551, 0.5)",
             "insert into TB_PREVENDA_ITEM_PIZZA (ID_ITEM_PIZZA, ID_ITEMPREV, ID_IDENTIFICADOR, QTD) values "
             "(2, 10, 552, 0.5)",
             "insert into TB_PREVENDA_ITEM_ADICIONAL (ID_ITEMPREV_ADICIONAL, ID_ITEMPREV, ADICIONAL, QTD_ADICIONAL, "
             "VLR_ADICIONAL) values (21, 10, 'BORDA RECHEADA', 1, 8)",
             "insert into TB_PREVENDA_ITEM_ADICIONAL (ID_ITEMPREV_ADICIONAL, ID_ITEMPREV, ID_ADICIONAL, "
             "QTD_ADICIONAL, VLR_ADICIONAL, ID_ITEM_PIZZA) values (22, 10, 3, 2, 2, 2)"})
        executa(QString::fromUtf8(sql));
    // A plain picture made in memory and encoded as PNG, so the test needs no image file.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    // Bound as a parameter because the bytes are binary. Without a where clause it reaches each
    // emitter, and the seed leaves just one.
    platform::db::Query l(conexao(), QStringLiteral("update TB_EMITENTE set LOGO = :L"));
    l.param(QStringLiteral("L")).setBlob(png);
    l.execute();
    // Turns the address block on through the station parameter; the test of the orders sets the
    // loaded field by hand instead. It has to be in place before the conference is loaded.
    estacao_teste::parametro(QStringLiteral("BRASK_ENDERECO_CONFERENCIA"), QStringLiteral("S"));

    // What the printout reads: the parts under the pizza, the additions under their line, the total with them.
    const TConferencia c = CarregaConferencia(conexao(), 75, QStringLiteral("6"), true, false);
    // The pizza, its two halves as lines of their own, and the juice. Additions do not count as
    // lines.
    ASSERT_EQ(c.linhas.size(), 4u);
    // A part's quantity of 0.5 is written as a fraction in front of the flavour.
    EXPECT_EQ(c.linhas[1].descricao, QStringLiteral("* 1/2 CALABRESA"));
    EXPECT_EQ(c.linhas[2].descricao, QStringLiteral("* 1/2 MUSSARELA"));
    // The flag sits on the line the addition belongs to: the pizza for the filled crust, the
    // second half for the bacon, and nothing on the first half.
    EXPECT_TRUE(c.linhas[0].temAdicional);
    EXPECT_TRUE(c.linhas[2].temAdicional);
    EXPECT_FALSE(c.linhas[1].temAdicional);
    EXPECT_EQ(c.resumo.totalPagar, platform::Currency(67)); // 55,00 and the additions 8,00 + 2 x 2,00
    EXPECT_FALSE(c.logo.isNull());

    const QString estacao = pasta.filePath(QStringLiteral("estacao.ini"));
    // The printer named here is not expected on the system. With DIAGNOSTICO at "S" the window
    // must still show the preview and send nothing to print.
    for (const auto &[k, v] : {std::pair{"IMPRESSORA", "NAO-INSTALADA"}, {"MINIIMPRESSORA58MM", "N"}, {"DIAGNOSTICO", "S"}})
        shared::GravaParametroIni(estacao, QStringLiteral("NFCE"), QString::fromLatin1(k), int(platform::FieldType::ftString),
                                  QString::fromLatin1(v));
    const QString arquivo = pasta.filePath(QStringLiteral("previa.pdf"));
    QStringList vistos, impressos;
    int logos = 0;
    // Both outputs are replaced by recorders: one notes the printers asked for, which must stay
    // empty, the other the titles previewed.
    fiscal::TSaidaDANFE saida;
    saida.imprimir = [&](const platform::report::PreparedReport &, const QString &impressora, int) { impressos << impressora; };
    saida.visualizar = [&](const platform::report::PreparedReport &p, const QString &titulo) {
        vistos << titulo;
        // Counts only pictures that hold an image, so an empty picture object does not pass for
        // the logo.
        for (const auto &pagina : p.pages)
            for (const auto &banda : pagina.bands)
                for (const auto &o : banda.objects)
                    if (o.kind == platform::report::ObjectKind::Picture && !o.image.isNull())
                        ++logos;
        // Exported inside the callback, while the prepared report handed to it is certain to
        // exist; its text is read after the click.
        EXPECT_TRUE(platform::report::exportPdf(p, arquivo));
    };
    // Set for the whole process and not for this window, so it goes in before the click and has to
    // be taken out again.
    fiscal::DefineSaidaDANFE(saida);
    TFormImportaBrask j(conexao(), true, {});
    j.arquivoEstacao = estacao;
    j.show();
    QApplication::setActiveWindow(&j);
    j.edtNumero->setText(QStringLiteral("6"));
    QTest::keyClick(j.edtNumero, Qt::Key_Return);
    ASSERT_TRUE(j.btnImprimirConferencia->isVisible());
    QTest::mouseClick(j.btnImprimirConferencia, Qt::LeftButton);
    // Restored right after the click and before the first fatal assertion that follows. The
    // recorders hold references to this test's locals, which would dangle if a later test printed
    // through them.
    fiscal::DefineSaidaDANFE({});
    EXPECT_TRUE(impressos.isEmpty());
    // One preview and no more, titled with the kind of conference and the table's number.
    ASSERT_EQ(vistos, QStringList{QStringLiteral("Conferência de Mesa - 6")}) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(logos, 1);
    const QString t = testes::danfe::Compacta(testes::danfe::TextoPdf(arquivo));
    // The customer's data come from the registered customer, not from a quick registration. The
    // phone is the area code and the number joined by a space, and the total is that of the loaded
    // conference.
    for (const char *esperado : {"PIZZA GRANDE", "* 1/2 CALABRESA", "* 1/2 MUSSARELA", "1 BORDA RECHEADA", "2 BACON",
                                 "Total a Pagar: 67,00", "Dados para entrega:", "Cliente: MARIA LIMA",
                                 "Fone: 11 988887777", "Endereço: RUA C, 30", "Complemento: APTO 2",
                                 "Bairro: VILA NOVA", "Cidade: CIDADE TESTE"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    // BACON stands under its half, after MUSSARELA.
    EXPECT_GT(t.indexOf(QStringLiteral("2 BACON")), t.indexOf(QStringLiteral("MUSSARELA")));
    EXPECT_TRUE(j.isVisible());
}

// An order's quick registration: its phone, and the delivery district chosen standing for the one typed.
TEST_F(Conferencia, QuickRegistrationWithItsPhoneAndChosenDistrict)
{
    // The seed does not empty the district table, so the row may be there from an earlier run.
    executa(QStringLiteral("update or insert into TB_PREVENDA_BAIRRO (ID_PREVENDA_BAIRRO, BAIRRO) values (4, "
                           "'JARDIM AMERICA') matching (ID_PREVENDA_BAIRRO)"));
    // Before a district is chosen the typed one counts; this first load proves that the later
    // change comes from the update and not from the seed.
    TConferencia c = CarregaConferencia(conexao(), 91, QString(), false, false);
    ASSERT_TRUE(c.temCliente);
    EXPECT_EQ(c.cliente.bairro, QStringLiteral("JARDIM"));
    // The typed JARDIM stays in the row, so both districts are present and the chosen one has to
    // win.
    executa(QStringLiteral("update TB_PREVENDA_CADASTRO set FONE = '11 3333-4444', ID_PREVENDA_BAIRRO = 4 "
                           "where ID_CLIPREV = 7"));
    // The conference holds values read at load time, so it is loaded again after the update. The
    // assignment replaces the whole object, which is why the address flag is set after it.
    c = CarregaConferencia(conexao(), 91, QString(), false, false);
    c.imprimeEndereco = true;
    // The full name is looked for, since JARDIM alone would match the typed district as well.
    const QString t = Pdf(c, false, pasta.filePath(QStringLiteral("p91bairro.pdf")));
    EXPECT_TRUE(t.contains(QStringLiteral("Fone: 11 3333-4444"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Bairro: JARDIM AMERICA"))) << t.toStdString();
}

} // namespace
