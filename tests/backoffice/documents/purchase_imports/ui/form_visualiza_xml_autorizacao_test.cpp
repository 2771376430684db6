// A supplier's NF-e taken through the import window against the tax-authority stand-in: the authorised
// document is kept as verified; a forged, broken, unsigned, unauthorised or unknown one is shown with why
// before anything is kept, and the store decides; none of them is ever kept as verified.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include "../../../../fiscal/issuing/sefaz_teste.h"
#include "acoes_xml_fixture.h"
#include "backoffice/documents/purchase/imports/ui/form_visualiza_xml.h"
#include "platform/core/program_folder.h"
#include "platform/xml/assinatura_xml.h"
#include "platform/xml/certificado_a1.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/local_paths.h"
#include "standins/sefaz_standin.h"
#include "standins/test_pki.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice;
using namespace tavil::testes::importacao;

namespace {

// One schema folder serves the simulated authority, its configuration and the window's load
// options, so a case never fails because two sides validate against different schemas.
const QString kSchemas = QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4");
// Both test certificates are issued for this CNPJ, so a forged signature cannot be told apart by
// whose name it carries.
const QString kCNPJFornecedor = QStringLiteral("11222333000181");
const QString kCNPJLoja = QStringLiteral("99888777000100");
// Opening words shared by the window's doubts about a document. The good case checks that they are
// absent, the failing cases that the message starts with them.
const QString kPergunta =
    QStringLiteral("Esta NF-e não pôde ser confirmada como documento autorizado do fornecedor:");

// Text between the first `<tag>` and the next `</tag>`, or an empty string when either is absent.
// The opening is matched literally, so a tag with attributes is not found. With
// `<digVal>abc</digVal>`, i is 0, f is 11 and the opening takes 8 characters, so mid(8, 3) gives
// abc.
QString entre(const QString &xml, const QString &tag)
{
    const QString abre = QLatin1Char('<') + tag + QLatin1Char('>');
    const qsizetype i = xml.indexOf(abre);
    const qsizetype f = xml.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'), i);
    return i < 0 || f < 0 ? QString() : xml.mid(i + abre.size(), f - i - abre.size());
}

// The seven characters of `Id="NFe` are skipped and the 44 digits of the access key after them are
// taken. The document must carry that attribute, since nothing here checks for it.
QString chaveDe(const QString &xml)
{
    return xml.mid(xml.indexOf(QLatin1String("Id=\"NFe")) + 7, 44);
}

// An XML declaration is only legal at the very start of a document, so it has to go before the
// NF-e is nested inside another element. Text without one is returned unchanged.
QString semDeclaracao(QString xml)
{
    return xml.startsWith(QLatin1String("<?xml")) ? xml.mid(xml.indexOf(QLatin1String("?>")) + 2) : xml;
}

// The document with the authority's protocol after it, as the supplier's system delivers it.
QString processado(const QString &nfe, const QString &protNFe)
{
    // The NF-e is pasted in as text, not parsed and written again, so its signed bytes stay as
    // they were. The namespace declared on nfeProc also covers a protocol that has none of its
    // own.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc "
                          "xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") +
           semDeclaracao(nfe) + protNFe + QStringLiteral("</nfeProc>");
}

// A protocol the authority never issued: of `chave`, with `digVal`, saying authorised.
QString protocoloFeito(const QString &chave, const QString &digVal)
{
    // Only the key and the digest vary; status 100 is the authority's code for an authorised
    // document and tpAmb 2 its test environment. The message is therefore plausible on its face,
    // and only comparing it with the document or asking the authority shows otherwise.
    return QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE</verAplic>"
                          "<chNFe>%1</chNFe><dhRecbto>2024-05-10T10:31:00-03:00</dhRecbto>"
                          "<nProt>135240000000777</nProt><digVal>%2</digVal><cStat>100</cStat>"
                          "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>")
        .arg(chave, digVal);
}

// Runs the real window against a test database and a simulated authority. Two separate certificate
// authorities exist: the one the simulated SEFAZ is built on, which also issues the supplier's
// certificate, and a second one that issues a certificate for the same CNPJ.
class AutorizacaoXml : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // One QApplication serves the whole process and is left alive on purpose. Its argc and
        // argv are static because Qt keeps referring to them after the constructor returns.
        if (!qApp) {
            static int argc = 1;
            static char nome[] = "test_purchase_imports_ui_authorisation";
            static char *argv[] = {nome, nullptr};
            new QApplication(argc, argv);
        }
        PreparaCadastros();
        ASSERT_TRUE(pasta.isValid());
        // The ini path is a global, so it is remembered and pointed into the temporary folder;
        // TearDown puts it back for the tests that follow.
        iniAnterior = shared::ArquivoIniLocal;
        shared::ArquivoIniLocal = pasta.filePath(QStringLiteral("tavil_local.ini"));
        shared::ConexaoPrincipal = &conexao();
        sefaz = std::make_unique<test::SefazStandIn>(pki, kSchemas);
        ASSERT_TRUE(sefaz->isRunning());
        programa = test::TestDatabase::instance().folder();
        platform::setProgramFolder(programa);
        test::ConfiguraSefazTeste(conexao(), programa, pki, *sefaz, kSchemas, kCNPJLoja);
        // The documents carry tpAmb 2, so the store starts in the same environment and only the
        // production case creates a mismatch.
        ambiente(QStringLiteral("2"));
        hook = test::RecordingMessageHook::install();
        fornecedor = certificado(pki, QStringLiteral("fornecedor.pfx"));
        proprio = certificado(outraAutoridade, QStringLiteral("feito-em-casa.pfx"));
    }
    void TearDown() override
    {
        // The parameter lives in the database, not in the fixture. A fatal assertion inside the
        // production case would leave it at 1, so it is reset here, where control arrives even
        // after a failed test.
        ambiente(QStringLiteral("2"));
        shared::ArquivoIniLocal = iniAnterior;
        shared::ConexaoPrincipal = nullptr;
        platform::setProgramFolder(QString());
    }

    // An A1 certificate for the supplier's CNPJ issued by `autoridade`.
    std::unique_ptr<platform::CertificadoA1> certificado(test::TestPki &autoridade, const QString &nome)
    {
        // The certificate goes through a PFX file and back, as a store's would. Each caller passes
        // its own file name because both files share one folder. EXPECT is used since a fatal
        // assertion needs a function returning void.
        const QString arquivo = pasta.filePath(nome);
        EXPECT_TRUE(
            test::TestPki::writePfx(autoridade.client(kCNPJFornecedor), QStringLiteral("1234"), arquivo));
        return std::make_unique<platform::CertificadoA1>(
            platform::CertificadoA1::CarregaPFX(arquivo, QStringLiteral("1234")));
    }
    void ambiente(const QString &valor)
    {
        ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("NFE-AMBIENTE"), valor, {}, 0, true));
    }
    // The supplier's document as written, changed by `muda`, unsigned.
    static QString escrito(const std::function<void(fiscal::TNFe &)> &muda = {})
    {
        // The change is applied before the XML is generated, so it reaches everything the writer
        // derives from the fields. An empty `muda` tests false and is skipped.
        auto nfe = DocumentoAcoes();
        if (muda)
            muda(*nfe);
        fiscal::TNFeW w(*nfe);
        EXPECT_TRUE(w.GerarXml()) << qPrintable(w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')));
        return w.Gerador.ArquivoFormatoXML;
    }
    QString assinado(const QString &texto, const platform::CertificadoA1 &cert) const
    {
        // The signature covers the infNFe element, so any later edit inside it leaves the
        // DigestValue out of step with the content.
        return platform::AssinaXml(texto, QStringLiteral("infNFe"), cert);
    }
    QString grava(const QString &texto)
    {
        // Each call overwrites the same file, and leaving the function closes it, so the window
        // reads the complete text.
        const QString caminho = pasta.filePath(QStringLiteral("fornecedor.xml"));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto.toUtf8());
        return caminho;
    }
    // The document taken in through the window's "Importar via XML", the question answered `resposta`.
    std::unique_ptr<TFNFCompraVisualizaXML> importa(const QString &texto, int resposta)
    {
        const QString caminho = grava(texto);
        auto j = std::make_unique<TFNFCompraVisualizaXML>(conexao());
        j->show();
        QApplication::processEvents();
        j->opcoesCarga.pastaSchemas = kSchemas;
        j->opcoesCarga.verificaFornecedor = [](TModeloXmlCompra &m) { VerificaFornecedor(conexao(), m); };
        // The path is captured by value because the window, and this callback with it, outlives
        // the function.
        j->escolheArquivoXml = [caminho] { return caminho; };
        // Cleared after the window is up and just before the click, so the first recorded entry is
        // the first message of the import itself.
        hook->clear();
        hook->answers = {resposta};
        j->btnImportarXML->click();
        QApplication::processEvents();
        return j;
    }
    // The copy kept of the key: "" when none, else its VERIFICADO.
    static QString guardado(const QString &chave)
    {
        // A key without a row gives "nenhuma", which keeps it distinct from a row whose VERIFICADO
        // is empty.
        const int n =
            conta(QStringLiteral("select count(*) from TB_ARQUIVOS where DESCRICAO = '%1'").arg(chave));
        if (n == 0)
            return QStringLiteral("nenhuma");
        return le(QStringLiteral("select VERIFICADO from TB_ARQUIVOS where DESCRICAO = '%1'").arg(chave));
    }
    QString perguntas() const
    {
        QStringList l;
        for (const auto &e : hook->entries())
            l << e.text;
        return l.join(QStringLiteral("\n---\n"));
    }

    // Members are destroyed in reverse order, so the simulated authority goes before the
    // certificate authority it was built from.
    test::TestPki pki;
    test::TestPki outraAutoridade;
    std::unique_ptr<test::SefazStandIn> sefaz;
    std::unique_ptr<platform::CertificadoA1> fornecedor, proprio;
    QTemporaryDir pasta;
    QString programa, iniAnterior;
    std::shared_ptr<test::RecordingMessageHook> hook;
};

} // namespace

TEST_F(AutorizacaoXml, TheSuppliersAuthorisedDocumentIsKeptAsVerified)
{
    // The digest is registered with the authority only after signing, because it is read from the
    // signature.
    const QString nfe = assinado(escrito(), *fornecedor);
    const QString chave = chaveDe(nfe);
    const QString xml =
        processado(nfe, sefaz->authoriseElsewhere(chave, entre(nfe, QStringLiteral("DigestValue"))));
    // A copy left by another run would satisfy the check for S below, so it is removed first.
    executa(QStringLiteral("delete from TB_ARQUIVOS where DESCRICAO = '%1'").arg(chave));

    // No is the answer on purpose: should the question appear after all, nothing would load and
    // the checks on key and copy would fail as well.
    auto j = importa(xml, platform::AnswerNo);
    EXPECT_FALSE(perguntas().contains(kPergunta)) << qPrintable(perguntas());
    EXPECT_EQ(j->EditChave->text().remove(QLatin1Char(' ')), chave) << qPrintable(perguntas());
    EXPECT_TRUE(j->btnImportar->isEnabled());
    EXPECT_TRUE(j->modelo().XmlVerificado);
    EXPECT_EQ(guardado(chave), QStringLiteral("S"));
    executa(QStringLiteral("delete from TB_ARQUIVOS where DESCRICAO = '%1'").arg(chave));
}

TEST_F(AutorizacaoXml, EveryDocumentThatFailsIsShownWithWhyAndNeverKeptAsVerified)
{
    const QString original = escrito();
    // The cases below edit this exact text. If it were absent, replace() would change nothing and
    // the supposedly altered documents would be intact.
    ASSERT_TRUE(original.contains(QLatin1String("<vNF>235.00</vNF>"))) << qPrintable(original);
    const QString nfe = assinado(original, *fornecedor);
    const QString chave = chaveDe(nfe);
    const QString resumo = entre(nfe, QStringLiteral("DigestValue"));
    const QString protocolo = sefaz->authoriseElsewhere(chave, resumo);

    // the total raised and signed again with a certificate of the supplier's CNPJ from another authority,
    // its protocol's digest made to match
    const QString forjado = assinado(
        QString(original).replace(QLatin1String("<vNF>235.00</vNF>"), QLatin1String("<vNF>2350.00</vNF>")),
        *proprio);
    ASSERT_NE(forjado, nfe);
    // Signing again recalculated the digest, so the forged document and its edited protocol agree
    // with each other. Only the digest held by the authority, 235.00 against 2350.00 in the
    // content, gives it away.
    const QString resumoForjado = entre(forjado, QStringLiteral("DigestValue"));
    // another document of the supplier that the authority never saw
    const QString desconhecido = assinado(escrito([](fiscal::TNFe &n) { n.Ide.nNF = 124; }), *fornecedor);
    // The document number is part of the access key, so going from 123 to 124 yields a key the
    // authority has no record of.
    const QString chaveDesconhecida = chaveDe(desconhecido);
    ASSERT_NE(chaveDesconhecida, chave);

    // `motivo` is searched for in the question and again in the stored AVISO. `chave` is the
    // document's own key, even where the protocol names another one.
    struct Caso
    {
        const char *nome;
        QString xml;
        QString chave;
        bool lojaEmProducao;
        QString motivo;
    };
    // Each case breaks one link and leaves the rest intact. In the broken signature the total
    // becomes 23.50 after signing while the protocol stays genuine; in the production case the
    // document and protocol are both good and only the store's environment differs.
    const Caso casos[] = {
        {"total forjado e assinado de novo",
         processado(forjado, QString(protocolo).replace(resumo, resumoForjado)), chave, false,
         QStringLiteral(
             "O documento autorizado pela SEFAZ na chave %1 é outro: o resumo que ela registrou difere "
             "do resumo da assinatura deste arquivo.")
             .arg(chave)},
        {"assinatura quebrada",
         processado(
             QString(nfe).replace(QLatin1String("<vNF>235.00</vNF>"), QLatin1String("<vNF>23.50</vNF>")),
             protocolo),
         chave, false, QStringLiteral("A assinatura digital não confere")},
        {"sem assinatura", processado(original, protocolo), chave, false,
         QStringLiteral("O documento não está assinado.")},
        {"sem protocolo", nfe, chave, false,
         QStringLiteral(
             "O arquivo não traz o protocolo de autorização da SEFAZ (protNFe): nada prova que a NF-e "
             "foi autorizada.")},
        {"protocolo de outra chave", processado(nfe, protocoloFeito(chaveDesconhecida, resumo)), chave, false,
         QStringLiteral(
             "O protocolo de autorização do arquivo é de outra chave de acesso (%1), não da chave %2.")
             .arg(chaveDesconhecida, chave)},
        {"digVal diferente",
         processado(nfe, QString(protocolo).replace(resumo, QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAA="))),
         chave, false,
         QStringLiteral("O digVal do protocolo de autorização difere do resumo da assinatura.")},
        {"homologação numa loja em produção", processado(nfe, protocolo), chave, true,
         QStringLiteral("A NF-e foi emitida em homologação (tpAmb 2), sem valor fiscal, e esta loja opera em "
                        "produção.")},
        {"chave que a SEFAZ não conhece",
         processado(desconhecido,
                    protocoloFeito(chaveDesconhecida, entre(desconhecido, QStringLiteral("DigestValue")))),
         chaveDesconhecida, false,
         QStringLiteral(
             "A SEFAZ não confirma a autorização da chave %1 (217 - Rejeição: NF-e não consta na base de "
             "dados da SEFAZ).")
             .arg(chaveDesconhecida)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ambiente(c.lojaEmProducao ? QStringLiteral("1") : QStringLiteral("2"));
        executa(QStringLiteral("delete from TB_ARQUIVOS where DESCRICAO = '%1'").arg(c.chave));
        // This case is held apart: its message need not open with the question, and Yes is not
        // tried. The comparison uses the case's name, so renaming it in the table means renaming
        // it here.
        const bool recusado = QString::fromLatin1(c.nome) == u"protocolo de outra chave";

        // shown before anything is kept; answered no, nothing is loaded or kept
        {
            auto j = importa(c.xml, platform::AnswerNo);
            // Fatal because front() on an empty list is undefined behaviour; it ends the whole
            // test, not just this case.
            ASSERT_FALSE(hook->entries().empty());
            const QString texto = hook->entries().front().text;
            if (!recusado)
                EXPECT_TRUE(texto.startsWith(kPergunta)) << qPrintable(texto);
            EXPECT_TRUE(texto.contains(c.motivo)) << qPrintable(texto);
            EXPECT_TRUE(j->EditChave->text().trimmed().isEmpty());
            EXPECT_FALSE(j->btnImportar->isEnabled());
            EXPECT_EQ(guardado(c.chave), QStringLiteral("nenhuma"));
        }
        if (recusado)
            continue;
        // answered yes, the store takes it in, and its copy is kept as not verified
        {
            // A new window takes the same file again, so nothing from the refused attempt can
            // carry over.
            auto j = importa(c.xml, platform::AnswerYes);
            EXPECT_EQ(j->EditChave->text().remove(QLatin1Char(' ')), c.chave) << qPrintable(perguntas());
            EXPECT_FALSE(j->modelo().XmlVerificado);
            EXPECT_EQ(guardado(c.chave), QStringLiteral("N"));
            EXPECT_TRUE(
                le(QStringLiteral("select AVISO from TB_ARQUIVOS where DESCRICAO = '%1'").arg(c.chave))
                    .contains(c.motivo));
        }
        // Seven of the eight cases share one key, so the copy must go before the next case expects
        // none.
        executa(QStringLiteral("delete from TB_ARQUIVOS where DESCRICAO = '%1'").arg(c.chave));
    }
}
