// "MD-e - Notas Fiscais Disponíveis" offscreen: the documents with a file and no purchase, "Excluir", and
// "Emitir MDE" starting a stand-in Fiscor as a process of its own (its exit code, the document it marks to
// be imported now, and the updated copy that may or may not be started).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "backoffice/documents/purchase/imports/ui/form_mde_nfe_disponiveis.h"
#include "fiscal/dfe/access_key.h"
#include "platform/core/datetime.h"
#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;

namespace {

// Builds a complete key with a valid check digit. The arguments other than the number are fixed,
// so the same number gives the same key wherever a test asks for it.
QString chave(int numero)
{
    return fiscal::MontaChaveAcesso(35, platform::TDateTime::fromDate(QDate(2026, 12, 1)),
                                    QStringLiteral("11444777000161"), 55, 1, numero, 1, 12345678);
}

class MDeNFeDisponiveis : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Widgets need a QApplication, and a process can have just one, so it is made by the first
        // test and left alive. QApplication keeps referring to argc and argv, which is why they
        // are static.
        if (!qApp) {
            static int argc = 1;
            static char nome[] = "test_mde_ui";
            static char *argv[] = {nome, nullptr};
            new QApplication(argc, argv);
        }
        auto &tdb = test::TestDatabase::instance();
        tdb.emptyTables({"TB_NFE_MDE_EVENTOS", "TB_NFE_MDE", "TB_NFCOMPRA"});
        ASSERT_TRUE(pasta.isValid());
        // The dialog finds both the XML files and the Fiscor program under this folder, so it must
        // be set before a dialog is created.
        platform::setProgramFolder(pasta.path());
        QDir().mkpath(distribuicao());
        registro = pasta.filePath(QStringLiteral("fiscor.log"));
        qputenv("TAVIL_FISCOR_FALSO_REGISTRO", QFile::encodeName(registro));
        qputenv("TAVIL_FISCOR_FALSO_BANCO", QFile::encodeName(tdb.params().database));
        qunsetenv("TAVIL_FISCOR_FALSO_CHAVE");
        qputenv("TAVIL_FISCOR_FALSO_SAIDA", "0");
        hook = test::RecordingMessageHook::install();
    }
    void TearDown() override
    {
        // The program folder and the environment belong to the whole process and would otherwise
        // carry over into later tests.
        platform::setProgramFolder(QString());
        for (const char *v : {"TAVIL_FISCOR_FALSO_REGISTRO", "TAVIL_FISCOR_FALSO_BANCO",
                              "TAVIL_FISCOR_FALSO_CHAVE", "TAVIL_FISCOR_FALSO_SAIDA"})
            qunsetenv(v);
    }
    platform::db::Connection &conexao() { return test::TestDatabase::instance().connection(); }
    void executa(const QString &sql) { platform::db::Query(conexao(), sql).execute(); }
    QString distribuicao() const { return pasta.filePath(QStringLiteral("XML/Distribuicao")); }
    // A document of the store, with its file when asked.
    void documento(const QString &k, const QString &nome, bool arquivo, int importarAgora = 0)
    {
        // The first arg() fills %1 and %2 in one pass, so a percent sign in the name is not taken
        // for a placeholder. The number then goes into %3.
        executa(
            QStringLiteral("insert into TB_NFE_MDE (ID_MDE, ID_NFE, NOME, EMISSAO, VALOR, IMPORTAR_AGORA) "
                           "values (0, '%1', '%2', '2026-12-01', 1234.5, %3)")
                .arg(k, nome)
                .arg(importarAgora));
        // The list looks for the file, so a bare root element is enough as content.
        if (arquivo) {
            QFile f(distribuicao() + QLatin1Char('/') + k + QStringLiteral(".xml"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("<nfeProc/>");
        }
    }
    // Links a purchase to a document through NFE_ORIGEM. Its status decides whether the document
    // is still offered: 'E', 'I' and 'X' hide it, 'A' does not.
    void compra(int id, const QString &k, const char *status)
    {
        executa(QStringLiteral(
                    "insert into TB_NFCOMPRA (ID_NFCOMPRA, NFE_ORIGEM, STATUS) values (%1, '%2', '%3')")
                    .arg(id)
                    .arg(k, QLatin1String(status)));
    }
    // The stand-in Fiscor copied into the program folder under `nome`, with its permissions.
    void instalaFiscor(const QString &nome, QFileDevice::Permissions permissoes)
    {
        const QString destino = pasta.filePath(nome);
        // QFile::copy does not overwrite, so an earlier copy has to go first for a test that
        // installs the same name again.
        QFile::remove(destino);
        ASSERT_TRUE(QFile::copy(QStringLiteral(TAVIL_FISCOR_FALSO), destino));
        ASSERT_TRUE(QFile::setPermissions(destino, permissoes));
    }
    QStringList chamadas() const
    {
        QFile f(registro);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QStringList chavesListadas(const TfmMDeNFeDisponiveis &d) const
    {
        QStringList l;
        for (int i = 0; i < d.dbgNotas->rowCount(); ++i)
            l << d.dbgNotas->item(i, 0)->text();
        return l;
    }
    int marcadas()
    {
        platform::db::Transaction t(conexao());
        platform::db::Query q(conexao(),
                              QStringLiteral("select count(*) from TB_NFE_MDE where IMPORTAR_AGORA = 1"), &t);
        q.open();
        return q.field(0).asInteger();
    }

    // Read and execute for everyone, write for the owner alone. The test of the updated copy adds
    // a write bit for the group or for others to this.
    static constexpr QFileDevice::Permissions kConfiavel =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
        QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    QTemporaryDir pasta;
    QString registro;
    std::shared_ptr<test::RecordingMessageHook> hook;
};

// A document is listed when its file exists and no purchase has taken it. Each row below breaks
// one of these conditions, except 1, which is free, and 6, whose purchase is still open.
TEST_F(MDeNFeDisponiveis, ListaSoOsDocumentosComArquivoESemCompra)
{
    documento(chave(1), QStringLiteral("Livre"), true);
    documento(chave(2), QStringLiteral("Em compra"), true);
    compra(1, chave(2), "E");
    documento(chave(3), QStringLiteral("Importada"), true);
    compra(2, chave(3), "I");
    documento(chave(4), QStringLiteral("Estornada"), true);
    compra(3, chave(4), "X");
    documento(chave(5), QStringLiteral("Sem arquivo"), false);
    documento(chave(6), QStringLiteral("Compra aberta"), true);
    compra(4, chave(6), "A");
    // Keys become file names, so one shaped like a path must not end up in the list.
    documento(QStringLiteral("../../tavil"), QStringLiteral("Chave torta"), false);

    // The list is filled when the dialog is created, so the documents have to be in place before
    // this line.
    TfmMDeNFeDisponiveis d(conexao());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("MD-e - Notas Fiscais Disponíveis"));
    EXPECT_EQ(d.size(), QSize(745, 420));
    EXPECT_EQ(chavesListadas(d), (QStringList{chave(1), chave(6)}));
    EXPECT_EQ(d.dbgNotas->horizontalHeaderItem(0)->text(), QStringLiteral("CHAVE NF-E"));
    EXPECT_EQ(d.dbgNotas->horizontalHeaderItem(1)->text(), QStringLiteral("FORNECEDOR"));
    EXPECT_EQ(d.dbgNotas->horizontalHeaderItem(2)->text(), QStringLiteral("DATA EMISSÃO"));
    EXPECT_EQ(d.dbgNotas->item(0, 2)->text(), QStringLiteral("01/12/2026"));
    EXPECT_EQ(d.dbgNotas->item(0, 3)->text(), QStringLiteral("1.234,50"));
    // No row was chosen yet: the dialog opens on the first one, and getXMLFile already answers for
    // it.
    EXPECT_EQ(d.getXMLFile(), distribuicao() + QLatin1Char('/') + chave(1) + QStringLiteral(".xml"));

    // "Importar" closes with OK on the current row.
    d.dbgNotas->setCurrentCell(1, 0);
    d.findChild<QPushButton *>(QStringLiteral("btnImportar"))->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.getXMLFile(), distribuicao() + QLatin1Char('/') + chave(6) + QStringLiteral(".xml"));
}

TEST_F(MDeNFeDisponiveis, ExcluirPerguntaEApagaOArquivo)
{
    documento(chave(11), QStringLiteral("A"), true);
    documento(chave(12), QStringLiteral("B"), true);
    TfmMDeNFeDisponiveis d(conexao());
    d.dbgNotas->setCurrentCell(0, 0);
    // Taken now because getXMLFile follows the current row, which is another document once this
    // one is removed.
    const QString arquivo = d.getXMLFile();
    hook->answers = {platform::AnswerNo};
    d.btnExcluir->click();
    ASSERT_FALSE(hook->entries().empty());
    EXPECT_EQ(hook->entries().back().text, QStringLiteral("Deseja excluir o XML desta NFe?"));
    EXPECT_EQ(hook->entries().back().caption, QStringLiteral("Atenção"));
    // The second button is the default, so pressing Enter by mistake keeps the file.
    EXPECT_TRUE(hook->entries().back().flags & platform::MbDefButton2);
    EXPECT_TRUE(QFile::exists(arquivo));
    EXPECT_EQ(d.dbgNotas->rowCount(), 2);

    hook->answers = {platform::AnswerYes};
    d.btnExcluir->click();
    EXPECT_FALSE(QFile::exists(arquivo));
    // The row goes away with its file, in line with the rule that documents without one are not
    // listed.
    EXPECT_EQ(chavesListadas(d), QStringList{chave(12)});
    EXPECT_EQ(hook->texts().last(), QStringLiteral("XML excluído com sucesso!"));
    // The last entry is a notice and not a question, and its caption is the application's name
    // where the question had "Atenção".
    EXPECT_FALSE(hook->entries().back().question);
    EXPECT_EQ(hook->entries().back().caption, QGuiApplication::applicationDisplayName());
}

// Exit code 0 makes the dialog reload its list, look for a document marked to be imported now, and
// close with OK on it as if the user had chosen it.
TEST_F(MDeNFeDisponiveis, EmitirMDeComSaidaZeroRecarregaEImportaAMarcada)
{
    instalaFiscor(QStringLiteral("fiscor"), kConfiavel);
    documento(chave(21), QStringLiteral("Primeira"), true);
    documento(chave(22), QStringLiteral("Segunda"), true);
    TfmMDeNFeDisponiveis d(conexao());
    QStringList popup;
    d.aguarde = [&](const QString &t) { popup << t; };
    d.dbgNotas->setCurrentCell(0, 0);
    // Fiscor brought a third document in and the user chose the second to import now.
    documento(chave(23), QStringLiteral("Terceira"), true);
    qputenv("TAVIL_FISCOR_FALSO_CHAVE", chave(22).toLatin1());
    d.bEmitirMDe->click();
    // The process gets the mode and the key of the row that was current at the click.
    EXPECT_EQ(chamadas(), QStringList{pasta.filePath(QStringLiteral("fiscor")) +
                                      QStringLiteral("|EventoManifesto|") + chave(21)});
    EXPECT_EQ(popup, (QStringList{QStringLiteral("Por favor, aguarde..."), QString()}));
    EXPECT_EQ(chavesListadas(d).size(), 3);
    EXPECT_EQ(marcadas(), 0);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.getXMLFile(), distribuicao() + QLatin1Char('/') + chave(22) + QStringLiteral(".xml"));
    EXPECT_TRUE(d.bEmitirMDe->isEnabled());
}

// With exit code 0 and no mark, the dialog stays open and the button can be used again. With
// another exit code, the list is left as it was and the button stays disabled.
TEST_F(MDeNFeDisponiveis, EmitirMDeSemMarcaFicaAbertoEComOutraSaidaDeixaOBotaoDesabilitado)
{
    instalaFiscor(QStringLiteral("fiscor"), kConfiavel);
    documento(chave(31), QStringLiteral("Primeira"), true);
    TfmMDeNFeDisponiveis d(conexao());
    d.bEmitirMDe->click();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_TRUE(d.bEmitirMDe->isEnabled());

    // This document is new since the dialog was filled. It would appear after a reload, so its
    // absence below proves that none took place.
    documento(chave(32), QStringLiteral("Nova"), true);
    qputenv("TAVIL_FISCOR_FALSO_SAIDA", "1");
    d.bEmitirMDe->click();
    // The log is appended to, so it holds the start with exit code 0 as well as the one with 1.
    EXPECT_EQ(chamadas().size(), 2);
    EXPECT_FALSE(d.bEmitirMDe->isEnabled());
    EXPECT_EQ(chavesListadas(d), QStringList{chave(31)}); // not reloaded
    EXPECT_NE(d.result(), QDialog::Accepted);
}

// When "fiscor1" lies beside "fiscor", it is the one started, provided that neither the group nor
// others can write to it. Otherwise the plain "fiscor" runs.
TEST_F(MDeNFeDisponiveis, CopiaAtualizadaSoQuandoConfiavel)
{
    // Stays in place for all the cases, as the program to fall back on.
    instalaFiscor(QStringLiteral("fiscor"), kConfiavel);
    struct Caso
    {
        const char *nome;
        QFileDevice::Permissions permissoes;
        const char *iniciado;
    };
    const std::vector<Caso> casos = {
        {"gravável por outros", kConfiavel | QFileDevice::WriteOther, "fiscor"},
        {"gravável pelo grupo", kConfiavel | QFileDevice::WriteGroup, "fiscor"},
        {"confiável", kConfiavel, "fiscor1"},
    };
    documento(chave(41), QStringLiteral("Uma"), true);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        instalaFiscor(QStringLiteral("fiscor1"), c.permissoes);
        QFile::remove(registro);
        TfmMDeNFeDisponiveis d(conexao());
        d.bEmitirMDe->click();
        ASSERT_EQ(chamadas().size(), 1);
        // The separator has to be part of the comparison: "fiscor" is also the beginning of
        // "fiscor1", and without the '|' the first two cases would pass even if the wrong copy had
        // been started.
        EXPECT_TRUE(
            chamadas()[0].startsWith(pasta.filePath(QString::fromLatin1(c.iniciado)) + QLatin1Char('|')))
            << qPrintable(chamadas()[0]);
    }
}

// The program folder is new for each test, so no copy from another test is there. A start that
// fails is treated like a bad exit code: the user is told and the button stays disabled.
TEST_F(MDeNFeDisponiveis, SemFiscorAvisaEDeixaOBotaoDesabilitado)
{
    documento(chave(51), QStringLiteral("Uma"), true);
    TfmMDeNFeDisponiveis d(conexao());
    d.bEmitirMDe->click();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("O arquivo \"fiscor\" não foi encontrado."));
    EXPECT_FALSE(d.bEmitirMDe->isEnabled());
    EXPECT_TRUE(chamadas().isEmpty());
}

} // namespace
