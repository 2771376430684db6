// The copy of a supplier's XML kept in TB_ARQUIVOS, on the real engine.
#include "backoffice/documents/purchase/imports/arquivo_xml_compra.h"

#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using tavil::backoffice::GravaArquivoXmlCompra;

namespace {

// A 44-digit NF-e access key. It is stored in DESCRICAO, the column leLinha searches by.
const QString kChave = QStringLiteral("35240511222333000181550010000001231123456785");

// What TB_ARQUIVOS holds for one key: linhas counts the rows, and the other fields keep the last
// row read or their defaults when there is none.
struct Linha
{
    int linhas = 0;
    QByteArray arquivo;
    QString aviso;
    bool comData = false;
};

// Walks through every row instead of stopping at the first, so that a duplicate shows up in
// linhas.
Linha leLinha(const QString &chave)
{
    auto &conn = tavil::test::TestDatabase::instance().connection();
    tavil::platform::db::Query q(
        conn, QStringLiteral("select ARQUIVO, AVISO, DTHR_UPLOAD, ID_ARQUIVO from TB_ARQUIVOS "
                             "where DESCRICAO = :D"));
    q.param(QStringLiteral("D")).setString(chave);
    Linha l;
    for (q.open(); !q.eof(); q.next()) {
        ++l.linhas;
        l.arquivo = q.field("ARQUIVO").asBytes();
        l.aviso = q.field("AVISO").asString();
        // True only when the upload time and the id were both filled in.
        l.comData = !q.field("DTHR_UPLOAD").isNull() && !q.field("ID_ARQUIVO").isNull();
    }
    return l;
}

class ArquivoXmlCompra : public ::testing::Test
{
protected:
    void SetUp() override { tavil::test::TestDatabase::instance().emptyTables({"TB_ARQUIVOS"}); }
};

} // namespace

TEST_F(ArquivoXmlCompra, GuardaOsBytesExatosUmaLinhaPorChave)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    // "Ação" in Windows-1252, and a UTF-8 file with its BOM.
    const QByteArray cp1252 =
        QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"?><NFe>A\xE7\xE3o</NFe>\r\n");
    const QByteArray utf8Bom = QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\"?><NFe>A\xC3\xA7\xC3\xA3o</NFe>");
    ASSERT_TRUE(GravaArquivoXmlCompra(tavil::test::TestDatabase::instance().connection(), kChave, cp1252));
    Linha l = leLinha(kChave);
    EXPECT_EQ(l.linhas, 1);
    // The bytes E7 E3 are not valid UTF-8, so this comparison would fail if the content were
    // decoded as UTF-8 text on its way to the table.
    EXPECT_EQ(l.arquivo, cp1252);
    EXPECT_TRUE(l.aviso.isEmpty());
    EXPECT_TRUE(l.comData);

    const QString aviso = QStringLiteral("Atenção: A assinatura digital não confere");
    ASSERT_TRUE(
        GravaArquivoXmlCompra(tavil::test::TestDatabase::instance().connection(), kChave, utf8Bom, aviso));
    // Saving again under the same key replaces the row: still one line, now with the second file
    // and its warning.
    l = leLinha(kChave);
    EXPECT_EQ(l.linhas, 1);
    EXPECT_EQ(l.arquivo, utf8Bom);
    EXPECT_EQ(l.aviso, aviso);
    EXPECT_TRUE(hook->entries().empty());
}

TEST_F(ArquivoXmlCompra, De100KBEmDiantePergunta)
{
    auto &conn = tavil::test::TestDatabase::instance().connection();
    struct Caso
    {
        qsizetype bytes;
        int resposta;
        bool pergunta;
        bool gravado;
    };
    // The limit is 100 x 1024 = 102400 bytes. One byte less is stored without a question, even
    // though the prepared answer is No; at the limit the answer decides.
    const Caso casos[] = {
        {102399, tavil::platform::AnswerNo, false, true},
        {102400, tavil::platform::AnswerNo, true, false},
        {102400, tavil::platform::AnswerYes, true, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.bytes);
        // Each case starts from an empty table and a new hook, otherwise rows and messages of the
        // previous case would be counted.
        tavil::test::TestDatabase::instance().emptyTables({"TB_ARQUIVOS"});
        auto hook = tavil::test::RecordingMessageHook::install();
        hook->answers = {c.resposta};
        const QByteArray arquivo(c.bytes, 'x');
        EXPECT_EQ(GravaArquivoXmlCompra(conn, kChave, arquivo), c.gravado);
        const auto entradas = hook->entries();
        // Has to stop the test on a mismatch, since entradas[0] is read next.
        ASSERT_EQ(entradas.size(), c.pergunta ? 1u : 0u);
        if (c.pergunta) {
            EXPECT_EQ(entradas[0].text, QStringLiteral("Tamanho do arquivo 100 KB\r\rConfirma a gravação?"));
            EXPECT_EQ(entradas[0].caption, QStringLiteral("Armazenamento de arquivo XML"));
            // The second button is the default, so pressing Enter does not choose the first one.
            EXPECT_TRUE(entradas[0].flags & tavil::platform::MbDefButton2);
        }
        const Linha l = leLinha(kChave);
        EXPECT_EQ(l.linhas, c.gravado ? 1 : 0);
        if (c.gravado)
            EXPECT_EQ(l.arquivo, arquivo);
    }
}

TEST_F(ArquivoXmlCompra, ChaveUnicaNaTabela)
{
    auto &conn = tavil::test::TestDatabase::instance().connection();
    tavil::platform::db::Query q(conn, QStringLiteral("select RDB$UNIQUE_FLAG from RDB$INDICES "
                                                      "where RDB$INDEX_NAME = 'UNQ_TB_ARQUIVOS_DESCRICAO'"));
    q.open();
    // Separates a missing index from one that exists without being unique.
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field("RDB$UNIQUE_FLAG").asInteger(), 1);
}
