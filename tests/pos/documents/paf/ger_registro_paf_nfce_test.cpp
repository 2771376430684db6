/*
 * Checks the generator's emitter, payment, product and stock registers, its tax rate lookup, its
 * error handling and the DAV control file. Most tests insert a few rows through the fixture, build
 * a generator with gerador(), call the Gera methods they need and read the records in FscPAF or
 * the saved text. A row altered by plain SQL after the fixture has keyed it must come out as an
 * invalid record. The tests that drop a view or alter emitter data do so on the shared test
 * database, so what they leave behind matters to the next test.
 */
#include "gera_registro_paf_apoio.h"

TEST_F(GeraRegistroPAF, U1FromTheEmitter)
{
    // U1 is already filled in the generator that gerador() returns; no Gera call is needed. That
    // is also why the changed control at the end is checked with a new generator.
    auto g = gerador();
    const auto &u1 = g->FscPAF.PAF_U.RegistroU1;
    EXPECT_EQ(g->CNPJEmitente, kCnpj);
    EXPECT_EQ(u1.CNPJ, kCnpj);
    EXPECT_EQ(u1.IE, "251234567");
    EXPECT_EQ(u1.IM, "998877");
    EXPECT_EQ(u1.RAZAOSOCIAL, "MERCADO BOA VISTA LTDA");
    EXPECT_FALSE(u1.InclusaoExclusao);
    // A control that no longer matches its tables marks the establishment.
    executa(c, "update TB_CONTROLREG_SIS set CHAVE = :C where TABELA = 'PX'", {shared::DigestoPAF("7")});
    EXPECT_TRUE(gerador()->FscPAF.PAF_U.RegistroU1.InclusaoExclusao);
}

TEST_F(GeraRegistroPAF, P2TaxLettersRatesCodesAndKeys)
{
    produto(3, "CERVEJA", "T18", "7891234567890", "10");
    produto(1, "PAO", "T", "", "1");
    produto(2, "ARROZ", "F", "", "1");
    produto(4, "REMEDIO", "S05", "", "1");
    // Inactive, so it is missing from the result: six products inserted, five expected.
    produto(5, "INATIVO", "T18", "", "1", "I");
    produto(6, "ALTERADO", "I", "", "1", "A", "P");
    // The price changes after the product was keyed, which makes product 6 the one invalid record.
    executa(c, "update TB_ESTOQUE set PRC_VENDA = 9 where ID_ESTOQUE = 6");
    auto g = gerador();
    g->GeraP2();
    const auto &p2 = g->FscPAF.PAF_P.RegistroP2;
    ASSERT_EQ(p2.Count(), 5);
    struct Esperado
    {
        const char *codigo, *st, *aliq, *ippt;
        bool valido;
    } esperados[] = {
        {"00000000000001", "T", "0", "T", true},  {"00000000000002", "F", "0", "T", true},
        {"00000000000004", "S", "5", "P", true},  {"00000000000006", "I", "0", "P", false},
        {"07891234567890", "T", "18", "T", true},
    };
    for (int i = 0; i < 5; ++i) {
        const auto &r = p2.Items(i);
        const Esperado &e = esperados[i];
        EXPECT_EQ(r.COD_MERC_SERV, e.codigo);
        EXPECT_EQ(r.ST, e.st) << e.codigo;
        EXPECT_EQ(r.ALIQ, dec(e.aliq)) << e.codigo;
        EXPECT_EQ(r.IPPT, e.ippt) << e.codigo;
        EXPECT_EQ(r.IAT, "A");
        EXPECT_EQ(r.RegistroValido, e.valido) << e.codigo;
        EXPECT_EQ(g->FscPAF.PAF_P.RegistroP1.CNPJ, kCnpj);
    }
}

TEST_F(GeraRegistroPAF, RegisterFileOfProductsStockAndPayments)
{
    produto(4, "REMEDIO", "S05", "", "-2.5");
    pagamento(1, QDate(2024, 3, 5), "DINHEIRO", "10.5");
    auto g = gerador();
    g->GeraA2();
    g->GeraP2();
    g->GeraE2();
    QTemporaryDir dir;
    const auto r = g->FscPAF.SaveToFile_RegistrosPAF(dir.filePath("RegistrosPAFNFCe.txt"));
    QFile f(r.Arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The part shared by the P2 and E2 lines, with the name padded to 50 characters and the unit
    // to 6. From here on this variable hides the fixture's produto(), so the product has to be
    // inserted above.
    const QString produto =
        "00000000000004" + QString(7, u' ') + "96081000" + "REMEDIO" + QString(43, u' ') + "UN    ";
    // Amounts have no decimal point: the payment of 10.5 ends in 1050, the rate 5 is 0500, and the
    // stock of -2.5 has three decimals, -000002500. The last, empty entry comes from the line
    // break that ends the file.
    const QStringList esperado = {"U1" + kCnpj + "251234567     998877        MERCADO BOA VISTA LTDA",
                                  "A220240305DINHEIRO                 1000000001050              0000000000",
                                  "P2" + kCnpj + produto + "APS0500" + "00000000000250",
                                  "E2" + kCnpj + produto + "-000002500" + "2024040120240401", ""};
    EXPECT_EQ(QString::fromLatin1(f.readAll()).split("\r\n"), esperado);
}

TEST_F(GeraRegistroPAF, E2StockAllOrChosen)
{
    produto(1, "A", "T18", "", "-3");
    produto(2, "B", "T18", "", "12.5");
    produto(3, "C", "T18", "", "12345.6789");
    produto(4, "D", "T18", "", "1", "I");
    auto g = gerador();
    g->GeraE2();
    const auto &e2 = g->FscPAF.PAF_E.RegistroE2;
    ASSERT_EQ(e2.Count(), 3);
    EXPECT_EQ(e2.Items(0).QTDE_EST, dec("-3"));
    EXPECT_EQ(e2.Items(1).QTDE_EST, dec("12,5"));
    // Digits past the third decimal are cut, not rounded: 12345.6789 would otherwise come out as
    // 12345.679.
    EXPECT_EQ(e2.Items(2).QTDE_EST, dec("12345,678"));
    EXPECT_EQ(e2.Items(0).DATAESTOQUE.date(), QDate(2024, 4, 1));
    EXPECT_TRUE(e2.Items(0).RegistroValido);

    auto escolhidos = gerador();
    // The choice doesn't override the status, so inactive product 4 is left out, and the records
    // come in code order whatever the order of the list.
    escolhidos->GeraE2(QList<int>{3, 4, 1});
    const auto &e = escolhidos->FscPAF.PAF_E.RegistroE2;
    ASSERT_EQ(e.Count(), 2);
    EXPECT_EQ(e.Items(0).COD_MERC, "00000000000001");
    EXPECT_EQ(e.Items(1).COD_MERC, "00000000000003");

    // "Estoque Parcial" with no product chosen: no stock register at all, not every product's.
    auto nenhum = gerador();
    nenhum->GeraE2(QList<int>{});
    EXPECT_EQ(nenhum->FscPAF.PAF_E.RegistroE2.Count(), 0);
}

TEST_F(GeraRegistroPAF, A2GroupsPaymentsAndMarksAChangedRow)
{
    pagamento(1, QDate(2024, 3, 5), "DINHEIRO", "10.5");
    pagamento(2, QDate(2024, 3, 5), "DINHEIRO", "4.5");
    pagamento(3, QDate(2024, 3, 5), "CARTAO DE CREDITO", "20");
    pagamento(4, QDate(2024, 3, 6), "CARTAO DE CREDITO", "7");
    pagamento(5, QDate(2024, 4, 2), "DINHEIRO", "99");
    // Only payment 4 is altered after keying. Its group shows the new value 8, not 7, and is
    // marked, while the groups of the day before stay valid.
    executa(c, "update TB_NFVENDA_FMAPAGTO_NFCE set VLR_PAGTO = 8 where ID_NUMPAG = 4");
    auto g = gerador();
    g->GeraA2();
    const auto &a2 = g->FscPAF.PAF_A.RegistroA2;
    ASSERT_EQ(a2.Count(), 3);
    EXPECT_EQ(a2.Items(0).MEIO_PGTO, "CARTAO DE CREDITO");
    EXPECT_EQ(a2.Items(0).VL, dec("20"));
    EXPECT_TRUE(a2.Items(0).RegistroValido);
    EXPECT_EQ(a2.Items(1).MEIO_PGTO, "DINHEIRO");
    // Payments 1 and 2 share day and method and are added, 10.5 + 4.5. The same method on another
    // day forms its own group, as the two card payments show, and payment 5 falls outside the
    // month.
    EXPECT_EQ(a2.Items(1).VL, dec("15"));
    EXPECT_EQ(a2.Items(1).TIPO_DOC, "1");
    EXPECT_TRUE(a2.Items(1).RegistroValido);
    EXPECT_EQ(a2.Items(2).DT.date(), QDate(2024, 3, 6));
    EXPECT_EQ(a2.Items(2).VL, dec("8"));
    EXPECT_FALSE(a2.Items(2).RegistroValido);
}

TEST_F(GeraRegistroPAF, RatesComeFromTheEmitterStateOncePerCode)
{
    auto g = gerador();
    EXPECT_EQ(g->BuscaAliquotaCTI("T18"), dec("18"));
    executa(c, "update TB_TAXA_UF set UF_SC = 25 where ID_CTI = 'T18'");
    // The rate was read once and is remembered for this generator, so the change to 25 in the
    // table isn't seen for T18.
    EXPECT_EQ(g->BuscaAliquotaCTI("T18"), dec("18"));
    EXPECT_EQ(g->BuscaAliquotaCTI("T"), Currency());
    executa(c, "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, ID_CTI) values (1, 'VENDA', '5102', "
               "'T18')");
    // T07 takes its rate from the operation inserted above, whose code is T18. It gives 25 and not
    // the remembered 18, since what is remembered belongs to the code asked for.
    EXPECT_EQ(g->BuscaAliquotaCTI("T07"), dec("25"));
    // An apostrophe in the code must not break the statement; the code ends in the same fallback.
    EXPECT_EQ(g->BuscaAliquotaCTI("x'-"), dec("25"));
}

TEST_F(GeraRegistroPAF, NoEmitterStateStopsTheRun)
{
    executa(c, "update TB_CIDADE_SIS set SIGLA_UF = null");
    produto(1, "A", "T18", "", "1");
    // Building the generator still works without a state. The error comes only when GeraP2 needs a
    // rate.
    auto g = gerador();
    try {
        g->GeraP2();
        FAIL() << "sem erro";
    } catch (const pos::ErroRegistroPAF &e) {
        EXPECT_EQ(e.Mensagem(), "UF do emitente não informada.");
    }
}

TEST_F(GeraRegistroPAF, AFailingStatementStopsTheRun)
{
    c.executeImmediate("drop view V_NFCE_PAF_A2");
    auto g = gerador();
    EXPECT_THROW(g->GeraA2(), platform::db::DbError);
    // Puts the view back for the tests that follow, since a dropped view doesn't return when
    // tables are emptied.
    c.executeImmediate("CREATE OR ALTER VIEW V_NFCE_PAF_A2 (ID, DT_CUPOM, DESCRICAO, TIPO, VALOR, CHAVE) AS "
                       "SELECT ID, DT_CUPOM, DESCRICAO, TIPO, VALOR, CHAVE FROM V_CUPOM_PAF_A2_NFCE");
}

TEST_F(GeraRegistroPAF, DavControlFileWithItsSignedXml)
{
    test::TestDatabase::instance().emptyTables({"TB_PED_VENDA_ITEM", "TB_PEDIDO_VENDA"});
    // Covers the sorting by status and the edges of the period: 57 and 60, with status 1 and 3,
    // give V2 records, 58 with status 12 gives a V3, and 59 in April is left out. Order 60 falls
    // on 31 March, so the last day counts.
    for (const auto &[id, status, dia] :
         std::vector<std::tuple<int, int, QDate>>{{57, 1, QDate(2024, 3, 5)},
                                                  {58, 12, QDate(2024, 3, 6)},
                                                  {59, 1, QDate(2024, 4, 2)},
                                                  {60, 3, QDate(2024, 3, 31)}})
        executa(c,
                "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_MODULO, ID_STATUS, DT_PEDIDO) values (:ID, 4, "
                ":S, :DT)",
                {id, status, dia});
    auto g = gerador();
    g->GeraV1();
    g->GeraV2();
    g->GeraV3();
    QTemporaryDir dir;
    test::TestPki pki;
    const QString pfx = dir.filePath("nfce.pfx");
    ASSERT_TRUE(test::TestPki::writePfx(pki.client(kCnpj), "segredo", pfx));
    const auto certificado = platform::CertificadoA1::CarregaPFX(pfx, "segredo");
    const QString txt = dir.filePath("CFE/ControleDAV.txt");
    const QString xml = dir.filePath("CFE/ControleDAV.xml");
    // The CFE directory doesn't exist in the new temporary directory, so saving has to create it.
    // The moment given here appears in the XML as 01042024 and 083000.
    g->SalvaArquivoV("VI", txt, xml, certificado, "http://www.sef.sc.gov.br/nfce",
                     QDateTime(QDate(2024, 4, 1), QTime(8, 30)));
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A V2 or V3 line is the type, the date as day, month and year, and the number in 13 digits.
    // The V4 line closes the file with the generation date, though no separate call asks for it.
    EXPECT_EQ(f.readAll(),
              ("V1" + kCnpj +
               "251234567     998877        MERCADO BOA VISTA LTDA\r\n"
               "V2050320240000000000057\r\nV2310320240000000000060\r\nV3060320240000000000058\r\n"
               "V401042024\r\n")
                  .toLatin1());
    QFile x(xml);
    ASSERT_TRUE(x.open(QIODevice::ReadOnly));
    const QByteArray assinado = x.readAll();
    EXPECT_TRUE(assinado.contains("nroArquivo=\"VI\" data=\"01042024\" hora=\"083000\""))
        << assinado.constData();
    EXPECT_TRUE(assinado.contains("<SignatureValue>")) << assinado.constData();
}

TEST_F(GeraRegistroPAF, DavControlRunWritesBothFilesUnderCfe)
{
    test::TestDatabase::instance().emptyTables({"TB_PED_VENDA_ITEM", "TB_PEDIDO_VENDA"});
    QTemporaryDir dir;
    test::TestPki pki;
    const QString pfx = dir.filePath("nfce.pfx");
    ASSERT_TRUE(test::TestPki::writePfx(pki.client(kCnpj), "segredo", pfx));
    QStringList passos;
    pos::ExecutaControleDAV(
        c, QDate(2024, 3, 1), QDate(2024, 3, 31), platform::CertificadoA1::CarregaPFX(pfx, "segredo"),
        "http://www.sef.sc.gov.br/nfce", dir.path(), QDateTime(QDate(2024, 4, 1), QTime(8, 0)),
        [&](const QString &p) { passos << p; });
    QFile txt(dir.filePath("CFE/ControleDAV.txt"));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    // With no orders in the table only the emitter line and the closing V4 line remain, and both
    // files are still written.
    EXPECT_EQ(
        txt.readAll(),
        ("V1" + kCnpj + "251234567     998877        MERCADO BOA VISTA LTDA\r\nV401042024\r\n").toLatin1());
    EXPECT_TRUE(QFile::exists(dir.filePath("CFE/ControleDAV.xml")));
    EXPECT_EQ(passos, QStringList{"Assinando o arquivo"});
}
