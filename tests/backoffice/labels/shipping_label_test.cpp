// The address labels of a sale invoice's volumes on the test database: the two models' lines typed from
// their tables, the delivery address or the customer's own, the messages, and the bytes a raw port gets.
#include "backoffice/labels/shipping_label.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "platform/ini/ini_file.h"
#include "standins/raw_port_printer.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice::labels;

namespace {

// Drives the address labels from seeded invoice rows to the bytes a printer receives. The fixture
// empties and fills the tables, writes the port into an ini file in a temporary folder and records
// the messages shown. EtiquetaEnderecamento then reads the invoice, writes volumes.txt and sends
// the same bytes to the port, while LeDadosEnvio and ArquivoEnderecamento are also called directly
// to check reading and formatting apart from printing. Expected labels are spelled out byte by
// byte, so any change in a position, a line end or an accent shows up.
void Exec(const char *sql)
{
    platform::db::Query q(test::TestDatabase::instance().connection(), QString::fromUtf8(sql));
    q.execute();
}

// The last line gets its CR LF as well, so blocks can be joined with + without a separator.
QByteArray Linhas(std::initializer_list<const char *> linhas)
{
    QByteArray r;
    for (const char *l : linhas)
        r += QByteArray(l) + "\r\n";
    return r;
}

// Model "1" of the fixture's invoice, one volume, typed from the model's table.
QByteArray Modelo1(int volume)
{
    // Each volume takes 31 lines, and only the volume line differs between copies. Accents are
    // folded to plain letters. The recipient's street breaks after 45 characters, in the middle of
    // a word, and goes on in the next line; the sender's short street leaves that second line as
    // an empty text, so the lines below keep their positions.
    return Linhas({"Q400,024",
                   "q831",
                   "rN",
                   "S2",
                   "ZT",
                   "JF",
                   "f100",
                   "N",
                   "R4,0",
                   "A760,740,2,5,1,1,N,\"DESTINATARIO\"",
                   "A760,660,2,3,1,1,N,\"Maria da Conceicao Fernandes de Albuquerque Silva Costa\"",
                   "A760,640,2,3,1,1,N,\"Ze\"",
                   "A760,620,2,3,1,1,N,\"Rua Desembargador Vitor Lima de Albuquerque C\"",
                   "A760,600,2,3,1,1,N,\"avalcanti 1500\"",
                   "A760,580,2,3,1,1,N,\"Kobrasol - \"",
                   "A760,560,2,3,1,1,N,\"88101-000 Sao Jose/SC\"",
                   "A760,530,2,4,1,1,N,\"48 99999-0000\"",
                   "A760,440,2,5,1,1,N,\"REMETENTE\"",
                   "A760,360,2,3,1,1,N,\"Loja Modelo Ltda\"",
                   "A760,340,2,3,1,1,N,\"Ana\"",
                   "A760,320,2,3,1,1,N,\"Av. Beira-Mar 100\"",
                   "A760,300,2,3,1,1,N,\"\"",
                   "A760,280,2,3,1,1,N,\"Centro \"",
                   "A760,260,2,3,1,1,N,\"88010-000 Florianopolis/SC\"",
                   "A760,230,2,4,1,1,N,\"48 32220000\"",
                   "A760,170,2,4,1,1,N,\"Transportadora: Transportes Rapidos\"",
                   "A760,140,2,4,1,1,N,\"Nota Fiscal: 123/1\""}) +
           "A760,110,2,4,1,1,N,\"Volume " + QByteArray::number(volume) + "/3\"\r\n" +
           Linhas({"X0,239,1,0,240", "P1,1", "I8,A,001"});
}

// Here the lengths are handled the other way round from model 1: the recipient's name is cut after
// 45 characters and the rest is lost, while the street prints whole on one line. There is no
// sender block.
QByteArray Modelo2(int volume)
{
    return Linhas({"Q0001,0", "q831", "rN", "S2", "ZT", "JF", "f100", "N", "R0,0",
                   "A060,010,0,3,1,1,N,\"Maria da Conceicao Fernandes de Albuquerque S\"",
                   "A060,030,0,3,1,1,N,\"Ze\"",
                   "A060,050,0,3,1,1,N,\"Rua Desembargador Vitor Lima de Albuquerque Cavalcanti 1500\"",
                   "A060,070,0,3,1,1,N,\"Kobrasol - \"", "A060,090,0,3,1,1,N,\"88101-000 Sao Jose/SC\"",
                   "A060,110,0,3,1,1,N,\"48 99999-0000\"",
                   "A060,130,0,3,1,1,N,\"Transportadora: Transportes Rapidos\"",
                   "A060,150,0,3,1,1,N,\"Nota Fiscal: 123/1\""}) +
           "A060,170,0,3,1,1,N,\"Volume " + QByteArray::number(volume) + "/3\"\r\n" +
           Linhas({"X0,239,1,0,240", "P1,1", "I8,A,001"});
}

// The database is shared between tests, but the folder is new for each one, so volumes.txt and the
// ini file do not exist until a test creates them.
class EtiquetaEnvio : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Tables that hold ids of others come before the tables they refer to: the carrier link
        // before the invoice, the invoice before the customer, the city last.
        test::TestDatabase::instance().emptyTables({"TB_NFV_TRANSPORTADOR", "TB_NFVENDA", "TB_CLI_END_CMPL",
                                                    "TB_CLIENTE", "TB_EMITENTE", "TB_FORNECEDOR",
                                                    "TB_CIDADE_SIS"});
        // The customer's own address and the delivery address differ in street, district, CEP and
        // city, which shows which one was used. Invoice 1 has three volumes and a carrier; invoice
        // 2 has a quantity of 0 and no carrier.
        const char *linhas[] = {
            "insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (1, 'Florianópolis', 'SC')",
            "insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (2, 'São José', 'SC')",
            "insert into TB_EMITENTE (ID_EMITENTE, NOME, CONTATO, END_TIPO, END_LOGRAD, END_NUMERO, "
            "END_BAIRRO, "
            "END_CEP, ID_CIDADE, DDD_COMER, FONE_COMER) values (1, 'Loja Modelo Ltda', 'Ana', 'Av.', "
            "'Beira-Mar', "
            "'100', 'Centro', '88010-000', 1, '48', '32220000')",
            "insert into TB_CLIENTE (ID_CLIENTE, NOME, CONTATO, END_TIPO, END_LOGRAD, END_NUMERO, "
            "END_BAIRRO, "
            "END_COMPLE, END_CEP, ID_CIDADE, DDD_RESID, FONE_RESID) values (5, 'Maria da Conceição Fernandes "
            "de "
            "Albuquerque Silva Costa', 'Zé', 'Rua', 'do Cadastro', '1', 'Centro', 'Casa', '88010-000', 1, "
            "'48', "
            "'99999-0000')",
            "insert into TB_CLI_END_CMPL (ID_CLI_END_CMPL, ID_CLIENTE, ID_TIPOEND, END_TIPO, END_LOGRAD, "
            "END_NUMERO, END_BAIRRO, END_CEP, ID_CIDADE) values (1, 5, 2, 'Rua', 'Desembargador Vitor Lima "
            "de "
            "Albuquerque Cavalcanti', '1500', 'Kobrasol', '88101-000', 2)",
            "insert into TB_FORNECEDOR (ID_FORNEC, NOME) values (9, 'Transportes Rápidos')",
            "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, ID_CLIENTE, QTD_VOLUME) values (1, "
            "123, "
            "'1', 5, 3)",
            "insert into TB_NFV_TRANSPORTADOR (ID_NFVENDA, ID_FORNEC) values (1, 9)",
            "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, ID_CLIENTE, QTD_VOLUME) values (2, "
            "124, "
            "'1', 5, 0)",
        };
        // Runs in array order, so cities, customer and supplier exist before the rows that carry
        // their ids.
        for (const char *l : linhas)
            Exec(l);
        m_hook = test::RecordingMessageHook::install();
    }
    platform::db::Connection &conexao() { return test::TestDatabase::instance().connection(); }
    QString pasta() const { return m_dir.path() + QLatin1Char('/'); }
    QString ini() const { return m_dir.filePath("tavil_local.ini"); }
    // Must be called before printing, since the port is looked up in the folder handed to
    // EtiquetaEnderecamento. The file returned by ini() is a different one, which these tests do
    // not write.
    void porta(const QString &p)
    {
        platform::IniFile i(m_dir.filePath("etiquetas.ini"));
        (void)i.WriteString("ETIQUETAS", "PORTA", p);
    }
    // Gives an empty array both for an absent file and for an empty one; a test that must tell
    // them apart checks that the file exists.
    QByteArray arquivo() const
    {
        QFile f(m_dir.filePath("volumes.txt"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir m_dir;
    std::shared_ptr<test::RecordingMessageHook> m_hook;
};

} // namespace

TEST_F(EtiquetaEnvio, TresVolumesNosDoisModelosChegamNaPorta)
{
    {
        test::RawPortPrinter impressora;
        porta(impressora.address());
        ASSERT_TRUE(EtiquetaEnderecamento(conexao(), 1, "1", pasta(), ini()));
        const QByteArray bytes = arquivo();
        EXPECT_EQ(bytes, Modelo1(1) + Modelo1(2) + Modelo1(3));
        // Three volumes of 31 lines each.
        EXPECT_EQ(bytes.count("\r\n"), 93);
        EXPECT_EQ(impressora.received(), bytes);
    }
    {
        test::RawPortPrinter impressora;
        porta(impressora.address());
        ASSERT_TRUE(EtiquetaEnderecamento(conexao(), 1, "2", pasta(), ini()));
        // Only model 2 is in the file now: a new print replaces volumes.txt instead of adding to
        // it.
        EXPECT_EQ(arquivo(), Modelo2(1) + Modelo2(2) + Modelo2(3));
        EXPECT_EQ(impressora.received(), arquivo());
    }
    EXPECT_TRUE(m_hook->entries().empty());
}

TEST_F(EtiquetaEnvio, SemEnderecoDeEntregaOCadastroDoCliente)
{
    // Without a delivery row the address comes from the customer's record, complement included,
    // hence Centro - Casa instead of the bare Kobrasol and separator seen in the models above.
    Exec("delete from TB_CLI_END_CMPL");
    const TDadosEnvio d = LeDadosEnvio(conexao(), 1);
    EXPECT_EQ(d.destinatario.rua, QStringLiteral("Rua do Cadastro 1"));
    EXPECT_EQ(d.destinatario.bairro, QStringLiteral("Centro - Casa"));
    // The data still holds its accents here; they are folded only when the printer file is built,
    // as the last check shows with Florianopolis.
    EXPECT_EQ(d.destinatario.cidade, QStringLiteral("88010-000 Florianópolis/SC"));
    EXPECT_EQ(d.destinatario.fone, QStringLiteral("48 99999-0000"));
    EXPECT_EQ(d.quantidadeVolumes, 3);
    EXPECT_TRUE(ArquivoEnderecamento(d, "3").isEmpty()); // another model: nothing
    const QByteArray um = ArquivoEnderecamento(d, "2");
    EXPECT_TRUE(um.contains("A060,050,0,3,1,1,N,\"Rua do Cadastro 1\"\r\n"));
    EXPECT_TRUE(um.contains("A060,090,0,3,1,1,N,\"88010-000 Florianopolis/SC\"\r\n"));
}

TEST_F(EtiquetaEnvio, MensagensENadaEscrito)
{
    struct Caso
    {
        int nota;
        const char *mensagem;
    };
    // Invoice 99 does not exist and gets the same message as one with a quantity of 0. No port has
    // been set up at this point, yet the message is about the invoice, so that check comes before
    // the printer is reached.
    const Caso casos[] = {
        {0, "Necessário selecionar uma NF para imprimir."},
        {2, "Para realizar esta impressão, é necessário preencher a quantidade de volumes na Nota Fiscal"},
        {99, "Para realizar esta impressão, é necessário preencher a quantidade de volumes na Nota Fiscal"},
    };
    for (const Caso &c : casos) {
        // SetUp runs once for the whole test, so entries of the previous case would otherwise add
        // to the count.
        m_hook->clear();
        EXPECT_FALSE(EtiquetaEnderecamento(conexao(), c.nota, "1", pasta(), ini()));
        ASSERT_EQ(m_hook->entries().size(), 1u) << c.nota;
        EXPECT_EQ(m_hook->entries()[0].text, QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(QFile::exists(m_dir.filePath("volumes.txt")));
    }
    // a port nobody listens on
    porta("127.0.0.1:1");
    m_hook->clear();
    // The invoice is valid this time, so the failure comes from the port alone, reported as false
    // and a single message.
    EXPECT_FALSE(EtiquetaEnderecamento(conexao(), 1, "2", pasta(), ini()));
    ASSERT_EQ(m_hook->entries().size(), 1u);
    EXPECT_EQ(m_hook->entries()[0].text, QStringLiteral("Impressora não configurada."));
}
