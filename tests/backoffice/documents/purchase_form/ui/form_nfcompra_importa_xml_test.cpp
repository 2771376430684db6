// "Importar NFe" through the purchase window: the replication events seen by a listener (paused, then
// resumed once however the import ends) and a supplier's document copied into a new purchase.
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>

#include "acoes_xml_fixture.h"
#include "backoffice/documents/purchase/imports/ui/form_visualiza_xml.h"
#include "form_nfcompra_fixture.h"
#include "platform/db/events.h"
#include "shared/routines/db/sql_writes.h"

using namespace tavil;
using namespace tavil::backoffice;
using namespace tavil::backoffice::purchase_form;

namespace {

// Runs the XML import of the purchase window with its dialog replaced by a lambda, and checks both
// the database events it posts and the purchase it leaves behind. A listener counts events by name
// into a map shared under a mutex, and eventos() posts a marker, waits for it, then returns and
// clears the counts. A test therefore calls eventos() once before the import to drop what came
// earlier and again afterwards to read what the import caused. Messages are checked through the
// hook installed by the base fixture.
class FormNFCompraImportaXml : public test::compra_form::FormNFCompraTest
{
protected:
    void SetUp() override
    {
        FormNFCompraTest::SetUp();
        ouvinte = std::make_unique<platform::db::EventListener>(
            test::TestDatabase::instance().params(),
            QStringList{QStringLiteral("PAUSE_REPLICADOR"), QStringLiteral("START_REPLICADOR"),
                        QStringLiteral("EV_FIM_IMPORTA_XML")},
            [this](const QString &nome, int n) {
                // The lock is needed because eventos() reads and clears the same map. Counts are
                // added, not set, since one notification can stand for several posts of the same
                // event.
                std::lock_guard lock(mutex);
                contagem[nome] += n;
                chegou.notify_all();
            });
    }
    // The events seen up to a marker posted after the import (a generous bound, not a measure of speed).
    std::map<QString, int> eventos()
    {
        shared::DisparaEventoBanco(QStringLiteral("EV_FIM_IMPORTA_XML"),
                                   &test::TestDatabase::instance().connection());
        std::unique_lock lock(mutex);
        // The predicate is checked before waiting and after each wake-up, so a marker that arrived
        // early is not lost and the other events do not end the wait. After a timeout the counts
        // gathered so far are returned, without an error here.
        chegou.wait_for(lock, std::chrono::seconds(60),
                        [&] { return contagem[QStringLiteral("EV_FIM_IMPORTA_XML")] > 0; });
        std::map<QString, int> c = contagem;
        contagem.clear();
        return c;
    }
    std::mutex mutex;
    std::condition_variable chegou;
    std::map<QString, int> contagem;
    // Declared last so that it is destroyed first: its callback uses the mutex, the condition and
    // the map, which must still exist while the listener is stopping.
    std::unique_ptr<platform::db::EventListener> ouvinte;
};

TEST_F(FormNFCompraImportaXml, ReplicadorPausadoERetomadoUmaVez)
{
    struct Caso
    {
        const char *nome;
        std::function<int(TFNFCompraVisualizaXML &)> janela;
        bool comItens;
    };
    // Three ways to end without importing: the dialog is cancelled, it is accepted but the user
    // refuses to replace the items, or it throws. The second needs an item already in the
    // purchase, otherwise there is nothing to ask about.
    const std::vector<Caso> casos = {
        {"cancelada", [](TFNFCompraVisualizaXML &) { return int(QDialog::Rejected); }, false},
        {"não à troca dos itens", [](TFNFCompraVisualizaXML &) { return int(QDialog::Accepted); }, true},
        {"erro", [](TFNFCompraVisualizaXML &) -> int { throw std::runtime_error("falha na janela"); }, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto f = Abre();
        // Drops events left from opening the window or from the previous case, so the counts below
        // belong to this import.
        eventos();
        ASSERT_FALSE(f->natureza->EditNatOperacao->text().trimmed().isEmpty());
        if (c.comItens) {
            f->dados.NovaLinha();
            f->dados.cdsNFC_Item.post();
        }
        const int itens = f->dados.cdsNFC_Item.recordCount();
        hook->clear();
        // Yes to the nature without payables, No to the replacement of the items.
        hook->answers = {platform::AnswerYes, platform::AnswerNo};
        f->executaImportacaoXml = c.janela;
        // The error thrown by the dialog lambda may pass through the click. Catching it here lets
        // the test go on to check that replication was resumed in that case too.
        try {
            f->bitbtnImportarXMLClick();
        } catch (const std::runtime_error &) {
        }
        // The map holds just the names that arrived, and at() throws for an absent one, hence the
        // count() test that turns an event not seen into 0.
        const auto e = eventos();
        EXPECT_EQ(e.count(QStringLiteral("PAUSE_REPLICADOR")) ? e.at(QStringLiteral("PAUSE_REPLICADOR")) : 0,
                  1);
        EXPECT_EQ(e.count(QStringLiteral("START_REPLICADOR")) ? e.at(QStringLiteral("START_REPLICADOR")) : 0,
                  1);
        // The number of items is the same as before in all three cases: it stays at 0 without
        // items and at 1 where a line was added, since the answer there was No.
        EXPECT_EQ(f->dados.cdsNFC_Item.recordCount(), itens);
        if (c.comItens) {
            EXPECT_TRUE(hook->texts().contains(QStringLiteral(
                "Confirma a importação da nota fiscal eletrônica, \rexcluindo os itens atuais?")));
        }
    }
}

TEST_F(FormNFCompraImportaXml, DocumentoCopiadoNaCompra)
{
    testes::importacao::PreparaCadastros();
    // The directory and its file are removed when pasta goes out of scope, so it is declared in
    // the test body and outlives the import that reads the file.
    QTemporaryDir pasta;
    const QString arquivo = testes::importacao::GravaDocumentoAcoes(pasta);
    auto f = Abre();
    eventos();
    hook->clear();
    f->executaImportacaoXml = [&](TFNFCompraVisualizaXML &j) {
        j.show();
        QApplication::processEvents();
        // The file chooser is replaced before the click, because the click is what asks for the
        // file.
        j.escolheArquivoXml = [&] { return arquivo; };
        j.btnImportarXML->click();
        // Every item linked but the one without a product.
        EXPECT_FALSE(j.EditChave->text().isEmpty());
        return int(QDialog::Accepted);
    };
    f->bitbtnImportarXMLClick();
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("XML importado com sucesso.\rConfira as informações.")))
        << qPrintable(hook->texts().join(u'\n'));
    EXPECT_EQ(Cab(*f, "IMPORTADO_XML"), QStringLiteral("S"));
    EXPECT_EQ(Cab(*f, "NF_MODELO"), QStringLiteral("55"));
    // Kept in a variable because the query after the recording looks the purchase up by this same
    // key, which proves that the stored row is the imported one.
    const QString chave = Cab(*f, "NFE_ORIGEM").trimmed();
    EXPECT_EQ(chave.size(), 44);
    EXPECT_EQ(Cab(*f, "DT_ENTRADA").left(10), QStringLiteral("18/12/2026"));
    // the supplier of the document's CNPJ, settled as leaving its section settles it: its list closed
    EXPECT_EQ(Cab(*f, "ID_FORNEC"), QStringLiteral("1"));
    EXPECT_EQ(f->fornecedor->EditFornecedor->text(), QStringLiteral("FORNECEDOR"));
    EXPECT_TRUE(f->fornecedor->DBGridFornecedor->isHidden());
    EXPECT_FALSE(hook->texts().contains(QStringLiteral(
        "Foi encontrado mais de um fornecedor para o CPF/CNPJ da venda selecionada.\rAltere o fornecedor se "
        "necessário.")));
    EXPECT_GT(f->dados.cdsNFC_Item.recordCount(), 0);
    EXPECT_FALSE(f->itens->bitbtnImportarXML->isEnabled());
    const auto e = eventos();
    EXPECT_EQ(e.count(QStringLiteral("START_REPLICADOR")) ? e.at(QStringLiteral("START_REPLICADOR")) : 0, 1);

    // "Finalizar" records it.
    hook->clear();
    f->BitBtnImprimir->click();
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Dados gravados com sucesso.")))
        << qPrintable(hook->texts().join(u'\n'));
    platform::db::Query q(Conexao(),
                          QStringLiteral("select count(*) from TB_NFCOMPRA where IMPORTADO_XML = 'S' and "
                                         "NFE_ORIGEM = :CHAVE and NF_MODELO = '55'"));
    q.param(QStringLiteral("CHAVE")).setString(chave);
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 1);
}

// Two suppliers registered with the document's CNPJ: the first is taken and the user is told to check it.
TEST_F(FormNFCompraImportaXml, DoisFornecedoresComOCNPJDoDocumento)
{
    testes::importacao::PreparaCadastros();
    // Must be registered before the import, which searches the suppliers by the CNPJ in the
    // document.
    test::compra_form::Fornecedor(3, QStringLiteral("FORNECEDOR FILIAL"), QStringLiteral("FILIAL"),
                                  QStringLiteral("11.222.333/0001-81"));
    QTemporaryDir pasta;
    const QString arquivo = testes::importacao::GravaDocumentoAcoes(pasta);
    auto f = Abre();
    eventos();
    hook->clear();
    f->executaImportacaoXml = [&](TFNFCompraVisualizaXML &j) {
        j.show();
        QApplication::processEvents();
        j.escolheArquivoXml = [&] { return arquivo; };
        j.btnImportarXML->click();
        return int(QDialog::Accepted);
    };
    f->bitbtnImportarXMLClick();
    EXPECT_TRUE(hook->texts().contains(QStringLiteral(
        "Foi encontrado mais de um fornecedor para o CPF/CNPJ da venda selecionada.\rAltere o fornecedor se "
        "necessário.")))
        << qPrintable(hook->texts().join(u'\n'));
    EXPECT_FALSE(Cab(*f, "ID_FORNEC").isEmpty());
    EXPECT_TRUE(f->fornecedor->DBGridFornecedor->isHidden());
    EXPECT_TRUE(
        hook->texts().contains(QStringLiteral("XML importado com sucesso.\rConfira as informações.")));
}

} // namespace
