// "Importação rápida" without the window against the tax-authority stand-in: the key's file, the stored
// XML, the distribution's summary followed by the confirmation and the full document; and the recognition
// of an import declaration by its document element.
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "../../../../issuer/events/eventos_teste.h"
#include "backoffice/documents/purchase/imports/importacao_rapida_xml.h"
#include "fiscal/issuing/mde_consulta.h"
#include "fiscal/issuing/mde_nfe.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice;
using tavil::test::eventos::ChaveFornecedor;
using tavil::test::eventos::EventosNFe;
using tavil::test::eventos::ProcNFe;
using tavil::test::eventos::ResumoNFe;

namespace {

// Runs LocalizaXMLPorChave against the scripted service in sefaz. The tests set up what is already
// on disk, in the database or at the service, and use the service's two logs to prove which steps
// were taken or skipped.
class ImportacaoRapida : public EventosNFe
{
protected:
    // The key is the whole file name. The same path is where a file from an earlier import is
    // looked for and where a new one is written.
    QString arquivoDe(const QString &chave) const
    {
        return pasta + QStringLiteral("/XML/Distribuicao/") + chave + QStringLiteral(".xml");
    }
    // A missing or unreadable file gives an empty array, so comparing it with the expected
    // document fails instead of stopping the test.
    QByteArray conteudo(const QString &arquivo) const
    {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // QFile does not create folders, hence the mkpath. Truncating matters when a test writes the
    // same path several times. A failed ASSERT leaves this helper and not the calling test.
    void grava(const QString &arquivo, const QByteArray &bytes) const
    {
        QDir().mkpath(QFileInfo(arquivo).path());
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // The callback adds to popup through this, so the returned value must not be used after the
    // fixture is gone.
    TAmbienteImportacaoRapida ambiente()
    {
        TAmbienteImportacaoRapida a;
        a.aguarde = [this](const QString &t) { popup << t; };
        return a;
    }
    // Waiting texts in the order shown. An empty text marks the end of the wait, so a complete run
    // ends with one.
    QStringList popup;
};

TEST_F(ImportacaoRapida, ArquivoDaChaveCarregadoSemConsulta)
{
    auto hook = test::RecordingMessageHook::install();
    const QString chave = ChaveFornecedor(1301);
    const QByteArray proc = ProcNFe(chave, QStringLiteral("Fornecedor"), 10);
    grava(arquivoDe(chave), proc);
    EXPECT_EQ(LocalizaXMLPorChave(*shared::ConexaoPrincipal, chave, ambiente()), arquivoDe(chave));
    EXPECT_EQ(popup, (QStringList{QStringLiteral("Consultando XML salvo..."), QString()}));
    // Both logs are empty: a file on disk is enough, with neither a distribution query nor an
    // event sent.
    EXPECT_TRUE(sefaz->distributionLog().empty());
    EXPECT_TRUE(sefaz->eventLog().empty());
    EXPECT_TRUE(hook->texts().isEmpty());
    EXPECT_EQ(conteudo(arquivoDe(chave)), proc);
}

// With no file on disk, the XML stored with the document's events comes next, and it is written
// out under the key's name before the path is returned.
TEST_F(ImportacaoRapida, XMLGuardadoNosEventosViraOArquivoSemConsulta)
{
    const QString chave = ChaveFornecedor(1302);
    const QByteArray proc = ProcNFe(chave, QStringLiteral("Indústria"), 20);
    executa(QStringLiteral("insert into TB_NFE_MDE (ID_MDE, ID_NFE) values (0, '") + chave +
            QStringLiteral("')"));
    // The row is inserted with id 0, so its real id is looked up by key before the event and the
    // XML are attached to it.
    const int id = fiscal::IdMDeDaChave(*shared::ConexaoPrincipal, chave);
    executa(QStringLiteral("insert into TB_NFE_MDE_EVENTOS (ID_EVENTO, ID_MDE, STATUS) values (0, ") +
            QString::number(id) + QStringLiteral(", '135')"));
    // Fatal, because without the stored XML the call below would take another route and the
    // failure would be misleading.
    ASSERT_TRUE(fiscal::GravaXMLEventosMDe(*shared::ConexaoPrincipal, QString::fromUtf8(proc), id));
    EXPECT_EQ(LocalizaXMLPorChave(*shared::ConexaoPrincipal, chave, ambiente()), arquivoDe(chave));
    // The supplier name has an accent on purpose: the bytes go through QString and the database
    // and must come back as the same UTF-8.
    EXPECT_EQ(conteudo(arquivoDe(chave)), proc);
    EXPECT_TRUE(sefaz->distributionLog().empty());
}

// The longest route: the service first returns just a summary, the operation is confirmed, and a
// second query brings the full document, which takes the summary's place.
TEST_F(ImportacaoRapida, ResumoConfirmaAOperacaoEBuscaODocumentoCompleto)
{
    auto hook = test::RecordingMessageHook::install();
    const QString chave = ChaveFornecedor(1303);
    const QByteArray resumo = ResumoNFe(chave, QStringLiteral("Atacado São João"), 480.9);
    const QByteArray proc = ProcNFe(chave, QStringLiteral("Atacado São João"), 480.9);
    test::SefazDistributionScript primeiro, segundo;
    primeiro.documents = {{QStringLiteral("resNFe_v1.01.xsd"), resumo}};
    segundo.documents = {{QStringLiteral("procNFe_v4.00.xsd"), proc}};
    // The scripts are used in order, one for each query. The full document is in the second one,
    // so it can't be reached unless the code asks again after confirming.
    sefaz->distributionSequence({primeiro, segundo});
    test::SefazEventScript eventos;
    // Status 135 accepts the event for this key. Another status makes the confirmation fail, as
    // the next test does with 650.
    eventos.keyStatus[chave] = 135;
    sefaz->events(eventos);

    const QString arquivo = LocalizaXMLPorChave(*shared::ConexaoPrincipal, chave, ambiente());
    // The path alone would not tell why the search failed, so the recorded messages are printed
    // with it.
    ASSERT_EQ(arquivo, arquivoDe(chave)) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(conteudo(arquivo), proc);
    EXPECT_TRUE(fiscal::XMLEhProcNFe(arquivo));
    EXPECT_TRUE(hook->texts().isEmpty()) << qPrintable(hook->texts().join(QLatin1Char('\n')));

    // Fatal counts, because the checks below index the event log.
    ASSERT_EQ(sefaz->distributionLog().size(), 2u);
    ASSERT_EQ(sefaz->eventLog().size(), 1u);
    EXPECT_EQ(sefaz->eventLog()[0].type, QStringLiteral("210200"));
    EXPECT_EQ(sefaz->eventLog()[0].key, chave);
    // One listed row; the confirmation with its protocol and batch (year and six digits); the document kept.
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_NFE_MDE")), 1);
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from V_NFE_MDE where TIP_EVENTO = '210200' and "
                                      "STATUS = '135' and DESC_EVENTO = 'Confirmação da Operação'")),
              1);
    EXPECT_EQ(texto(QStringLiteral("select PROTOCOLO from TB_NFE_MDE_EVENTOS")), sefaz->eventLog()[0].nProt);
    // Checked on its own, since the comparison above would also hold if both protocols were empty.
    EXPECT_FALSE(sefaz->eventLog()[0].nProt.isEmpty());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^20\\d{8}$"))
                    .match(texto(QStringLiteral("select ID_LOTE from TB_NFE_MDE_EVENTOS")))
                    .hasMatch());
    // The full document is kept in the database as well as on disk, so a later import can do
    // without the service even if the file is gone.
    EXPECT_EQ(fiscal::BuscaXMLArmazenado(*shared::ConexaoPrincipal, chave).toUtf8(), proc);
}

// A refused confirmation is not a total failure: the path is still returned, but the file holds
// the summary. Callers have to test it with XMLEhProcNFe before treating it as a note.
TEST_F(ImportacaoRapida, ConfirmacaoRecusadaDeixaSoOResumo)
{
    auto hook = test::RecordingMessageHook::install();
    const QString chave = ChaveFornecedor(1304);
    const QByteArray resumo = ResumoNFe(chave, QStringLiteral("Fornecedor"), 5);
    test::SefazDistributionScript s;
    s.documents = {{QStringLiteral("resNFe_v1.01.xsd"), resumo}};
    sefaz->distribution(s);
    test::SefazEventScript eventos;
    eventos.keyStatus[chave] = 650;
    sefaz->events(eventos);
    const QString arquivo = LocalizaXMLPorChave(*shared::ConexaoPrincipal, chave);
    EXPECT_EQ(conteudo(arquivo), resumo);
    EXPECT_FALSE(fiscal::XMLEhProcNFe(arquivo));
    // One query: after the refusal there is no point in asking for the full document.
    EXPECT_EQ(sefaz->distributionLog().size(), 1u);
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_TRUE(hook->texts().last().contains(QStringLiteral("Manifestação não confirmada.")))
        << qPrintable(hook->texts().join(QLatin1Char('\n')));
    // The refused event must leave no row that could later be taken for a confirmation.
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_NFE_MDE_EVENTOS")), 0);
}

TEST_F(ImportacaoRapida, ChaveQueNaoServeNaoProcuraNada)
{
    const QString boa = ChaveFornecedor(1305);
    QString errada = boa;
    // Changes the last of the 44 digits, which is the check digit. Adding 1 modulo 10 makes sure
    // it differs and is still one digit, so 9 becomes 0.
    errada[43] = QChar(u'0' + (boa[43].digitValue() + 1) % 10);
    // Four ways to be wrong: empty, one digit short, a bad check digit, and "../" plus 41 digits.
    // The last has the right length of 44 but is not all digits, and as a file name it would point
    // outside the folder.
    for (const QString &chave : {QString(), boa.left(43), errada, QStringLiteral("../") + boa.left(41)}) {
        SCOPED_TRACE(chave.toStdString());
        // A new hook and a cleared list for each key, so the counts below belong to that key
        // alone.
        auto hook = test::RecordingMessageHook::install();
        popup.clear();
        EXPECT_TRUE(LocalizaXMLPorChave(*shared::ConexaoPrincipal, chave, ambiente()).isEmpty());
        ASSERT_EQ(hook->texts().size(), 1);
        EXPECT_EQ(hook->texts()[0], chave.isEmpty() ? QStringLiteral("Chave não informada!")
                                                    : QStringLiteral("Chave de acesso NFe/CT-e inválida"));
        // No waiting text was shown, so the key was turned down before any search began.
        EXPECT_TRUE(popup.isEmpty());
    }
    EXPECT_TRUE(sefaz->distributionLog().empty());
    // Not even the folder is created for a bad key.
    EXPECT_FALSE(QDir(pasta + QStringLiteral("/XML/Distribuicao")).exists());
}

TEST_F(ImportacaoRapida, DeclaracaoReconhecidaPelaRaiz)
{
    // The root element decides. A namespace on it does not matter, the same name further inside
    // does not count, and a document with a DOCTYPE is refused even with the right root.
    const std::vector<std::pair<QByteArray, bool>> casos = {
        {"<?xml version=\"1.0\"?><ListaDeclaracoes><declaracaoImportacao/></ListaDeclaracoes>", true},
        {"<ListaDeclaracoes xmlns=\"urn:x\"/>", true},
        {ProcNFe(ChaveFornecedor(1), QStringLiteral("A"), 1), false},
        {"<NFe><ListaDeclaracoes/></NFe>", false},
        {"<!DOCTYPE ListaDeclaracoes [<!ENTITY a \"b\">]><ListaDeclaracoes>&a;</ListaDeclaracoes>", false},
        {"texto", false},
    };
    const QString arquivo = pasta + QStringLiteral("/di.xml");
    for (const auto &[bytes, di] : casos) {
        SCOPED_TRACE(bytes.left(50).toStdString());
        grava(arquivo, bytes);
        EXPECT_EQ(EhDeclaracaoImportacao(arquivo), di);
    }
    // A missing file is answered with false, so callers need no check of their own first.
    EXPECT_FALSE(EhDeclaracaoImportacao(pasta + QStringLiteral("/nenhum.xml")));
}

} // namespace
