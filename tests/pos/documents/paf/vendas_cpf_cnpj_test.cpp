/*
 * Checks the lines of the monthly sales-by-CPF/CNPJ file as fixed-width text, then the bytes
 * written to disk. The fixture stores an emitter and three customers, and venda adds sales in the
 * states that decide whether they count. LinhasVendasCpfCnpj turns them into header, customer and
 * closing records, and GravaVendasCpfCnpj writes those lines to a folder. The expected records are
 * spelled out as constants, so a change of a single space fails a test.
 */
#include "pos/documents/paf/vendas_cpf_cnpj.h"

#include "platform/db/query.h"
#include "pos/documents/paf/ger_registro_paf_nfce.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace tavil;
using platform::db::Connection;
using platform::db::Query;

namespace {

// The CNPJ is given with punctuation, while Z2 and Z9 must carry its 14 digits alone.
const pos::TSoftwareHousePAF kSoftwareHouse{"99.888.777/0001-66", "254000111", "5544", "TAVIL SISTEMAS LTDA"};
// A fixed moment, which appears in the Z4 records as 20240402 and 102030.
const QDateTime kMomento(QDate(2024, 4, 2), QTime(10, 20, 30));

class VendasCpfCnpj : public ::testing::Test
{
protected:
    Connection &c = test::TestDatabase::instance().connection();

    void exec(const QString &sql) { c.executeImmediate(sql); }

    void SetUp() override
    {
        test::TestDatabase::instance().emptyTables(
            {"TB_NFV_ITEM", "TB_NFE", "TB_NFVENDA", "TB_CLI_PF", "TB_CLI_PJ", "TB_CLIENTE", "TB_EMITENTE"});
        // The accents and the punctuation are there to be removed: Z1 must show MERCADO SAO JOAO,
        // 251234567 and 9988.
        exec("insert into TB_EMITENTE (ID_EMITENTE, CNPJ, NOME, INSC_ESTAD, INSC_MUNIC) values "
             "(1, '11.222.333/0001-81', 'Mercado São João', '251.234.567', '99-88')");
        exec("insert into TB_CLIENTE (ID_CLIENTE, NOME) values (1, 'MARIA')");
        exec("insert into TB_CLI_PF (ID_CLIENTE, CPF) values (1, '529.982.247-25')");
        exec("insert into TB_CLIENTE (ID_CLIENTE, NOME) values (2, 'EMPRESA')");
        exec("insert into TB_CLI_PJ (ID_CLIENTE, CNPJ) values (2, '11.444.777/0001-61')");
        exec("insert into TB_CLIENTE (ID_CLIENTE, NOME) values (3, 'ZERADO')");
        // This customer has a document on file, but one of zeros only, which must not count as an
        // identified buyer.
        exec("insert into TB_CLI_PF (ID_CLIENTE, CPF) values (3, '000.000.000-00')");
    }

    // The id serves the sale, its number, its NF-e row and its single item, whose total is the
    // value of the whole sale. So an id can be used once per test.
    void venda(int id, int cliente, const char *dia, const char *valor, const char *status = "100")
    {
        exec(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, DT_EMISSAO, "
                            "ID_CLIENTE) values (%1, %1, '1', '65', '%2', %3)")
                 .arg(id)
                 .arg(QLatin1String(dia))
                 .arg(cliente));
        exec(QStringLiteral(
                 "insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, STATUS, TIPO) values (%1, %1, '%2', '1')")
                 .arg(id)
                 .arg(QLatin1String(status)));
        exec(QStringLiteral("insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, VLR_TOTAL) values (%1, %1, %2)")
                 .arg(id)
                 .arg(QLatin1String(valor)));
    }
};

// The tag is followed by the CNPJ, two registrations filled with spaces to 14 characters and the
// name filled to 50.
const QString kZ1 = "Z1"
                    "11222333000181"
                    "251234567     "
                    "9988          "
                    "MERCADO SAO JOAO                                  ";
const QString kZ2 = "Z2"
                    "99888777000166"
                    "254000111     "
                    "5544          "
                    "TAVIL SISTEMAS LTDA                               ";
const QString kZ3 = "Z3"
                    "TAVIL PRO                                         "
                    "1.0.0.0.0 ";
// The tail of each Z4 record: first and last day of the month, then the date and time of
// generation.
const QString kPeriodo = "20240301"
                         "20240331"
                         "20240402"
                         "102030";

} // namespace

// Without sales the headers are still produced, and Z9 closes with a six-digit count of zero.
TEST_F(VendasCpfCnpj, NoIdentifiedSaleGivesHeadersAndAZeroCount)
{
    const QStringList linhas = pos::LinhasVendasCpfCnpj(c, 3, 2024, "", kSoftwareHouse, kMomento);
    EXPECT_EQ(linhas, (QStringList{kZ1, kZ2, kZ3,
                                   "Z9"
                                   "99888777000166"
                                   "254000111     "
                                   "000000"}));
}

TEST_F(VendasCpfCnpj, MonthTotalsPerCustomerAndTheGoldenFile)
{
    // Customer 1 has two sales in March: 1000.50 + 234.06 = 1234.56, written in cents as
    // 00000000123456.
    venda(1, 1, "2024-03-05", "1000.5");
    venda(2, 1, "2024-03-20", "234.06");
    // The last day of the month belongs to the period; the sale of 1 April below does not.
    venda(3, 2, "2024-03-31", "10");
    // The three sales from here on must be left out: a document of zeros, a date in April and a
    // status of 101 instead of 100.
    venda(4, 3, "2024-03-10", "50");
    venda(5, 2, "2024-04-01", "70");
    venda(6, 2, "2024-03-11", "80", "101");
    const QStringList linhas = pos::LinhasVendasCpfCnpj(c, 3, 2024, "", kSoftwareHouse, kMomento);
    // The company comes before the person, although its customer id is higher. A CPF has 11 digits
    // and takes three leading zeros to fill the 14 positions. Z9 counts the Z4 records, here two,
    // and not the sales.
    const QStringList esperado = {kZ1,
                                  kZ2,
                                  kZ3,
                                  "Z4"
                                  "11444777000161"
                                  "00000000001000" +
                                      kPeriodo,
                                  "Z4"
                                  "00052998224725"
                                  "00000000123456" +
                                      kPeriodo,
                                  "Z9"
                                  "99888777000166"
                                  "254000111     "
                                  "000002"};
    EXPECT_EQ(linhas, esperado);
    QTemporaryDir dir;
    const auto r = pos::GravaVendasCpfCnpj(dir.filePath("CFE"), linhas);
    QFile f(r.Arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Lines are separated by CR LF, the last one ends with it too, and the text is in Latin-1.
    EXPECT_EQ(f.readAll(), (esperado.join("\r\n") + "\r\n").toLatin1());

    // Given a document, the result keeps that customer alone: three headers, one Z4 at index 3 and
    // a Z9 with a count of one.
    const QStringList so = pos::LinhasVendasCpfCnpj(c, 3, 2024, "52998224725", kSoftwareHouse, kMomento);
    ASSERT_EQ(so.size(), 5);
    EXPECT_TRUE(so[3].startsWith("Z400052998224725"));
    EXPECT_TRUE(so[4].endsWith("000001"));
}

TEST_F(VendasCpfCnpj, InvalidDocumentIsRefused)
{
    try {
        pos::LinhasVendasCpfCnpj(c, 3, 2024, "12345678900", kSoftwareHouse, kMomento);
        // Reached only when no exception was thrown; without it the test would pass on a document
        // that was accepted.
        FAIL() << "sem erro";
    } catch (const pos::ErroRegistroPAF &e) {
        EXPECT_EQ(e.Mensagem(), "CPF/CNPJ inválido!");
    }
}
