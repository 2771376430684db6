/*
 * Fills the test database with a fixed March 2024 of orders, a quotation, a service order, table
 * accounts and NFC-e, then checks what the generator makes of it. The fixture's helpers insert a
 * row and then store its key with TrataChavePAF, and mes() strings them together into the month. A
 * test calls mes() first, changes rows directly if it wants keys that no longer match, and only
 * then builds a generator or starts a complete run. Results are checked at three levels: the
 * record lists in FscPAF, the text lines of the saved file, and the text and signed XML files that
 * a run leaves under CFE.
 */
#include "gera_registro_paf_apoio.h"

// The DAV (D), table-account (S) and NFC-e (J) registers read from a fixture month, and the register file run.
namespace {

using shared::kModoGrava;

// Adds the D, S and J data to the GeraRegistroPAF fixture. The helpers expect an order of calls:
// the header before its items, the items before fechaDav, and no later change to a keyed row
// unless the test wants its record marked invalid.
class RegistrosDSJ : public GeraRegistroPAF
{
protected:
    void SetUp() override
    {
        GeraRegistroPAF::SetUp();
        // The control counters start again with the emptied tables.
        for (const char *grupo : {"AX", "PX", "DX", "SX", "JX"}) {
            // A generator that doesn't exist yet raises DbError, which is harmless here: there is
            // no old count to reset. The name is built from the group, so DX gives GEN_TB_DX_SIS.
            try {
                c.executeImmediate(QStringLiteral("SET GENERATOR GEN_TB_%1_SIS TO 0").arg(QLatin1String(grupo)));
            } catch (const platform::db::DbError &) {
                // not made yet: the first control makes it
            }
        }
        // Item tables are listed ahead of the tables they belong to, such as TB_PED_VENDA_ITEM
        // before TB_PEDIDO_VENDA.
        test::TestDatabase::instance().emptyTables(
            {"TB_PED_VENDA_ITEM", "TB_PEDIDO_VENDA", "TB_OS_ITEM", "TB_OS", "TB_D4_PAF", "TB_PREVENDA_ITEM",
             "TB_PREVENDA", "TB_CONF_MESA_PAF", "TB_J2_PAF", "TB_J1_PAF", "TB_NFV_ITEM", "TB_NFE",
             "TB_NFVENDA_NOME", "TB_NFCE_NFVENDA_CONTING", "TB_CLI_PF", "TB_CLI_PJ", "TB_CLIENTE"});
        // Customer 1 has a punctuated CPF, which the registers show as digits padded to 14,
        // 00052998224725. Customer 2 has neither CPF nor CNPJ and comes out as fourteen zeros.
        executa(c, "insert into TB_CLIENTE (ID_CLIENTE, NOME) values (1, 'MARIA DA SILVA')");
        executa(c, "insert into TB_CLI_PF (ID_CLIENTE, CPF) values (1, '529.982.247-25')");
        executa(c, "insert into TB_CLIENTE (ID_CLIENTE, NOME) values (2, 'SEM DOCUMENTO')");
        // The products cover the tax codes with a rate (T18, S05) and those without one (F, T, I,
        // N). Only product 1 has a barcode, expected in the registers with a leading zero as
        // 07891234567890.
        produto(1, "CERVEJA LATA", "T18", "7891234567890", "10");
        produto(2, "ARROZ 5KG", "F", "", "3");
        produto(3, "CONSERTO", "S05", "", "0");
        produto(4, "PAO FRANCES", "T", "", "1");
        produto(5, "AGUA MINERAL", "I", "", "2");
        produto(6, "JORNAL", "N", "", "1");
    }

    // A DAV of orders or quotations (module 4 or 17) or a service order (22), keyed as the system keys it.
    void dav(int id, int modulo, const QDate &dia, int cliente, int status = 1)
    {
        // A service order starts with a total of 0, which itemDav then raises item by item. Its
        // table gets neither module nor status here, so the status argument counts only for orders
        // and quotations.
        if (modulo == 22)
            executa(c, "insert into TB_OS (ID_OS, DT_OS, ID_CLIENTE, VLR_TOTAL) values (:ID, :DT, :C, 0)",
                    {id, dia, cliente});
        else
            executa(c,
                    "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_MODULO, ID_STATUS, DT_PEDIDO, ID_CLIENTE) "
                    "values (:ID, :M, :S, :DT, :C)",
                    {id, modulo, status, dia, cliente});
    }

    // Inserts an item of a DAV that already exists and keys it. The module must be the one given
    // to dav(), since it picks the table: TB_OS_ITEM for 22, TB_PED_VENDA_ITEM for the others.
    void itemDav(int item, int davId, int modulo, const QDate &dia, int produtoId, const char *qtd,
                 const char *unitario, const QString &cancelado = "N")
    {
        // Multiplied as decimals and passed on as text, so no binary rounding gets into the stored
        // total: 2 at 3.5 gives 7.
        const QString total = dec(qtd).multiplied(dec(unitario)).toPlainString();
        if (modulo == 22) {
            executa(c,
                    "insert into TB_OS_ITEM (ID_ITEMOS, ID_OS, ID_IDENTIFICADOR, DATA_LACTO, QTD_ITEM, "
                    "VLR_UNITARIO, VLR_TOTAL, VLR_DESCONTO, ALIQUOTA, ITEM_CANCEL) values (:I, :D, :P, :DT, "
                    ":Q, :U, :T, 0, 0, :C)",
                    {item, davId, produtoId, dia, QString::fromLatin1(qtd), QString::fromLatin1(unitario),
                     total, cancelado});
            // Changes the header row of the service order, which is why its D2 key is left to
            // fechaDav.
            executa(c, "update TB_OS set VLR_TOTAL = coalesce(VLR_TOTAL, 0) + :T where ID_OS = :D",
                    {total, davId});
        } else {
            executa(c,
                    "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, DATA_LACTO, "
                    "QTD_ITEM, VLR_UNITARIO, VLR_TOTAL, VLR_DESC, ALIQUOTA, ITEM_CANCEL) values (:I, :D, :P, "
                    ":DT, :Q, :U, :T, 0, 18, :C)",
                    {item, davId, produtoId, dia, QString::fromLatin1(qtd), QString::fromLatin1(unitario),
                     total, cancelado});
        }
        // The module goes along because item ids come from two tables, and the id alone wouldn't
        // tell which row to key.
        shared::TrataChavePAF(&c, "D3", item, kModoGrava, modulo);
    }

    // Stores the D2 key of the finished document. Call it after the last itemDav, because an item
    // of a service order still changes the total in the header.
    void fechaDav(int id, int modulo) { shared::TrataChavePAF(&c, "D2", id, kModoGrava, modulo); }

    // Records a change to an item of a DAV, always for product 1 with 2 units at 3.5, total 7, the
    // same figures as item 101 in mes(). Only the ids, the moment and the type of change vary.
    void alteracao(int id, int davId, const QDate &dia, const QTime &hora, const QString &tipo)
    {
        executa(c,
                "insert into TB_D4_PAF (ID, ID_PEDIDO, DT_ALTER, HR_ALTER, ID_IDENTIFICADOR, QTD_ITEM, "
                "VLR_UNITARIO, VLR_DESC, VLR_TOTAL_LIQ, ALIQUOTA, ITEM_CANCEL, TIPO_ALTER) values (:ID, :D, :DT, "
                ":H, 1, 2, '3.5', 0, 7, 18, 'N', :T)",
                {id, davId, dia, hora.toString("HH:mm:ss"), tipo});
        shared::TrataChavePAF(&c, "D4", id, kModoGrava);
    }

    // Opens a table account and keys it at once. The total is taken as given, not added up from
    // items, so the caller has to make it agree with the itemConta calls that follow.
    void conta(int id, const QDate &dia, const QTime &hora, const QString &cartao, const char *total)
    {
        executa(c,
                "insert into TB_PREVENDA (ID_PREVENDA, DT_PREVENDA, HR_PREVENDA, DESCRICAO_CARTAO, "
                "TOTAL_PREVENDA) values (:ID, :DT, :H, :C, :T)",
                {id, dia, hora.toString("HH:mm:ss"), cartao, QString::fromLatin1(total)});
        shared::TrataChavePAF(&c, "S2", id, kModoGrava);
    }

    void itemConta(int item, int contaId, int produtoId, const char *qtd, const char *unitario)
    {
        executa(c,
                "insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, ID_IDENTIF, QTD_ITEM, VLR_UNITARIO) "
                "values (:I, :C, :P, :Q, :U)",
                {item, contaId, produtoId, QString::fromLatin1(qtd), QString::fromLatin1(unitario)});
        shared::TrataChavePAF(&c, "S3", item, kModoGrava);
    }

    // An NFC-e with its items (product, quantity, unit price) entered in the J register with their keys.
    void nfce(int id, int numero, const QString &serie, const QDate &dia,
              const std::vector<std::tuple<int, const char *, const char *>> &itens, const QString &cpf = {})
    {
        // The total is needed before any item row exists, because the header insert carries it.
        // The second document of mes() gives 25.9 + 4.5 = 30.4.
        Currency total;
        for (const auto &[p, q, u] : itens)
            total += dec(q).multiplied(dec(u));
        executa(c,
                "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, DT_EMISSAO, VLR_TOTAL, "
                "VLR_DESC, VLR_DESP) values (:ID, :N, :S, '65', :DT, :T, 0, 0)",
                {id, numero, serie, dia, total.toPlainString()});
        // The series is padded to three digits and the number to nine inside the access key, so
        // documents with number 5 in series 1 and 2 get different keys.
        executa(c, "insert into TB_NFE (ID_REGISTRO, ID_NFE, ID_NFVENDA) values (:ID, :CH, :NF)",
                {id, QString("NFe4224031122233300018165%1%21000000000").arg(serie.toInt(), 3, 10, QChar('0'))
                         .arg(numero, 9, 10, QChar(u'0')),
                 id});
        // Without a CPF no name row is made at all, and the document is then expected with
        // fourteen zeros as its customer.
        if (!cpf.isEmpty())
            executa(c, "insert into TB_NFVENDA_NOME (ID_NFVENDA, CPF_CNPJ) values (:ID, :CPF)", {id, cpf});
        int n = 0;
        for (const auto &[p, q, u] : itens) {
            // Item ids come from the document id: the first item of document 3 is 301, the row a
            // later test tampers with. Ids stay distinct as long as a document has fewer than 100
            // items.
            const int item = id * 100 + ++n;
            executa(c,
                    "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, NUM_ITEM, QTD_ITEM, "
                    "VLR_UNIT, VLR_TOTAL, VLR_DESC) values (:I, :NF, :P, :N, :Q, :U, :T, 0)",
                    {item, id, p, n, QString::fromLatin1(q), QString::fromLatin1(u),
                     dec(q).multiplied(dec(u)).toPlainString()});
        }
        // The document is registered only once its header, access key and items are in place. The
        // J1 key and then one J2 key per item follow, using the same ids as the loop above.
        shared::RegistraNFVendaPAF(id, &c);
        shared::TrataChavePAF(&c, "J1", id, kModoGrava, 5);
        for (int i = 1; i <= n; ++i)
            shared::TrataChavePAF(&c, "J2", id * 100 + i, kModoGrava, 5);
    }

    // The fixture month: NFC-e with payments, two documents of one number in two series, an order, a
    // quotation and a service order with an item change, and a table account.
    void mes()
    {
        // The payment equals the total of document 1, 2 units at 18.
        pagamento(11, QDate(2024, 3, 5), "DINHEIRO", "36");
        nfce(1, 5, "1", QDate(2024, 3, 5), {{1, "2", "18"}}, "529.982.247-25");
        nfce(2, 5, "2", QDate(2024, 3, 5), {{2, "1", "25.9"}, {1, "1", "4.5"}});
        nfce(3, 6, "1", QDate(2024, 3, 7), {{3, "1", "80"}});
        dav(10, 4, QDate(2024, 3, 5), 1);
        itemDav(101, 10, 4, QDate(2024, 3, 5), 1, "2", "3.5");
        // A cancelled item stays in the D3 list with its S mark but not in the total: the order is
        // expected at 7, not 7.75.
        itemDav(102, 10, 4, QDate(2024, 3, 5), 4, "1", "0.75", "S");
        fechaDav(10, 4);
        alteracao(1, 10, QDate(2024, 3, 5), QTime(10, 15, 30), "A");
        dav(9, 17, QDate(2024, 3, 6), 2);
        itemDav(91, 9, 17, QDate(2024, 3, 6), 2, "1", "25.9");
        // Dated in April, so it falls outside the month and the quotation is expected with one
        // item instead of two.
        itemDav(92, 9, 17, QDate(2024, 4, 2), 2, "1", "25.9");
        fechaDav(9, 17);
        // The ids 9, 10 and 100 have different lengths and don't follow the dates, so date order
        // (10, 9, 100) and number order (9, 10, 100) can be told apart.
        dav(100, 22, QDate(2024, 3, 7), 2);
        itemDav(1001, 100, 22, QDate(2024, 3, 7), 3, "1", "80");
        fechaDav(100, 22);
        // The total agrees with the two items below, 2.125 + 2.375 = 4.5. Both prices end in a
        // half cent on purpose for the rounding test.
        conta(7, QDate(2024, 3, 8), QTime(19, 30), "MESA 7", "4.5");
        itemConta(71, 7, 1, "1", "2.125");
        itemConta(72, 7, 4, "1", "2.375");
        // Ties conference 12 to account 7, which then shows COO_CM 000012.
        executa(c, "insert into TB_CONF_MESA_PAF (ID, CODIGO, CODMESA) values (1, 12, 7)");
    }

    // Saves the generator's registers and returns the text. The content is read into memory before
    // returning, because the temporary directory is deleted with this scope. EXPECT is used since
    // ASSERT can't return from a function that gives a value.
    QString arquivo(TGeraRegistroPAFNFCe &g)
    {
        QTemporaryDir dir;
        const auto r = g.SalvaArquivo(dir.path());
        QFile f(r.Arquivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << r.Arquivo.toStdString();
        return QString::fromLatin1(f.readAll());
    }

    // Picks the lines whose first characters are the record type, keeping their order in the file.
    static QStringList registros(const QString &texto, const QString &tipo)
    {
        QStringList linhas;
        for (const QString &l : texto.split("\r\n"))
            if (l.startsWith(tipo))
                linhas << l;
        return linhas;
    }
};

// Reads an expected file from the directory fixed at build time. If it can't be opened the check
// fails here and an empty content is returned, so the comparison in the caller normally fails too.
QByteArray golden(const QString &nome)
{
    QFile f(QStringLiteral(TAVIL_PAF_GOLDEN_DIR "/") + nome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    return f.readAll();
}

} // namespace

TEST_F(RegistrosDSJ, DavsTitlesNumbersCustomersAndTheirItems)
{
    mes();
    auto g = gerador();
    g->GeraD();
    const auto &d2 = g->FscPAF.PAF_D.RegistroD2;
    ASSERT_EQ(d2.Count(), 3);
    struct Esperado
    {
        // The rows follow the order of the record list, which is by date here; the saved file
        // sorts the same documents by number.
        const char *numero, *titulo, *cpf;
        int itens;
    } esperados[] = {{"0000000010   ", "PEDIDO", "00052998224725", 2},
                     {"0000000009   ", "ORCAMENTO", "00000000000000", 1},
                     {"0000000100   ", "ORDEM DE SERVICO", "00000000000000", 1}};
    for (int i = 0; i < 3; ++i) {
        const auto &r = d2.Items(i);
        // Ten digits and three blanks make up the 13 characters of NUM_DAV in a D2. The D4 below
        // has the same order number as 13 digits, 0000000000010.
        EXPECT_EQ(r.NUM_DAV, esperados[i].numero);
        EXPECT_EQ(r.TIT_DAV, QString(esperados[i].titulo).leftJustified(30));
        EXPECT_EQ(r.CPF_CNPJ, esperados[i].cpf);
        EXPECT_EQ(r.NOME_CLIENTE.size(), 40);
        EXPECT_EQ(r.RegistroD3.Count(), esperados[i].itens) << esperados[i].numero;
        EXPECT_TRUE(r.RegistroValido) << esperados[i].numero;
    }
    const auto &pedido = d2.Items(0);
    EXPECT_EQ(pedido.VLT_DAV, dec("7"));
    EXPECT_EQ(pedido.RegistroD3.Items(1).NUM_ITEM, 2);
    EXPECT_EQ(pedido.RegistroD3.Items(1).IND_CANC, "S");
    EXPECT_EQ(pedido.RegistroD3.Items(0).COD_ITEM, "07891234567890");
    EXPECT_EQ(pedido.RegistroD3.Items(0).SIT_TRIB, "T");
    EXPECT_TRUE(pedido.RegistroD3.Items(0).RegistroValido);
    ASSERT_EQ(pedido.RegistroD4.Count(), 1);
    EXPECT_EQ(pedido.RegistroD4.Items(0).NUM_DAV, "0000000000010");
    // DT_ALTER and HR_ALTER are separate columns and come back joined in one moment.
    EXPECT_EQ(pedido.RegistroD4.Items(0).DT_ALT.toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(10, 15, 30)));
    EXPECT_TRUE(pedido.RegistroD4.Items(0).RegistroValido);
    EXPECT_EQ(d2.Items(2).RegistroD3.Items(0).DESC_ITEM, QString("CONSERTO").leftJustified(100));
}

TEST_F(RegistrosDSJ, DavsInTheFileByNumberWithAllD2BeforeTheirItems)
{
    mes();
    auto g = gerador();
    g->GeraD();
    const QString texto = arquivo(*g);
    QStringList tipos;
    // Reduces each line to its type and, for D records, the ten characters where the number
    // starts. In a D2 the 14 digits of the CNPJ come first and are skipped. A D4 has a 13-digit
    // number, so its first ten characters are all zeros for order 10.
    for (const QString &l : texto.split("\r\n", Qt::SkipEmptyParts))
        tipos << l.left(2) + (l.startsWith("D") ? l.mid(2 + (l.startsWith("D2") ? 14 : 0), 10) : QString());
    EXPECT_EQ(tipos, (QStringList{"U1", "D20000000009", "D20000000010", "D20000000100", "D30000000009",
                                  "D30000000010", "D30000000010", "D30000000100", "D40000000000"}));
    // A question mark is what an invalid record gets in place of blanks, so none may appear while
    // every key matches.
    for (const QString &l : texto.split("\r\n", Qt::SkipEmptyParts))
        EXPECT_FALSE(l.contains('?')) << l.toStdString();
}

TEST_F(RegistrosDSJ, ARowChangedBehindTheSystemsBackMarksItsRecord)
{
    mes();
    // These updates bypass TrataChavePAF, so the stored keys still describe the old values. They
    // have to run before the records are generated below.
    executa(c, "update TB_PED_VENDA_ITEM set QTD_ITEM = 5 where ID_ITEMPED = 101");
    executa(c, "update TB_PREVENDA set TOTAL_PREVENDA = 1 where ID_PREVENDA = 7");
    executa(c, "update TB_NFV_ITEM set QTD_ITEM = 9 where ID_NFVITEM = 301");
    auto g = gerador();
    g->GeraD();
    g->GeraS();
    g->GeraJ();
    EXPECT_FALSE(g->FscPAF.PAF_D.RegistroD2.Items(0).RegistroD3.Items(0).RegistroValido);
    EXPECT_TRUE(g->FscPAF.PAF_D.RegistroD2.Items(0).RegistroD3.Items(1).RegistroValido);
    EXPECT_FALSE(g->FscPAF.PAF_S.RegistroS2.Items(0).RegistroValido);
    EXPECT_FALSE(g->FscPAF.PAF_J.RegistroJ1.Items(2).RegistroJ2.Items(0).RegistroValido);
    // Validity is kept per record: a changed item marks its J2 but not the J1 above it, just as
    // the other item of the order stays valid.
    EXPECT_TRUE(g->FscPAF.PAF_J.RegistroJ1.Items(2).RegistroValido);
}

TEST_F(RegistrosDSJ, AccountsWithTheirConferenceAndRoundedPrices)
{
    mes();
    // A second account without items or conference, to show an empty S3 list and an empty COO_CM.
    conta(8, QDate(2024, 3, 9), QTime(12, 0), "CARTAO 3", "0");
    auto g = gerador();
    // Set before GeraS, and expected again as QTDE_DECIMAL in the item records.
    g->ilCasasQtd = 3;
    g->GeraS();
    const auto &s2 = g->FscPAF.PAF_S.RegistroS2;
    ASSERT_EQ(s2.Count(), 2);
    EXPECT_EQ(s2.Items(0).CNPJ, kCnpj);
    EXPECT_EQ(s2.Items(0).NUM_MESA, "7");
    EXPECT_EQ(s2.Items(0).COO_CM, "000012");
    EXPECT_EQ(s2.Items(1).COO_CM, "");
    EXPECT_EQ(s2.Items(0).DT_ABER.toDateTime(), QDateTime(QDate(2024, 3, 8), QTime(19, 30)));
    EXPECT_TRUE(s2.Items(0).RegistroValido);
    const auto &s3 = s2.Items(0).RegistroS3;
    ASSERT_EQ(s3.Count(), 2);
    // Both prices lie exactly halfway between two cents and go to the even one: 2.125 down to 2.12
    // and 2.375 up to 2.38. Rounding half up would give 2.13 for the first.
    EXPECT_EQ(s3.Items(0).VL_UNIT, dec("2,12"));
    EXPECT_EQ(s3.Items(1).VL_UNIT, dec("2,38"));
    EXPECT_EQ(s3.Items(0).COD_ITEM, "07891234567890");
    EXPECT_EQ(s3.Items(0).QTDE_DECIMAL, 3);
    EXPECT_TRUE(s3.Items(0).RegistroValido);
    EXPECT_TRUE(s2.Items(1).RegistroS3.Vazia());
}

TEST_F(RegistrosDSJ, DocumentsCarryOnlyTheirOwnItemsAndTheirTotaliser)
{
    mes();
    auto g = gerador();
    g->GeraJ();
    const auto &j1 = g->FscPAF.PAF_J.RegistroJ1;
    ASSERT_EQ(j1.Count(), 3);
    // The first two documents share number 5 and the date and differ only in series, so the item
    // counts 1 and 2 fail if items are matched by number alone. A rate is written with two
    // decimals after its letter: T18 becomes T1800 and S05 becomes S0500.
    struct Esperado
    {
        const char *serie, *totalizador;
        int itens;
    } esperados[] = {{"1  ", "T1800", 1}, {"2  ", "F", 2}, {"1  ", "S0500", 1}};
    for (int i = 0; i < 3; ++i) {
        const auto &r = j1.Items(i);
        EXPECT_EQ(r.SERIE_NOTA, esperados[i].serie);
        ASSERT_EQ(r.RegistroJ2.Count(), esperados[i].itens) << i;
        for (const auto &item : r.RegistroJ2) {
            EXPECT_EQ(item->TOTALIZADOR_PARCIAL, esperados[i].totalizador) << i;
            EXPECT_EQ(item->SERIE_NOTA.trimmed(), QString(esperados[i].serie).trimmed());
            EXPECT_TRUE(item->RegistroValido);
        }
        EXPECT_TRUE(r.RegistroValido) << i;
        EXPECT_EQ(r.CNPJ, kCnpj);
        EXPECT_EQ(r.CHAVE_NF.size(), 44);
    }
    EXPECT_EQ(j1.Items(0).NUMERO_NOTA, "0000000005");
    EXPECT_EQ(j1.Items(0).CPFCNPJ_CLIENTE, "00052998224725");
    EXPECT_EQ(j1.Items(0).VALOR_LIQUIDO, dec("36"));
    EXPECT_EQ(j1.Items(1).CPFCNPJ_CLIENTE, "00000000000000");
    // A code without a rate comes back unchanged, with no zeros added.
    EXPECT_EQ(g->TotalizadorParcialPAF("T"), "T");
    EXPECT_EQ(g->TotalizadorParcialPAF("N"), "N");
}

TEST_F(RegistrosDSJ, AnInvalidDocumentMarksItsSeries)
{
    mes();
    // Changed after the J1 key was stored, so document 1 no longer matches it.
    executa(c, "update TB_NFVENDA set VLR_TOTAL = 1 where ID_NFVENDA = 1");
    auto g = gerador();
    g->GeraJ();
    const QStringList j1 = registros(arquivo(*g), "J1");
    ASSERT_EQ(j1.size(), 3);
    EXPECT_EQ(j1[0].size(), 152);
    // The series takes three characters from position 135, counted from 0. The invalid document
    // has its blanks there turned into question marks, 1 followed by two of them, while the series
    // 2 document keeps its blanks.
    EXPECT_EQ(j1[0].mid(135, 3), "1??");
    EXPECT_EQ(j1[1].mid(135, 3), "2  ");
}

TEST_F(RegistrosDSJ, TheFixtureMonthGivesTheGoldenFiles)
{
    mes();
    QTemporaryDir dir;
    test::TestPki pki;
    const QString pfx = dir.filePath("nfce.pfx");
    ASSERT_TRUE(test::TestPki::writePfx(pki.client(kCnpj), "segredo", pfx));
    const auto certificado = platform::CertificadoA1::CarregaPFX(pfx, "segredo");
    pos::TPedidoRegistroPAF pedido{QDate(2024, 3, 1), QDate(2024, 3, 31), {}, 0, 0};
    QStringList passos;
    // The run gets a fixed moment, 1 April 2024 at 8:00, because stock dates and file header
    // depend on it and the result is compared byte by byte.
    const auto r = pos::ExecutaRegistrosPAF(c, pedido, certificado, "http://www.sef.sc.gov.br/nfce", dir.path(),
                                            QDateTime(QDate(2024, 4, 1), QTime(8, 0)),
                                            [&](const QString &p) { passos << p; });
    EXPECT_TRUE(r.Mensagens.isEmpty()) << r.Mensagens.join("\n").toStdString();
    QFile txt(dir.filePath("CFE/RegistrosPAFNFCe.txt"));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    const QByteArray conteudo = txt.readAll();
    // With this variable set the expected file is overwritten with the current result, and the
    // comparison below then holds by construction. Set it only to accept a deliberate change of
    // the format, and look at the difference afterwards.
    if (qEnvironmentVariableIsSet("TAVIL_PAF_GRAVA_GOLDEN")) {
        QFile g(QStringLiteral(TAVIL_PAF_GOLDEN_DIR "/RegistrosPAFNFCe.txt"));
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(conteudo);
    }
    EXPECT_EQ(conteudo, golden("RegistrosPAFNFCe.txt"));
    EXPECT_FALSE(conteudo.contains('?'));
    QFile xml(dir.filePath("CFE/RegistrosPAFNFCe.xml"));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QByteArray assinado = xml.readAll();
    EXPECT_TRUE(assinado.contains("nroArquivo=\"II\"")) << assinado.constData();
    EXPECT_TRUE(assinado.contains("<SignatureValue>"));
    for (const char *passo : {"Gerando U1", "Gerando A2 (1)", "Gerando P2 (1)", "Gerando E2 (1)", "Gerando D2 (1)",
                              "Gerando S2 (1)", "Gerando J2 (1)", "Gerando J1 (1)", "Gravando o arquivo"})
        EXPECT_TRUE(passos.contains(passo)) << passo << ": " << passos.join("|").toStdString();
    // Signing comes last, after the text file has been written.
    EXPECT_EQ(passos.last(), "Assinando o arquivo");
}

TEST_F(RegistrosDSJ, AFailingStepLeavesNoRegisterFile)
{
    mes();
    QTemporaryDir dir;
    test::TestPki pki;
    const QString pfx = dir.filePath("nfce.pfx");
    ASSERT_TRUE(test::TestPki::writePfx(pki.client(kCnpj), "segredo", pfx));
    // Makes a statement inside the run fail with a DbError, although the data and the certificate
    // are in order.
    c.executeImmediate("drop view V_CUPOM_PAF_J2_NFCE_CONTING");
    pos::TPedidoRegistroPAF pedido{QDate(2024, 3, 1), QDate(2024, 3, 31), {}, 2, 2};
    EXPECT_THROW(pos::ExecutaRegistrosPAF(c, pedido, platform::CertificadoA1::CarregaPFX(pfx, "segredo"),
                                          "http://www.sef.sc.gov.br/nfce", dir.path(),
                                          QDateTime(QDate(2024, 4, 1), QTime(8, 0))),
                 platform::db::DbError);
    EXPECT_FALSE(QFile::exists(dir.filePath("CFE/RegistrosPAFNFCe.txt")));
    EXPECT_FALSE(QFile::exists(dir.filePath("CFE/RegistrosPAFNFCe.xml")));
    // Emptying tables doesn't bring back a dropped view, so it is created again for the tests that
    // follow. The checks since the drop are EXPECT and not ASSERT, so a failed one still reaches
    // this statement.
    c.executeImmediate(
        "CREATE OR ALTER VIEW V_CUPOM_PAF_J2_NFCE_CONTING (ID_ITEM, ID_MODULO, ID, DT_EMISSAO, TIPO_DOCUMENTO, "
        "NF_SERIE, NF_NUMERO, NUM_ITEM, COD_BARRA, DESCRICAO, QTD_ITEM, UNI_MEDIDA, VLR_UNITARIO, VLR_DESC, "
        "VLR_ACRESCIMO, VLR_LIQUIDO, ID_CTI, CASAS_QTD, CASAS_PRECO, CHAVE_ACESSO, CHAVE) AS SELECT ID_ITEM, "
        "ID_MODULO, ID, DT_EMISSAO, TIPO_DOCUMENTO, NF_SERIE, NF_NUMERO, NUM_ITEM, COD_BARRA, DESCRICAO, QTD_ITEM, "
        "UNI_MEDIDA, VLR_UNITARIO, VLR_DESC, VLR_ACRESCIMO, VLR_LIQUIDO, ID_CTI, CASAS_QTD, CASAS_PRECO, "
        "CHAVE_ACESSO, CHAVE FROM V_NFCE_PAF_J2");
}

TEST_F(RegistrosDSJ, NoEmitterStateStopsTheRunWithNothingWritten)
{
    mes();
    executa(c, "update TB_CIDADE_SIS set SIGLA_UF = null");
    QTemporaryDir dir;
    test::TestPki pki;
    const QString pfx = dir.filePath("nfce.pfx");
    ASSERT_TRUE(test::TestPki::writePfx(pki.client(kCnpj), "segredo", pfx));
    pos::TPedidoRegistroPAF pedido{QDate(2024, 3, 1), QDate(2024, 3, 31), {}, 2, 2};
    // A try block instead of EXPECT_THROW, because the message is checked as well. FAIL covers the
    // case where the run ends without an exception.
    try {
        pos::ExecutaRegistrosPAF(c, pedido, platform::CertificadoA1::CarregaPFX(pfx, "segredo"),
                                 "http://www.sef.sc.gov.br/nfce", dir.path(),
                                 QDateTime(QDate(2024, 4, 1), QTime(8, 0)));
        FAIL() << "sem erro";
    } catch (const pos::ErroRegistroPAF &e) {
        EXPECT_EQ(e.Mensagem(), "UF do emitente não informada.");
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("CFE/RegistrosPAFNFCe.txt")));
    EXPECT_FALSE(QFile::exists(dir.filePath("CFE/RegistrosPAFNFCe.xml")));
}

TEST_F(RegistrosDSJ, TheFixtureMonthGivesTheGoldenDavControlFile)
{
    mes();
    QTemporaryDir dir;
    test::TestPki pki;
    const QString pfx = dir.filePath("nfce.pfx");
    ASSERT_TRUE(test::TestPki::writePfx(pki.client(kCnpj), "segredo", pfx));
    // Status 12 is the one that yields a V3 record in DavControlFileWithItsSignedXml, while order
    // 10 keeps status 1, which yields a V2.
    executa(c, "update TB_PEDIDO_VENDA set ID_STATUS = 12 where ID_PEDIDO = 9");
    pos::ExecutaControleDAV(c, QDate(2024, 3, 1), QDate(2024, 3, 31),
                            platform::CertificadoA1::CarregaPFX(pfx, "segredo"), "http://www.sef.sc.gov.br/nfce",
                            dir.path(), QDateTime(QDate(2024, 4, 1), QTime(8, 0)));
    QFile txt(dir.filePath("CFE/ControleDAV.txt"));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    const QByteArray conteudo = txt.readAll();
    if (qEnvironmentVariableIsSet("TAVIL_PAF_GRAVA_GOLDEN")) {
        QFile g(QStringLiteral(TAVIL_PAF_GOLDEN_DIR "/ControleDAV.txt"));
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(conteudo);
    }
    EXPECT_EQ(conteudo, golden("ControleDAV.txt"));
    EXPECT_TRUE(QFile::exists(dir.filePath("CFE/ControleDAV.xml")));
}
