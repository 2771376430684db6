/*
 * Feeds TYMOFCReader small bank statements written to a temporary folder and checks the account,
 * balances and entries it exposes. The samples cover the SGML form with unclosed tags, the XML
 * form and a statement without entries; the truncated and out-of-range files are made from these
 * same samples. The tests set OFCFile, call Process and only then read the fields. No sample
 * states the opening balance, so the reader has to work it out from the final balance and the
 * entries. A failed Process must leave no entries behind.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "backoffice/finance/bankfiles/ofc_reader.h"

using namespace tavil;
using namespace tavil::backoffice;

namespace {

// Takes Brazilian notation, a point for thousands and a comma for decimals, so 3.288,15 stands for
// the file's 3288.15. A text that does not parse fails the test with that text in the message, but
// the helper still returns and the test goes on.
platform::Currency reais(const char *texto)
{
    platform::Currency c;
    EXPECT_TRUE(platform::Currency::tryParse(QString::fromUtf8(texto), &c)) << texto;
    return c;
}

// OFX 1.02: SGML header, no closing tags on the leaf elements, Windows-1252 memo.
const QByteArray Ofx1 =
    QByteArray("OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\n"
               "ENCODING:USASCII\r\nCHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\n"
               "NEWFILEUID:NONE\r\n\r\n"
               "<OFX>\r\n<SIGNONMSGSRSV1>\r\n<SONRS>\r\n<STATUS>\r\n<CODE>0\r\n<SEVERITY>INFO\r\n"
               "</STATUS>\r\n<DTSERVER>20241010120000[-3:BRT]\r\n<LANGUAGE>POR\r\n</SONRS>\r\n"
               "</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>\r\n<STMTTRNRS>\r\n<TRNUID>1\r\n<STATUS>\r\n"
               "<CODE>0\r\n<SEVERITY>INFO\r\n</STATUS>\r\n<STMTRS>\r\n<CURDEF>BRL\r\n"
               "<BANKACCTFROM>\r\n<BANKID>0341\r\n<ACCTID>12345-6\r\n<ACCTTYPE>CHECKING\r\n"
               "</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n<DTSTART>20241001\r\n<DTEND>20241010\r\n"
               "<STMTTRN>\r\n<TRNTYPE>CREDIT\r\n<DTPOSTED>20241002100000[-3:BRT]\r\n"
               "<TRNAMT>1500.50\r\n<FITID>A001\r\n<MEMO>Dep") +
    QByteArray("\xf3", 1) +
    QByteArray("sito em cheque\r\n</STMTTRN>\r\n"
               "<STMTTRN>\r\n<TRNTYPE>CHECK\r\n<DTPOSTED>20241003\r\n<TRNAMT>-200.00\r\n"
               "<FITID>A002\r\n<CHECKNUM>000123\r\n<MEMO>CHEQUE COMPENSADO\r\n</STMTTRN>\r\n"
               "<STMTTRN>\r\n<TRNTYPE>DEBIT\r\n<DTPOSTED>20241004235900[-3:BRT]\r\n"
               "<TRNAMT>-12.35\r\n<FITID>A003\r\n<MEMO>TARIFA\r\n</STMTTRN>\r\n"
               "</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>3288.15\r\n"
               "<DTASOF>20241010\r\n</LEDGERBAL>\r\n</STMTRS>\r\n</STMTTRNRS>\r\n"
               "</BANKMSGSRSV1>\r\n</OFX>\r\n");

// OFX 2: XML with closing tags, UTF-8.
const QByteArray Ofx2 = QByteArray(
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
    "<?OFX OFXHEADER=\"200\" VERSION=\"211\" SECURITY=\"NONE\" OLDFILEUID=\"NONE\" NEWFILEUID=\"NONE\"?>\n"
    "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0</CODE><SEVERITY>INFO</SEVERITY></STATUS>"
    "<DTSERVER>20241010</DTSERVER><LANGUAGE>POR</LANGUAGE></SONRS></SIGNONMSGSRSV1>"
    "<BANKMSGSRSV1><STMTTRNRS><TRNUID>1</TRNUID><STATUS><CODE>0</CODE><SEVERITY>INFO</SEVERITY></STATUS>"
    "<STMTRS><CURDEF>BRL</CURDEF><BANKACCTFROM><BANKID>1</BANKID><ACCTID>9988-7</ACCTID>"
    "<ACCTTYPE>SAVINGS</ACCTTYPE></BANKACCTFROM><BANKTRANLIST><DTSTART>20241001</DTSTART>"
    "<DTEND>20241010</DTEND>"
    "<STMTTRN><TRNTYPE>DEP</TRNTYPE><DTPOSTED>20241005120000[-3:BRT]</DTPOSTED><TRNAMT>250.00</TRNAMT>"
    "<FITID>X1</FITID><MEMO>Depósito</MEMO></STMTTRN>"
    "</BANKTRANLIST><LEDGERBAL><BALAMT>1000.00</BALAMT><DTASOF>20241009</DTASOF></LEDGERBAL>"
    "<AVAILBAL><BALAMT>900.00</BALAMT><DTASOF>20241010</DTASOF></AVAILBAL>"
    "</STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n");

// Uses the SGML form with bare line feeds and an empty BANKTRANLIST. Account and balance are
// complete, so the lack of entries alone must not make the file invalid.
const QByteArray SemLancamentos = QByteArray(
    "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\nCHARSET:1252\n"
    "COMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n\n"
    "<OFX>\n<SIGNONMSGSRSV1>\n<SONRS>\n<STATUS>\n<CODE>0\n<SEVERITY>INFO\n</STATUS>\n<DTSERVER>20241010\n"
    "<LANGUAGE>POR\n</SONRS>\n</SIGNONMSGSRSV1>\n<BANKMSGSRSV1>\n<STMTTRNRS>\n<TRNUID>1\n<STATUS>\n<CODE>0\n"
    "<SEVERITY>INFO\n</STATUS>\n<STMTRS>\n<CURDEF>BRL\n<BANKACCTFROM>\n<BANKID>237\n<ACCTID>555\n"
    "<ACCTTYPE>CHECKING\n</BANKACCTFROM>\n<BANKTRANLIST>\n<DTSTART>20241001\n<DTEND>20241010\n"
    "</BANKTRANLIST>\n<LEDGERBAL>\n<BALAMT>77.70\n<DTASOF>20241010\n</LEDGERBAL>\n</STMTRS>\n</STMTTRNRS>\n"
    "</BANKMSGSRSV1>\n</OFX>\n");

class Reader : public ::testing::Test
{
protected:
    // The QFile closes when the function returns, which flushes the content before Process opens
    // the path. WriteOnly truncates, so a name used twice in one test holds just the newer
    // content.
    QString arquivo(const char *nome, const QByteArray &conteudo)
    {
        const QString caminho = pasta.filePath(QString::fromLatin1(nome));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    }

    // Process takes no argument: the path in OFCFile is its input and has to be set first.
    bool processa(TYMOFCReader &r, const char *nome, const QByteArray &conteudo)
    {
        r.OFCFile = arquivo(nome, conteudo);
        return r.Process();
    }

    // Each test gets its own folder, deleted with the fixture object, so a file left by one test
    // cannot turn up in another.
    QTemporaryDir pasta;
};

} // namespace

TEST_F(Reader, Ofx1WithItsSgmlHeaderAndNoClosingTags)
{
    TYMOFCReader r;
    ASSERT_TRUE(processa(r, "extrato1.ofx", Ofx1));
    // The file has 0341. The bank is compared as a number, which drops the leading zero, while the
    // account is text and keeps its dash.
    EXPECT_EQ(r.BankID, 341);
    EXPECT_EQ(r.AccountID, QStringLiteral("12345-6"));
    EXPECT_EQ(r.AccountType, QStringLiteral("CHECKING"));
    EXPECT_EQ(r.FinalBalance, reais("3.288,15"));
    // The entries add up to 1500.50 - 200.00 - 12.35 = 1288.15, and 3288.15 - 1288.15 gives
    // 2000.00.
    EXPECT_EQ(r.InitialBalance, reais("2.000,00"));
    EXPECT_EQ(r.DataExtrato, QStringLiteral("20241010"));
    // Stops the test on a wrong count, because the loop below calls Get for indexes 0 to 2.
    ASSERT_EQ(r.Count(), 3);

    struct Caso
    {
        const char *valor;
        QDate data;
        const char *id;
        const char *documento;
        const char *memo;
    };
    // The byte F3 in the first memo is ó in Windows-1252, so the text must be decoded in that
    // charset. The third entry is posted at 23:59 in zone -3, which is already 5 October in UTC,
    // yet it keeps the day written in the file. The check number keeps its zeros as text, and an
    // entry without CHECKNUM has an empty document.
    const Caso casos[] = {
        {"1.500,50", QDate(2024, 10, 2), "A001", "", "Depósito em cheque"},
        {"-200,00", QDate(2024, 10, 3), "A002", "000123", "CHEQUE COMPENSADO"},
        {"-12,35", QDate(2024, 10, 4), "A003", "", "TARIFA"},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TOFCItem &item = r.Get(i);
        // CREDIT, CHECK and DEBIT all come out as type 0; the direction of the money shows in the
        // sign of Value.
        EXPECT_EQ(item.MovType, 0);
        EXPECT_EQ(item.Value, reais(casos[i].valor));
        EXPECT_EQ(item.MovDate, casos[i].data);
        EXPECT_EQ(item.ID, QString::fromUtf8(casos[i].id));
        EXPECT_EQ(item.Document, QString::fromUtf8(casos[i].documento));
        EXPECT_EQ(item.Desc, QString::fromUtf8(casos[i].memo));
    }
}

TEST_F(Reader, Ofx2XmlEndsWithTheLastBalanceOfTheFile)
{
    TYMOFCReader r;
    ASSERT_TRUE(processa(r, "extrato2.ofx", Ofx2));
    EXPECT_EQ(r.BankID, 1);
    EXPECT_EQ(r.AccountID, QStringLiteral("9988-7"));
    EXPECT_EQ(r.AccountType, QStringLiteral("SAVINGS"));
    // The file gives 1000.00 in LEDGERBAL and then 900.00 in AVAILBAL, and the later one wins. The
    // opening balance follows from it: 900.00 - 250.00 = 650.00, not 750.00.
    EXPECT_EQ(r.FinalBalance, reais("900,00"));
    EXPECT_EQ(r.InitialBalance, reais("650,00"));
    // The ledger balance is dated 20241009, so its date must not be the one that remains.
    EXPECT_EQ(r.DataExtrato, QStringLiteral("20241010"));
    ASSERT_EQ(r.Count(), 1);
    EXPECT_EQ(r.Get(0).Desc, QStringLiteral("Depósito"));
    EXPECT_EQ(r.Get(0).MovDate, QDate(2024, 10, 5));
    EXPECT_EQ(r.Get(0).ID, QStringLiteral("X1"));
}

TEST_F(Reader, AStatementWithoutEntriesHasEqualBalances)
{
    TYMOFCReader r;
    ASSERT_TRUE(processa(r, "vazio.ofx", SemLancamentos));
    EXPECT_EQ(r.Count(), 0);
    EXPECT_EQ(r.BankID, 237);
    EXPECT_EQ(r.FinalBalance, reais("77,70"));
    EXPECT_EQ(r.InitialBalance, r.FinalBalance);
}

TEST_F(Reader, FilesTheLibraryCannotReadAnswerFalse)
{
    // Has a header and account tags but no OFX element, so familiar tags alone are not enough for
    // the file to be accepted.
    const QByteArray semOfx =
        QByteArray("OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\n\n<BANKID>1\n<ACCTID>2\n");
    const struct
    {
        const char *nome;
        QByteArray conteudo;
    } casos[] = {
        {"sem_ofx.ofx", semOfx},
        {"truncado.ofx", Ofx1.left(Ofx1.indexOf("<MEMO>CHEQUE"))},
        {"vazio_total.ofx", QByteArray()},
        {"lixo.ofx", QByteArray("isto não é um extrato\n")},
    };
    // The truncated sample breaks off inside its second entry, after a complete first one. The
    // count must still be 0, so a partial statement is not handed out.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        TYMOFCReader r;
        EXPECT_FALSE(processa(r, c.nome, c.conteudo));
        EXPECT_EQ(r.Count(), 0);
    }
    TYMOFCReader r;
    r.OFCFile = pasta.filePath(QStringLiteral("nao_existe.ofx"));
    EXPECT_FALSE(r.Process());
    r.OFCFile.clear();
    EXPECT_FALSE(r.Process());
}

TEST_F(Reader, ProcessingAgainReplacesTheEntries)
{
    TYMOFCReader r;
    ASSERT_TRUE(processa(r, "a.ofx", Ofx1));
    ASSERT_EQ(r.Count(), 3);
    ASSERT_TRUE(processa(r, "b.ofx", Ofx2));
    EXPECT_EQ(r.Count(), 1);
    // The previous file left one entry. A run that cannot open its file has to drop it, or a
    // caller could take it for part of the new statement.
    r.OFCFile = pasta.filePath(QStringLiteral("nao_existe.ofx"));
    EXPECT_FALSE(r.Process());
    EXPECT_EQ(r.Count(), 0);
}

TEST_F(Reader, AFileWhoseSumOrAmountLeavesTheMoneyRangeIsRefused)
{
    // Has to match the entry in Ofx2 byte for byte, since it is the text searched for and
    // replaced.
    const QByteArray lancamento =
        "<STMTTRN><TRNTYPE>DEP</TRNTYPE><DTPOSTED>20241005120000[-3:BRT]</DTPOSTED><TRNAMT>250.00</TRNAMT>"
        "<FITID>X1</FITID><MEMO>Depósito</MEMO></STMTTRN>";
    // Copies the entry once per value, with the value in place of 250.00 and the ids X1, X2 and so
    // on, and puts the list where the single entry stood. The balances of the file stay as they
    // are.
    const auto entradas = [&](std::initializer_list<const char *> valores) {
        QByteArray lista;
        int n = 0;
        for (const char *v : valores)
            lista += QByteArray(lancamento)
                         .replace("250.00", v)
                         .replace("<FITID>X1", "<FITID>X" + QByteArray::number(++n));
        return QByteArray(Ofx2).replace(lancamento, lista);
    };
    // replace changes nothing when it finds no match, so without this check the cases below could
    // run on the unpatched 250.00.
    ASSERT_TRUE(Ofx2.contains(lancamento));
    // one entry at the edge of the range still reads
    TYMOFCReader cabe;
    ASSERT_TRUE(processa(cabe, "cabe.ofx", entradas({"900000000000000.00"})));
    EXPECT_EQ(cabe.Get(0).Value, platform::Currency(900000000000000LL));
    // The opening balance here is 900.00 minus the entry, -899999999999100.00, which still fits.
    EXPECT_EQ(cabe.InitialBalance, reais("900,00") - platform::Currency(900000000000000LL));
    // In the first two cases each amount is of the size that fits above, but two of them add up to
    // 1800000000000000.00 in one direction or the other, which does not. In the third the single
    // amount is already too large.
    const struct
    {
        const char *nome;
        QByteArray conteudo;
    } casos[] = {
        {"soma.ofx", entradas({"900000000000000.00", "900000000000000.00"})},
        {"negativos.ofx", entradas({"-900000000000000.00", "-900000000000000.00"})},
        {"valor.ofx", entradas({"100000000000000000000.00"})},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        TYMOFCReader r;
        EXPECT_FALSE(processa(r, c.nome, c.conteudo));
        EXPECT_EQ(r.Count(), 0);
    }
}
